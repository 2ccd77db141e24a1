// Window-test programs keep apart: each takes a display no other test program holds, or starts
// one of its own, and user folders of its own that go with it.

#include "support/QuilloLaunch.h"
#include "support/TestDisplay.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quillo_test::CTestDisplay;

namespace {

// Copies the value into a string, because the pointer getenv returns may not survive a later
// setenv. An unset variable gives nullopt and one set to empty text gives an empty string, so
// SetOrUnset can put back either state exactly.
std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetOrUnset(const char* name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

// A pool of two made-up displays whose lock files live in a folder of the test's own; the
// variables the class changes are put back afterwards.
class TestDisplayPool : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quillo-display-pool-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer itself, so pattern must be writable and names
        // the real folder only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        locks = pattern;
        // Saved before the setenv calls below and in the order of kSaved, because TearDown pairs
        // the two by index.
        for (const char* name : kSaved)
            saved.push_back(Variable(name));
        ::setenv("QUILLO_TEST_DISPLAYS", ":9101 :9102", 1);
        ::setenv("QUILLO_TEST_DISPLAY_LOCKS", locks.c_str(), 1);
        ::unsetenv("QUILLO_TEST_HOME_ROOT");
    }
    void TearDown() override
    {
        // Bounded by saved rather than kSaved: TearDown also runs when mkdtemp failed in SetUp,
        // and then nothing was saved and no variable is touched.
        for (size_t i = 0; i < saved.size(); ++i)
            SetOrUnset(kSaved[i], saved[i]);
        std::error_code ignored;
        fs::remove_all(locks, ignored);
    }

    // Holds the display's lock as another test program would.
    int HoldElsewhere(const std::string& digits)
    {
        // flock belongs to the open file description, so this separate open conflicts with another
        // open of the same file even within one process. The lock lasts until the caller closes
        // the returned descriptor. The digits come without the colon: "9101" stands for display
        // :9101.
        const int fd = ::open((locks + "/display-" + digits + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    }

    // A variable that is changed during a test but not listed here would carry over into the tests
    // that run after it in the same process.
    static constexpr const char* kSaved[] = {"DISPLAY",
                                             "HOME",
                                             "XDG_CONFIG_HOME",
                                             "XDG_DATA_HOME",
                                             "XDG_CACHE_HOME",
                                             "XDG_RUNTIME_DIR",
                                             "QUILLO_TEST_DISPLAYS",
                                             "QUILLO_TEST_DISPLAY_LOCKS",
                                             "QUILLO_TEST_HOME_ROOT"};
    std::string locks;
    std::vector<std::optional<std::string>> saved;
};

}  // namespace

TEST_F(TestDisplayPool, TwoProgramsAtOnceTakeTwoDisplaysAndTwoHomesAndGiveEverythingBack)
{
    const std::optional<std::string> homeBefore = Variable("HOME");
    std::string firstHome, secondHome;
    {
        CTestDisplay first;
        EXPECT_EQ(first.Name(), ":9101");
        EXPECT_FALSE(first.OwnServer());
        EXPECT_EQ(Variable("DISPLAY"), ":9101");
        firstHome = Variable("HOME").value_or("");
        {
            CTestDisplay second;
            EXPECT_EQ(second.Name(), ":9102");
            EXPECT_EQ(Variable("DISPLAY"), ":9102");
            secondHome = Variable("HOME").value_or("");
            EXPECT_NE(firstHome, secondHome);
            // Every user folder is new and empty, the runtime folder its owner's alone.
            for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
                const std::string folder = Variable(name).value_or("");
                EXPECT_TRUE(fs::is_directory(folder)) << name;
                EXPECT_NE(folder, homeBefore.value_or("")) << name;
            }
            struct stat runtime {};
            ASSERT_EQ(::stat(Variable("XDG_RUNTIME_DIR")->c_str(), &runtime), 0);
            // The mask drops the file type bits: a folder's mode of 040700 becomes 0700.
            EXPECT_EQ(runtime.st_mode & 0777, 0700u);
        }
        // The inner display puts back the values it found, which are the first's and not the
        // original ones, so nested displays have to end in reverse order of their start.
        EXPECT_EQ(Variable("DISPLAY"), ":9101");
        EXPECT_EQ(Variable("HOME").value_or(""), firstHome);
        EXPECT_FALSE(fs::exists(secondHome));
        // The second's display is free again for the next program.
        CTestDisplay next;
        // The first still holds :9101, so getting :9102 shows that the second's lock was released.
        EXPECT_EQ(next.Name(), ":9102");
    }
    EXPECT_EQ(Variable("HOME"), homeBefore);
    EXPECT_FALSE(fs::exists(firstHome));
}

TEST_F(TestDisplayPool, ADisplayHeldByAnotherProgramIsPassedOver)
{
    // Taken before the display is constructed, as the choice is already made by the time its name
    // can be read.
    const int held = HoldElsewhere("9101");
    CTestDisplay display;
    EXPECT_EQ(display.Name(), ":9102");
    ::close(held);
}

TEST_F(TestDisplayPool, WhenThePoolIsTakenTheProgramStartsADisplayOfItsOwnThatEndsWithIt)
{
    const int first = HoldElsewhere("9101"), second = HoldElsewhere("9102");
    // Declared outside the block so that the name outlives the display and its server can be asked
    // for after the end.
    std::string name;
    {
        CTestDisplay display;
        name = display.Name();
        ASSERT_FALSE(name.empty());
        EXPECT_NE(name, ":9101");
        EXPECT_NE(name, ":9102");
        EXPECT_TRUE(display.OwnServer());
        // xdotool is given no display here and takes it from DISPLAY, so the answer also shows
        // that the variable points at the new server.
        EXPECT_EQ(quillo_test::CommandOutput("xdotool getdisplaygeometry 2>/dev/null"), "1600 1200\n");
    }
    // The echo runs only if xdpyinfo reaches the server, so empty output means nothing answers
    // under that name.
    EXPECT_EQ(quillo_test::CommandOutput("xdpyinfo -display " + name + " >/dev/null 2>&1 && echo answers"), "");
    ::close(first);
    ::close(second);
}
