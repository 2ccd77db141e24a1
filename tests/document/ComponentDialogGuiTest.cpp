// The component file dialogs as the user meets them: the save dialog and the open selector
// come up over the document window with their caption, the component wildcard and their
// styles, and cancelling either writes and reads nothing.

#include "document/QuilloDocument.h"

#include "model/owners/LuPage.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

namespace {

class CFramedView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// What the file dialog that came up showed.
struct SSeen {
    bool shown = false;
    wxString title;
    wxString wildcard;
    long style = 0;
    wxWindow* parent = nullptr;
    bool screenshot = false;
};

// Notes the file dialog that comes up while it lives.
class CDialogWatch : public wxModalDialogHook {
public:
    CDialogWatch() { Register(); }
    ~CDialogWatch() override { Unregister(); }
    wxFileDialog* dialog = nullptr;

protected:
    int Enter(wxDialog* shown) override
    {
        if (auto* file = dynamic_cast<wxFileDialog*>(shown))
            dialog = file;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Waits for the file dialog that `show` brings up, notes what it shows, saves a screenshot of
// the whole screen under that name (the toolkit does not know where the platform put its own
// file dialog, so its window cannot be cut out) and cancels it.
SSeen WatchFileDialog(const std::string& screenshot, const std::function<void()>& show)
{
    SSeen seen;
    CDialogWatch watch;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxFileDialog* dialog = watch.dialog;
        if (!dialog || !dialog->IsShown())
            return;
        // The platform draws the dialog a while after it is shown: a few more ticks first.
        seen.shown = true;
        if (++ticks < 4)
            return;
        timer.Stop();
        seen.title = dialog->GetMessage();
        seen.wildcard = dialog->GetWildcard();
        seen.style = dialog->GetWindowStyle();
        seen.parent = dialog->GetParent();
        seen.screenshot = quillo_test::SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), screenshot);
        dialog->EndModal(wxID_CANCEL);
    });
    timer.Start(400);
    show();
    timer.Stop();
    return seen;
}

class ComponentDialog : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Quillo document", wxDefaultPosition, wxSize(800, 600));
        m_frame->Show();
        m_doc = new CQuilloDocument;
        m_view = new CFramedView;
        m_view->SetFrame(m_frame);
        m_view->SetDocument(m_doc);
        quillo_test::PumpEvents(100);
    }
    void TearDown() override
    {
        m_doc->Modify(false);
        delete m_view;  // the document goes with its last view
        m_frame->Destroy();
        quillo_test::PumpEvents(50);
        CGuiTest::TearDown();
    }

    // A component file dialog with the caption and styles over the document window.
    void ExpectShown(const SSeen& seen, const wxString& caption, long styles) const
    {
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, caption);
        EXPECT_EQ(seen.wildcard, NLocDependString::rs_component_file_sel);
        EXPECT_EQ(seen.style & styles, styles);
        EXPECT_EQ(seen.parent, m_frame);
        EXPECT_TRUE(seen.screenshot);
    }

    wxFrame* m_frame = nullptr;
    CQuilloDocument* m_doc = nullptr;
    CFramedView* m_view = nullptr;
};

}  // namespace

TEST_F(ComponentDialog, TheSaveDialogShowsItsCaptionAndWildcardAndCancelWritesNothing)
{
    const LuObjVector pages{CLuPage::New()};
    bool saved = true;
    const SSeen seen = WatchFileDialog("document-component-save.png",
                                       [&] { saved = m_doc->PartialSave(pages, NLocDependString::dt_save_page); });
    ExpectShown(seen, NLocDependString::dt_save_page, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_FALSE(saved);
    // The document window is usable again once the dialog is gone.
    EXPECT_TRUE(m_frame->IsEnabled());
}

TEST_F(ComponentDialog, TheOpenSelectorShowsItsCaptionAndWildcardAndCancelReadsNothing)
{
    LuObjVector loaded;
    bool read = true;
    const SSeen seen = WatchFileDialog("document-component-open.png", [&] {
        read = m_doc->PartialLoad(&loaded, NLocDependString::dt_load_component);
    });
    ExpectShown(seen, NLocDependString::dt_load_component, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_FALSE(read);
    EXPECT_TRUE(loaded.empty());
}
