// The configuration scope: it enters its group and returns to the former path, and creates the
// application's file in the user's configuration folder.

#include "support/TestPaths.h"
#include "toolbox/ScopedConfig.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <wx/fileconf.h>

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
