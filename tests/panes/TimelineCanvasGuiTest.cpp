// The timeline canvas and its painter on a view's page: the answers without a page, the folder
// span kept in step only when it differs, the keepers per row and unit (none for folded rows
// or units without an effect), hit codes through the 3D canvas, and the press dispatch with
// constructed mouse events: eye and folder icons, selection, time drags and a lost capture.

#include "app/TimelineFixtures.h"
#include "composer/ModelKeeper.h"
#include "model/ArchiveBytes.h"
#include "model/units/LuSfxUnit.h"
#include "panes/TLItemCanvas.h"
#include "panes/TLItemPainter.h"
#include "render3d/LU3DModel.h"
#include "support/GuiTestKit.h"
#include "view/ViewTestKit.h"

#include <cstdlib>
#include <string>
#include <vector>
#include <wx/frame.h>

using quillo_test::PumpEvents;
using quillo_test::PumpEventsUntil;
using namespace NPropId;

namespace {

// Gives a test a document shown in a real view, plus its first page, which starts out empty. A
// test first fills and adjusts that page, then calls Canvas(), which builds the rows from the page
// as it stands. After that it sends mouse events to the canvas and takes coordinates from a
// CTLItemPainter on the same view. Results are read back from the page's items, the view's
// selection and the document's command history.
class TimelineCanvas : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so the view and its manager live
        // entirely inside the GUI set-up.
        CGuiTest::SetUp();
        managed = std::make_unique<quillo_test::CViewTestManager>();
        viewed = std::make_unique<quillo_test::CViewedDocument>(managed->manager);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so no
        // test goes on with a null view.
        ASSERT_TRUE(viewed->view);
        page = timeline_test::FirstPage(*viewed->Root());
    }
    void TearDown() override
    {
        // The document was built on the manager's reference, so it has to go before the manager
        // does.
        viewed.reset();
        managed.reset();
        CGuiTest::TearDown();
    }
    // The canvas in the view's frame, shown, rows built.
    CTLItemCanvas* Canvas()
    {
        // The frame belongs to the viewed document. The canvas becomes its child, and wxWidgets
        // deletes children with their parent, so the raw pointer returned here needs no delete.
        auto* frame = viewed->frame;
        auto* canvas = new CTLItemCanvas(frame, 10052);
        frame->SetSize(wxRect(0, 0, 900, 400));
        frame->Show();
        // Showing and sizing a window take effect through events. Without this pause GetClientSize
        // below could still give the size from before SetSize.
        PumpEvents(150);
        canvas->SetSize(frame->GetClientSize());
        // The rows are built here once. A test that changes an item afterwards directly through
        // Set has to call RebuildItems itself to see the change on the canvas.
        canvas->RebuildItems();
        PumpEvents(150);
        return canvas;
    }

    // Declared before viewed because members are destroyed in reverse order: even without TearDown
    // the document would go before its manager.
    std::unique_ptr<quillo_test::CViewTestManager> managed;
    std::unique_ptr<quillo_test::CViewedDocument> viewed;
    std::shared_ptr<CLuPage> page;
};

}  // namespace

// A painter made with a null view must still answer, with small non-zero sizes and counts of 1
// instead of zeros, and with 8 pixels a frame as its scale.
TEST_F(TimelineCanvas, WithoutAPageThePainterAnswersItsEmptyValuesAndTheCanvasShowsNothing)
{
    CTLItemPainter none(nullptr);
    EXPECT_EQ(none.GetObjectRect(0), wxRect(0, 0, 1, 1));
    EXPECT_EQ(none.GetWorldSize(), wxSize(1, 1));
    EXPECT_EQ(none.GetMaxFrame(), 1);
    EXPECT_EQ(none.GetPageFrameCount(), 1);
    EXPECT_TRUE(none.CanChangeTLRatio());
    EXPECT_DOUBLE_EQ(none.GetPPF(), 8.0);

    // A plain frame takes the place of the fixture's, so that the canvas finds no view to draw
    // from.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "timeline without a view");
    auto* canvas = new CTLItemCanvas(frame, 10052);
    frame->Show();
    PumpEvents(50);
    canvas->RebuildItems();
    canvas->RebuildRulers();
    // Both rebuild calls have to get through without a page and leave no keepers behind, neither
    // for rows nor for the page's end nor for the ruler.
    EXPECT_TRUE(canvas->GetKeepers().empty());
    EXPECT_FALSE(canvas->GetEndPageKeeper());  // no shade without a page
    canvas->RebuildItems();
    EXPECT_FALSE(canvas->GetRulerKeeper());
    frame->Destroy();
    // Destroy only marks a top-level window for deletion. The deletion itself happens when events
    // are handled, so they are pumped before the fixture is torn down.
    PumpEvents(30);
}

TEST_F(TimelineCanvas, AnEmptyPageHasTheWorldOfTheRulerAlone)
{
    CTLItemPainter painter(viewed->view);
    ASSERT_TRUE(painter.GetOwner());
    // Width 0 and height 18 differ from the (1, 1) given without a page, so the two situations can
    // be told apart.
    EXPECT_EQ(painter.GetWorldSize(), wxSize(0, 18));
    EXPECT_EQ(painter.GetPageFrameCount(), timeline_test::kPageFrames);
}

// A folder's span follows from its contents. GetFolderTimeLine works it out, stores it in the
// folder if it is different, and returns the bar to draw.
TEST_F(TimelineCanvas, AFolderSpanIsWrittenOnlyWhenItDiffers)
{
    timeline_test::FillFiveItems(*page);
    auto folder = page->GetItemAt(0);
    // Start 0 and life 1 are deliberately not the span of the contents, so the call below has
    // something to correct.
    folder->Set(ip_StartFrame, 0);
    folder->Set(ip_LifeTime, 1);
    CTLItemPainter painter(viewed->view);
    // 1 and 2 are the first and last rows of the folder's contents, Sky and Hill.
    const wxRect bar = painter.GetFolderTimeLine(folder, 1, 2);
    // Sky starts at frame 5 and Hill ends at frame 70, so the folder gets start 5 and life 70 - 5
    // = 65. At 8 pixels a frame the bar begins at 140 + 40 = 180 and is 520 + 1 = 521 wide.
    EXPECT_EQ(folder->Get(ip_StartFrame), 5);
    EXPECT_EQ(folder->Get(ip_LifeTime), 65);
    EXPECT_EQ(bar, wxRect(140 + 5 * 8, 25, 65 * 8 + 1, 16));  // from Sky's start to Hill's end
    // Bringing the span into step is bookkeeping and not an edit: it must not make the document
    // ask to be saved.
    EXPECT_FALSE(viewed->doc->IsModified());

    // An empty folder is stored as (0, 1) and shows its own bar.
    auto empty = CLuFolderItem::New();
    // Number 2 keeps this folder apart from the fixture's folder, which has number 1, so no item
    // belongs to it.
    empty->SetSelfFolderNumber(2);
    // A start other than 0 makes the reset to (0, 1) visible.
    empty->Set(ip_StartFrame, 30);
    page->PushBackItem(empty);
    const int index = page->GetItemCount() - 1;
    CTLItemPainter again(viewed->view);
    // A first row greater than the last one, here index + 1 and index, is how an empty range of
    // contents is passed.
    const wxRect own = again.GetFolderTimeLine(empty, index + 1, index);
    EXPECT_EQ(empty->Get(ip_StartFrame), 0);
    EXPECT_EQ(empty->Get(ip_LifeTime), 1);
    EXPECT_EQ(own, again.GetItemRect(again.GetObjectRect(index), empty, timeline_test::kPageFrames));
}

TEST_F(TimelineCanvas, RowsAndUnitsHaveKeepersExceptFoldedRowsAndUnitsWithoutAnEffect)
{
    timeline_test::FillFiveItems(*page);
    auto sun = std::dynamic_pointer_cast<CLuGeometryItem>(page->GetItemAt(4));
    auto noEffect = sun->AppendNewSfxUnit(5, 3);
    // Effect numbers 0 and -1 both count as no effect, so both are tried.
    noEffect->SetSfxID(0);
    auto noneEither = sun->AppendNewSfxUnit(5, 3);
    noneEither->SetSfxID(-1);
    CTLItemCanvas* canvas = Canvas();
    // Had the two units without an effect been given keepers, this would be 8.
    EXPECT_EQ(canvas->GetKeepers().size(), 6u);  // five rows and the motion unit
    EXPECT_FALSE(canvas->GetKeepers().count(noEffect));
    EXPECT_FALSE(canvas->GetKeepers().count(noneEither));
    EXPECT_TRUE(canvas->GetKeepers().count(sun->GetMoveUnitAt(0)));
    ASSERT_TRUE(canvas->GetRulerKeeper());
    ASSERT_TRUE(canvas->GetEndPageKeeper());
    EXPECT_EQ(canvas->GetEndPageKeeper()->GetModels().size(), 1u);

    // Closing the folder folds its two rows away: no models, no keepers.
    page->GetItemAt(0)->Set(ip_FolderSelfOpened, false);
    page->GetItemAt(1)->Set(ip_ShowInTL, false);
    page->GetItemAt(2)->Set(ip_ShowInTL, false);
    canvas->RebuildItems();
    // The six keepers less those of Sky and Hill.
    EXPECT_EQ(canvas->GetKeepers().size(), 4u);
    EXPECT_FALSE(canvas->GetKeepers().count(page->GetItemAt(1)));
    // The world keeps the folded rows' height; the Sun shows three unit rows (the units
    // without an effect keep their rows, empty).
    EXPECT_EQ(canvas->GetWorldRectF().Height(), 23 + 4 * 24 + 54 + 16 + 2 - 1);
}

// A press is told apart by the number stored in the model under the pointer. This pins down which
// number belongs to which place in a row, since the drag code uses them too: a mask marker's drag
// has kind 4, its hit code.
TEST_F(TimelineCanvas, HitModelsCarryTheirCodesAndLeadBackToTheirObjects)
{
    timeline_test::FillFiveItems(*page);
    page->GetItemAt(2)->Set(ip_LockedEdit, true);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    auto codeAt = [&](int x, int y) {
        wxLU3DModel* model = canvas->GetHitModel(x, y);
        // -1 stands for no model at the point, which keeps a miss apart from a title, whose code
        // is 0.
        return model ? model->GetCustomData() : -1;
    };
    // A bar starts 2 pixels below the top of its row and is 16 high, so 2 + 8 gives its middle.
    auto rowY = [&](int i) { return painter.GetObjectRect(i).y + 2 + 8; };
    const wxRect sky = painter.GetItemRect(painter.GetObjectRect(1), page->GetItemAt(1), timeline_test::kPageFrames);
    // The end handles of a bar lie just outside it, hence the 4 pixels beyond Sky's left and right
    // edges. A folder's bar answers 3, the code of a bar's body, even at its very end: its span
    // comes from its contents, so there is no end to stretch.
    struct Case {
        const char* what;
        int x, y, code;
    } cases[] = {
        {"eye of a shown item", 10, rowY(1), 5},
        {"eye of a locked item", 10, rowY(2), 7},
        {"icon of an open folder", 30, rowY(0), 8},
        {"title", 50, rowY(1), 0},
        {"bar middle", sky.x + sky.width / 2, rowY(1), 3},
        {"bar left end", sky.x - 4, rowY(1), 1},
        {"bar right end", sky.GetRight() + 4, rowY(1), 2},
        {"folder bar end", painter.GetFolderTimeLine(page->GetItemAt(0), 1, 2).x, rowY(0), 3},
        {"mask end marker", 30, painter.GetMaskObjectLength(3) - 2, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codeAt(c.x, c.y), c.code) << c.what;
    // The way back from a model to its object must lead to the page's own item, not to a copy, so
    // the pointers are compared.
    const auto hit = canvas->FindObjectOfModel(canvas->GetHitModel(sky.x + sky.width / 2, rowY(1)));
    EXPECT_EQ(hit, std::shared_ptr<ILuObj>(page->GetItemAt(1)));
}

namespace {

// A left press at the window point as the canvas receives it, with Shift held.
bool PressAt(CTLItemCanvas& canvas, int x, int y)
{
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_x = x;
    press.m_y = y;
    press.m_shiftDown = true;
    press.m_leftDown = true;
    return canvas.DoMouseEvent(press, wxRealPoint(x, y));
}

}  // namespace

TEST_F(TimelineCanvas, TheEyeCyclesShownLockedHiddenAsTwoStepsAndNeverSelects)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    const auto sky = page->GetItemAt(1);
    const int eyeY = painter.GetObjectRect(1).y + 10;
    const NSelection::OwnerMap before = viewed->view->GetSelectionMap();
    // Starting from shown and unlocked, the presses give locked, then hidden and unlocked, then
    // shown again. Locked and hidden are never both set.
    struct Step {
        bool locked, shown;
    } steps[] = {{true, true}, {false, false}, {false, true}};
    for (const Step& step : steps) {
        ASSERT_TRUE(PressAt(*canvas, 10, eyeY));
        EXPECT_EQ(sky->Get(ip_LockedEdit), step.locked);
        EXPECT_EQ(sky->Get(ip_ShowInView), step.shown);
        EXPECT_TRUE(NSelection::SameKeys(viewed->view->GetSelectionMap(), before)) << "an eye press never selects";
        // Puts the new state into the drawn eye before the next press. Presses without a redraw
        // between them are covered by the test of two quick clicks.
        canvas->RebuildItems();
    }
    auto* history = viewed->doc->GetCommandProcessor();
    history->Undo();
    EXPECT_FALSE(sky->Get(ip_ShowInView)) << "the show step undone alone";
    // The third press sent a lock step and then a show step. The lock step went from unlocked to
    // unlocked, so undoing it changes neither flag and the item stays hidden.
    history->Undo();
    EXPECT_FALSE(sky->Get(ip_ShowInView));
    EXPECT_FALSE(sky->Get(ip_LockedEdit));
}

TEST_F(TimelineCanvas, AnEyePressOnASelectedItemLocksTheSelectionAndClearsIt)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    // The path has three parts: the two leading to the page's items, taken from the view, and the
    // index within them. {1} is Sky and {3} is Window.
    auto parent = *viewed->view->GetParentSelPath(2);
    viewed->view->SingleSelectObject({parent[0], parent[1], {1}});
    viewed->view->MultiSelectObject({parent[0], parent[1], {3}});
    canvas->RebuildItems();
    CTLItemPainter painter(viewed->view);
    // The press goes to item 3 alone, yet item 1 must be locked too, because the pressed item is
    // part of the selection.
    ASSERT_TRUE(PressAt(*canvas, 10, painter.GetObjectRect(3).y + 10));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(page->GetItemAt(i)->Get(ip_LockedEdit), i == 1 || i == 3) << i;
    // Locked items cannot be selected on the timeline, so locking the selection has to empty it.
    EXPECT_TRUE(CTLItemPainter(viewed->view).SelectedSet().empty());
}

TEST_F(TimelineCanvas, AFolderEyeHidesItsContentsInsideTheCommandAndNeverLocksThem)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    const int eyeY = CTLItemPainter(viewed->view).GetObjectRect(0).y + 10;
    ASSERT_TRUE(PressAt(*canvas, 10, eyeY));  // shown -> locked
    canvas->RebuildItems();
    ASSERT_TRUE(PressAt(*canvas, 10, eyeY));  // locked -> hidden
    // The folder's first press locked only the folder itself. The second unlocked and hid it, and
    // hid its two items along with it.
    for (int i : {0, 1, 2}) {
        EXPECT_FALSE(page->GetItemAt(i)->Get(ip_ShowInView)) << i;
        EXPECT_FALSE(page->GetItemAt(i)->Get(ip_LockedEdit)) << i;
    }
    EXPECT_TRUE(viewed->doc->IsModified());
    auto* history = viewed->doc->GetCommandProcessor();
    // Two undos take back just the second press: first the show step, which brings back the folder
    // and its contents together, then the lock step. The folder is left as the first press made
    // it, shown and locked.
    history->Undo();
    history->Undo();
    for (int i : {0, 1, 2})
        EXPECT_TRUE(page->GetItemAt(i)->Get(ip_ShowInView)) << i;
    EXPECT_TRUE(page->GetItemAt(0)->Get(ip_LockedEdit));
    EXPECT_FALSE(page->GetItemAt(1)->Get(ip_LockedEdit));
}

TEST_F(TimelineCanvas, TheFolderIconClosesAndOpensItsRowsWithoutACommand)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    const int iconY = CTLItemPainter(viewed->view).GetObjectRect(0).y + 10;
    ASSERT_TRUE(PressAt(*canvas, 30, iconY));
    EXPECT_FALSE(page->GetItemAt(0)->Get(ip_FolderSelfOpened));
    EXPECT_FALSE(page->GetItemAt(1)->Get(ip_ShowInTL));
    EXPECT_FALSE(page->GetItemAt(2)->Get(ip_ShowInTL));
    // The test does not call RebuildItems, so the count can only have dropped from 6 because the
    // press rebuilt the rows itself.
    EXPECT_EQ(canvas->GetKeepers().size(), 4u);  // three rows and the motion unit
    // Opening and closing a folder changes how the timeline looks, not the drawing, so there is
    // nothing to save or undo.
    EXPECT_FALSE(viewed->doc->IsModified());
    EXPECT_FALSE(viewed->doc->GetCommandProcessor()->CanUndo());
    ASSERT_TRUE(PressAt(*canvas, 30, iconY));
    EXPECT_TRUE(page->GetItemAt(1)->Get(ip_ShowInTL));
    EXPECT_EQ(canvas->GetKeepers().size(), 6u);

    // Closes and opens the folders from code instead of by a press. The flags of the rows inside
    // must follow the folder's own flag here as well.
    canvas->SetAllFolderProperties(false);
    EXPECT_FALSE(page->GetItemAt(2)->Get(ip_ShowInTL));
    canvas->SetAllFolderProperties(true);
    EXPECT_TRUE(page->GetItemAt(2)->Get(ip_ShowInTL));
    EXPECT_TRUE(page->GetItemAt(0)->Get(ip_FolderSelfOpened));
}

namespace {

// A mouse event of the type at the window point as the canvas receives it.
bool Mouse(CTLItemCanvas& canvas, wxEventType type, int x, int y, bool leftDown, bool shift = false)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = leftDown;
    event.m_shiftDown = shift;
    return canvas.DoMouseEvent(event, canvas.GetLogicalPosition(wxPoint(x, y)));
}

}  // namespace

// Two quick clicks on an eye come as a press, a release, a double click and a release, or with
// the second press as well before the double click, as the toolkit happens to deliver them; a
// quick pair comes whole before the row is drawn again, so the second click lands on the picture
// the first found. Either way each click acts once, the second taking the step after the first's
// (the second was once lost to the double click, and once took the first's step again).
TEST_F(TimelineCanvas, TwoQuickClicksOnAnEyeActTwiceHoweverTheDoubleClickComes)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    // The events of the clicks one after another, then the row drawn again.
    const auto click = [&](const std::vector<wxEventType>& events, int eyeY) {
        // The button counts as down for a double click just as for a press; only the release
        // reports it up.
        for (const wxEventType type : events)
            Mouse(*canvas, type, 10, eyeY, type != wxEVT_LEFT_UP);
        canvas->RebuildItems();
    };
    struct SCase {
        const char* how;
        std::vector<wxEventType> events;
    };
    const SCase cases[] = {
        {"double click in place of the second press",
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP}},
        {"double click after the second press",
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP}},
    };
    const auto sky = page->GetItemAt(1);
    const int skyEyeY = painter.GetObjectRect(1).y + 10;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.how);
        // The cases share one item, so each has to begin shown and unlocked. The single click at
        // the end of the loop restores that, as hidden is followed by shown.
        ASSERT_TRUE(sky->Get(ip_ShowInView));
        ASSERT_FALSE(sky->Get(ip_LockedEdit));
        click(c.events, skyEyeY);
        // One action too few would leave the eye shown and locked. One too many, such as a double
        // click acting on top of its own press, would bring it round to shown again.
        EXPECT_FALSE(sky->Get(ip_ShowInView)) << "shown, locked, then hidden";
        EXPECT_FALSE(sky->Get(ip_LockedEdit));
        // A third click shows it again for the next case.
        click({wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}, skyEyeY);
    }
    // Real pairs of clicks from the display's pointer, 120 and 300 ms apart (within the
    // desktop's double-click time), each pair on the eye of another row, so that the first
    // click of the second pair is no double click with the first pair's: each click acts.
    const struct {
        int row, delay;
    } pairs[] = {{1, 120}, {2, 300}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.delay);
        const auto item = page->GetItemAt(pair.row);
        ASSERT_TRUE(item->Get(ip_ShowInView));
        ASSERT_FALSE(item->Get(ip_LockedEdit));
        // xdotool moves the real pointer and so needs screen coordinates, not those of the canvas.
        const wxPoint eye = canvas->ClientToScreen(wxPoint(10, painter.GetObjectRect(pair.row).y + 10));
        const std::string at = std::to_string(eye.x) + " " + std::to_string(eye.y);
        // system waits for the command and returns 0 on success. A display without xdotool fails
        // here and not at the wait below.
        ASSERT_EQ(
            std::system(
                ("xdotool mousemove " + at + " click --repeat 2 --delay " + std::to_string(pair.delay) + " 1").c_str()),
            0);
        // Real clicks reach the canvas only through the event loop. The state after the first
        // click, shown and locked, does not meet this condition, so the wait cannot end before the
        // second click has acted.
        EXPECT_TRUE(PumpEventsUntil([&] { return !item->Get(ip_ShowInView) && !item->Get(ip_LockedEdit); }, 5000))
            << "shown, locked, then hidden";
    }
}

TEST_F(TimelineCanvas, DraggingABarEndOrBodyMovesItInTimeAsOneUndoStep)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    const auto sky = page->GetItemAt(1);
    const wxRect bar = painter.GetItemRect(painter.GetObjectRect(1), sky, timeline_test::kPageFrames);
    const int y = bar.y + 8;
    // At 8 pixels a frame, 80 pixels are 10 frames, so the life goes from 35 to 45. A move is
    // rounded to the nearest frame: 3 / 8 gives none and 4 / 8 already gives one. Pulling the left
    // end 40 pixels back moves the start from 5 to 0 and adds 5 to the life, so the end stays at
    // frame 40.
    struct Case {
        const char* what;
        int x;
        int start, life;
    } cases[] = {
        {"right end 80 px right", bar.GetRight() + 4, 5, 45},
        {"body 3 px: no frame", bar.x + 100, 5, 35},
        {"body 4 px: one frame", bar.x + 100, 6, 35},
        {"left end 40 px left", bar.x - 4, 0, 40},
    };
    // Runs parallel to cases: the same index gives the pixels for that case, so a new case needs
    // an entry here too.
    const int moves[] = {80, 3, 4, -40};
    auto* history = viewed->doc->GetCommandProcessor();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Mouse(*canvas, wxEVT_LEFT_DOWN, c.x, y, true));
        // The drag exists from the press on, before any motion. An assertion that stops the test
        // is used because the steps below make no sense without it.
        ASSERT_TRUE(canvas->GetDragInfo());
        Mouse(*canvas, wxEVT_MOTION, c.x + moves[i], y, true);
        EXPECT_TRUE(Mouse(*canvas, wxEVT_LEFT_UP, c.x + moves[i], y, false));
        EXPECT_FALSE(canvas->GetDragInfo());
        EXPECT_EQ(sky->Get(ip_StartFrame), c.start);
        EXPECT_EQ(sky->Get(ip_LifeTime), c.life);
        // A single undo must bring back both start and life, though the left end changes the two
        // together.
        history->Undo();
        EXPECT_EQ(sky->Get(ip_StartFrame), 5);
        EXPECT_EQ(sky->Get(ip_LifeTime), 35);
        canvas->RebuildItems();
    }
}

TEST_F(TimelineCanvas, ALostCaptureDropsTheDragAndSubmitsNothing)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    const wxRect bar = painter.GetItemRect(painter.GetObjectRect(2), page->GetItemAt(2), timeline_test::kPageFrames);
    ASSERT_TRUE(Mouse(*canvas, wxEVT_LEFT_DOWN, bar.x + 50, bar.y + 8, true));
    ASSERT_TRUE(canvas->GetDragInfo());
    // 80 pixels would be 10 frames, taking Hill from 10 to 20 if the drag were submitted.
    Mouse(*canvas, wxEVT_MOTION, bar.x + 130, bar.y + 8, true);
    // This relies on the press having captured the mouse; wxWidgets does not allow a release by a
    // window that holds no capture. The button release that follows then finds the capture gone
    // and must drop the drag.
    canvas->ReleaseMouse();  // as when another window takes the mouse
    Mouse(*canvas, wxEVT_LEFT_UP, bar.x + 130, bar.y + 8, false);
    EXPECT_FALSE(canvas->GetDragInfo());
    EXPECT_EQ(page->GetItemAt(2)->Get(ip_StartFrame), 10);
    EXPECT_FALSE(viewed->doc->GetCommandProcessor()->CanUndo());
}

TEST_F(TimelineCanvas, APlainPressSelectsOneObjectAndEmptySpaceNone)
{
    timeline_test::FillFiveItems(*page);
    // Locked before Canvas() is called, so the rows are built with the lock in place.
    page->GetItemAt(4)->Set(ip_LockedEdit, true);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    const wxRect hill = painter.GetItemRect(painter.GetObjectRect(2), page->GetItemAt(2), timeline_test::kPageFrames);
    Mouse(*canvas, wxEVT_LEFT_DOWN, hill.x + 50, hill.y + 8, true);
    Mouse(*canvas, wxEVT_LEFT_UP, hill.x + 50, hill.y + 8, false);
    auto selected = CTLItemPainter(viewed->view).SelectedSet();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.begin()->get(), page->GetItemAt(2).get());
    // 2 is also the pane number passed to GetParentSelPath for timeline selections.
    EXPECT_EQ(viewed->view->GetLastClickPane(), 2);

    // A press on a locked item changes nothing.
    const wxRect sun = painter.GetItemRect(painter.GetObjectRect(4), page->GetItemAt(4), timeline_test::kPageFrames);
    Mouse(*canvas, wxEVT_LEFT_DOWN, sun.x + 50, sun.y + 8, true);
    Mouse(*canvas, wxEVT_LEFT_UP, sun.x + 50, sun.y + 8, false);
    // Hill, selected above, is still the one selected object: a locked item neither takes the
    // selection nor clears it.
    EXPECT_EQ(CTLItemPainter(viewed->view).SelectedSet().size(), 1u);

    // Empty space below the rows: nothing on the timeline stays selected.
    const int below = painter.GetObjectRect(4).GetBottom() + 20;
    Mouse(*canvas, wxEVT_LEFT_DOWN, 300, below, true);
    Mouse(*canvas, wxEVT_LEFT_UP, 300, below, false);
    EXPECT_TRUE(CTLItemPainter(viewed->view).SelectedSet().empty());
    // Selecting is not a command, so three presses leave nothing to undo.
    EXPECT_FALSE(viewed->doc->GetCommandProcessor()->CanUndo());
}

TEST_F(TimelineCanvas, DraggingAMaskEndMarkerDownARowCoversOneMoreRow)
{
    timeline_test::FillFiveItems(*page);
    // Adds a row below Sun, so that the mask has one more item to take in.
    page->PushBackItem(timeline_test::Shape<CLuRectItem>({"Moon", 0, 50}));
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    const auto mask = page->GetItemAt(3);
    ASSERT_EQ(mask->GetMaskDepth(), 2);
    // The value of GetMaskObjectLength serves as a height on the canvas. Two pixels above it lies
    // the marker.
    const int markerY = painter.GetMaskObjectLength(3) - 2;
    // Pressed and released in place: the depth stays and nothing is submitted.
    Mouse(*canvas, wxEVT_LEFT_DOWN, 30, markerY, true);
    ASSERT_TRUE(canvas->GetDragInfo());
    EXPECT_EQ(canvas->GetDragInfo()->kind, 4);
    Mouse(*canvas, wxEVT_LEFT_UP, 30, markerY, false);
    EXPECT_FALSE(viewed->doc->GetCommandProcessor()->CanUndo());

    Mouse(*canvas, wxEVT_LEFT_DOWN, 30, markerY, true);
    // One row is 24 pixels, so the depth goes from 2 to 3. The drag holds the new depth, and the
    // release sends it as one command.
    Mouse(*canvas, wxEVT_MOTION, 30, markerY + 24, true);
    ASSERT_TRUE(canvas->GetDragInfo());
    EXPECT_EQ(canvas->GetDragInfo()->maskDepth, std::optional<int>(3));
    Mouse(*canvas, wxEVT_LEFT_UP, 30, markerY + 24, false);
    EXPECT_EQ(mask->Get(ip_MaskDepth), 3);
    viewed->doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(mask->Get(ip_MaskDepth), 2);
}

TEST_F(TimelineCanvas, AnItemDraggedOntoAFolderRowJoinsItInOneUndoableStep)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    const auto sun = page->GetItemAt(4);
    // The whole page is written out and compared as a string, so any trace an undo leaves in
    // order, folder membership or other stored values would show.
    const std::string before = quillo_test::WriteArchive(*page);
    // Sun's bar dragged up onto the folder row (row 0): into the folder, right below its row.
    const wxRect bar = painter.GetItemRect(painter.GetObjectRect(4), sun, timeline_test::kPageFrames);
    const int x = bar.x + 200;
    // The distance from the press to 8 pixels below the top of the folder's row. It is negative,
    // because the folder is above Sun.
    const int up = painter.GetObjectRect(0).y + 8 - (bar.y + 8);
    Mouse(*canvas, wxEVT_LEFT_DOWN, x, bar.y + 8, true);
    ASSERT_TRUE(canvas->GetDragInfo());
    // Only the height changes. With x kept, there is no shift in time mixed into the change of
    // order.
    Mouse(*canvas, wxEVT_MOTION, x, bar.y + 8 + up, true);
    ASSERT_TRUE(canvas->GetDragInfo());
    EXPECT_EQ(canvas->GetDragInfo()->orderTarget, std::optional<int>(0));
    Mouse(*canvas, wxEVT_LEFT_UP, x, bar.y + 8 + up, false);
    // Sun goes from index 4 to 1, directly after the folder, and the items between move down by
    // one.
    EXPECT_EQ(page->GetItemAt(1), sun);
    EXPECT_EQ(sun->GetFolderDepth(), 1);
    EXPECT_EQ(sun->GetFolderNumber(), 1);
    EXPECT_EQ(sun->Get(ip_StartFrame), 0) << "an order drag moves nothing in time";
    const std::string after = quillo_test::WriteArchive(*page);

    auto* history = viewed->doc->GetCommandProcessor();
    history->Undo();
    EXPECT_EQ(quillo_test::WriteArchive(*page), before) << "order and membership undone together";
    history->Redo();
    EXPECT_EQ(quillo_test::WriteArchive(*page), after);
    // The second undo shows that redo left the command able to restore the first state again.
    history->Undo();
    EXPECT_EQ(quillo_test::WriteArchive(*page), before);
}

TEST_F(TimelineCanvas, AUnitDraggedFarDownStillMovesInTime)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    auto sun = std::dynamic_pointer_cast<CLuGeometryItem>(page->GetItemAt(4));
    const auto unit = sun->GetMoveUnitAt(0);
    const wxRect bar = *painter.GetTLItemObjectRect(unit);
    const int x = bar.x + bar.width / 2;
    Mouse(*canvas, wxEVT_LEFT_DOWN, x, bar.y + 4, true);
    ASSERT_TRUE(canvas->GetDragInfo());
    // The pointer goes 16 pixels right and 20 up. An item moved between rows could get an order
    // target, but a unit must get none, so just the time part counts.
    Mouse(*canvas, wxEVT_MOTION, x + 16, bar.y + 4 - 20, true);
    EXPECT_FALSE(canvas->GetDragInfo()->orderTarget);
    // Read after the motion but before the release. That the unit then ends 2 frames later (16 /
    // 8) shows that the motion by itself had not yet moved it.
    const int start = unit->GetAbsStart();
    Mouse(*canvas, wxEVT_LEFT_UP, x + 16, bar.y + 4 - 20, false);
    EXPECT_EQ(unit->GetAbsStart(), start + 2);
    EXPECT_EQ(page->GetItemAt(4), std::dynamic_pointer_cast<CLuItem>(sun)) << "a unit never reorders";
}

TEST_F(TimelineCanvas, CtrlOnAMemberOfAMultipleSelectionAndAReleaseWithSpaceHeldChangeNothing)
{
    timeline_test::FillFiveItems(*page);
    CTLItemCanvas* canvas = Canvas();
    auto parent = *viewed->view->GetParentSelPath(2);
    viewed->view->SingleSelectObject({parent[0], parent[1], {1}});
    viewed->view->MultiSelectObject({parent[0], parent[1], {2}});
    const NSelection::OwnerMap selected = viewed->view->GetSelectionMap();
    CTLItemPainter painter(viewed->view);
    const wxRect hill = painter.GetItemRect(painter.GetObjectRect(2), page->GetItemAt(2), timeline_test::kPageFrames);

    // Built by hand because Mouse has no parameter for the Ctrl key.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_x = hill.x + 50;
    press.m_y = hill.y + 8;
    press.m_controlDown = true;
    press.m_leftDown = true;
    EXPECT_TRUE(canvas->DoMouseEvent(press, canvas->GetLogicalPosition(press.GetPosition())));
    // The press is reported as handled, yet starts neither a drag nor a band, so the release after
    // it has nothing to finish.
    EXPECT_FALSE(canvas->GetDragInfo());
    EXPECT_FALSE(canvas->IsRectSelectMode());
    Mouse(*canvas, wxEVT_LEFT_UP, hill.x + 50, hill.y + 8, false);
    EXPECT_TRUE(NSelection::SameKeys(viewed->view->GetSelectionMap(), selected));

    // A drag released while the space key is held belongs to the hand scrolling: unsent.
    Mouse(*canvas, wxEVT_LEFT_DOWN, hill.x + 50, hill.y + 8, true);
    ASSERT_TRUE(canvas->GetDragInfo());
    Mouse(*canvas, wxEVT_MOTION, hill.x + 130, hill.y + 8, true);
    // A mouse event carries the modifier keys but not the space key, so the key has to be really
    // held down on the display.
    ASSERT_EQ(std::system("xdotool keydown space"), 0);
    PumpEvents(50);
    // An expectation that lets the test go on, so that the key is let up below even if this fails.
    // A key left down would disturb later tests.
    EXPECT_FALSE(Mouse(*canvas, wxEVT_LEFT_UP, hill.x + 130, hill.y + 8, false));
    std::system("xdotool keyup space");
    PumpEvents(50);
    // The 80 pixels of motion would have put Hill at frame 20.
    EXPECT_EQ(page->GetItemAt(2)->Get(ip_StartFrame), 10);
    EXPECT_FALSE(viewed->doc->GetCommandProcessor()->CanUndo());
}

TEST_F(TimelineCanvas, ABandSkipsLockedItemsAndAMalformedPathSelectsNothing)
{
    timeline_test::FillFiveItems(*page);
    page->GetItemAt(2)->Set(ip_LockedEdit, true);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    const int below = painter.GetObjectRect(4).GetBottom() + 20;
    // The band is drawn from lower right to upper left, so its corners come in reverse order.
    // Starting on empty space is what makes it a band and not a drag.
    Mouse(*canvas, wxEVT_LEFT_DOWN, 600, below, true);
    EXPECT_TRUE(canvas->IsRectSelectMode());
    // The band covers x from 300 to 600, while Sky's bar begins at 180. Touching a bar is
    // therefore enough; it need not lie inside the band.
    Mouse(*canvas, wxEVT_MOTION, 300, painter.GetObjectRect(1).y + 6, true);
    Mouse(*canvas, wxEVT_LEFT_UP, 300, painter.GetObjectRect(1).y + 6, false);
    const auto selected = CTLItemPainter(viewed->view).SelectedSet();
    EXPECT_TRUE(selected.count(page->GetItemAt(1)));
    EXPECT_FALSE(selected.count(page->GetItemAt(2))) << "a locked item is never banded";
    EXPECT_TRUE(selected.count(page->GetItemAt(3)));
    EXPECT_TRUE(selected.count(page->GetItemAt(4)));

    // Paths that name no object of the page give no selected object.
    auto parent = *viewed->view->GetParentSelPath(2);
    // 99 is past the last of the five items, and the other two paths go on below Sky's index to
    // parts it does not have. They must be passed over without an error.
    viewed->view->SingleSelectObject({parent[0], parent[1], {1, 3, 0}});
    viewed->view->MultiSelectObject({parent[0], parent[1], {1, 0}});
    viewed->view->MultiSelectObject({parent[0], parent[1], {99}});
    EXPECT_TRUE(CTLItemPainter(viewed->view).SelectedSet().empty());
}

TEST_F(TimelineCanvas, ABandOverALockedItemSelectsNeitherItNorItsUnits)
{
    timeline_test::FillFiveItems(*page);
    auto sun = std::dynamic_pointer_cast<CLuGeometryItem>(page->GetItemAt(4));
    sun->Set(ip_LockedEdit, true);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    // From empty space below every row up into Window's row: Window's bar, Sun's bar and Sun's
    // motion unit all inside the band.
    const int below = painter.GetObjectRect(4).GetBottom() + 20;
    Mouse(*canvas, wxEVT_LEFT_DOWN, 600, below, true);
    ASSERT_TRUE(canvas->IsRectSelectMode());
    // x = 100 is left of 140, where frame 0 is drawn, so bars are covered from their start.
    Mouse(*canvas, wxEVT_MOTION, 100, painter.GetObjectRect(3).y + 6, true);
    Mouse(*canvas, wxEVT_LEFT_UP, 100, painter.GetObjectRect(3).y + 6, false);
    const auto selected = CTLItemPainter(viewed->view).SelectedSet();
    EXPECT_TRUE(selected.count(page->GetItemAt(3)));
    EXPECT_FALSE(selected.count(page->GetItemAt(4))) << "the locked item";
    EXPECT_FALSE(selected.count(sun->GetMoveUnitAt(0))) << "a unit of the locked item";
}

TEST_F(TimelineCanvas, AShiftBandAcrossALockedItemSelectsTheItemsAroundIt)
{
    timeline_test::FillFiveItems(*page);
    page->GetItemAt(2)->Set(ip_LockedEdit, true);
    CTLItemCanvas* canvas = Canvas();
    CTLItemPainter painter(viewed->view);
    // A Shift band from below Window's row up into Sky's row: the rows Sky to Window as a range,
    // the locked Hill between them left out.
    const int from = painter.GetObjectRect(3).GetBottom() - 2;
    const int to = painter.GetObjectRect(1).y + 6;
    // Shift is held through press, motion and release, since the canvas gets it with each event
    // separately.
    Mouse(*canvas, wxEVT_LEFT_DOWN, 600, from, true, true);
    ASSERT_TRUE(canvas->IsRectSelectMode());
    Mouse(*canvas, wxEVT_MOTION, 100, to, true, true);
    Mouse(*canvas, wxEVT_LEFT_UP, 100, to, false, true);
    const auto selected = CTLItemPainter(viewed->view).SelectedSet();
    EXPECT_TRUE(selected.count(page->GetItemAt(1)));
    EXPECT_FALSE(selected.count(page->GetItemAt(2))) << "the locked item";
    EXPECT_TRUE(selected.count(page->GetItemAt(3)));
    EXPECT_FALSE(selected.count(page->GetItemAt(4))) << "outside the band";
    EXPECT_FALSE(viewed->doc->GetCommandProcessor()->CanUndo());
}
