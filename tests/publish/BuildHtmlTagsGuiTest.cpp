// The HTML source dialog in a real window: opened by the document's command over its window
// with the document windows off, rebuilt as the address is typed, the form remembered between
// dialogs, and Copy putting the text on the clipboard.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "publish/html/BuildHtmlTags.h"
#include "publish/html/HtmlPage.h"
#include "DocumentWindowKit.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/ScopedConfig.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

using namespace quillo_test;
using NBuildHtmlTags::CDlg;

namespace {

// Each test sends the build-tags command to a real document and gets back a snapshot of the dialog
// taken while it was up. The fixture first makes the document window, the page size and the
// command's handler; SendCommand then drives the dialog from inside its modal loop, and the checks
// run on the snapshot once the dialog has closed. The configuration lives as long as one fixture,
// so two dialogs opened in the same test share what the first one stored.
struct SOpened {
    bool modal = false;
    wxWindow* parent = nullptr;
    bool frameEnabled = true;
    // No radio box selection can be mistaken for -1, since the first form is 0.
    int form = -1;
    wxString text;
};

class BuildHtmlTagsGui : public CClipboardGuiTest, protected CDocumentWindowKit {
protected:
    void SetUp() override
    {
        CClipboardGuiTest::SetUp();
        // Creates the frame and the document that the lines below use, so it has to come first.
        Open();
        // With no view, the document's window is the application's top window.
        wxTheApp->SetTopWindow(frame);
        document->SetFilename("/home/someone/show.qlo");
        document->GetDocRoot()->Set(NPropId::ip_PageSize_X, 320);
        document->GetDocRoot()->Set(NPropId::ip_PageSize_Y, 240);
        NBuildHtmlTags::InstallBuildTagsHandler();
    }
    void TearDown() override
    {
        // The handler is held by the document class, not by this document, and would otherwise
        // stay installed after the test.
        CQuilloDocument::SetBuildTagsHandler(nullptr);
        // Close destroys the frame along with its hidden parent, so the application must let go of
        // it before that.
        wxTheApp->SetTopWindow(nullptr);
        Close();
        CClipboardGuiTest::TearDown();
    }

    // Sends the command and runs the steps inside the dialog, then closes it with its button.
    SOpened SendCommand(const std::function<void(CDlg&)>& steps = {})
    {
        SOpened opened;
        // Set up before the command is sent, because ProcessEvent comes back only after the modal
        // dialog has ended.
        CWhileModal inside([&](wxDialog* dialog) {
            auto* tags = dynamic_cast<CDlg*>(dialog);
            ASSERT_NE(tags, nullptr);
            opened.modal = tags->IsModal();
            opened.parent = tags->GetParent();
            opened.frameEnabled = frame->IsEnabled();
            if (steps)
                steps(*tags);
            // Read after the steps and before the button, so the snapshot holds what the steps
            // left behind.
            opened.form = static_cast<wxRadioBox*>(tags->FindWindow(CDlg::kTypeId))->GetSelection();
            opened.text = tags->GetTextCtrlValue(CDlg::kTextId);
            PressButton(tags, wxID_OK);
        });
        wxCommandEvent event(wxEVT_MENU, cid_build_tags);
        document->ProcessEvent(event);
        EXPECT_EQ(inside.opened.size(), 1u);
        return opened;
    }
};

TEST_F(BuildHtmlTagsGui, TheCommandOpensTheDialogModallyOverTheDocumentWindowWithTheDocumentWindowsOff)
{
    const SOpened opened = SendCommand([](CDlg& dialog) { SaveScreenshot(&dialog, "html-tags-dialog.png"); });
    EXPECT_TRUE(opened.modal);
    EXPECT_EQ(opened.parent, frame);
    EXPECT_FALSE(opened.frameEnabled);
    // The dialog has closed by now, so the window must be usable again.
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(opened.form, 0);
    // The tags follow the loading of Ruffle, as on the published page.
    EXPECT_TRUE(opened.text.StartsWith(wxString::FromUTF8(RuffleLoader()) + "<OBJECT classid=")) << opened.text;
    EXPECT_NE(opened.text.find("VALUE=\"show.swf\""), wxString::npos) << opened.text;
    EXPECT_NE(opened.text.find("WIDTH=\"320\" HEIGHT=\"240\""), wxString::npos) << opened.text;
}

TEST_F(BuildHtmlTagsGui, TypingAnAddressRebuildsTheTagsWithItsQuotesEncoded)
{
    const SOpened opened = SendCommand([](CDlg& dialog) {
        // SetValue sends a text event as typing does; ChangeValue would not.
        static_cast<wxTextCtrl*>(dialog.FindWindow(CDlg::kUrlId))->SetValue("http://x.example/a\"b.swf");
    });
    EXPECT_EQ(opened.text.find("a\"b"), wxString::npos) << opened.text;
    EXPECT_NE(opened.text.find("<PARAM NAME=\"movie\" VALUE=\"http://x.example/a%22b.swf\">"), wxString::npos);
    EXPECT_NE(opened.text.find("<EMBED src=\"http://x.example/a%22b.swf\""), wxString::npos);
}

TEST_F(BuildHtmlTagsGui, TheChosenFormIsRememberedAndTheNextDialogOpensWithIt)
{
    const SOpened first = SendCommand([](CDlg& dialog) {
        auto* type = static_cast<wxRadioBox*>(dialog.FindWindow(CDlg::kTypeId));
        type->SetSelection(1);
        // SetSelection sends no event in wxWidgets, so the choice is announced by hand.
        wxCommandEvent chosen(wxEVT_RADIOBOX, CDlg::kTypeId);
        chosen.SetInt(1);
        chosen.SetEventObject(type);
        type->GetEventHandler()->ProcessEvent(chosen);
    });
    EXPECT_TRUE(first.text.StartsWith(wxString::FromUTF8(RuffleLoader()) + "<object data=\"show.swf\"")) << first.text;
    {
        luwx::SScopedConfig config("/Preferences");
        // The default of -1 tells a missing entry from a stored 1.
        EXPECT_EQ(config->ReadLong("html src type", -1), 1);
    }
    const SOpened second = SendCommand();
    EXPECT_EQ(second.form, 1);
    EXPECT_EQ(second.text, first.text);
}

TEST_F(BuildHtmlTagsGui, CopyPutsTheTagsOnTheClipboard)
{
    const SOpened opened = SendCommand([](CDlg& dialog) { PressButton(&dialog, CDlg::kCopyId); });
    wxString copied;
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        wxTextDataObject data;
        ASSERT_TRUE(wxTheClipboard->GetData(data));
        copied = data.GetText();
    }
    EXPECT_EQ(copied, opened.text);
    // Two empty texts would pass the comparison above.
    EXPECT_FALSE(copied.empty());
}

}  // namespace
