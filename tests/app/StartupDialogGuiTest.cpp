// The start-up dialog in this process: its picture cut around the five buttons, the
// recent-files button's rule and the width of its window, and what each action leaves behind
// when it succeeds, is cancelled or fails (missing or damaged template, vanished recent file);
// and the template chooser.

#include "app/DocManager.h"
#include "app/DocShellKit.h"
#include "app/MainFrame.h"
#include "app/QuilloApp.h"
#include "app/StartupDialog.h"
#include "app/TemplateDialog.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/WindowUtils.h"
#include "widgets/MyBitmapButton.h"

#include <filesystem>
#include <fstream>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/statbmp.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace S = NLocDependString;
using quillo_test::PumpEvents;

namespace {

using CManager = CQuilloApp::CLuDocManager;

// Keeps the errors logged while it lives.
class CLogRecorder : public wxLog {
public:
    // SetActiveTarget hands back the target it replaces. That one is kept here and put back by the
    // destructor, so recorders must end in the reverse order of their creation.
    CLogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CLogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> errors;

protected:
    // Receives the text already formatted. Errors are kept and everything else is dropped; nothing
    // is passed on to the previous target while this one is active.
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        if (level == wxLOG_Error)
            errors.push_back(text);
    }

private:
    wxLog* m_previous;
};

// Saves an otherwise unchanged document of the given size. The stream closes on return, so the
// file is complete before a test opens it. Templates and ordinary documents are both written this
// way here.
void WriteTemplate(const std::string& path, int width, int height)
{
    CQuilloDocument doc;
    doc.GetDocRoot()->SetSize(luwx::geom::CSizeI(width, height));
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

class StartupDialog : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        // Set returns the configuration it replaces, which the caller then owns, hence the delete.
        // The new one lives in the scratch folder and is in place before the shell is built, so
        // whatever asks for the global configuration from then on gets this one.
        delete wxConfigBase::Set(
            new wxFileConfig("QuilloTest", "", (scratch / "q.conf").string(), "", wxCONFIG_USE_LOCAL_FILE));
        shell = std::make_unique<shell_test::CDocShell>();
        manager = shell->manager.get();
        hidden = shell->hidden;
        manager->ShowFrame(false);  // as at launch
        hidden->Show();
        dialog = hidden->GetStartupDialog();
        PumpEvents(100);
    }
    void TearDown() override
    {
        // The three hooks are static and outlive the fixture, so a replacement left in place would
        // reach the next test. Some replacements also capture locals of the test body, which are
        // gone by now.
        CStartupDialog::ChooseTemplate() = savedChooser;
        CStartupDialog::ChooseRecentFile() = savedRecent;
        CStartupDialog::CreatePhotoAlbum() = savedAlbum;
        shell.reset();
        // Deletes the test's own configuration. A wxFileConfig writes unsaved changes to its file
        // when destroyed, so this has to come while the scratch folder, a member, still exists.
        delete wxConfigBase::Set(nullptr);
        CGuiTest::TearDown();
    }
    // Asks the button's rule directly by sending the update event that idle time would send, and
    // reads the answer from the event. The result does not depend on when the event loop last ran.
    bool RecentEnabled()
    {
        wxUpdateUIEvent event(CStartupDialog::btnRecentFile);
        event.SetEventObject(dialog);
        dialog->ProcessWindowEvent(event);
        return event.GetEnabled();
    }
    // Null when there are no documents, when there are several, or when the single one is of
    // another type, so a non-null answer also proves the count.
    CQuilloDocument* OnlyDocument()
    {
        const auto docs = manager->GetDocumentsVector();
        return docs.size() == 1 ? dynamic_cast<CQuilloDocument*>(docs[0]) : nullptr;
    }

    quillo_test::CScratchDir scratch;
    std::unique_ptr<shell_test::CDocShell> shell;
    CManager* manager = nullptr;
    CInvisibleDocParentFrame* hidden = nullptr;
    CStartupDialog* dialog = nullptr;
    // These initialisers run when the fixture is constructed, before SetUp and the test body, and
    // so copy the hooks before a test replaces them.
    std::function<wxString(wxWindow*)> savedChooser = CStartupDialog::ChooseTemplate();
    std::function<int(wxWindow*, const wxArrayString&)> savedRecent = CStartupDialog::ChooseRecentFile();
    std::function<bool(wxWindow*)> savedAlbum = CStartupDialog::CreatePhotoAlbum();
};

}  // namespace

TEST_F(StartupDialog, ShowsTheWholeBackgroundWithTheFiveButtonsInItsMiddleColumn)
{
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetTitle(), "Quillo3");
    std::vector<wxStaticBitmap*> slices;
    std::vector<CMyBitmapButton*> buttons;
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* button = dynamic_cast<CMyBitmapButton*>(child))
            buttons.push_back(button);
        else if (auto* slice = dynamic_cast<wxStaticBitmap*>(child))
            slices.push_back(slice);
    }
    // Eight fits a cut around one centred column of five buttons: a piece left, right, above and
    // below, and four in the gaps between buttons.
    EXPECT_EQ(slices.size(), 8u);
    ASSERT_EQ(buttons.size(), 5u);
    const wxImage back = NPngFileResource::GetPngStartupBack();
    EXPECT_EQ(dialog->GetClientSize(), back.GetSize());
    const int h = buttons[0]->GetSize().y;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The ids count from 0 in the order of the children, so i serves as index, id and row at
        // once.
        EXPECT_EQ(buttons[i]->GetId(), static_cast<int>(i));
        // Rows start at 203 with 7 pixels between them. With buttons 40 high, the third (i = 2)
        // would be at 203 + 2 * 47 = 297.
        EXPECT_EQ(buttons[i]->GetPosition().y, 203 + static_cast<int>(i) * (h + 7)) << i;
        EXPECT_EQ(buttons[i]->GetPosition().x, (back.GetWidth() - buttons[i]->GetSize().x) / 2) << i;
    }
    // The last slice reaches the bottom.
    int lowest = 0;
    for (wxStaticBitmap* slice : slices)
        lowest = std::max(lowest, slice->GetPosition().y + slice->GetSize().y);
    EXPECT_EQ(lowest, back.GetHeight());
    PumpEvents(200);
    quillo_test::SaveScreenshot(dialog, "StartupDialog.png");
}

TEST_F(StartupDialog, TheRecentFilesButtonIsEnabledOnlyWithRecentFiles)
{
    EXPECT_FALSE(RecentEnabled());
    // The file is never created: an entry in the history is enough to enable the button, whether
    // or not it exists on disk.
    manager->AddFileToHistory((scratch / "a.qlo").string());
    EXPECT_TRUE(RecentEnabled());
}

TEST_F(StartupDialog, TheRecentFilesWindowIsWideEnoughForItsWholeTitleWithShortFileNames)
{
    wxString title;
    int width = 0, least = 0;
    {
        // The chooser blocks in its modal loop, so the measuring happens in this callback while
        // the window is up. EndModal then lets the call below return.
        quillo_test::CWhileModal modal([&](wxDialog* shown) {
            title = shown->GetTitle();
            width = shown->GetSize().x;
            least = luwx::TitleWidth(*shown);
            quillo_test::SaveScreenshot(shown, "StartupDialogRecentFiles.png");
            shown->EndModal(wxID_CANCEL);
        });
        // Runs the hook's own chooser, which this test leaves in place. Cancelling must give -1,
        // since 0 is already the index of the first file.
        EXPECT_EQ(CStartupDialog::ChooseRecentFile()(dialog, luwx::ArrayStringMaker("/a.qlo", "/b.qlo")), -1);
    }
    EXPECT_EQ(title, "Open Recently Used Files");
    // Both numbers start at 0, so without this check the comparison below would pass even if the
    // window had never been measured.
    EXPECT_GT(least, 0);
    EXPECT_GE(width, least) << "the caption shows the whole title";
}

TEST_F(StartupDialog, NewDocumentAtLaunchShowsItsWindowAndHidesTheDialog)
{
    // Stands in for the modal size dialog, which would otherwise wait for a user. A filled
    // optional means accepted, an empty one cancelled.
    manager->askNewDocSize = [](wxWindow*, int* player) {
        *player = 0;
        return std::optional<wxSize>(wxSize(500, 400));
    };
    wxConfigBase::Get()->Write("/Preferences/publish with html", false);
    ASSERT_TRUE(dialog->RunAction(CStartupDialog::btnNewDoc));
    PumpEvents(100);
    ASSERT_NE(OnlyDocument(), nullptr);
    EXPECT_FALSE(OnlyDocument()->GetDocRoot()->Get(NPropId::ip_CreateHTML)) << "the preference, not the default";
    EXPECT_TRUE(manager->GetCurrentView()->GetFrame()->IsShown());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(manager->IsShownFrame());
}

TEST_F(StartupDialog, CancelledOrFailedActionsLeaveTheDialogOpenAndNoDocument)
{
    manager->askNewDocSize = [](wxWindow*, int*) { return std::optional<wxSize>(); };
    const std::string corrupt = (scratch / "corrupt.qlot").string();
    // The temporary stream is destroyed at the end of this statement, so the file is closed and
    // complete before any case reads it.
    std::ofstream(corrupt) << "no archive here";
    const struct {
        const char* what;
        int button;
        std::string templatePath;
    } cases[] = {
        {"size dialog cancelled", CStartupDialog::btnNewDoc, ""},
        {"template chooser cancelled", CStartupDialog::btnNewTemplate, ""},
        {"template deleted after listing", CStartupDialog::btnNewTemplate, (scratch / "gone.qlot").string()},
        {"damaged template", CStartupDialog::btnNewTemplate, corrupt},
        {"photo album not made", CStartupDialog::btnPhotoAlbum, ""},
    };
    CStartupDialog::CreatePhotoAlbum() = [](wxWindow*) { return false; };  // the wizard cancelled
    for (const auto& c : cases) {
        CStartupDialog::ChooseTemplate() = [&](wxWindow*) { return wxString::FromUTF8(c.templatePath); };
        // A new answerer for each case, so its messages belong to that case alone; it also keeps a
        // message box from blocking the run.
        quillo_test::CMessageBoxAnswerer ok(wxID_OK);
        EXPECT_FALSE(dialog->RunAction(c.button)) << c.what;
        PumpEvents(60);
        EXPECT_TRUE(dialog->IsShown()) << c.what;
        EXPECT_TRUE(manager->GetDocumentsVector().empty()) << c.what;
        // Documents and windows are checked separately, because a failed opening could drop the
        // document and still leave its window listed.
        EXPECT_TRUE(manager->GetWindowList().empty()) << c.what;
        // Only the damaged file brings up a message box. The cancelled cases and the deleted
        // template must fail without one.
        if (c.templatePath == corrupt) {
            ASSERT_EQ(ok.messages.size(), 1u);
            EXPECT_EQ(ok.messages[0], S::msg_e_failed_to_open);
        } else {
            EXPECT_TRUE(ok.messages.empty()) << c.what;
        }
    }
}

TEST_F(StartupDialog, ATemplateBecomesANewUnnamedDocumentWithTheHtmlPreference)
{
    const std::string path = (scratch / "wide.qlot").string();
    // An unusual size, so that finding it in the new document shows the template was really read.
    WriteTemplate(path, 777, 123);
    wxConfigBase::Get()->Write("/Preferences/publish with html", false);
    CStartupDialog::ChooseTemplate() = [&](wxWindow*) { return wxString::FromUTF8(path); };
    ASSERT_TRUE(dialog->RunAction(CStartupDialog::btnNewTemplate));
    PumpEvents(80);
    CQuilloDocument* doc = OnlyDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocRoot()->GetSize().x, 777);
    EXPECT_EQ(doc->GetDocRoot()->GetSize().y, 123);
    EXPECT_FALSE(doc->GetFilename().Contains("wide")) << "the template itself is never the document's file";
    EXPECT_FALSE(doc->GetDocRoot()->Get(NPropId::ip_CreateHTML)) << "the preference, not the template's value";
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(StartupDialog, AVanishedRecentFileLeavesTheListWithItsPathLoggedLiterally)
{
    const std::string kept = (scratch / "kept.qlo").string();
    WriteTemplate(kept, 320, 240);
    // The name holds "%s" on purpose: a path used as a format string would come out changed in the
    // log, and the check for the quoted path would fail.
    const std::string gone = (scratch / "100%s done.qlo").string();
    manager->AddFileToHistory(wxString::FromUTF8(kept));
    manager->AddFileToHistory(wxString::FromUTF8(gone));  // listed first
    wxArrayString offered;
    // Always picks index 0. On the first run that is the vanished file, which was added last and
    // so is listed first.
    CStartupDialog::ChooseRecentFile() = [&](wxWindow*, const wxArrayString& files) {
        offered = files;
        return 0;
    };
    CLogRecorder log;
    EXPECT_FALSE(dialog->RunAction(CStartupDialog::btnRecentFile));
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], wxString::FromUTF8(gone));
    ASSERT_EQ(manager->GetFileHistory()->GetCount(), 1u);
    EXPECT_EQ(manager->GetFileHistory()->GetHistoryFile(0), wxString::FromUTF8(kept));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.errors[0].Contains("'" + wxString::FromUTF8(gone) + "'")) << log.errors[0];
    EXPECT_TRUE(dialog->IsShown());

    // The one still there opens.
    EXPECT_TRUE(dialog->RunAction(CStartupDialog::btnRecentFile));
    // The hook answered 0 again, but the vanished entry has left the list, so index 0 now means
    // the kept file, recognised below by its width of 320.
    ASSERT_NE(OnlyDocument(), nullptr);
    EXPECT_EQ(OnlyDocument()->GetDocRoot()->GetSize().x, 320);
}

TEST_F(StartupDialog, TheTemplateChooserListsThumbnailsAndAnswersTheChosenFile)
{
    const auto folder = scratch / "data" / "template";
    std::filesystem::create_directories(folder / "thumbnail");
    // The doc folder stays empty. The chooser lists from the thumbnails, and the path it answers
    // is made from the chosen name without the document having to exist.
    std::filesystem::create_directories(folder / "doc");
    for (const char* name : {"alpha", "beta"}) {
        wxImage thumb(300, 600);
        thumb.SetRGB(wxRect(0, 0, 300, 600), 40, 120, 200);
        thumb.SaveFile((folder / "thumbnail" / (std::string(name) + ".png")).string(), wxBITMAP_TYPE_PNG);
    }
    wxSetEnv("QUILLO_MODULE_DIR", (scratch / "data").string());
    wxString chosen;
    // -1 means the callback never got this far, which keeps that case apart from a disabled button
    // (0).
    int enabledBefore = -1;
    int enabledAfter = -1;
    {
        // An ASSERT in here leaves only the callback, not the test. The callback has no EndModal
        // either: it is the activation sent at its end that closes the chooser.
        quillo_test::CWhileModal act([&](wxDialog* shown) {
            auto* chooser = dynamic_cast<CSelectTemplateDialog*>(shown);
            if (!chooser)
                return;
            wxListCtrl* list = nullptr;
            for (wxWindow* child : chooser->GetChildren())
                if (auto* l = dynamic_cast<wxListCtrl*>(child))
                    list = l;
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetItemCount(), 2);
            // Makes the OK button's state current at once instead of at the next idle time; the
            // same is needed again after the selection changes.
            chooser->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            enabledBefore = chooser->FindWindow(wxID_OK)->IsEnabled() ? 1 : 0;
            list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            chooser->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            enabledAfter = chooser->FindWindow(wxID_OK)->IsEnabled() ? 1 : 0;
            PumpEvents(50);
            quillo_test::SaveScreenshot(chooser, "TemplateChooser.png");
            // Return on the entry is an activation, as a double-click is.
            wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
            activated.SetEventObject(list);
            activated.m_itemIndex = 1;
            list->GetEventHandler()->ProcessEvent(activated);
        });
        CStartupDialog::ChooseTemplate() = savedChooser;
        chosen = CStartupDialog::ChooseTemplate()(dialog);
    }
    // Removed before the checks, so the variable does not stay set for later tests whatever they
    // find.
    wxUnsetEnv("QUILLO_MODULE_DIR");
    EXPECT_EQ(enabledBefore, 0) << "OK waits for a selection";
    EXPECT_EQ(enabledAfter, 1);
    // Row 1 is beta, as the two names are listed in alphabetical order from row 0.
    EXPECT_EQ(chosen, wxString((folder / "doc" / "beta.qlot").string()));
}
