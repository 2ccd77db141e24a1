// The document window in this process: the Window menu of every document window, the new
// document's settings, showing and hiding panes by menu and keys, the modal guard over all
// document windows with Preferences and Exit greyed under it, a second window on one document,
// plain-key accelerators against text entries, Exit's save questions asked before any document
// closes, and the tool column's spin boxes never handed to the toolkit narrower than it can draw
// them.

#include "app/AppShell.h"
#include "app/DocManager.h"
#include "app/MainFrame.h"
#include "app/MainViewPanel.h"
#include "app/PaneTitlePanel.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/WindowUtils.h"
#include "view/ViewTestKit.h"
#include "widgets/LuSpinCtrl.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <optional>
#include <vector>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>

using quillo_test::PumpEvents;

namespace {

using CManager = CQuilloApp::CLuDocManager;

// Records the plain-key commands (Delete, next and previous page) sent to any window.
class CPlainKeyCommands : public wxEventFilter {
public:
    // Filters sit in a process-wide list that wxWidgets consults before any handler sees an event,
    // so commands are recorded whichever window they are sent to. The destructor has to take the
    // object out again, or the list would keep a pointer to a dead object.
    CPlainKeyCommands() { wxEvtHandler::AddFilter(this); }
    ~CPlainKeyCommands() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        const int id = event.GetId();
        // Update events carry the same ids as the commands, so the event type is tested as well;
        // without that, idle updates would be recorded as key presses. Id 5038 is the command that
        // both Delete and Backspace send.
        if (event.GetEventType() == wxEVT_MENU && (id == 5038 || id == cid_page_goto_next || id == cid_page_goto_prior))
            ids.push_back(id);
        // Skipping lets the event go on to its usual handlers, so the pages still turn while the
        // commands are being recorded.
        return Event_Skip;
    }
    // Empties the record as it hands it over, so a check sees just the commands sent since the
    // previous call.
    std::vector<int> Take() { return std::exchange(ids, {}); }

private:
    std::vector<int> ids;
};

// Watches what the toolkit gives the spin boxes among the window's children: the most any one
// allocation fell short of the least width the toolkit can draw that box at, since last asked.
class CSpinAllocations {
public:
    // Looks at direct children only. The widget pointers are kept raw and used again in the
    // destructor, so the parent and its spin boxes must outlive this object.
    explicit CSpinAllocations(wxWindow* parent)
    {
        for (wxWindow* child : parent->GetChildren())
            if (wxDynamicCast(child, wxSpinCtrl))
                if (auto* widget = static_cast<GtkWidget*>(child->GetHandle()))
                    m_handlers.emplace_back(widget,
                                            g_signal_connect(widget, "size-allocate", G_CALLBACK(&Allocated), this));
    }
    ~CSpinAllocations()
    {
        for (const auto& [widget, handler] : m_handlers)
            g_signal_handler_disconnect(widget, handler);
    }
    // The signal handlers hold this object's address as their user data; a copy would disconnect
    // the same handlers a second time.
    CSpinAllocations(const CSpinAllocations&) = delete;
    CSpinAllocations& operator=(const CSpinAllocations&) = delete;

    size_t Boxes() const { return m_handlers.size(); }
    int Allocations() const { return m_allocations; }
    // Starts the measurement anew, so that one stage of a test can be judged apart from the stage
    // before it.
    int TakeShortfall() { return std::exchange(m_shortfall, 0); }

private:
    // The toolkit calls this with plain C arguments, so the object comes in through the user data.
    // A box that needs 90 pixels and gets 70 records a shortfall of 20; one that gets 100 yields
    // -10, which the maximum with the starting 0 drops.
    static void Allocated(GtkWidget* widget, GdkRectangle* allocation, gpointer self)
    {
        auto* watch = static_cast<CSpinAllocations*>(self);
        int least = 0;
        gtk_widget_get_preferred_width(widget, &least, nullptr);
        ++watch->m_allocations;
        watch->m_shortfall = std::max(watch->m_shortfall, least - allocation->width);
    }

    std::vector<std::pair<GtkWidget*, gulong>> m_handlers;
    int m_allocations = 0;
    int m_shortfall = 0;
};

// The window made that size by the display server, as a user's drag makes it (the toolkit
// then lays it out inside its own allocation), once the window has taken the size.
bool ResizeOnTheDisplay(wxFrame* frame, int width, int height)
{
    // The X window id exists only once the frame has been realized, and only on an X11 display.
    const auto window = GDK_WINDOW_XID(gtk_widget_get_window(static_cast<GtkWidget*>(frame->GetHandle())));
    const std::string command = "xdotool windowsize " + std::to_string(window) + " " + std::to_string(width) + " " +
                                std::to_string(height) + " >/dev/null 2>&1";
    // A failed command ends the function at once, without the wait. A successful one only means
    // that the request was sent, so events are pumped until the frame itself reports the new size.
    return std::system(command.c_str()) == 0 &&
           quillo_test::PumpEventsUntil([&] { return frame->GetSize() == wxSize(width, height); }, 20000);
}

// Gives each test its own document manager and hidden parent frame, and replaces the program's
// update check with a recorder. Tests make windows with NewWindow, then drive them either by
// events handed straight to the frame (Command, Update) or by real key strokes (Key).
class MainFrameTest : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        // The manager comes first because the hidden frame is built on it, and TearDown takes the
        // two down in the opposite order.
        manager = std::make_unique<CManager>();
        hidden = new CInvisibleDocParentFrame(manager.get());
        CFrameWindowDisabler::SetHiddenParentFrame(hidden);
        // Starts from the seams in force and changes just the update check, so the others keep
        // their behaviour. The flag it receives is stored, which lets a test count the checks and
        // tell a manual one from an automatic one.
        NAppShell::SShellSeams seams = NAppShell::Seams();
        seams.releaseCheck = [this](bool manual) { releaseChecks.push_back(manual); };
        shellSeams.emplace(std::move(seams));
        // The first idle of a document window is process-wide: every test starts as a fresh
        // program does, whichever tests ran before it in this process.
        firstIdleWas = std::exchange(CMainFrame::FirstIdlePending(), true);
    }
    void TearDown() override
    {
        // Clearing the modified flag first keeps the closing from asking save questions, which
        // nobody would answer here.
        for (wxDocument* doc : manager->GetDocumentsVector())
            doc->Modify(false);
        manager->CloseDocuments(true);
        // Top-level windows are deleted later, from the event loop. The pumping lets the document
        // windows go before the hidden frame, and the hidden frame before the manager it was built
        // on.
        PumpEvents(50);
        hidden->Destroy();
        PumpEvents(30);
        CFrameWindowDisabler::SetHiddenParentFrame(nullptr);
        manager.reset();
        shellSeams.reset();
        CMainFrame::FirstIdlePending() = firstIdleWas;
        CGuiTest::TearDown();
    }

    // A new document of the size, with its window shown.
    CMainFrame* NewWindow(int width = 640, int height = 480, int player = 0)
    {
        // Stands in for the size dialog. The values are captured by copy because the manager keeps
        // this callback after the function has returned, and a later call of NewWindow replaces
        // it.
        manager->askNewDocSize = [=](wxWindow*, int* index) {
            *index = player;
            return std::optional<wxSize>(wxSize(width, height));
        };
        if (!manager->DoNewDocument(nullptr))
            return nullptr;
        auto* doc = manager->GetCurrentDocument();
        // The newest view is the one just made. The result is null when there is no current
        // document or the frame is of another type, so callers check it before use.
        auto* frame = doc ? dynamic_cast<CMainFrame*>(doc->GetViewsVector().back()->GetFrame()) : nullptr;
        PumpEvents(80);
        return frame;
    }
    static CMainView* ViewOf(CMainFrame* frame) { return dynamic_cast<CMainView*>(frame->GetView()); }
    static std::vector<int> WindowIds(wxFrame* frame)
    {
        std::vector<int> ids;
        // The Window menu holds other entries too; the id range picks out those that stand for
        // windows, in menu order.
        for (wxMenuItem* item : frame->GetMenuBar()->GetMenu(CManager::kWindowMenuPosition)->GetMenuItems())
            if (item->GetId() >= cid_window_first && item->GetId() <= cid_window_range_end)
                ids.push_back(item->GetId());
        return ids;
    }
    static bool Update(wxFrame* frame, int id, bool* checked = nullptr)
    {
        // A fresh update event counts as not enabled, so false means either that a handler greyed
        // the command or that no handler enabled it.
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        if (checked)
            *checked = event.GetChecked();
        return event.GetEnabled();
    }
    static void Command(wxFrame* frame, int id)
    {
        // Goes straight to the frame's handlers, past the menu and the accelerator table, so
        // neither keyboard focus nor an active window is needed.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        PumpEvents(40);
    }
    static void Key(wxWindow* focus, int key, int modifiers = wxMOD_NONE)
    {
        // Focus is left alone when it is already on the window or on a child inside it, so a caret
        // placed beforehand stays where the test put it. With no focused window at all the
        // condition holds and the focus is set.
        if (wxWindow::FindFocus() != focus && !focus->IsDescendant(wxWindow::FindFocus())) {
            focus->SetFocus();
            PumpEvents(40);
        }
        // This is a real key press on the display and goes to whatever has the keyboard, so
        // accelerators take part as they do for a user. Tests activate the frame with
        // FocusTopLevel before their first key.
        wxUIActionSimulator().Char(key, modifiers);
        PumpEvents(120);
    }

    std::unique_ptr<CManager> manager;
    // Not owned by a smart pointer: a top-level window is disposed of through Destroy, which
    // TearDown calls.
    CInvisibleDocParentFrame* hidden = nullptr;
    std::vector<bool> releaseChecks;
    bool firstIdleWas = false;
    std::optional<NAppShell::CScopedShellSeams> shellSeams;
};

TEST_F(MainFrameTest, TheWindowMenuListsTheWindowsInOrderAndForgetsAClosedOne)
{
    std::vector<CMainFrame*> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(NewWindow());
    ASSERT_EQ(manager->GetWindowList().size(), 3u);
    for (CMainFrame* frame : frames)
        EXPECT_EQ(WindowIds(frame), (std::vector<int>{cid_window_first, cid_window_first + 1, cid_window_first + 2}));

    // The middle window is closed so that a gap would show: the third window has to move up from
    // the third id to the second.
    frames[1]->Close();
    PumpEvents(100);
    for (CMainFrame* frame : {frames[0], frames[2]}) {
        EXPECT_EQ(WindowIds(frame), (std::vector<int>{cid_window_first, cid_window_first + 1}));
        wxMenu* menu = frame->GetMenuBar()->GetMenu(CManager::kWindowMenuPosition);
        EXPECT_EQ(menu->GetLabel(cid_window_first), frames[0]->GetTitle());
        EXPECT_EQ(menu->GetLabel(cid_window_first + 1), frames[2]->GetTitle());
    }
    EXPECT_TRUE(frames[0]->GetTitle().EndsWith(" - " + wxTheApp->GetAppName())) << frames[0]->GetTitle();
    EXPECT_NE(frames[0]->GetTitle(), frames[2]->GetTitle());
    // Three windows were opened, yet one entry is expected, with its manual flag false. This
    // relies on SetUp marking the first idle as still pending.
    EXPECT_EQ(releaseChecks, std::vector<bool>{false}) << "the update check runs once, at the first idle";
}

TEST_F(MainFrameTest, TwentyOneWindowsGiveTwentyEntries)
{
    for (int i = 0; i < 21; ++i)
        ASSERT_NE(NewWindow(), nullptr);
    std::vector<int> expected;
    for (int id = cid_window_first; id <= cid_window_last; ++id)
        expected.push_back(id);
    // Asks the menu of the window at the end of the list, when all twenty-one are open.
    EXPECT_EQ(WindowIds(manager->GetWindowList().back()), expected);
}

TEST_F(MainFrameTest, ANewDocumentTakesSizeAndPlayerOnlyWhenASizeWasChosen)
{
    // The expected defaults are read from a freshly initialized root, so the test keeps holding
    // when the defaults change.
    const auto defaults = CLuDocRoot::New();
    defaults->Init();
    struct SCase {
        int width, height, player;
        int wantWidth, wantHeight, wantPlayer;
    };
    // In the second row the size is 0 x 0, which stands for no choice; player 3 must then be
    // dropped along with the size, and the document keeps its default player.
    const SCase cases[] = {
        {800, 600, 1, 800, 600, 1},
        {0, 0, 3, defaults->GetSize().x, defaults->GetSize().y, defaults->Get(NPropId::ip_FlashVersion)},
    };
    for (const SCase& c : cases) {
        CMainFrame* frame = NewWindow(c.width, c.height, c.player);
        ASSERT_NE(frame, nullptr);
        auto* doc = dynamic_cast<CQuilloDocument*>(frame->GetDocument());
        const auto& root = doc->GetDocRoot();
        EXPECT_EQ(root->GetSize().x, c.wantWidth) << c.width;
        EXPECT_EQ(root->GetSize().y, c.wantHeight) << c.width;
        EXPECT_EQ(root->Get(NPropId::ip_FlashVersion), c.wantPlayer) << c.width;
        EXPECT_TRUE(doc->GetFilename().EndsWith(".qlo")) << doc->GetFilename();
    }
    EXPECT_EQ(manager->GetOpenFilter(), "Quillo Document (*.qlo) |*.qlo");
}

TEST_F(MainFrameTest, PanelKeysHideAndShowThePanesWithTheirStripsAndColumns)
{
    CMainFrame* frame = NewWindow();
    ASSERT_NE(frame, nullptr);
    // The keys below are real key strokes, so the frame must be the active window first.
    ASSERT_TRUE(quillo_test::FocusTopLevel(frame));
    wxWindow* timelineParts[] = {frame->m_selectorWnd[2], frame->m_timelineTitle, frame->m_splitters[4]};
    wxWindow* rightColumn[] = {frame->m_selectorWnd[0], frame->m_libraryTitle, frame->m_propertyCanvas,
                               frame->m_propertyTitle,  frame->m_splitters[5], frame->m_splitters[1]};
    // Demands the same state of the whole group: a single part that stays behind, such as a
    // splitter or a title strip, makes the answer false.
    const auto all = [](auto& windows, bool shown) {
        for (wxWindow* window : windows)
            if (window->IsShown() != shown)
                return false;
        return true;
    };
    ASSERT_TRUE(all(timelineParts, true));
    Key(frame->m_mainCanvas, 'R', wxMOD_CONTROL);
    EXPECT_TRUE(all(timelineParts, false));
    EXPECT_TRUE(frame->m_mainViewTitle->IsShown()) << "the editing window stays";
    quillo_test::SaveScreenshot(frame, "MainFrameNoTimeline.png");
    Key(frame->m_mainCanvas, 'R', wxMOD_CONTROL);
    EXPECT_TRUE(all(timelineParts, true));

    Key(frame->m_mainCanvas, 'T', wxMOD_CONTROL);
    EXPECT_TRUE(all(rightColumn, false));
    Key(frame->m_mainCanvas, 'T', wxMOD_CONTROL);
    EXPECT_TRUE(all(rightColumn, true));
    quillo_test::SaveScreenshot(frame, "MainFrame.png");
}

TEST_F(MainFrameTest, ToolbarAndStatusBarFollowTheirCheckMarksAndUnusedPanelIdsAreDisabled)
{
    CMainFrame* frame = NewWindow();
    ASSERT_NE(frame, nullptr);
    for (auto [id, window] :
         {std::pair<int, wxWindow*>{cid_view_toolbar, frame->m_topPanel}, {cid_view_statusbar, frame->m_statusBar}}) {
        // Both bars are visible in a new window, so the first command hides and the second shows
        // again.
        for (bool shown : {false, true}) {
            Command(frame, id);
            // Starts as the wrong answer, so the comparison below cannot pass by leftover chance.
            bool checked = !shown;
            EXPECT_TRUE(Update(frame, id, &checked)) << id;
            EXPECT_EQ(window->IsShown(), shown) << id;
            EXPECT_EQ(checked, shown) << id;
        }
    }
    for (int id : {cid_panel_first, cid_panel_first + 2, cid_panel_first + 3, cid_panel_first + 4, cid_panel_first + 8,
                   cid_panel_first + 9, cid_panel_last})
        EXPECT_FALSE(Update(frame, id)) << id;
}

TEST_F(MainFrameTest, AMessageBoxDisablesEveryDocumentWindowAndEnablesThemAfterwards)
{
    CMainFrame* first = NewWindow();
    CMainFrame* second = NewWindow();
    ASSERT_TRUE(first && second);
    {
        std::vector<bool> enabledDuring;
        // The callback runs while the message box is up, the only time at which the disabled state
        // can be observed; the states are stored and compared afterwards.
        quillo_test::CMessageBoxAnswerer answer(wxID_OK, [&] {
            enabledDuring = {first->IsEnabled(), second->IsEnabled()};
        });
        luwx::MessageBox("hello");
        ASSERT_EQ(answer.messages.size(), 1u);
        EXPECT_EQ(enabledDuring, (std::vector<bool>{false, false}));
    }
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_TRUE(second->IsEnabled());
}

namespace {

// The program's application object beside the test's own, which stays the toolkit's
// application: it answers the menu states of its event table.
class CProgramAppObject {
public:
    CProgramAppObject()
    {
        // Constructing an application object makes it the toolkit's current application. The
        // test's own one is put back at once, since the rest of the process depends on it.
        wxAppConsole* const own = wxAppConsole::GetInstance();
        m_app = std::make_unique<CQuilloApp>();
        wxAppConsole::SetInstance(own);
    }
    ~CProgramAppObject()
    {
        // Destroying an application object clears the toolkit's current one, even when that is
        // another object, so it is saved before and restored after.
        wxAppConsole* const own = wxAppConsole::GetInstance();
        m_app.reset();
        wxAppConsole::SetInstance(own);
    }
    CProgramAppObject(const CProgramAppObject&) = delete;
    CProgramAppObject& operator=(const CProgramAppObject&) = delete;

    // "enabled", "greyed", or "left alone" when the application does not answer for it.
    std::string State(int id)
    {
        wxUpdateUIEvent event(id);
        m_app->ProcessEvent(event);
        // An untouched event also reads as not enabled. GetSetEnabled tells whether a handler gave
        // an answer at all, which keeps "greyed" apart from "left alone".
        return !event.GetSetEnabled() ? "left alone" : event.GetEnabled() ? "enabled" : "greyed";
    }

private:
    std::unique_ptr<CQuilloApp> m_app;
};

}  // namespace

TEST_F(MainFrameTest, PreferencesAndExitAreGreyedOnlyWhileAModalDialogDisablesTheDocumentWindows)
{
    CProgramAppObject app;
    const std::vector<std::string> enabled{"enabled", "enabled"};
    // Asks anew at each call, first for Preferences (5022) and then for Exit, so the same question
    // serves before, during and after the message box.
    const auto states = [&app] { return std::vector<std::string>{app.State(5022), app.State(wxID_EXIT)}; };
    EXPECT_EQ(states(), enabled) << "no document window";
    CMainFrame* first = NewWindow();
    CMainFrame* second = NewWindow();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(states(), enabled);
    std::vector<std::string> during;
    {
        // The states are taken from inside the box's callback, while the document windows are
        // disabled.
        quillo_test::CMessageBoxAnswerer answer(wxID_OK, [&] { during = states(); });
        luwx::MessageBox("hello");
        ASSERT_EQ(answer.messages.size(), 1u);
    }
    EXPECT_EQ(during, (std::vector<std::string>{"greyed", "greyed"}));
    EXPECT_EQ(states(), enabled);
}

TEST_F(MainFrameTest, NewWindowOpensASecondViewAndClosingItKeepsTheDocument)
{
    CMainFrame* first = NewWindow();
    ASSERT_NE(first, nullptr);
    wxDocument* doc = first->GetDocument();
    Command(first, CMainFrame::cmd_NewWindow);
    ASSERT_EQ(doc->GetViewsVector().size(), 2u);
    auto* second = dynamic_cast<CMainFrame*>(doc->GetViewsVector().back()->GetFrame());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_TRUE(second->IsShown());
    PumpEvents(80);
    EXPECT_EQ(second->GetTitle(), first->GetTitle());
    EXPECT_EQ(manager->GetWindowList().size(), 2u);

    // A document goes away with its last view. One view remains here, so the document and the
    // first window must survive.
    Command(second, CMainFrame::cmd_CloseWindow);
    PumpEvents(80);
    EXPECT_EQ(doc->GetViewsVector().size(), 1u);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_EQ(manager->GetWindowList(), std::vector<wxFrame*>{first});
    EXPECT_TRUE(first->IsShown());
}

TEST_F(MainFrameTest, ZoomCommandsScaleTheStageAndTheTitleStripShowsTheScale)
{
    CMainFrame* frame = NewWindow(550, 400);
    ASSERT_NE(frame, nullptr);
    CMainView* view = ViewOf(frame);
    IEditCanvas* stage = view->GetMainCanvas();
    ASSERT_NE(stage, nullptr);
    auto shown = [&] { return frame->m_mainViewTitle->GetMagDisplay()->GetText(); };
    EXPECT_TRUE(stage->IsAutoScale()) << "a new window fits the page";

    // Each step doubles or halves the scale: 200% goes to 4.0 on zooming in and back to 2.0 on
    // zooming out.
    Command(frame, cid_view_magnify200);  // 2 x
    EXPECT_FALSE(stage->IsAutoScale());
    EXPECT_DOUBLE_EQ(stage->GetScreenScale(), 2.0);
    EXPECT_EQ(shown(), "200%");
    Command(frame, cid_zoomin);  // Zoom In
    EXPECT_DOUBLE_EQ(stage->GetScreenScale(), 4.0);
    EXPECT_EQ(shown(), "400%");
    Command(frame, cid_zoomout);  // Zoom Out
    EXPECT_DOUBLE_EQ(stage->GetScreenScale(), 2.0);
    Command(frame, cid_view_magnify100);  // No Scale
    EXPECT_DOUBLE_EQ(stage->GetScreenScale(), 1.0);
    EXPECT_EQ(shown(), "100%");

    Command(frame, cid_view_magnify_fit);  // Fit to Window
    EXPECT_TRUE(stage->IsAutoScale());
    EXPECT_EQ(shown(), "Fit");
    const wxSize client = frame->m_mainCanvas->GetClientSize();
    // The fitted scale depends on the window's layout, so it is checked by bounds. In a stage of
    // 700 x 500 a scale of 1.25 makes the page 687.5 x 500: both sides fit within the one-pixel
    // allowance, and the height fills the stage.
    const double fit = stage->GetScreenScale();
    EXPECT_GT(fit, 0.0);
    EXPECT_LE(550 * fit, client.x + 1) << "the page's width fits the stage";
    EXPECT_LE(400 * fit, client.y + 1) << "and its height";
    // One side is enough, because a page of another shape than the stage leaves room along the
    // other. The 60 pixels allow for a margin.
    EXPECT_TRUE(550 * fit >= client.x - 60 || 400 * fit >= client.y - 60) << "and one side nearly fills it";
}

TEST_F(MainFrameTest, PlainKeysTurnPagesAndDeleteButEditAFocusedJumpBox)
{
    CMainFrame* frame = NewWindow();
    ASSERT_NE(frame, nullptr);
    CMainView* view = ViewOf(frame);
    auto root = view->Data();
    quillo_test::AddPages(*root, {"Two"});
    quillo_test::AddClipPadAndFlip(*root);
    ASSERT_TRUE(quillo_test::FocusTopLevel(frame));

    // Placed after the setup, so that only commands from here on are recorded.
    CPlainKeyCommands sent;
    ASSERT_EQ(view->GetSelectedPageIndex(), 0);
    Key(frame->m_mainCanvas, WXK_PAGEDOWN);
    EXPECT_EQ(sent.Take(), std::vector<int>{cid_page_goto_next});
    EXPECT_EQ(view->GetSelectedPageIndex(), 1) << "Page Down selects the second page";
    Key(frame->m_mainCanvas, WXK_PAGEUP);
    EXPECT_EQ(sent.Take(), std::vector<int>{cid_page_goto_prior});
    EXPECT_EQ(view->GetSelectedPageIndex(), 0) << "Page Up goes back to the first";
    for (int key : {WXK_DELETE, WXK_BACK}) {
        Key(frame->m_mainCanvas, key);
        EXPECT_EQ(sent.Take(), std::vector<int>{5038}) << key;
    }

    {
        CSelectionUpdater scope(view);
        view->SingleSelectObject({{3}});
    }
    PumpEvents(150);
    ASSERT_EQ(view->GetEditDocType(), CMainView::ed_FlipAnimation);
    luwx::CLuSpinCtrl* jump = frame->m_mainViewTitle->GetJumpBox();
    ASSERT_TRUE(jump->IsShownOnScreen()) << "the jump box shows with a flip animation";
    jump->SetValue(12);
    jump->SetFocus();
    PumpEvents(60);
    // An empty selection behind the second digit of 12: Backspace then removes the 2 and leaves
    // "1". The caret is next put in front, where Delete removes the 1.
    jump->SetSelection(2, 2);
    // Throws away whatever was recorded while the selection and the focus changed, so the check
    // below covers just the three keys typed into the jump box.
    sent.Take();
    Key(jump, WXK_BACK);
    EXPECT_EQ(jump->GetTextValue(), "1");
    jump->SetSelection(0, 0);
    Key(jump, WXK_DELETE);
    EXPECT_EQ(jump->GetTextValue(), "");
    Key(jump, WXK_PAGEDOWN);
    EXPECT_EQ(sent.Take(), std::vector<int>{}) << "no item deleted and no page turned from the jump box";
    // Key moves the focus from the jump box back to the stage before it presses.
    Key(frame->m_mainCanvas, WXK_PAGEDOWN);
    EXPECT_EQ(sent.Take(), std::vector<int>{cid_page_goto_next})
        << "the keys are the frame's again once the entry lets go";
    EXPECT_EQ(root->GetPageCount(), 2) << "the document keeps its pages";
}

TEST_F(MainFrameTest, ExitClosesDocumentsWithTheirQuestionAndCancelKeepsEveryWindow)
{
    CMainFrame* frame = NewWindow();
    ASSERT_NE(frame, nullptr);
    wxDocument* doc = frame->GetDocument();
    doc->Modify(true);
    {
        // Cancel must make the call answer false, with the document and its window left as they
        // were.
        quillo_test::CMessageBoxAnswerer answer(wxID_CANCEL);
        EXPECT_FALSE(CQuilloApp::CloseDocumentsForExit(*manager));
        EXPECT_EQ(answer.messages.size(), 1u);
    }
    PumpEvents(60);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_TRUE(frame->IsShown());
    {
        // The document is still marked changed after the Cancel, so the question comes again; No
        // discards the change and lets the exit go through.
        quillo_test::CMessageBoxAnswerer answer(wxID_NO);
        EXPECT_TRUE(CQuilloApp::CloseDocumentsForExit(*manager));
    }
    PumpEvents(60);
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_TRUE(manager->GetWindowList().empty());
}

// Exit with one changed document between two saved ones closed the saved ones first and asked
// about the changed one last; Cancel then left only it open.
TEST_F(MainFrameTest, ExitAsksAboutEveryChangedDocumentBeforeClosingAnyAndCancelKeepsThemAll)
{
    // Answers the save questions in turn, noting how many documents and shown windows there
    // were as each was asked.
    class CAnswers : public wxModalDialogHook {
    public:
        CAnswers(std::vector<int> answers, std::function<size_t()> open)
            : m_answers(std::move(answers)), m_open(std::move(open))
        {
            Register();
        }
        ~CAnswers() override { Unregister(); }
        std::vector<size_t> openAtEach;

    protected:
        int Enter(wxDialog* dialog) override
        {
            // Returning wxID_NONE lets a dialog open as usual. That covers dialogs other than
            // message boxes and any question beyond the prepared answers.
            if (!dynamic_cast<wxMessageDialogBase*>(dialog) || openAtEach.size() >= m_answers.size())
                return wxID_NONE;
            // The count is taken before the answer is given, so it shows the state in which the
            // question was asked. Adding it first also makes the index right: at the first
            // question the size becomes 1 and answer 0 is used.
            openAtEach.push_back(m_open());
            return m_answers[openAtEach.size() - 1];
        }
        void Exit(wxDialog*) override {}

    private:
        std::vector<int> m_answers;
        std::function<size_t()> m_open;
    };
    const struct {
        const char* what;
        std::vector<bool> changed;
        std::vector<int> answers;
        bool ends;
        int saved = -1;  // the document answered Yes, which has a file of its own
    } cases[] = {
        {"one changed between two saved, Cancel", {false, true, false}, {wxID_CANCEL}, false},
        {"two changed, No to the first and Cancel to the second", {true, false, true}, {wxID_NO, wxID_CANCEL}, false},
        {"two changed, Yes to the first and Cancel to the second",
         {true, false, true},
         {wxID_YES, wxID_CANCEL},
         false,
         0},
        {"one changed between two saved, No", {false, true, false}, {wxID_NO}, true},
    };
    const quillo_test::CScratchDir scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CMainFrame*> frames;
        const std::filesystem::path file = scratch / "saved.qlo";
        // The cases share one path, so a file written by an earlier case would falsify the
        // existence check at the end of a later one.
        std::filesystem::remove(file);
        for (bool changed : c.changed) {
            frames.push_back(NewWindow());
            ASSERT_NE(frames.back(), nullptr);
            if (c.saved == static_cast<int>(frames.size()) - 1) {
                // With a file name and the saved mark, answering Yes writes to this path; without
                // them the document would ask for a name in a file dialog.
                frames.back()->GetDocument()->SetFilename(wxString::FromUTF8(file.string()), true);
                frames.back()->GetDocument()->SetDocumentSaved(true);
            }
            // Set last, so the document counts as changed even though it was just marked as saved.
            frames.back()->GetDocument()->Modify(changed);
        }
        // Counts what is open by windows and by documents and takes the smaller, so losing either
        // shows: three windows over two documents give 2. The window list is searched before
        // IsShown is called, because the pointer of a closed frame must not be followed.
        const auto open = [&] {
            size_t shown = 0;
            for (CMainFrame* frame : frames)
                shown += manager->GetWindowList().end() !=
                             std::find(manager->GetWindowList().begin(), manager->GetWindowList().end(), frame) &&
                         frame->IsShown();
            return std::min(shown, manager->GetDocumentsVector().size());
        };
        bool ended = false;
        std::vector<size_t> openAtEach;
        {
            // The hook is active only inside this block, and its record is copied out before it is
            // destroyed. The cleanup further down then runs without it.
            CAnswers answers(c.answers, open);
            ended = CQuilloApp::CloseDocumentsForExit(*manager);
            openAtEach = answers.openAtEach;
        }
        PumpEvents(60);
        EXPECT_EQ(ended, c.ends);
        // Compares the number of questions as well: two prepared answers expect exactly two
        // entries, both 3.
        EXPECT_EQ(openAtEach, std::vector<size_t>(c.answers.size(), 3)) << "each question while all three are open";
        if (c.ends) {
            EXPECT_TRUE(manager->GetDocumentsVector().empty());
            EXPECT_TRUE(manager->GetWindowList().empty());
            // The frames are gone after a completed exit, so the checks below, which go through
            // their pointers, must be skipped.
            continue;
        }
        EXPECT_EQ(open(), 3u) << "Cancel leaves every document open";
        // With changes in the first and third and Yes to the first, only the third is still
        // changed. A document answered No before the Cancel keeps its change, since nothing was
        // discarded.
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i]->GetDocument()->IsModified(), c.changed[i] && static_cast<int>(i) != c.saved)
                << "a changed one stays changed, one saved stays saved: " << i;
        EXPECT_EQ(std::filesystem::exists(file), c.saved >= 0) << "the one answered Yes is written";
        // Closes this case's windows without questions, so the next case starts with none open and
        // its counts of three hold.
        for (wxDocument* doc : manager->GetDocumentsVector())
            doc->Modify(false);
        manager->CloseDocuments(true);
        PumpEvents(60);
    }
}

// The tool column learns that it scrolls only once it is laid out at its new size; the scroll
// bar then takes its width from the column until the window has widened it. The spin boxes of
// the options (corners, dent, bucket tolerance) were squeezed meanwhile, and the toolkit,
// handed them narrower than it can draw them, complained on the standard error: as every
// window was first shown at its own size, and as a lower window brought the bar.
TEST_F(MainFrameTest, TheToolColumnsSpinBoxesKeepTheirLeastWidthAsTheWindowShowsAndAsTheScrollBarComes)
{
    manager->ShowFrame(false);  // made hidden, as the first window of a launch is
    CMainFrame* frame = NewWindow();
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->IsShown());
    CMainViewPanel* column = frame->m_mainViewPanel;
    // Connected while the frame is still hidden, so the allocations made as it is first shown are
    // caught.
    CSpinAllocations spins(column);
    ASSERT_EQ(spins.Boxes(), 3u);
    frame->Show();
    PumpEvents(200);
    EXPECT_TRUE(column->IsScrolling()) << "a window of 860 x 645 is lower than every option shown at once";
    // Without any allocation the shortfall would be 0 for no reason, so this gives the next check
    // its meaning.
    EXPECT_GT(spins.Allocations(), 0);
    EXPECT_EQ(spins.TakeShortfall(), 0) << "as the window shows";

    Command(frame, cid_tool_starpolygon);
    ASSERT_TRUE(ResizeOnTheDisplay(frame, 860, 1100));
    PumpEvents(200);
    // Drops what was measured while the window grew; the last check is about the return to the
    // lower height, where the scroll bar appears.
    spins.TakeShortfall();
    EXPECT_FALSE(column->IsScrolling()) << "the star's options fit a tall window";
    ASSERT_TRUE(ResizeOnTheDisplay(frame, 860, 645));
    PumpEvents(200);
    EXPECT_TRUE(column->IsScrolling());
    EXPECT_EQ(spins.TakeShortfall(), 0) << "as the scroll bar comes";
    EXPECT_TRUE(quillo_test::SaveScreenshot(column, "main-frame-tool-column-scrolling.png"));
}

}  // namespace
