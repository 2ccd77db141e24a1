// The configuration scope: it enters its group and returns to the former path, creates the
// application's file in the user's configuration folder, sets aside a file it cannot read and
// leaves alone anything in its place that is no regular file, and writes within its bounds.

#include "support/TestPaths.h"
#include "toolbox/ScopedConfig.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>
#include <wx/fileconf.h>
#include <wx/log.h>

namespace scoped_config_test {

namespace fs = std::filesystem;
using luwx::SScopedConfig;

namespace {

// Installs a configuration kept in a scratch file for one test and removes it afterwards, so
// that nothing reaches the user's own.
class ScopedConfig : public ::testing::Test {
protected:
    void SetUp() override
    {
        delete wxConfigBase::Set(
            new wxFileConfig("QuilloTest", "", (scratch / "test.conf").string(), "", wxCONFIG_USE_LOCAL_FILE));
    }
    void TearDown() override { delete wxConfigBase::Set(nullptr); }

    quillo_test::CScratchDir scratch;
};

}  // namespace

TEST_F(ScopedConfig, EntersTheGroupAndReturnsToTheFormerPath)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    config->SetPath("/Outer");
    {
        SScopedConfig prefs("/Preferences");
        EXPECT_EQ(prefs->GetPath(), "/Preferences");
        EXPECT_EQ(&*prefs, config);
        prefs->Write("Grid", 8L);
        {
            // A relative group is taken from the current one.
            SScopedConfig recent("Recent");
            EXPECT_EQ(recent->GetPath(), "/Preferences/Recent");
            recent->Write("File1", "a.qlo");
        }
        EXPECT_EQ(config->GetPath(), "/Preferences");
    }
    EXPECT_EQ(config->GetPath(), "/Outer");
    EXPECT_EQ(config->ReadLong("/Preferences/Grid", 0), 8);
    EXPECT_EQ(config->Read("/Preferences/Recent/File1", ""), "a.qlo");
}

TEST_F(ScopedConfig, ReturnsToTheRoot)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    config->SetPath("/");
    {
        SScopedConfig guard("/Output");
        guard->Write("Folder", "/tmp");
    }
    EXPECT_EQ(config->GetPath(), "");
    EXPECT_EQ(config->Read("Output/Folder", ""), "/tmp");
}

TEST(ScopedConfigCreation, MakesTheApplicationsFileInTheUsersConfigFolder)
{
    quillo_test::CScratchDir scratch;
    const fs::path folder = scratch / "config" / "nested";
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string oldValue = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    delete wxConfigBase::Set(nullptr);

    wxConfigBase* config = luwx::GetAppConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(wxConfigBase::Get(false), config);
    EXPECT_EQ(luwx::GetAppConfig(), config);  // made once
    EXPECT_EQ(config->GetAppName(), "Quillo3");
    EXPECT_EQ(config->GetVendorName(), "VELDRANE");
    {
        SScopedConfig guard("/Preferences");
        guard->Write("Units", 2L);
    }
    config->Flush();
    EXPECT_TRUE(fs::exists(folder / "Quillo3.conf"));

    delete wxConfigBase::Set(nullptr);
    if (old)
        ::setenv("XDG_CONFIG_HOME", oldValue.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ino_t InodeOf(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Records whatever reaches the toolkit's log while it is the active target.
class CLogRecorder : public wxLog {
public:
    CLogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CLogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> lines;

protected:
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override { lines.push_back(text); }

private:
    wxLog* m_previous;
};

// The application's configuration made afresh in a scratch configuration folder, with the
// notice's texts collected instead of shown.
class ConfigFileAtStart : public ::testing::Test {
protected:
    void SetUp() override { delete wxConfigBase::Set(nullptr); }
    void TearDown() override { delete wxConfigBase::Set(nullptr); }

    quillo_test::CScratchDir scratch;
    const fs::path folder = scratch / "config";
    const fs::path file = folder / "Quillo3.conf";
    const quillo_test::CScopedEnvironment configHome{"XDG_CONFIG_HOME", folder.string()};
    std::vector<wxString> notices;
    const luwx::CScopedConfigNotice notice{[this](const wxString& text) { notices.push_back(text); }};
};

std::string BinaryBytes()
{
    std::mt19937 random(85);
    std::string bytes(4096, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

}  // namespace

// A configuration file of 100 MB once kept the program from showing a window, and a cut or
// binary one gave the toolkit's own "'=' expected" and was written back as it was.
TEST_F(ConfigFileAtStart, AFileTooLargeOrUnreadableIsSetAsideAndTheProgramStartsWithDefaults)
{
    const std::string written = "[Preferences]\ncheck updates=1\n[MRU]\nfile1=/home/someone/show.qlo\n";
    const struct {
        const char* what;
        std::string bytes;
        std::uintmax_t sparseSize;  // grown with a hole to this size, when not 0
        bool silenced;              // read while the caller has turned logging off
        bool setAside;
    } cases[] = {
        {"a file this program wrote", written, 0, false, false},
        {"a file of 100 MB", written, 100u << 20, false, true},
        {"a well-formed file one byte past the limit", written + "#" + std::string(luwx::kMaxConfigFileBytes, 'x'), 0,
         false, true},
        {"a file cut inside a key", written.substr(0, written.find("file1") + 3), 0, false, true},
        {"a file cut inside a group's name", written.substr(0, written.find("[MRU]") + 3), 0, false, true},
        {"a file cut inside a key, read with logging off", written.substr(0, written.find("file1") + 3), 0, true, true},
        {"a binary file", BinaryBytes(), 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << c.bytes;
        if (c.sparseSize)
            fs::resize_file(file, c.sparseSize);
        const std::uintmax_t size = fs::file_size(file);
        const ino_t inode = InodeOf(file);
        notices.clear();
        delete wxConfigBase::Set(nullptr);

        CLogRecorder log;
        wxConfigBase* config = nullptr;
        {
            std::unique_ptr<wxLogNull> silence(c.silenced ? new wxLogNull : nullptr);
            config = luwx::GetAppConfig();
        }
        ASSERT_NE(config, nullptr);
        const fs::path keptAs = folder / "Quillo3.conf.bad-1";
        if (!c.setAside) {
            EXPECT_EQ(config->ReadLong("/Preferences/check updates", -1), 1);
            EXPECT_TRUE(notices.empty());
            EXPECT_FALSE(fs::exists(keptAs));
            continue;
        }
        // Defaults: nothing of the file was read.
        EXPECT_EQ(config->ReadLong("/Preferences/check updates", -1), -1);
        EXPECT_FALSE(config->HasGroup("/MRU"));
        // Set aside whole: the same file under the new name, not a copy.
        EXPECT_FALSE(fs::exists(file));
        ASSERT_TRUE(fs::exists(keptAs));
        EXPECT_EQ(InodeOf(keptAs), inode);
        EXPECT_EQ(fs::file_size(keptAs), size);
        if (!c.sparseSize) {
            EXPECT_EQ(ReadBytes(keptAs), c.bytes);
        }
        EXPECT_EQ(notices, std::vector<wxString>{"Quillo's settings file [" + wxString(file.string()) +
                                                 "] is damaged or larger than 1 MB, so Quillo starts with its "
                                                 "default settings.\nThe file was kept as [" +
                                                 wxString(keptAs.string()) + "]."});
        // What the program saves goes to a new file at the old name; the set-aside one stays.
        config->Write("/Preferences/check updates", 0L);
        EXPECT_TRUE(config->Flush());
        delete wxConfigBase::Set(nullptr);
        EXPECT_EQ(ReadBytes(file), "[Preferences]\ncheck\\ updates=0\n");
        EXPECT_EQ(fs::file_size(keptAs), size);
        if (!c.sparseSize) {
            EXPECT_EQ(ReadBytes(keptAs), c.bytes);
        }
        EXPECT_EQ(notices.size(), 1u) << "told once";
        // The toolkit's own complaint never reaches its log.
        EXPECT_EQ(log.lines, std::vector<wxString>{});
    }
}

TEST_F(ConfigFileAtStart, AnEarlierSetAsideFileIsNeverReplaced)
{
    fs::create_directories(folder);
    std::ofstream(folder / "Quillo3.conf.bad-1") << "first";
    std::ofstream(folder / "Quillo3.conf.bad-2") << "second";
    std::ofstream(file) << "third, cut";
    luwx::GetAppConfig();
    EXPECT_EQ(ReadBytes(folder / "Quillo3.conf.bad-1"), "first");
    EXPECT_EQ(ReadBytes(folder / "Quillo3.conf.bad-2"), "second");
    EXPECT_EQ(ReadBytes(folder / "Quillo3.conf.bad-3"), "third, cut");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Contains("Quillo3.conf.bad-3]"));
}

namespace {

// What a folder holds, one line an entry: its name, its kind and permissions, and what tells
// it apart from a copy (the inode, the size, a link's target).
std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> lines;
    if (!fs::is_directory(folder))
        return lines;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::string line = entry.path().filename().string() + " mode " + std::to_string(status.st_mode) + " inode " +
                           std::to_string(status.st_ino) + " size " + std::to_string(status.st_size);
        if (S_ISLNK(status.st_mode))
            line += " -> " + fs::read_symlink(entry.path()).string();
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The files in the folder that others than their owner's group may write.
std::vector<std::string> WritableByOthers(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) == 0 && !S_ISLNK(status.st_mode) && (status.st_mode & S_IWOTH))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

mode_t PermissionsOf(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

wxString LeftAloneNotice(const fs::path& file)
{
    return "Quillo's settings file [" + wxString(file.string()) +
           "] is not a regular file or a link to one, so Quillo starts with its default settings and leaves it as "
           "it is.\nSettings changed now are not kept.";
}

// A file-size limit for the process while it lives; the earlier one comes back after.
class CScopedFileSizeLimit {
public:
    explicit CScopedFileSizeLimit(rlim_t bytes)
    {
        m_handler = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_was);
        rlimit limit = m_was;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_was);
        ::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_was{};
    sighandler_t m_handler = SIG_DFL;
};

}  // namespace

// A folder in the settings file's place got no word at start, and at quit the toolkit's
// "Failed to update user configuration file." each time, with a new file left beside it; a
// link to /dev/null or a pipe was replaced by a regular file everyone could write.
TEST_F(ConfigFileAtStart, AnythingButARegularFileInItsPlaceIsLeftAloneTheProgramTellsOnceAndNeverWritesIt)
{
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a folder",
         [&] {
             fs::create_directories(file);
             std::ofstream(file / "inside") << "kept";
         }},
        {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", file); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a link that leads nowhere", [&] { fs::create_symlink(folder / "gone.conf", file); }},
        {"links in a loop",
         [&] {
             fs::create_symlink(folder / "loop", file);
             fs::create_symlink(file, folder / "loop");
         }},
        {"a link to a folder",
         [&] {
             fs::create_directories(folder / "elsewhere");
             fs::create_symlink(folder / "elsewhere", file);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make();
        const std::vector<std::string> before = Listing(folder);
        notices.clear();
        delete wxConfigBase::Set(nullptr);

        CLogRecorder log;
        wxConfigBase* config = luwx::GetAppConfig();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(notices, std::vector<wxString>{LeftAloneNotice(file)});
        EXPECT_EQ(config->ReadLong("/Preferences/check updates", -1), -1) << "every setting has its default";
        // The program goes on and quits normally: what it saves goes nowhere.
        config->Write("/Preferences/check updates", 0L);
        config->Write("/MRU/file1", "/home/someone/show.qlo");
        EXPECT_TRUE(config->Flush());
        delete wxConfigBase::Set(nullptr);
        EXPECT_EQ(Listing(folder), before) << "left as it was, nothing beside it";
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        EXPECT_EQ(notices.size(), 1u) << "told once";
        EXPECT_EQ(log.lines, std::vector<wxString>{}) << "none of the toolkit's complaints";
    }
}

// A configuration folder that cannot be made kept the program on the toolkit's own place for
// its file, outside the configuration folder.
TEST(ConfigFolderAtStart, AFolderThatCannotBeMadeIsToldOnceAndTheSettingsStayInMemory)
{
    quillo_test::CScratchDir scratch;
    const fs::path plain = scratch / "plain";
    std::ofstream(plain) << "a file, no folder";
    const struct {
        const char* what;
        fs::path folder;
    } cases[] = {
        {"a regular file in the folder's place", plain},
        {"a regular file in a parent's place", plain / "deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const quillo_test::CScopedEnvironment configHome{"XDG_CONFIG_HOME", c.folder.string()};
        const quillo_test::CScopedEnvironment home{"HOME", (scratch / "home").string()};
        std::vector<wxString> notices;
        const luwx::CScopedConfigNotice notice{[&](const wxString& text) { notices.push_back(text); }};
        delete wxConfigBase::Set(nullptr);
        const std::vector<std::string> before = Listing(scratch.Path());

        wxConfigBase* config = luwx::GetAppConfig();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(notices, std::vector<wxString>{"Quillo cannot keep its settings in the folder [" +
                                                 wxString(c.folder.string()) +
                                                 "]: Not a directory\nQuillo starts with its default settings. "
                                                 "Settings changed now are not kept."});
        config->Write("/Preferences/check updates", 0L);
        EXPECT_EQ(config->ReadLong("/Preferences/check updates", -1), 0) << "kept while the program runs";
        EXPECT_TRUE(config->Flush());
        delete wxConfigBase::Set(nullptr);
        EXPECT_EQ(Listing(scratch.Path()), before) << "nothing written anywhere";
        EXPECT_EQ(ReadBytes(plain), "a file, no folder");
        EXPECT_EQ(notices.size(), 1u);
    }
}

// A settings file of exactly the largest size read was read, the program's own additions made
// it larger at quit, and the next start set every setting aside. And a write that failed left
// the toolkit's new file beside the settings.
TEST_F(ConfigFileAtStart, AWriteThatCannotBeMadeLeavesTheFileAsItWasNothingBesideItAndIsToldOnce)
{
    const std::string small = "[Preferences]\ncheck updates=1\n";
    std::string full = small + "# ";
    full += std::string(luwx::kMaxConfigFileBytes - full.size() - 1, 'x') + "\n";
    ASSERT_EQ(full.size(), luwx::kMaxConfigFileBytes);
    const struct {
        const char* what;
        std::string bytes;
        rlim_t sizeLimit;  // a file-size limit while the settings are written, when not 0
        const char* reason;
    } cases[] = {
        {"a file of the largest size read, to which the program adds", full, 0, "They would make it larger than 1 MB."},
        {"a disk that takes no more (a file-size limit)", small, 16, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << c.bytes;
        notices.clear();
        delete wxConfigBase::Set(nullptr);

        wxConfigBase* config = luwx::GetAppConfig();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(notices, std::vector<wxString>{}) << "the file is the program's";
        EXPECT_EQ(config->ReadLong("/Preferences/check updates", -1), 1);
        const std::vector<std::string> before = Listing(folder);
        config->Write("/MRU/file1", "/home/someone/a show with a long name.qlo");
        {
            std::unique_ptr<CScopedFileSizeLimit> limit(c.sizeLimit ? new CScopedFileSizeLimit(c.sizeLimit) : nullptr);
            EXPECT_FALSE(config->Flush());
            config->Write("/MRU/file2", "/home/someone/another.qlo");
            EXPECT_FALSE(config->Flush());
            delete wxConfigBase::Set(nullptr);
        }
        EXPECT_EQ(notices, std::vector<wxString>{"Quillo's settings could not be saved in [" + wxString(file.string()) +
                                                 "]: " + c.reason + "\nThe file was left as it was."})
            << "told once";
        EXPECT_EQ(Listing(folder), before) << "the file as it was and nothing beside it";
        EXPECT_EQ(ReadBytes(file), c.bytes);

        // The next start reads the file as it is.
        notices.clear();
        config = luwx::GetAppConfig();
        EXPECT_EQ(config->ReadLong("/Preferences/check updates", -1), 1);
        EXPECT_EQ(notices, std::vector<wxString>{});
        EXPECT_FALSE(fs::exists(folder / "Quillo3.conf.bad-1"));
        delete wxConfigBase::Set(nullptr);
    }
}

// A settings file that was a link to /dev/null came back as a regular file that everyone could
// write; a link kept in another folder would be replaced by a copy.
TEST_F(ConfigFileAtStart, TheFileItWritesIsNeverWritableByOthersAndALinkStaysALink)
{
    const fs::path elsewhere = scratch / "dotfiles" / "Quillo3.conf";
    const struct {
        const char* what;
        std::function<void()> make;
        mode_t mask;      // the process's file-creation mask while it writes
        fs::path target;  // where the settings go
        mode_t expected;
    } cases[] = {
        {"a new file under a mask that lets everyone write", [] {}, 0, file, 0664},
        {"a new file under the usual mask", [] {}, 022, file, 0644},
        {"a file everyone may write",
         [&] {
             std::ofstream(file) << "[Preferences]\n";
             ::chmod(file.c_str(), 0666);
         },
         022, file, 0664},
        {"a file only its owner may read",
         [&] {
             std::ofstream(file) << "[Preferences]\n";
             ::chmod(file.c_str(), 0600);
         },
         0, file, 0600},
        {"a link to a file in another folder",
         [&] {
             fs::create_directories(elsewhere.parent_path());
             std::ofstream(elsewhere) << "[Preferences]\n";
             ::chmod(elsewhere.c_str(), 0640);
             fs::create_symlink(elsewhere, file);
         },
         0, elsewhere, 0640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::remove_all(elsewhere.parent_path());
        fs::create_directories(folder);
        c.make();
        notices.clear();
        delete wxConfigBase::Set(nullptr);

        wxConfigBase* config = luwx::GetAppConfig();
        ASSERT_NE(config, nullptr);
        config->Write("/Preferences/check updates", 0L);
        const mode_t was = ::umask(c.mask);
        EXPECT_TRUE(config->Flush());
        ::umask(was);
        delete wxConfigBase::Set(nullptr);
        EXPECT_EQ(notices, std::vector<wxString>{});
        EXPECT_EQ(ReadBytes(c.target), "[Preferences]\ncheck\\ updates=0\n");
        EXPECT_EQ(PermissionsOf(c.target), c.expected);
        EXPECT_EQ(WritableByOthers(folder), std::vector<std::string>{});
        if (c.target != file) {
            EXPECT_TRUE(fs::is_symlink(file)) << "the link stays a link";
            EXPECT_EQ(fs::read_symlink(file), elsewhere);
            EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.parent_path()), fs::directory_iterator()), 1)
                << "nothing beside the file";
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "nothing beside it";
    }
}

}  // namespace scoped_config_test
