// Temporary files and the user's data folder: made in a missing folder chain, unique names, private
// folders, non-ASCII paths, and an empty path on failure.

#include "support/TestPaths.h"
#include "toolbox/TempFileCreator.h"
#include "toolbox/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace luwx;

namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class CEnvVar {
public:
    // A value of std::nullopt removes the variable, while an empty string would leave it set but
    // empty.
    CEnvVar(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        // The old value is copied into a string before the variable changes, because setenv or
        // unsetenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~CEnvVar()
    {
        // An empty m_old means the variable did not exist before, so it is removed again rather
        // than set to "". Nested guards for one name unwind in reverse order, each bringing back
        // the value of the one around it.
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

fs::path PathOf(const wxString& s)
{
    // The path gets the UTF-8 bytes unchanged on POSIX, so comparisons with non-ASCII names do not
    // depend on the locale.
    return fs::path(s.utf8_string());
}

unsigned Mode(const fs::path& p)
{
    // Zeroed first, so a failed stat gives mode 0, which cannot pass for the expected 0700.
    struct stat info {};
    ::stat(p.c_str(), &info);
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits: a folder with
    // st_mode 040700 gives 0700.
    return info.st_mode & 07777;
}

// HOME and XDG_DATA_HOME point into a scratch folder, so nothing reaches the user's own.
class TempFiles : public ::testing::Test {
protected:
    // Must stay ahead of the two guards: their initialisers use it, and as members are destroyed
    // in reverse order, the variables are restored before it goes.
    quillo_test::CScratchDir scratch;
    CEnvVar home{"HOME", (scratch / "home").string()};
    CEnvVar dataHome{"XDG_DATA_HOME", (scratch / "data").string()};
    fs::path TempFolder() const { return scratch / "data" / "Veldrane" / "Quillo" / "tmp"; }
};

}  // namespace

TEST_F(TempFiles, UserDataFolderFollowsTheBaseDirectoryRules)
{
    EXPECT_EQ(PathOf(GetUserDataDir()), scratch / "data" / "Veldrane" / "Quillo");
    EXPECT_EQ(PathOf(GetUserTempDir()), TempFolder());
    {
        // Hides the fixture's value only inside this block; the closing brace brings the scratch
        // path back for the next case.
        CEnvVar unset("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(PathOf(GetUserDataDir()), scratch / "home" / ".local" / "share" / "Veldrane" / "Quillo");
    }
    {
        CEnvVar relative("XDG_DATA_HOME", "relative/data");  // ignored: not absolute
        EXPECT_EQ(PathOf(GetUserDataDir()), scratch / "home" / ".local" / "share" / "Veldrane" / "Quillo");
    }
    {
        CEnvVar trailing("XDG_DATA_HOME", (scratch / "data").string() + "//");
        EXPECT_EQ(PathOf(GetUserDataDir()), scratch / "data" / "Veldrane" / "Quillo");
    }
}

TEST_F(TempFiles, FileIsMadeInTheMissingFolderChainAndRemovedWithItsExtension)
{
    // Makes sure the call below has to create the whole chain, data/Veldrane/Quillo/tmp, itself.
    ASSERT_FALSE(fs::exists(scratch / "data"));
    fs::path base, withExtension;
    {
        // The inner block ends the creator's life, since its destructor does the removal checked
        // afterwards.
        luTempFileCreator creator;
        const wxString path = creator.CreateTempFile("swf", true);
        withExtension = PathOf(path);
        ASSERT_TRUE(path.EndsWith(".swf"));
        // The creator puts an empty file under the name without ".swf", and the caller gets that
        // name with the extension added.
        base = PathOf(path.BeforeLast('.'));
        EXPECT_EQ(base.parent_path(), TempFolder());
        EXPECT_EQ(base.filename().string().rfind("quillo-", 0), 0u) << base;
        EXPECT_TRUE(fs::is_regular_file(base));
        EXPECT_EQ(fs::file_size(base), 0u);
        EXPECT_FALSE(fs::exists(withExtension));  // the caller writes it
        EXPECT_EQ(Mode(TempFolder()), 0700u);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the creator is destroyed.
        std::ofstream(withExtension) << "movie";
    }
    EXPECT_FALSE(fs::exists(base));
    EXPECT_FALSE(fs::exists(withExtension));
}

TEST_F(TempFiles, FileWithExtensionStaysWhenNotAskedToDelete)
{
    fs::path base, withExtension;
    {
        luTempFileCreator creator;
        withExtension = PathOf(creator.CreateTempFile("mov", false));
        base = withExtension;
        base.replace_extension();
        std::ofstream(withExtension) << "video";
    }
    // The false covers only the file with the extension; the empty one beside it goes either way.
    EXPECT_FALSE(fs::exists(base));
    EXPECT_TRUE(fs::exists(withExtension));
}

TEST_F(TempFiles, NamesAreUnique)
{
    // All forty creators live to the end of the test, so no name becomes free for reuse through an
    // earlier removal.
    luTempFileCreator files[20];
    luTempDirCreator dirs[20];
    std::set<wxString> names;
    for (auto& f : files)
        names.insert(f.CreateTempFile("swf", true).BeforeLast('.'));
    for (auto& d : dirs)
        names.insert(d.CreateTempDir(true));
    EXPECT_EQ(names.size(), 40u);
    // One failed call would add an empty string, which the count of 40 alone would accept as a
    // distinct name.
    EXPECT_EQ(names.count(wxString()), 0u);
}

TEST_F(TempFiles, FolderIsPrivateAndRemovedOnlyWhenAskedAndEmpty)
{
    fs::path emptied, keptFiles, notAsked;
    {
        luTempDirCreator a, b, c;
        emptied = PathOf(a.CreateTempDir(true));
        keptFiles = PathOf(b.CreateTempDir(true));
        notAsked = PathOf(c.CreateTempDir(false));
        for (const auto& p : {emptied, keptFiles, notAsked}) {
            EXPECT_TRUE(fs::is_directory(p)) << p;
            EXPECT_TRUE(fs::is_empty(p)) << p;
            EXPECT_EQ(p.parent_path(), TempFolder());
            EXPECT_EQ(p.filename().string().rfind("quillo-", 0), 0u) << p;
            EXPECT_EQ(Mode(p), 0700u) << p;
        }
        std::ofstream(emptied / "preview.swf") << "x";
        // A folder that was used and then emptied must still count as empty when its creator goes.
        fs::remove(emptied / "preview.swf");
        std::ofstream(keptFiles / "preview.swf") << "x";
    }
    EXPECT_FALSE(fs::exists(emptied));
    // Removal does not reach into a folder with contents, even when deletion was asked for.
    EXPECT_TRUE(fs::exists(keptFiles / "preview.swf"));
    EXPECT_TRUE(fs::is_directory(notAsked));
}

TEST_F(TempFiles, WorksBelowANonAsciiFolder)
{
    CEnvVar nonAscii("XDG_DATA_HOME", (scratch / "D\xC3\xA4t\xC3\xA9n \xE2\x98\x85").string());
    luTempFileCreator file;
    luTempDirCreator dir;
    const wxString path = file.CreateTempFile("swf", true);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.Contains(wxString::FromUTF8("D\xC3\xA4t\xC3\xA9n \xE2\x98\x85")));
    EXPECT_TRUE(fs::is_regular_file(PathOf(path.BeforeLast('.'))));
    EXPECT_TRUE(fs::is_directory(PathOf(dir.CreateTempDir(true))));
}

// When the folder cannot be made the answer is an empty path, never ".swf" or another name
// relative to the current folder that a caller would then write to.
TEST_F(TempFiles, FailureGivesAnEmptyPath)
{
    // A regular file in the path stops folder creation even for root, which a permission bit would
    // not.
    std::ofstream(scratch / "blocker") << "a file where the folder should go";
    CEnvVar blocked("XDG_DATA_HOME", (scratch / "blocker").string());
    luTempFileCreator file;
    luTempDirCreator dir;
    EXPECT_EQ(file.CreateTempFile("swf", true), "");
    EXPECT_EQ(dir.CreateTempDir(true), "");
    {
        // With no XDG_DATA_HOME and a relative HOME, neither variable gives an absolute base, so
        // there is no folder to name.
        CEnvVar relativeHome("HOME", "relative/home");
        CEnvVar noData("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(GetUserDataDir(), "");
        EXPECT_EQ(luTempFileCreator().CreateTempFile("swf", true), "");
    }
}
