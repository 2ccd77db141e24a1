// The configuration scope: it enters its group and returns to the former path, creates the
// application's file in the user's configuration folder, and sets aside a file it cannot use.

#include "support/TestPaths.h"
#include "toolbox/ScopedConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <vector>
#include <wx/fileconf.h>
#include <wx/log.h>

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
