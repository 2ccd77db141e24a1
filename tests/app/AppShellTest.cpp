// The application shell's decisions that need no window: which command-line arguments are
// documents, where data beside the program is found, where the single-instance lock lives.

#include "app/AppShell.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the shell's functions on real files, folders and links under a temporary root. The fixture
// empties and recreates that root before each test and removes it afterwards, so no test sees
// another's files. Touch creates a file and Path only names one, which is how a test sets up
// something missing. Tables of cases go through one call each, and a failure prints the case's
// `what`.
class AppShellFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("appshell-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    wxString Touch(const std::string& name)
    {
        const fs::path path = root / name;
        // An ofstream creates no folders; without this a name such as "share/quillo3/readme.html"
        // would silently leave no file.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return wxString::FromUTF8(path.string());
    }
    wxString Path(const std::string& name) const { return wxString::FromUTF8((root / name).string()); }

    fs::path root;
};

// A path lands in `missing` only if it has the document extension, in either case, and is no
// usable file; an absent .qloc or .txt is dropped without a word.
TEST_F(AppShellFiles, ArgumentScanKeepsExistingDocumentsAndNotesComponentFiles)
{
    const wxString story = Touch("story.qlo");
    const wxString upper = Touch("LOUD.QLO");
    const wxString part = Touch("part.QLOC");
    const wxString text = Touch("notes.txt");
    const wxString missing = Path("missing.qlo");
    const wxString folder = Path("folder.qlo");
    // A folder with a document's name shows that the extension alone is not enough.
    fs::create_directories(root / "folder.qlo");
    const wxString nowhere = Path("nowhere.QLO");
    // The target is never created, so the link itself exists but following it fails.
    fs::create_symlink(root / "gone.qlo", root / "nowhere.QLO");
    const wxString missingPart = Path("missing.qloc");
    const wxString missingText = Path("missing.txt");
    struct SCase {
        const char* what;
        std::vector<wxString> args;
        std::vector<wxString> documents;
        bool component;
        std::vector<wxString> missing = {};
    };
    // The lists compare element by element, so the order of the arguments counts too.
    const SCase cases[] = {
        {"no arguments", {}, {}, false},
        {"a missing file", {missing}, {}, false, {missing}},
        {"a folder, a link leading nowhere and a document",
         {folder, nowhere, story},
         {story},
         false,
         {folder, nowhere}},
        {"a missing component file or text", {missingPart, missingText}, {}, false},
        {"a document", {story}, {story}, false},
        {"a document in capitals", {upper}, {upper}, false},
        {"a component file first", {part, story}, {story}, true},
        {"an unknown extension before a document", {text, story}, {story}, false},
        {"two documents in order", {upper, story}, {upper, story}, false},
    };
    for (const SCase& c : cases) {
        const NAppShell::SArgumentScan scan = NAppShell::ScanArguments(c.args);
        EXPECT_EQ(scan.documents, c.documents) << c.what;
        EXPECT_EQ(scan.componentFile, c.component) << c.what;
        EXPECT_EQ(scan.missing, c.missing) << c.what;
    }
}

// The share folder is worked out from the program's: <root>/bin gives <root>/share/quillo3.
// Neither it nor the override exists at the first checks, so DataFolders lists folders without
// looking for them on disk.
TEST_F(AppShellFiles, DataFilesAreFoundInTheOverrideThenTheShareFolderThenBesideTheProgram)
{
    const wxString exeDir = Path("bin");
    const wxString share = Path("share/quillo3");
    const wxString override = Path("fixture");
    fs::create_directories(root / "bin");
    EXPECT_EQ(NAppShell::DataFolders(override, exeDir), (std::vector<wxString>{override, share, exeDir}));
    EXPECT_EQ(NAppShell::DataFolders("", exeDir), (std::vector<wxString>{share, exeDir}));

    const auto folders = NAppShell::DataFolders(override, exeDir);
    EXPECT_EQ(NAppShell::FindDataFileIn(folders, "readme.html"), "") << "found nowhere";
    // The files appear from the last folder searched to the first, so each new one has to win over
    // those already there.
    Touch("bin/readme.html");
    EXPECT_EQ(NAppShell::FindDataFileIn(folders, "readme.html"), exeDir + "/readme.html");
    Touch("share/quillo3/readme.html");
    EXPECT_EQ(NAppShell::FindDataFileIn(folders, "readme.html"), share + "/readme.html");
    Touch("fixture/readme.html");
    EXPECT_EQ(NAppShell::FindDataFileIn(folders, "readme.html"), override + "/readme.html");
}

TEST_F(AppShellFiles, TheLockLiesInTheRuntimeFolderOnlyWhenItIsTheUsersOwnRealFolder)
{
    fs::create_directories(root / "run");
    ::chmod((root / "run").c_str(), 0700);
    fs::create_directories(root / "theirs");
    // Changing the owner needs root rights; without them the test stops here, before it touches
    // the environment.
    ASSERT_EQ(::chown((root / "theirs").c_str(), 65534, 65534), 0);
    fs::create_directory_symlink(root / "run", root / "link");
    const std::string dataHome = (root / "data").string();
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    // With XDG_DATA_HOME set under the root, the fallback is a known path away from the user's
    // real data.
    const wxString dataFolder = wxString::FromUTF8(dataHome) + "/Veldrane/Quillo";

    struct SCase {
        const char* what;
        std::string runtime;
        wxString expected;
    };
    // Only the first case may use the runtime folder. The link points to that same good folder and
    // is still turned down.
    const SCase cases[] = {
        {"own runtime folder", (root / "run").string(), Path("run/Quillo3")},
        {"relative runtime path", "run", dataFolder},
        {"runtime folder through a link", (root / "link").string(), dataFolder},
        {"another user's folder", (root / "theirs").string(), dataFolder},
        {"missing folder", (root / "nowhere").string(), dataFolder},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(NAppShell::LockFolder(c.runtime.c_str()), c.expected) << c.what;
    }
    EXPECT_EQ(NAppShell::LockFolder(nullptr), dataFolder) << "no runtime folder";
    struct stat info;
    // The test made only "run", so "Quillo3" inside it comes from the LockFolder call of the first
    // case.
    ASSERT_EQ(::stat((root / "run/Quillo3").c_str(), &info), 0);
    // The mask drops the file type bits: a folder's 040700 becomes 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the lock folder is the owner's alone";
    ::unsetenv("XDG_DATA_HOME");
}

// In the filter text a bar parts each description from its pattern and one pair from the next,
// with none at the end. An address that already has a scheme stays as it is, so http is not turned
// into https.
TEST(AppShell, NamesFiltersAndAddressesReadAsTheUserSeesThem)
{
    EXPECT_EQ(NAppShell::LockName("Quillo3", "ann"), "Quillo3 - [ann]");
    EXPECT_EQ(NAppShell::OpenFilterText({{"Quillo Document", "*.qlo"}}), "Quillo Document (*.qlo) |*.qlo");
    EXPECT_EQ(NAppShell::OpenFilterText({{"A", "*.a"}, {"B", "*.b"}}), "A (*.a) |*.a|B (*.b) |*.b");
    EXPECT_EQ(NAppShell::WithScheme("www.veldrane.example/"), "https://www.veldrane.example/");
    EXPECT_EQ(NAppShell::WithScheme("http://host/"), "http://host/");
}

}  // namespace
