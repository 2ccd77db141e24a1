// A document window, new or opened from a file, gives its keys to the stage: Ctrl+A then an
// arrow key typed right after it opens, with no click first, select the page's item and move it.
// The stage and the panes draw a frame along their edges while they have the keys, and only
// then.

#include "DocShellKit.h"
#include "SavedDocumentKit.h"
#include "app/MainFrame.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/GuiTestKit.h"
#include "support/ScreenFinder.h"
#include "view/MainView.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/combo.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

namespace stage_focus_test {

namespace fs = std::filesystem;
using quillo_test::PumpEvents;
using quillo_test::PumpEventsUntil;

// How the window comes: a new document, or a document file opened.
enum class EWay { NewDocument, OpenedFile };

struct SCase {
    EWay way;
    const char* name;  // ends the test's name and names its screenshot
};

// The page's one rectangle, its top-left corner at (150, 150).
constexpr double kLeft = 150.0;

void WriteOneRectangle(const std::string& path)
{
    CQuilloDocument doc;
    doc.GetDocRoot()->SetSize(luwx::geom::CSizeI(640, 480));
    doc.GetDocRoot()->GetPageAt(0)->PushBackItem(quillo_test::NewRect(kLeft, kLeft, 0xFFFF0000));
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

// The name and class of the window that has the keys, for a failure's message.
std::string FocusedWindow()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return "no window";
    return std::string(wxString(focus->GetClassInfo()->GetClassName()).utf8_str()) + " '" +
           std::string(focus->GetName().utf8_str()) + "'";
}

// Whether the window's top edge, as the screen shows it (saved as the screenshot of that name),
// is drawn in the selection colour: the frame a pane draws while it has the keys.
bool ShowsFocus(wxWindow* window, const std::string& shot)
{
    if (!quillo_test::SaveScreenshot(window, shot))
        return false;
    const wxImage picture = quillo_test::LoadShot(shot);
    if (!picture.IsOk())
        return false;
    const int x = picture.GetWidth() / 2;
    return wxColour(picture.GetRed(x, 0), picture.GetGreen(x, 0), picture.GetBlue(x, 0)) ==
           wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
}

// The window's picture as the screen shows it, saved as the screenshot of that name.
wxImage PictureOf(wxWindow* window, const std::string& shot)
{
    return quillo_test::SaveScreenshot(window, shot) ? quillo_test::LoadShot(shot) : wxImage();
}

// The window's picture once two taken in turn are alike (or after three seconds), saved as the
// screenshot of that name.
wxImage StillPictureOf(wxWindow* window, const std::string& shot)
{
    wxImage last = PictureOf(window, shot);
    quillo_test::PumpEventsUntil(
        [&] {
            const wxImage now = PictureOf(window, shot);
            const bool still = quillo_test::SamePixels(now, last);
            last = now;
            return still;
        },
        3000);
    return last;
}

class StageFocus : public quillo_test::CGuiTest, public testing::WithParamInterface<SCase> {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        shell = std::make_unique<shell_test::CDocShell>();
        NAppShell::SShellSeams seams = NAppShell::Seams();
        seams.releaseCheck = [](bool) {};
        shellSeams.emplace(std::move(seams));
        folder = fs::temp_directory_path() / ("quillo-stage-focus-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Windows come shown at once, as every window after the start-up dialog's first.
        shell->manager->ShowFrame(true);
    }
    void TearDown() override
    {
        shell.reset();
        shellSeams.reset();
        fs::remove_all(folder);
        CGuiTest::TearDown();
    }

    // The document of the case, its window made by the document manager as the program makes it.
    CQuilloDocument* MakeDocument()
    {
        if (GetParam().way == EWay::OpenedFile) {
            const std::string path = (folder / "one-rectangle.qlo").string();
            WriteOneRectangle(path);
            return dynamic_cast<CQuilloDocument*>(
                shell->manager->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT));
        }
        auto* doc = dynamic_cast<CQuilloDocument*>(shell->manager->CreateDocument(wxEmptyString, wxDOC_NEW));
        if (doc) {
            doc->GetDocRoot()->GetPageAt(0)->PushBackItem(quillo_test::NewRect(kLeft, kLeft, 0xFFFF0000));
            doc->UpdateAllViews();
        }
        return doc;
    }

    std::unique_ptr<shell_test::CDocShell> shell;
    std::optional<NAppShell::CScopedShellSeams> shellSeams;
    fs::path folder;
};

TEST_P(StageFocus, TheStageHasTheKeysSoCtrlAThenAnArrowMovesTheItemWithNoClickFirst)
{
    CQuilloDocument* doc = MakeDocument();
    ASSERT_TRUE(doc);
    auto* view = dynamic_cast<CMainView*>(doc->GetFirstView());
    auto* frame = view ? dynamic_cast<CMainFrame*>(view->GetFrame()) : nullptr;
    ASSERT_TRUE(frame);
    ASSERT_TRUE(PumpEventsUntil([&] { return frame->IsShownOnScreen(); }, 20000));
    frame->SetTitle(wxString("stage focus ") + GetParam().name);
    ASSERT_TRUE(quillo_test::FocusTopLevel(frame));
    wxWindow* stage = frame->m_mainCanvas;
    ASSERT_TRUE(stage);
    EXPECT_TRUE(PumpEventsUntil([&] { return wxWindow::FindFocus() == stage; }, 20000))
        << "the keys go to " << FocusedWindow();

    const auto page = doc->GetDocRoot()->GetPageAt(0);
    ASSERT_EQ(page->GetItemCount(), 1);
    // A nudge replaces the item by its moved copy: the page's item is read again each time.
    const auto left = [&] { return page->GetItemAt(0)->Get(NPropId::ip_PositionF_X); };
    wxUIActionSimulator keys;
    keys.Char('a', wxMOD_CONTROL);
    std::vector<std::shared_ptr<ILuObj>> selected;
    EXPECT_TRUE(PumpEventsUntil(
        [&] {
            view->GetActiveObj(&selected);
            return selected.size() == 1;
        },
        20000))
        << "Ctrl+A selected " << selected.size() << " items; the keys went to " << FocusedWindow();
    keys.Char(WXK_RIGHT);
    EXPECT_TRUE(PumpEventsUntil([&] { return left() == kLeft + 1; }, 20000))
        << "the rectangle stands at x " << left() << "; the keys went to " << FocusedWindow();

    // The frame along the stage's edges, in the selection colour, shows where the keys go.
    EXPECT_TRUE(PumpEventsUntil(
        [&] { return ShowsFocus(stage, std::string("stage-focus-") + GetParam().name + "-stage.png"); }, 5000))
        << "the stage's top edge shows the focus";
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, std::string("stage-focus-") + GetParam().name + ".png"));
}

// The first text field of the window that is shown and may take the keys.
wxTextCtrl* FirstField(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child); field && field->IsShownOnScreen() && field->IsEnabled() &&
                                                            field->IsEditable() && !dynamic_cast<wxComboCtrl*>(window))
            return field;
        if (wxTextCtrl* inner = FirstField(child))
            return inner;
    }
    return nullptr;
}

// The stage becomes the window's choice for the keys as the window is shown, not at its first
// idle time at the front: a field that takes the keys before then (a click into the window as
// it comes up) keeps them once the window is at the front.
TEST_P(StageFocus, AFieldGivenTheKeysAsTheWindowComesUpKeepsThem)
{
    CQuilloDocument* doc = MakeDocument();
    ASSERT_TRUE(doc);
    auto* frame = dynamic_cast<CMainFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_TRUE(frame);
    // Shown, with no event handled since.
    ASSERT_TRUE(frame->IsShown());
    wxTextCtrl* field = FirstField(frame);
    ASSERT_TRUE(field);
    field->SetFocus();

    frame->SetTitle(wxString("stage keys kept ") + GetParam().name);
    ASSERT_TRUE(PumpEventsUntil([&] { return frame->IsShownOnScreen(); }, 20000));
    ASSERT_TRUE(quillo_test::FocusTopLevel(frame));
    ASSERT_TRUE(PumpEventsUntil([&] { return frame->IsActive(); }, 20000));
    PumpEventsUntil([&] { return wxWindow::FindFocus() != nullptr; }, 5000);
    PumpEvents(300);
    EXPECT_EQ(wxWindow::FindFocus(), field) << "the keys go to " << FocusedWindow();
}

TEST_P(StageFocus, TabTakesTheKeysFromPaneToPaneAndEachShowsThem)
{
    CQuilloDocument* doc = MakeDocument();
    ASSERT_TRUE(doc);
    auto* frame = dynamic_cast<CMainFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(PumpEventsUntil([&] { return frame->IsShownOnScreen(); }, 20000));
    frame->SetTitle(wxString("stage tab ") + GetParam().name);
    ASSERT_TRUE(quillo_test::FocusTopLevel(frame));
    ASSERT_TRUE(PumpEventsUntil([&] { return wxWindow::FindFocus() == frame->m_mainCanvas; }, 20000));

    const std::vector<std::pair<const char*, wxWindow*>> panes = {{"stage", frame->m_mainCanvas},
                                                                  {"timeline", frame->m_selectorWnd[2]},
                                                                  {"page pane", frame->m_selectorWnd[1]},
                                                                  {"library", frame->m_selectorWnd[0]}};
    std::set<wxWindow*> reached;
    std::vector<std::string> stops;   // every stop of the round
    std::vector<std::string> unseen;  // those at which the window looked as before
    wxUIActionSimulator keys;
    const std::string prefix = std::string("stage-tab-") + GetParam().name;
    // Every window of the keyboard order once round, at most (panes, fields and buttons between).
    int press = 0;
    for (; press < 60; ++press) {
        wxWindow* before = wxWindow::FindFocus();
        // The stop before has drawn itself.
        const wxImage shown = StillPictureOf(frame, prefix + "-before" + std::to_string(press + 1) + ".png");
        keys.Char(WXK_TAB);
        PumpEventsUntil([&] { return wxWindow::FindFocus() != before; }, 5000);
        wxWindow* focus = wxWindow::FindFocus();
        // The place the keys went shows it: the window's picture changes.
        const std::string shot = prefix + "-stop" + std::to_string(press + 1) + ".png";
        wxImage now;
        const bool changed = PumpEventsUntil(
            [&] {
                now = PictureOf(frame, shot);
                return now.IsOk() && !quillo_test::SamePixels(now, shown);
            },
            3000);
        stops.push_back(std::to_string(press + 1) + ": " + FocusedWindow() + (changed ? "" : " (nothing seen)"));
        // The material lists are empty here (the tests install no material): with entries, a list
        // draws the toolkit's dotted frame round its current one.
        const auto* list = dynamic_cast<wxListCtrl*>(focus);
        if (!changed && !(list && list->GetItemCount() == 0))
            unseen.push_back(stops.back());
        for (const auto& [name, pane] : panes) {
            // The pane the keys left draws no frame any more.
            if (pane == before && focus != pane) {
                EXPECT_TRUE(PumpEventsUntil(
                    [&, name = name, pane = pane] {
                        return !ShowsFocus(pane,
                                           std::string("stage-tab-") + GetParam().name + "-" + name + "-left.png");
                    },
                    5000))
                    << "the " << name << " still shows the focus after the keys left it";
            }
            if (focus != pane || reached.count(pane))
                continue;
            reached.insert(pane);
            EXPECT_TRUE(PumpEventsUntil(
                [&, name = name, pane = pane] {
                    return ShowsFocus(pane, std::string("stage-tab-") + GetParam().name + "-" + name + ".png");
                },
                5000))
                << "the " << name << " shows that it has the keys";
        }
        if (focus == frame->m_mainCanvas)
            break;
    }
    for (const auto& [name, pane] : panes)
        EXPECT_TRUE(reached.count(pane)) << "Tab reached the " << name;
    EXPECT_LT(press, 60) << "Tab came back to the stage";
    std::string list;
    for (const std::string& stop : stops)
        list += "\n  " + stop;
    EXPECT_TRUE(unseen.empty()) << unseen.size() << " of " << stops.size() << " stops showed nothing:" << list;
}

INSTANTIATE_TEST_SUITE_P(NewAndOpened, StageFocus,
                         testing::Values(SCase{EWay::NewDocument, "NewDocument"},
                                         SCase{EWay::OpenedFile, "OpenedFile"}),
                         [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

}  // namespace stage_focus_test
