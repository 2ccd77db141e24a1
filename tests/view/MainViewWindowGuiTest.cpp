// The view hosted by a real document frame on the test display: Ctrl+A typed into the window
// selects by the last-clicked pane, the real menu enables the clip preview while a clip is
// edited, and closing a modified document answers the save question as the user chose.

#include "ViewTestKit.h"

#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/timer.h>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

// A document frame with a menu bar made from the view's ids and three scrolled placeholder
// panes; the framework passes its commands to the view.
class CTestDocFrame : public wxDocChildFrame, public CNullFrameLink {
public:
    CTestDocFrame(wxDocument* doc, wxView* view)
        : wxDocChildFrame(doc, view, nullptr, wxID_ANY, "view window test", wxDefaultPosition, wxSize(640, 360))
    {
        auto* bar = new wxMenuBar;
        auto* edit = new wxMenu;
        // The text after the tab registers the shortcut, which turns a typed Ctrl+A into the
        // wxID_SELECTALL command that the frame passes on to the view.
        edit->Append(wxID_SELECTALL, "Select All\tCtrl+A");
        bar->Append(edit, "Edit");
        auto* clip = new wxMenu;
        clip->Append(cid_swf_clippreview, "Preview...");
        clip->Append(cid_drawingpad_preview, "Preview");
        clip->Append(cid_flipbook_preview, "Preview");
        bar->Append(clip, "Movie Clip");
        // From here the frame owns the menu bar and its menus, as it owns the child panes below,
        // so nothing in this class deletes them.
        SetMenuBar(bar);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        const wxColour colours[] = {wxColour(220, 230, 250), wxColour(230, 250, 220), wxColour(250, 235, 220)};
        for (int i = 0; i < 3; ++i) {
            auto* pane = new wxScrolledWindow(this);
            pane->SetBackgroundColour(colours[i]);
            pane->SetScrollRate(10, 10);
            // The virtual area is larger than a pane gets in a 640 x 360 frame shared by three, so
            // the panes can really scroll.
            pane->SetVirtualSize(400, 800);
            sizer->Add(m_panes[i] = pane, 1, wxEXPAND | wxALL, 4);
        }
        SetSizer(sizer);
    }

    wxWindow* GetDocumentWindow() override { return this; }
    // Indexes outside 0 to 2 give null, so the array is never read out of bounds.
    wxWindow* GetPaneWindow(int pane) override { return pane >= 0 && pane < 3 ? m_panes[pane] : nullptr; }
    // Does nothing but record the call, so that the closing test can check that the view let go of
    // its frame.
    void DetachView() override { detached = true; }

    bool detached = false;

private:
    wxWindow* m_panes[3] = {};
};

class MainViewWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(d.view, nullptr);
        // The document kit has already given the view a frame that logs calls. It is taken away
        // before the real frame is made for the same view.
        d.view->SetFrame(nullptr);
        const auto root = d.Root();
        root->PushBackPage(NewPage("Page2"));
        root->GetPageAt(0)->PushBackItem(NewItem());
        // The item made with true is the one that select-all leaves out: in the Ctrl+A test only
        // t[0] and the entries under it are selected, never t[1].
        root->GetPageAt(0)->PushBackItem(NewItem(true));
        clip = NewSymbol<CLuMovieClip>({"A"});
        root->PushBackLibraryItem(clip);
        frame = new CTestDocFrame(d.doc, d.view);
        frame->Show();
        PumpEvents(100);
    }
    void TearDown() override
    {
        // The closing test sets frame to null once the window is gone, so it is not destroyed a
        // second time here.
        if (frame) {
            // The view lets go of the frame first. Destroying a top-level window is put off until
            // events are handled, so they are pumped before the document goes too.
            d.view->SetFrame(nullptr);
            frame->Destroy();
            PumpEvents(50);
        }
    }
    // Types the keys into the frame through the display.
    void Type(const std::string& keys)
    {
        // The keys go to whichever window has the focus, so without it they would land elsewhere.
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(FocusTopLevel(frame));
        const std::string command = "xdotool key --clearmodifiers " + keys;
        ASSERT_EQ(std::system(command.c_str()), 0);
        // xdotool returns once the keys are sent. Pumping events lets the window receive and
        // handle them before the caller looks at the selection.
        PumpEvents(150);
    }

    CViewTestManager m;
    CViewedDocument d{m.manager};
    CTestDocFrame* frame = nullptr;
    std::shared_ptr<CLuMovieClip> clip;
};

TEST_F(MainViewWindowTest, CtrlASelectsAllOfTheLastClickedPane)
{
    struct Case {
        int pane;
        const char* after;
    };
    // The pane decides the level: 2 takes the items of the page, 1 both pages of the document, and
    // 0 the document together with the clip in its library.
    const Case cases[] = {
        {2, "o[0] p[0] t[0] t[0,0,0] t[0,1,0]"},
        {1, "o[0] p[0] p[1]"},
        {0, "o[0] o[1]"},
    };
    for (const auto& c : cases) {
        // Select-all widens the selection, so every case starts again from the first page of the
        // document.
        d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
        d.view->SetLastClickPane(c.pane);
        Type("ctrl+a");
        EXPECT_EQ(Dump(d.view->GetSelectionMap()), c.after) << c.pane;
    }
}

TEST_F(MainViewWindowTest, TheMenuEnablesOnlyTheClipPreviewWhileAClipIsEdited)
{
    d.view->_GetSelectionMap() = {{{1}, {{{0}, {}}}}};
    // Asks the view for the menu states at once, where they would otherwise be refreshed at idle
    // time or when a menu opens.
    frame->GetMenuBar()->UpdateMenus();
    PumpEvents(100);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(cid_swf_clippreview));
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(cid_drawingpad_preview));
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(cid_flipbook_preview));
    // The open menu, for the screenshot.
    ASSERT_TRUE(FocusTopLevel(frame));
    const wxPoint menu = frame->GetScreenPosition() + wxPoint(80, 12);
    std::system(
        ("xdotool mousemove " + std::to_string(menu.x) + " " + std::to_string(menu.y) + " click 1 >/dev/null 2>&1")
            .c_str());
    PumpEvents(300);
    EXPECT_TRUE(SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "view-clip-menu.png"));
    // Closes the menu again, so it is not still open when TearDown destroys the frame.
    std::system("xdotool key Escape >/dev/null 2>&1");
    PumpEvents(100);
}

TEST_F(MainViewWindowTest, ClosingAModifiedDocumentAsksAndCancelOrSaveIsHonoured)
{
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("quillo-view-close-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "doc.qlo";
    ASSERT_TRUE(d.doc->OnSaveDocument(wxString::FromUTF8(file.string())));
    // The bytes on disk before any change. After a cancelled close the file must still equal them.
    const std::string saved = FileBytes(file);
    const wxString displayName = wxTheApp->GetAppDisplayName();
    // The save question takes its title from the application's display name, and the search below
    // finds the dialog by exactly that title. The old name is put back after the loop.
    wxTheApp->SetAppDisplayName("Quillo3");

    struct Case {
        const char* key;
        bool closed;
    };
    // Escape has to come first: it leaves the document open for the second round, whereas Return
    // accepts the question, saves and closes.
    for (const Case& c : {Case{"Escape", false}, Case{"Return", true}}) {
        d.Root()->GetPageAt(0)->Set(NPropId::ip_Title, wxString("Renamed"));
        // The title is set directly on the page and not through a command, so the document is
        // marked as modified by hand; an unmodified one would close without asking.
        d.doc->Modify(true);
        // Stays -1 if the timer never fires, so the check for 0 also catches a close that asked no
        // question.
        int pressed = -1;
        wxTimer answer;
        answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (std::string(c.key) == "Escape")
                SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "view-save-question.png");
            const std::string command = "xdotool search --pid " + std::to_string(::getpid()) +
                                        " --onlyvisible --name '^Quillo3$' windowfocus --sync key " + c.key;
            pressed = std::system(command.c_str());
        });
        // Close() does not return while the question is open, so the answer is scheduled
        // beforehand. The timer fires after 500 ms, inside the dialog's own event loop.
        answer.StartOnce(500);
        const bool closed = frame->Close();
        PumpEvents(100);
        EXPECT_EQ(pressed, 0) << c.key;
        EXPECT_EQ(closed, c.closed) << c.key;
        if (!c.closed) {
            EXPECT_TRUE(frame->IsShown());
            EXPECT_EQ(d.doc->GetFirstView(), d.view);
            EXPECT_EQ(FileBytes(file), saved);
        }
    }
    wxTheApp->SetAppDisplayName(displayName);
    EXPECT_TRUE(frame->detached);
    frame = nullptr;  // destroyed by its close
    // Closing the last view deletes the document along with it, so the kit's pointers are cleared
    // and its clean-up does not touch freed objects.
    d.view = nullptr;
    d.doc = nullptr;

    // The saved file reopens with the same archive.
    auto* again =
        dynamic_cast<CQuilloDocument*>(m.manager.CreateDocument(wxString::FromUTF8(file.string()), wxDOC_SILENT));
    ASSERT_NE(again, nullptr);
    // The new title exists on disk only if Return really saved, since the first save was made
    // before the page was renamed.
    EXPECT_EQ(again->GetDocRoot()->GetPageAt(0)->Get(NPropId::ip_Title), "Renamed");
    fs::remove_all(dir);
}

}  // namespace
