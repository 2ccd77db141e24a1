// Where a publish or a video export proposes to write: the name kept in the document, the
// folder kept in the configuration, and what Store remembers.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "publish/movie/PathManager.h"
#include "support/TestPaths.h"
#include "toolbox/ScopedConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace quillo_test;
using NPropId::ip_MovFile;
using NPropId::ip_SwfFile;

namespace {

// The application's configuration made afresh in a scratch XDG_CONFIG_HOME.
class PathMemory : public ::testing::Test {
protected:
    CScratchDir home;
    CScratchDir folders;
    std::unique_ptr<CQuilloDocument> document = std::make_unique<CQuilloDocument>();

    PathMemory()
    {
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        delete wxConfigBase::Set(nullptr);
    }
    ~PathMemory() override
    {
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    wxString Remembered(const wxString& key)
    {
        luwx::SScopedConfig config(SPathManager::ConfigLocation());
        return config->Read(key, "(none)");
    }
    void Remember(const wxString& key, const wxString& folder)
    {
        luwx::SScopedConfig config(SPathManager::ConfigLocation());
        config->Write(key, folder);
    }
};

TEST_F(PathMemory, TheProposedNameComesFromTheStoredValueOrTheDocumentsFile)
{
    const struct {
        const char* stored;
        const char* file;
        const char* proposed;
    } cases[] = {
        {"My:Movie", "", "My-Movie.swf"},
        {"C:\\work\\clip.swf", "", "clip.swf"},
        {"\\\\server\\share\\x.swf", "", "x.swf"},
        {"/a/b/c.swf", "", "c.swf"},
        {"", "/home/u/show.qlo", "show.swf"},  // nothing stored: the saved document's name
        {"", "", ""},                          // an unsaved document proposes no name
    };
    for (const auto& c : cases) {
        document->GetDocRoot()->Set(ip_SwfFile, wxString::FromUTF8(c.stored));
        document->SetFilename(c.file);
        EXPECT_EQ(SPublishPathManager(document.get()).GetName(), c.proposed) << c.stored << " " << c.file;
    }
}

TEST_F(PathMemory, OnlyARememberedFolderThatStillExistsIsProposed)
{
    const CScopedEnvironment userHome("HOME", (folders / "home").string());
    const std::filesystem::path kept = folders / "kept";
    std::filesystem::create_directory(kept);
    Remember("PublishPath", kept.string());
    EXPECT_EQ(SPublishPathManager(document.get()).GetDir(), kept.string());
    std::filesystem::remove(kept);
    EXPECT_EQ(SPublishPathManager(document.get()).GetDir(), (folders / "home").string());
}

// With no remembered folder: the saved document's own folder, or the user's home folder for a
// document never saved (or saved in a folder that is gone); never the root or the process's
// current folder, not even for the made-up name a new document carries.
TEST_F(PathMemory, WithoutARememberedFolderTheDocumentsFolderOrTheHomeIsProposed)
{
    const std::filesystem::path home = folders / "home", saved = folders / "saved work";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(saved);
    const CScopedEnvironment userHome("HOME", home.string());
    const struct {
        std::string file;
        bool saved;
        std::filesystem::path folder;
        const char* name;
    } cases[] = {
        {(saved / "show.qlo").string(), true, saved, "show"},
        {"", false, home, ""},
        {"unnamed1.qlo", false, home, "unnamed1"},  // what a new document is called
        {(folders / "gone" / "show.qlo").string(), true, home, "show"},
        {(saved / "show.qlo").string(), false, home, "show"},  // named, but never written there
    };
    for (const auto& c : cases) {
        document->SetFilename(wxString::FromUTF8(c.file));
        document->SetDocumentSaved(c.saved);
        const std::string name = c.name;
        EXPECT_EQ(SPublishPathManager(document.get()).GetDir(), c.folder.string()) << c.file;
        EXPECT_EQ(SVideoPathManager(document.get()).GetDir(), c.folder.string()) << c.file;
        EXPECT_EQ(SVideoPathManager(document.get()).GetName(), name.empty() ? "" : name + ".mov") << c.file;
    }
    // A remembered folder still comes first.
    Remember("VideoPath", folders.Path().string());
    document->SetFilename(wxString::FromUTF8((saved / "show.qlo").string()));
    document->SetDocumentSaved(true);
    EXPECT_EQ(SVideoPathManager(document.get()).GetDir(), folders.Path().string());
    EXPECT_EQ(SPublishPathManager(document.get()).GetDir(), saved.string());
}

TEST_F(PathMemory, StoreKeepsTheBareNameInTheDocumentAndTheFolderInTheConfiguration)
{
    SPublishPathManager publish(document.get());
    publish.Store("/x/y/z.swf");
    EXPECT_EQ(document->GetDocRoot()->Get(ip_SwfFile), "z");
    EXPECT_EQ(Remembered("PublishPath"), "/x/y");
    EXPECT_EQ(publish.GetName(), "");  // the proposal itself is unchanged
    EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());

    // The video variant: its own key and extension; nothing stored yet, so the proposed name
    // comes from the document's file.
    document->SetFilename("/home/u/show.qlo");
    SVideoPathManager video(document.get());
    EXPECT_EQ(video.GetName(), "show.mov");
    video.Store("/v/w/clip.mov");
    EXPECT_EQ(Remembered("VideoPath"), "/v/w");
    EXPECT_EQ(Remembered("PublishPath"), "/x/y");
    EXPECT_EQ(document->GetDocRoot()->Get(ip_SwfFile), "z");
}

TEST_F(PathMemory, TheExportedVideosNameIsRememberedInTheDocument)
{
    document->SetFilename("/home/u/show.qlo");
    SVideoPathManager(document.get()).Store("/v/w/clip.mov");
    EXPECT_EQ(document->GetDocRoot()->Get(ip_MovFile), "clip");
    EXPECT_EQ(SVideoPathManager(document.get()).GetName(), "clip.mov");
    EXPECT_EQ(SPublishPathManager(document.get()).GetName(), "show.swf") << "the movie's name is its own";
}

TEST(PathMemoryNames, OnlyFullDosPathsLookLikeThem)
{
    const struct {
        const char* text;
        bool dos;
    } cases[] = {
        {"C:\\work\\clip.swf", true}, {"\\\\server\\x", true}, {"C:\\a", false},  // four characters
        {"C:/work/clip.swf", false},  {"C:\\a|b.swf", false},  {"1:\\work\\a", false}, {"clip.swf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SPathManager::LooksLikeDosFullPath(c.text), c.dos) << c.text;
}

}  // namespace
