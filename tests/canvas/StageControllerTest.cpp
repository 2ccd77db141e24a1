// The stage's gestures driven with constructed mouse and key events against a recording window
// and document: routing by tool, commits as one command, bands, nudges, lost captures, handles.

#include "canvas/PenTestKit.h"
#include "canvas/StageController.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using namespace NStageInput;

namespace {

// The square handle frame of a 100 x 100 selection at the origin.
Handles SquareHandles()
{
    // Handles run clockwise from the top left with y growing downwards: even numbers are corners,
    // odd ones the middles of the sides. Number 3 is (100, 50), 4 is (100, 100), and 2 and 6 are
    // the top right and bottom left corners. The expected handle numbers in the tests below rest
    // on this order.
    return {{CPointF(0, 0), CPointF(50, 0), CPointF(100, 0), CPointF(100, 50), CPointF(100, 100), CPointF(50, 100),
             CPointF(0, 100), CPointF(0, 50)}};
}

// A drag that does no geometry: it stores what the controller tells it and answers from plain
// flags. It is its own modifier, so the pointer from Modifier() is valid only as long as the drag
// lives.
struct FakeDrag : IStageDrag, NLuCommand::IItemModifier {
    bool create = false;
    bool move = false;
    std::string kind;
    bool constrain = false;
    // Stays empty until SetEndPoint or the nudge factory writes it, so a test must know that one
    // of them ran before it dereferences this.
    std::optional<CPointF> end;
    bool IsCreate() const override { return create; }
    bool IsMove() const override { return move; }
    void SetConstrain(bool c) override { constrain = c; }
    CPointF Snap(const CPointF& p) const override { return p; }
    // Measured from the origin, not from the press point, and the scale is ignored: any point
    // other than (0, 0) counts as moved.
    bool IsMoved(const CPointF& p, double) const override { return p.x != 0 || p.y != 0; }
    std::shared_ptr<CLuItem> NewItem(const CPointF&) override { return CLuRectItem::New(); }
    // The same id whatever tool the drag was made for. The pen path test and the rectangle test
    // therefore expect the same "new 8291".
    long EventId() const override { return cid_item_newrect; }
    void SetEndPoint(const CPointF& p) override { end = p; }
    const NLuCommand::IItemModifier* Modifier() const override { return this; }
    bool Modify(const std::shared_ptr<CLuObj>&) const override { return true; }
    // Returns the end point itself instead of its distance from the press. A Ctrl move from (50,
    // 50) to (90, 50) is thus logged as "copy 90,50", not "copy 40,0".
    CPointF GetMovingVector(const CPointF& e, bool) const override { return e; }
    std::vector<std::vector<CPointF>> Outlines(const CPointF&, const std::vector<ObjPtr>&) const override { return {}; }
};

// Records which kind of drag the controller asked for. The list grows over a whole test and is not
// cleared between gestures, while the shared pointer keeps the newest drag readable after the
// controller has let go of it.
struct FakeDrags : IStageDragFactory {
    std::vector<std::string> made;
    std::shared_ptr<FakeDrag> last;
    // The two flags tell the controller how to finish the gesture: a creation sets the first, a
    // move or nudge the second, and a handle drag neither.
    std::shared_ptr<IStageDrag> Make(std::string kind, bool create, bool move)
    {
        last = std::make_shared<FakeDrag>();
        last->kind = kind;
        last->create = create;
        last->move = move;
        made.push_back(kind);
        return last;
    }
    std::shared_ptr<IStageDrag> NewCreate(long tool, const CPointF&) override
    {
        return Make("create " + std::to_string(tool), true, false);
    }
    std::shared_ptr<IStageDrag> NewMove(const CPointF&, const Handles&) override { return Make("move", false, true); }
    // The number goes into the recorded name, so a test can check which handle the press was
    // matched to.
    std::shared_ptr<IStageDrag> NewFromHandle(const CPointF&, int handle, const Handles&) override
    {
        return Make("handle " + std::to_string(handle), false, false);
    }
    std::shared_ptr<IStageDrag> NewNudge(const CPointF& offset) override
    {
        auto drag = Make("nudge", false, true);
        // A nudge has no pointer to follow, so its offset is written as the end point at once; the
        // arrow key test reads it back from there.
        last->end = offset;
        return drag;
    }
};

// A window side of the pen whose point glyphs are their lights: rebuilding the path's glyphs
// or showing an anchor's controls puts them out, as new glyphs are green.
struct FakePen : IStagePen {
    // Empty means that no point glyphs are on show. ShowAnchorSelection and RefreshPenHandles then
    // have nothing to put out.
    std::optional<SPointLights> lights;
    // Only ever set here, so a test that wants to see a second refresh has to clear it first.
    bool refreshed = false;
    void SetPenCursor(int) override {}
    void StartPath(const CPointF&) override {}
    void AddPiece(const std::vector<CPointF>&) override {}
    void ShowPulledHandles(const std::vector<CPointF>&) override {}
    // Puts out the control lights only; the anchor lights keep their state, as just the controls
    // get new glyphs.
    void ShowAnchorSelection(const std::vector<std::vector<CPointF>>&, const std::array<CPointF, 4>&) override
    {
        if (lights)
            lights->slots = {};
    }
    void ShowPointDrag(const NPenPath::SDragShape&) override {}
    void ShowLineDrag(const CPointF&, const CPointF&) override {}
    void ResetAnchorSelection() override {}
    // The counterpart of ShowAnchorSelection: the anchors go dark, keeping their number, and the
    // control lights are left alone. The flag is raised even when there are no lights, which is
    // how a test sees glyphs being built for the first time.
    void RefreshPenHandles() override
    {
        refreshed = true;
        if (lights)
            lights->anchors.assign(lights->anchors.size(), false);
    }
    std::optional<SPointLights> PointLights() const override { return lights; }
    void SetPointLights(const SPointLights& l) override { lights = l; }
};

// The window side reduced to settable state and a log. Tests fill in what the window would report
// (hit, handles, held keys, pointer) and read back what the controller asked for.
struct FakePort : IStagePort {
    // Null unless a test plugs in a FakePen, so the gestures here, a whole pen path among them,
    // also run without a pen window.
    IStagePen* pen = nullptr;
    bool capture = false;
    bool band = false;
    bool space = false;
    bool control = false;
    double scale = 1;
    wxPoint anchor;
    wxPoint pointer;
    SHit hit;
    std::vector<ObjPtr> inBand;
    // Empty stands for no selection frame: there are no handles to grab and no inside to press in.
    std::optional<Handles> handles;
    std::vector<std::string> log;
    // The constrain flag is copied at the moment of drawing. The drag's own flag changes with each
    // Shift press or release, so reading it at the end would show only the last value.
    struct Drawn {
        CPointF p;
        bool constrain;
    };
    std::vector<Drawn> drawn;
    bool HasCapture() const override { return capture; }
    void CaptureMouse() override { capture = true; }
    void ReleaseMouse() override { capture = false; }
    void SetFocus() override {}
    double GetScreenScale() const override { return scale; }
    void Flush() override {}
    // Only Space and Ctrl can be held; every other key reads as up. The conditional binds last, so
    // the Ctrl test applies to keys other than Space.
    bool IsKeyHeld(wxKeyCode key) const override { return key == WXK_SPACE ? space : key == WXK_CONTROL && control; }
    bool IsRectSelectMode() const override { return band; }
    // Capture follows the band both ways: starting a band captures the mouse and ending it lets
    // go, with no separate CaptureMouse or ReleaseMouse call.
    void SetRectSelectMode(bool on) override
    {
        band = on;
        capture = on;
    }
    void SetBandAnchor(const wxPoint& pixel) override { anchor = pixel; }
    wxPoint BandAnchor() const override { return anchor; }
    void FinishBand(wxMouseEvent&) override { log.push_back("band done"); }
    wxPoint PointerPixel() const override { return pointer; }
    // Pixels and page units are the same numbers here, whatever the scale is set to. Tests can
    // therefore use one pair of coordinates for the event and for the page point.
    CPointF ToWorld(const wxPoint& pixel) const override { return CPointF(pixel.x, pixel.y); }
    SHit HitTest(const wxPoint&) override { return hit; }
    // The rectangle is ignored: the band finds exactly what the test put in, so its geometry is
    // not part of what is checked.
    std::vector<ObjPtr> ObjectsInBand(const wxRect&) override { return inBand; }
    std::optional<Handles> HandlePoints() const override { return handles; }
    // The cast holds because every drag the controller gets in these tests comes from FakeDrags,
    // which makes nothing but FakeDrag. A second drag type would need a checked cast.
    bool DrawDragShapes(IStageDrag& drag, const CPointF& p) override
    {
        drawn.push_back({p, static_cast<FakeDrag&>(drag).constrain});
        return true;
    }
    void ResetDragShapes() override { log.push_back("reset shapes"); }
    void UpdateHandleHover(const CPointF&) override { log.push_back("hover"); }
    bool EditTextAt(const wxPoint&) override { return false; }
    void ScrollTo(const CPointF& p) override
    {
        log.push_back("scroll " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void PickColour(const wxPoint&) override { log.push_back("pick"); }
    void ShowMessage(const wxString& text) override { log.push_back("message " + text.ToStdString()); }
    IStagePen* Pen() override { return pen; }
};

// Keeps the commands and the selection calls in two separate logs, as many tests must show that a
// gesture changed the selection but submitted nothing.
struct FakeDocument : IStageDocument {
    long tool = cid_tool_select_object;
    bool repeat = false;
    bool page = true;
    bool video = false;
    int pane = 2;
    // Set by the tests alone. The selection methods below only write to the log and do not change
    // this list, so a press does not alter what Selected() returns.
    std::vector<ObjPtr> selected;
    std::vector<std::string> commands;
    std::vector<std::string> selection;
    int scopes = 0;
    long GetTool() const override { return tool; }
    void SetTool(long t) override { tool = t; }
    bool IsDrawRepeat() const override { return repeat; }
    // Counts the scopes opened, not how long they live: the returned object does nothing when it
    // is dropped. It must not be null, so that a caller holds a real scope.
    std::shared_ptr<void> SelectionScope() override
    {
        ++scopes;
        return std::make_shared<int>(0);
    }
    int GetLastClickPane() const override { return pane; }
    void SetLastClickPane(int p) override { pane = p; }
    bool HasSinglePage() const override { return page; }
    std::vector<ObjPtr> Selected() const override { return selected; }
    bool IsStraightLine(const ObjPtr&) const override { return false; }
    void SelectOnPress(const ObjPtr& o, bool toggle, bool range) override
    {
        // The key state is appended in a fixed order, toggle before range, so one string
        // comparison checks the object and both flags.
        selection.push_back(std::string(o ? "press obj" : "press none") + (toggle ? " toggle" : "") +
                            (range ? " range" : ""));
    }
    void SelectSingle(const ObjPtr& o) override { selection.push_back(o ? "single obj" : "single none"); }
    void SelectOnRightPress(const ObjPtr& o) override { selection.push_back(o ? "right obj" : "right none"); }
    void AddToSelection(const ObjPtr&) override { selection.push_back("add"); }
    bool SubmitNew(long id, const std::shared_ptr<CLuItem>&) override
    {
        commands.push_back("new " + std::to_string(id));
        return true;
    }
    // The modifier is not run, so the items stay as they were. Rows of a table that share one path
    // can each count on its first shape.
    bool SubmitReplace(long id, const NLuCommand::IItemModifier&) override
    {
        commands.push_back("replace " + std::to_string(id));
        return true;
    }
    bool SubmitCopy(const CPointF& offset) override
    {
        // The offset is cut to whole numbers, which keeps the log text simple but hides any
        // fraction.
        commands.push_back("copy " + std::to_string(int(offset.x)) + "," + std::to_string(int(offset.y)));
        return true;
    }
    bool CopyWouldDuplicateVideo() const override { return video; }
};

// The left flag is the button's state during the event, not what the event is about: a press and a
// drag pass true, a release passes false.
wxMouseEvent Mouse(wxEventType type, int x, int y, bool left = false, int modifiers = 0)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(left);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    return event;
}

// The modifiers are the state at the time of the event. A released Shift is therefore built with
// the Shift code and no Shift modifier.
wxKeyEvent Key(int code, int modifiers = 0)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    return event;
}

// The controller is declared last because it is built from the port, the document and the factory.
// Members are built in order of declaration and destroyed in reverse, so the three outlive it.
class StageController : public ::testing::Test {
protected:
    FakePort port;
    FakeDocument doc;
    FakeDrags drags;
    CStageController stage{port, &doc, drags};

    bool Send(wxEventType type, int x, int y, bool left = false, int modifiers = 0)
    {
        wxMouseEvent event = Mouse(type, x, y, left, modifiers);
        // The pixel position and the page point are passed side by side and must agree; they do,
        // as ToWorld of the fake changes nothing.
        return stage.DoMouseEvent(event, CPointF(x, y));
    }
    // Press, drag through the points, release at the last.
    void Gesture(const std::vector<wxPoint>& points, int modifiers = 0)
    {
        // The list must not be empty. With a single point the loop below sends no motion, which
        // makes the gesture a plain click; the modifiers stay the same from press to release.
        Send(wxEVT_LEFT_DOWN, points.front().x, points.front().y, true, modifiers);
        for (size_t i = 1; i < points.size(); ++i)
            Send(wxEVT_MOTION, points[i].x, points[i].y, true, modifiers);
        Send(wxEVT_LEFT_UP, points.back().x, points.back().y, false, modifiers);
    }
};

}  // namespace

TEST_F(StageController, LeftPressWithSpaceHeldIsNotHandledAndMakesNoDrag)
{
    doc.tool = cid_tool_rect;
    // A mouse event carries no state for Space, so the held key has to come from the port.
    port.space = true;
    EXPECT_FALSE(Send(wxEVT_LEFT_DOWN, 10, 10, true));
    EXPECT_EQ(stage.Dragging(), nullptr);
    EXPECT_TRUE(drags.made.empty());
    EXPECT_FALSE(port.capture);
}

TEST_F(StageController, ReleaseOfBucketReturnsToSelectionButEyedropperKeepsItsTool)
{
    // Both rows run on one controller, so the second also shows that the first click left nothing
    // behind. The tool is set again for each row because the bucket has changed it.
    const struct {
        long tool;
        long after;
    } cases[] = {{cid_tool_bucket, cid_tool_select_object}, {cid_tool_eyedropper, cid_tool_eyedropper}};
    for (const auto& c : cases) {
        doc.tool = c.tool;
        Gesture({{5, 5}});
        EXPECT_EQ(doc.tool, c.after) << c.tool;
        EXPECT_FALSE(port.capture) << c.tool;
        EXPECT_TRUE(doc.commands.empty()) << c.tool;
    }
}

TEST_F(StageController, ShiftPressedMidDragRedrawsConstrainedAtTheSamePointerAndReleaseRedrawsFree)
{
    doc.tool = cid_tool_rect;
    Send(wxEVT_LEFT_DOWN, 0, 0, true);
    Send(wxEVT_MOTION, 30, 10, true);
    // Key events are built without a position. The redraw takes the pointer from the port, which
    // has to be set to the place of the last motion by hand.
    port.pointer = wxPoint(30, 10);
    wxKeyEvent shift = Key(WXK_SHIFT, wxMOD_SHIFT);
    stage.OnKeyDown(shift);
    wxKeyEvent release = Key(WXK_SHIFT);
    stage.OnKeyUp(release);
    // One drawing each for the motion, the Shift press and the Shift release; the mouse press
    // draws nothing. The check must stop the test, as the lines below index the list.
    ASSERT_EQ(port.drawn.size(), 3u);
    EXPECT_FALSE(port.drawn[0].constrain);
    EXPECT_TRUE(port.drawn[1].constrain);
    EXPECT_FALSE(port.drawn[2].constrain);
    for (const auto& d : port.drawn)
        EXPECT_EQ(d.p, CPointF(30, 10));
    EXPECT_TRUE(doc.commands.empty());
}

TEST_F(StageController, ArrowKeysNudgeOnceEachKeyDownAndControlPassesThrough)
{
    // The arrow keys need something selected to move; the document's list is filled directly,
    // without a press.
    doc.selected = {std::make_shared<CLuRectItem>()};
    const struct {
        int code;
        int modifiers;
        // Doubles as the marker for keys that must be passed on, which works because no real nudge
        // has a zero offset. A plain arrow moves by 1, with Shift by 10, and up is negative y.
        CPointF offset;  // (0, 0): no command
    } cases[] = {
        {WXK_RIGHT, 0, CPointF(1, 0)},
        {WXK_LEFT, 0, CPointF(-1, 0)},
        {WXK_UP, 0, CPointF(0, -1)},
        {WXK_DOWN, wxMOD_SHIFT, CPointF(0, 10)},
        {WXK_RIGHT, wxMOD_SHIFT, CPointF(10, 0)},
        {WXK_RIGHT, wxMOD_CONTROL, CPointF(0, 0)},
        {'A', 0, CPointF(0, 0)},
    };
    for (long tool : {long(cid_tool_select_object), long(cid_tool_rect)}) {
        doc.tool = tool;
        for (const auto& c : cases) {
            doc.commands.clear();
            // Dropped so that the check after the key press cannot succeed on the drag left over
            // from the row before.
            drags.last.reset();
            wxKeyEvent event = Key(c.code, c.modifiers);
            stage.OnKeyDown(event);
            // A nudge keeps its key (passed on, it would move the keyboard focus off the
            // stage); every other key goes on.
            EXPECT_EQ(event.GetSkipped(), c.offset == CPointF(0, 0)) << c.code;
            if (c.offset == CPointF(0, 0)) {
                EXPECT_TRUE(doc.commands.empty()) << c.code;
                continue;
            }
            // A nudge carries its own id: 8389 here against 8385 for a move made with the mouse.
            EXPECT_EQ(doc.commands, std::vector<std::string>{"replace 8389"}) << c.code;
            ASSERT_TRUE(drags.last);
            EXPECT_EQ(*drags.last->end, c.offset) << c.code;
        }
    }
    // Auto-repeat: every key-down is one more step.
    doc.commands.clear();
    // A new event for each step, since the skipped flag is part of the event and would otherwise
    // carry over.
    for (int i = 0; i < 3; ++i) {
        wxKeyEvent event = Key(WXK_RIGHT);
        stage.OnKeyDown(event);
    }
    EXPECT_EQ(doc.commands.size(), 3u);
}

TEST_F(StageController, NudgeWithoutASinglePageDoesNothingAndPassesTheKeyOn)
{
    doc.selected = {std::make_shared<CLuRectItem>()};
    // Something is selected, so the missing single page is the only reason left for refusing the
    // key.
    doc.page = false;
    wxKeyEvent event = Key(WXK_RIGHT);
    stage.OnKeyDown(event);
    EXPECT_TRUE(doc.commands.empty());
    EXPECT_TRUE(event.GetSkipped());
}

TEST_F(StageController, LostCaptureDuringBandCreationOrStrokeLeavesNoCommandItemOrBand)
{
    const struct {
        long tool;
        const char* name;
    } cases[] = {{cid_tool_select_object, "band"}, {cid_tool_rect, "rectangle"}, {cid_tool_pencil, "pencil"}};
    for (const auto& c : cases) {
        doc.tool = c.tool;
        Send(wxEVT_LEFT_DOWN, 0, 0, true);
        Send(wxEVT_MOTION, 40, 40, true);
        // Written straight into the controller through the references it hands out. Every row then
        // has stroke data to clear, also the tools that would not collect any.
        stage.StrokePoints().push_back(CPointF(40, 40));
        stage.StrokeCount() = 1;
        stage.OnMouseCaptureLost();
        EXPECT_FALSE(port.band) << c.name;
        // The fake keeps its capture flag until ReleaseMouse or SetRectSelectMode(false) is
        // called, so the controller's handler has to clear it through the port even though the
        // capture is already gone.
        EXPECT_FALSE(port.capture) << c.name;
        EXPECT_EQ(stage.Dragging(), nullptr) << c.name;
        EXPECT_TRUE(stage.StrokePoints().empty()) << c.name;
        EXPECT_EQ(stage.StrokeCount(), 0) << c.name;
        // The release that follows finds nothing to commit.
        Send(wxEVT_LEFT_UP, 40, 40);
        EXPECT_TRUE(doc.commands.empty()) << c.name;
        EXPECT_TRUE(std::find(doc.selection.begin(), doc.selection.end(), "add") == doc.selection.end()) << c.name;
    }
}

TEST_F(StageController, RightPressKeepsSelectionInsideFrameAndSelectsAnotherObjectAlone)
{
    port.handles = SquareHandles();
    const auto other = std::make_shared<CLuRectItem>();
    const struct {
        CPointF at;
        // The flag says that something was hit, the pointer which object it was. Both are needed
        // to tell an empty spot (false, null), which clears the selection, from a hit on something
        // that is no object (true, null), which leaves it alone.
        SHit hit;
        std::vector<std::string> selection;
    } cases[] = {
        {CPointF(50, 50), SHit{true, other}, {}},                   // inside the frame
        {CPointF(300, 300), SHit{true, other}, {"right obj"}},      // another object
        {CPointF(300, 300), SHit{false, nullptr}, {"right none"}},  // locked item or empty stage
        {CPointF(300, 300), SHit{true, nullptr}, {}},               // something that is no object
    };
    for (const auto& c : cases) {
        // Cleared for each row, as the inside-the-frame row and the last one are proved by an
        // empty log.
        doc.selection.clear();
        port.hit = c.hit;
        wxMouseEvent event = Mouse(wxEVT_RIGHT_DOWN, int(c.at.x), int(c.at.y));
        EXPECT_TRUE(stage.DoMouseEvent(event, c.at));
        EXPECT_EQ(doc.selection, c.selection);
    }
}

TEST_F(StageController, DoubleClickOnEmptyStageScrollsToThePoint)
{
    wxMouseEvent event = Mouse(wxEVT_LEFT_DCLICK, 120, 80);
    EXPECT_TRUE(stage.DoMouseEvent(event, CPointF(120, 80)));
    EXPECT_EQ(port.log.back(), "scroll 120,80");
}

TEST_F(StageController, ShapeDragCommitsOneNewItemAndToolFollowsDrawRepeat)
{
    for (bool repeat : {false, true}) {
        doc.commands.clear();
        // Set again on each pass, because without draw repeat the commit has switched to the
        // selection tool.
        doc.tool = cid_tool_rect;
        doc.repeat = repeat;
        // Two motions before the release, so a commit on every motion would show up as more than
        // one command.
        Gesture({{0, 0}, {50, 30}, {100, 60}});
        EXPECT_EQ(doc.commands, std::vector<std::string>{"new 8291"});
        EXPECT_EQ(doc.tool, repeat ? long(cid_tool_rect) : long(cid_tool_select_object));
        EXPECT_FALSE(port.capture);
        EXPECT_EQ(stage.Dragging(), nullptr);
    }
}

TEST_F(StageController, MoveDragOfAnObjectCommitsOneChangeAndACtrlMoveCopies)
{
    // The press at (50, 50) lies inside the frame and 50 units from the nearest handle, far beyond
    // the 7 pixel radius, so it starts a move and not a resize.
    port.handles = SquareHandles();
    port.hit = SHit{true, std::make_shared<CLuRectItem>()};
    Gesture({{50, 50}, {70, 50}, {90, 50}});
    EXPECT_EQ(doc.commands, std::vector<std::string>{"replace 8385"});
    EXPECT_EQ(drags.made, std::vector<std::string>{"move"});

    // Only the commands are cleared; the list of drags still holds the first move, which is why it
    // is not compared again after the copy.
    doc.commands.clear();
    Gesture({{50, 50}, {70, 50}, {90, 50}}, wxMOD_CONTROL);
    EXPECT_EQ(doc.commands, std::vector<std::string>{"copy 90,50"});
}

TEST_F(StageController, ClickWithoutMotionCommitsNothingAndSelectsTheObjectAlone)
{
    port.hit = SHit{true, std::make_shared<CLuRectItem>()};
    Gesture({{200, 200}});
    EXPECT_TRUE(doc.commands.empty());
    // Two steps: the press selects the object by the usual rules, and only the release, once it is
    // known that nothing was dragged, narrows the selection to it.
    EXPECT_EQ(doc.selection, (std::vector<std::string>{"press obj", "single obj"}));
}

TEST_F(StageController, CtrlDragFromHandleCommitsNothingAndVideoCopyIsRefused)
{
    port.handles = SquareHandles();
    // The press is exactly on handle 4. The handle wins over the inside of the frame, and Ctrl,
    // which turns a move into a copy, has nothing to copy here.
    Gesture({{100, 100}, {150, 150}}, wxMOD_CONTROL);
    EXPECT_EQ(drags.made, std::vector<std::string>{"handle 4"});
    EXPECT_TRUE(doc.commands.empty());

    // The same Ctrl move that copies in the test above, now with a document that reports a second
    // video. It must end in the message and no command.
    doc.video = true;
    port.hit = SHit{true, std::make_shared<CLuRectItem>()};
    Gesture({{50, 50}, {60, 50}, {90, 50}}, wxMOD_CONTROL);
    EXPECT_TRUE(doc.commands.empty());
    EXPECT_EQ(port.log.back(), "message Cannot place multiple videos on a single page.");
}

TEST_F(StageController, BandFromEmptyStageAddsEveryObjectUnderItInOneScope)
{
    port.inBand = {std::make_shared<CLuRectItem>(), std::make_shared<CLuRectItem>()};
    // The anchor checked below is the press point, not the first motion at (-40, -40): the band
    // must cover the whole way the pointer went.
    Gesture({{-50, -50}, {-40, -40}, {300, 300}});
    EXPECT_EQ(doc.selection, (std::vector<std::string>{"press none", "add", "add"}));
    EXPECT_EQ(port.anchor, wxPoint(-50, -50));
    // Two objects are added but a single scope is opened, so the whole band counts as one
    // selection change.
    EXPECT_EQ(doc.scopes, 1);
    EXPECT_FALSE(port.band);
    EXPECT_TRUE(doc.commands.empty());
}

TEST_F(StageController, APenPathEndsWithAnItemOnEscapeRightPressDoubleClickOrCtrlReleaseAndWithNoneOnALostCapture)
{
    enum EEnd { end_Escape, end_RightPress, end_DoubleClick, end_CtrlRelease, end_LostCapture };
    const struct {
        const char* name;
        EEnd end;
        std::vector<std::string> commands;
    } rows[] = {
        {"escape", end_Escape, {"new 8291"}},
        {"right press", end_RightPress, {"new 8291"}},
        {"double click", end_DoubleClick, {"new 8291"}},
        {"ctrl release", end_CtrlRelease, {"new 8291"}},
        {"lost capture", end_LostCapture, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        doc.commands.clear();
        doc.tool = cid_tool_pen;
        Send(wxEVT_LEFT_DOWN, 0, 0, true);
        Send(wxEVT_LEFT_UP, 0, 0);
        // State 1 means a path is open. It has to last over the release, as the path goes on with
        // the next press.
        EXPECT_EQ(stage.PenState(), 1);
        Send(wxEVT_LEFT_DOWN, 50, 0, true);
        Send(wxEVT_LEFT_UP, 50, 0);
        switch (r.end) {
        case end_Escape: {
            wxKeyEvent key = Key(WXK_ESCAPE);
            stage.OnKeyDown(key);
            break;
        }
        case end_RightPress:
            Send(wxEVT_RIGHT_DOWN, 90, 90);
            break;
        case end_DoubleClick:
            // The double click lands on the anchor just placed, as a real one would after its
            // first press.
            Send(wxEVT_LEFT_DCLICK, 50, 0, true);
            break;
        case end_CtrlRelease:
            // The Ctrl press is away from both anchors, so it is the modifier and not the place
            // that ends the path.
            Send(wxEVT_LEFT_DOWN, 70, 70, true, wxMOD_CONTROL);
            Send(wxEVT_LEFT_UP, 70, 70, false, wxMOD_CONTROL);
            break;
        case end_LostCapture:
            // The third press leaves a button down, which gives the lost capture a gesture to
            // interrupt.
            Send(wxEVT_LEFT_DOWN, 70, 70, true);
            stage.OnMouseCaptureLost();
            break;
        }
        EXPECT_EQ(doc.commands, r.commands);
        EXPECT_EQ(stage.PenState(), 0);
        EXPECT_EQ(stage.Dragging(), nullptr);
        // Ending with an item returns to the selection tool, since draw repeat is off here; a lost
        // capture commits nothing and so leaves the pen in hand.
        EXPECT_EQ(doc.tool, r.commands.empty() ? cid_tool_pen : cid_tool_select_object);
    }
}

TEST_F(StageController, ThePenOverTheSelectedPathDeletesTheHoveredAnchorOrInsertsOnTheSegmentAsOneReplace)
{
    auto pen = CLuPenItem::New();
    for (double x : {0.0, 50.0, 100.0})
        pen->SetBezierPoints(CPointF(0, 0), true, CPointF(x, 0), true, CPointF(0, 0), true, 0);
    doc.selected = {pen};
    doc.tool = cid_tool_pen;
    // At zoom 1, (52, 3) is about 3.6 from the middle anchor, inside the 7 pixel radius: state 3,
    // delete. (25, 1) is 25 from the nearest anchors but 1 from the segment: state 2, insert. (25,
    // 30) is near neither: state 0. That row comes last because its press leaves a new path open.
    const struct {
        CPointF hover;
        int state;
    } rows[] = {{{52, 3}, 3}, {{25, 1}, 2}, {{25, 30}, 0}};
    for (const auto& r : rows) {
        doc.commands.clear();
        Send(wxEVT_MOTION, int(r.hover.x), int(r.hover.y));
        EXPECT_EQ(stage.PenState(), r.state);
        Send(wxEVT_LEFT_DOWN, int(r.hover.x), int(r.hover.y), true);
        Send(wxEVT_LEFT_UP, int(r.hover.x), int(r.hover.y));
        // Off the path the press starts a new path instead.
        EXPECT_EQ(doc.commands, r.state ? std::vector<std::string>{"replace 8385"} : std::vector<std::string>{});
        // After a delete or insert the state found by the hover is still set; only the press off
        // the path moves it, to 1.
        EXPECT_EQ(stage.PenState(), r.state ? r.state : 1);
    }
}

TEST_F(StageController, TheAnchorToolsLightTheHoveredControlBeforeItsAnchorAndOnePointAtATime)
{
    // Anchors at (100, 100), (200, 100), (300, 100); the middle one's in-control 5 to its left
    // (within the 7 pixels of the anchor), its out-control at (240, 120).
    auto item =
        quillo_test::PenItem({200, 100}, {200, 40},
                             {quillo_test::Node({-100, 0}), quillo_test::Node({0, 0}, CPointF(-5, 0), CPointF(40, 20)),
                              quillo_test::Node({100, 0})});
    FakePen pen;
    pen.lights = SPointLights{{}, {false, false, false}};
    port.pen = &pen;
    port.handles = SquareHandles();
    doc.selected = {item};
    doc.tool = cid_tool_direct_select_object;

    // Before a press no control is shown: the middle anchor alone.
    Send(wxEVT_MOTION, 200, 100);
    EXPECT_EQ(stage.PenState(), 4);
    // The index counts from 1, so 2 is the middle anchor, while the lights are a plain list from
    // 0.
    EXPECT_EQ(stage.PenEdit().index, 2);
    EXPECT_EQ(pen.lights->anchors, (std::vector<bool>{false, true, false}));
    // Pressed: the anchor is dragged (5), its glyph stays lit (not built again), and the state
    // stays whatever the hover would find.
    Send(wxEVT_LEFT_DOWN, 200, 100, true);
    ASSERT_EQ(stage.PenState(), 5);
    EXPECT_FALSE(pen.refreshed);
    // Asked about the last anchor in the middle of a drag, it still answers yes without searching
    // again. Otherwise a fast pointer could swap the dragged point for another.
    EXPECT_TRUE(stage.InModifyModeDirectSelect(CPointF(300, 100)));
    EXPECT_EQ(stage.PenState(), 5);
    EXPECT_EQ(pen.lights->anchors, (std::vector<bool>{false, true, false}));
    // The release builds the glyphs again, green.
    Send(wxEVT_LEFT_UP, 200, 100);
    EXPECT_EQ(stage.PenState(), 0);
    EXPECT_TRUE(pen.refreshed);
    EXPECT_EQ(pen.lights->anchors, (std::vector<bool>{false, false, false}));

    // Its controls are shown now. Each row is one motion.
    const struct {
        CPointF p;
        // Slot and index count from 1, and slot 0 means no control. Slot 2 is the middle anchor's
        // in-control and lights slots[1]; slot 3 is the out-control and lights slots[2]. The index
        // keeps the last anchor found while a control is hovered or nothing is.
        int state, slot, index;
        std::array<bool, 4> slots;
        std::vector<bool> anchors;
    } rows[] = {
        // On the anchor, 5 from its in-control: the control is found, the anchor stays selected.
        {{200, 100}, 4, 2, 2, {{false, true, false, false}}, {false, false, false}},
        // Straight onto the out-control: the in-control goes out and stops the search ...
        {{240, 120}, 0, 0, 2, {{false, false, false, false}}, {false, false, false}},
        // ... the out-control lights a motion later.
        {{240, 121}, 4, 3, 2, {{false, false, true, false}}, {false, false, false}},
        // Straight onto the last anchor: the control goes out, the anchors wait for the next motion.
        {{300, 100}, 0, 0, 2, {{false, false, false, false}}, {false, false, false}},
        {{300, 100}, 4, 0, 3, {{false, false, false, false}}, {false, false, true}},
        // Onto an earlier anchor: it is tested first, so it lights while the last goes out.
        {{100, 100}, 4, 0, 1, {{false, false, false, false}}, {true, false, false}},
        // Away: out, nothing found.
        {{150, 60}, 0, 0, 1, {{false, false, false, false}}, {false, false, false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.p.x) + "," + std::to_string(r.p.y));
        // The lights carry over from row to row, so the order of the rows matters: each expects
        // what the motion before it left lit.
        Send(wxEVT_MOTION, int(r.p.x), int(r.p.y));
        EXPECT_EQ(stage.PenState(), r.state);
        EXPECT_EQ(stage.PenEdit().hoveredSlot, r.slot);
        EXPECT_EQ(stage.PenEdit().index, r.index);
        EXPECT_EQ(pen.lights->slots, r.slots);
        EXPECT_EQ(pen.lights->anchors, r.anchors);
    }

    // Other tools: the selection tool lights the selection handles, the pen leaves the points.
    port.log.clear();
    for (long tool : {cid_tool_select_object, cid_tool_pen}) {
        doc.tool = tool;
        // This is right on the last anchor, which the direct selection tool would light, so dark
        // anchors show that the tool decides.
        Send(wxEVT_MOTION, 300, 100);
        EXPECT_EQ(pen.lights->anchors, (std::vector<bool>{false, false, false}));
    }
    // One entry from two motions: the selection tool asks for the handle hover, the pen does not.
    EXPECT_EQ(port.log, std::vector<std::string>{"hover"});

    // A press on a point whose glyphs are not shown builds them.
    doc.tool = cid_tool_direct_select_object;
    // With no glyphs there is nothing to light, yet the hover still finds the anchor: state 4
    // comes from the geometry, not from the lights.
    pen.lights.reset();
    pen.refreshed = false;
    Send(wxEVT_MOTION, 300, 100);
    ASSERT_EQ(stage.PenState(), 4);
    Send(wxEVT_LEFT_DOWN, 300, 100, true);
    EXPECT_EQ(stage.PenState(), 5);
    // The opposite of the first press in this test, where the glyphs were on show and must not be
    // rebuilt under the pointer.
    EXPECT_TRUE(pen.refreshed);
    Send(wxEVT_LEFT_UP, 300, 100);
}

TEST(StageHandles, PenPointHoverStepsLightTheFirstPointHitAndTurnTheRestBack)
{
    // A control 3 from the first anchor; the third slot hidden.
    NPenPath::SHandleSlots slots;
    // The first control is 3 from the first anchor, so a point between them is within 7 of both
    // and shows which is tested first. At (1, 0) the control is 2 away and the anchor 1, and the
    // control wins.
    slots.points = {{CPointF(3, 0), CPointF(50, -20), CPointF(75, 30), CPointF(100, 20)}};
    slots.absent = {{false, false, true, false}};
    const std::vector<CPointF> anchors{CPointF(0, 0), CPointF(50, 0), CPointF(100, 0)};
    const struct {
        CPointF p;
        // Both count from 1, with 0 for nothing found, while the two lists of lights start at 0.
        int slot, anchor;
        // True when a light went on or out, not when a point was found. Resting on a lit anchor
        // finds it but changes nothing, and a step that only puts a light out finds nothing but
        // does change.
        bool changed;
        std::array<bool, 4> slots;
        std::vector<bool> anchors;
    } rows[] = {
        {{50, 0}, 0, 2, true, {}, {false, true, false}},
        // Onto a later anchor: the first goes out this step, the second lights the next.
        {{100, 0}, 0, 0, true, {}, {false, false, false}},
        {{100, 0}, 0, 3, true, {}, {false, false, true}},
        {{100, 0}, 0, 3, false, {}, {false, false, true}},
        // A control before its anchor; a lit anchor waits a step to go out.
        {{1, 0}, 1, 0, true, {{true, false, false, false}}, {false, false, true}},
        {{1, 0}, 1, 0, true, {{true, false, false, false}}, {false, false, false}},
        {{50, -20}, 0, 0, true, {}, {false, false, false}},
        {{50, -20}, 2, 0, true, {{false, true, false, false}}, {false, false, false}},
        // A hidden slot is never found.
        {{75, 30}, 0, 0, true, {}, {false, false, false}},
        {{75, 30}, 0, 0, false, {}, {false, false, false}},
    };
    // Created outside the loop because each step works from the lights the one before left. Moving
    // from one point to a later one takes two rows at the same place.
    SPointLights lights{{}, {false, false, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.p.x) + "," + std::to_string(r.p.y));
        const SPointHover hover = PointHoverStep(slots, anchors, r.p, 1, lights);
        EXPECT_EQ(hover.slot, r.slot);
        EXPECT_EQ(hover.anchor, r.anchor);
        EXPECT_EQ(hover.changed, r.changed);
        EXPECT_EQ(lights.slots, r.slots);
        EXPECT_EQ(lights.anchors, r.anchors);
    }
}

TEST(StageHandles, HitRadiusIsSevenScreenPixelsAtEveryZoom)
{
    const struct {
        double distance;  // page units
        double scale;
        bool hit;
    } cases[] = {{6.99, 1, true}, {7, 1, false}, {3.49, 2, true}, {3.5, 2, false}, {27.9, 0.25, true}};
    // Distance times scale must be below 7, and 7 itself misses: 3.49 at zoom 2 is 6.98 and hits,
    // 3.5 is exactly 7 and does not, 27.9 at a quarter is 6.975 and hits.
    for (const auto& c : cases)
        EXPECT_EQ(IsHandleHit(CPointF(10, 10), CPointF(10 + c.distance, 10), c.scale), c.hit) << c.distance;
}

TEST(StageHandles, HandleNumbersFromPoint)
{
    const Handles h = SquareHandles();
    // 6 pixels from handle 3 at zoom 2 is 3 page units: it is grabbed; 8 pixels is not.
    EXPECT_EQ(HandleNumberFromPoint(h, CPointF(103, 50), 2), 3);
    // 4 page units at zoom 2 are 8 pixels, just outside the radius.
    EXPECT_EQ(HandleNumberFromPoint(h, CPointF(104, 50), 2), std::nullopt);
    EXPECT_EQ(HandleNumberFromPoint(std::nullopt, CPointF(0, 0), 1), std::nullopt);
    // A tiny selection: the lower number wins.
    Handles tiny;
    for (size_t i = 0; i < 8; ++i)
        tiny[i] = CPointF(double(i % 3), 0);
    // The points sit at x = 0, 1, 2, 0, 1, 2, 0, 1, so handles 1, 4 and 7 are exactly under the
    // pointer. Handle 0, one unit away, is returned all the same: the first in range counts, not
    // the nearest.
    EXPECT_EQ(HandleNumberFromPoint(tiny, CPointF(1, 0), 1), 0);
    // A flipped line answers only 2 and 6.
    for (int i = 0; i < 8; ++i) {
        const auto at = h[size_t(i)];
        const bool end = i == 2 || i == 6;
        EXPECT_EQ(LineHandleNumberFromPoint(h, at, 1, true), end ? std::optional<int>(i) : std::nullopt) << i;
    }
    // Without the flip the line's lookup is not limited to two corners: handle 4 is found as
    // usual.
    EXPECT_EQ(LineHandleNumberFromPoint(h, h[4], 1, false), 4);
}

TEST(StageHandles, HoverMovingFromHandleToHandleRecoloursInTwoEvents)
{
    const Handles h = SquareHandles();
    // The caller keeps this array between motions; it is the only memory of which handle is lit,
    // and each step updates it in place.
    std::array<bool, 8> grey{};
    EXPECT_TRUE(HoverStep(h, h[3], 1, grey));
    EXPECT_TRUE(grey[3]);
    // Straight onto handle 5: 3 turns black, 5 stays black this time ...
    EXPECT_TRUE(HoverStep(h, h[5], 1, grey));
    EXPECT_FALSE(grey[3]);
    EXPECT_FALSE(grey[5]);
    // ... and greys at the next motion.
    EXPECT_TRUE(HoverStep(h, h[5], 1, grey));
    EXPECT_TRUE(grey[5]);
    // The same place again changes no colour, so the step reports false and nothing needs to be
    // redrawn.
    EXPECT_FALSE(HoverStep(h, h[5], 1, grey));
}

TEST(StageHandles, OutlineSitsOneScreenPixelAway)
{
    for (double scale : {1.0, 4.0})
        EXPECT_DOUBLE_EQ(OutlineOffset(scale) * scale, 1.0);
    // A scale of zero has no inverse, so the offset falls back to 0 instead of becoming infinite.
    EXPECT_EQ(OutlineOffset(0), 0.0);
}

namespace {

// Keeps the last colour given for each option id. An id missing from the map means that the option
// was not touched, which is what the tests look for.
struct FakeOptions : IDrawTool {
    bool fill = false;
    bool edge = false;
    std::map<int, PICKER_COLOR_INFO> set;
    double GetValue(int) const override { return 0; }
    void SetFormType(long) override {}
    void SetColor(int id, const PICKER_COLOR_INFO& colour) override { set[id] = colour; }
    bool IsChecked(int id) const override { return id == FILL_EYEDROPPER ? fill : id == EDGE_EYEDROPPER && edge; }
};

}  // namespace

TEST(StageEyedropper, PicksThePixelUnderThePointIntoTheCheckedOptions)
{
    // A 4 x 3 image of the stage from page point (100, 50): red at page (102.7, 51.2).
    wxImage image(4, 3);
    // The column is 102.7 - 100 = 2.7, cut to 2, and the row 51.2 - 50 = 1.2, cut to 1. Every
    // other pixel is black, so a pick that is off by one shows up in the colour.
    image.SetRGB(2, 1, 255, 0, 0);
    const CPointF origin(100, 50);
    const struct {
        bool fill, edge;
        // Listed in ascending order of id, as the collected ids are sorted before the comparison.
        // The fill option brings the bucket colour with it; the edge option sets only its own.
        std::vector<int> ids;
    } cases[] = {
        {true, true, {IDrawTool::FILL_COLOR, IDrawTool::EDGE_COLOR, IDrawTool::BUCKET_COLOR}},
        {false, true, {IDrawTool::EDGE_COLOR}},
        {true, false, {IDrawTool::FILL_COLOR, IDrawTool::BUCKET_COLOR}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        // New for each row, so that a colour set by an earlier row cannot pass for one of this
        // row.
        FakeOptions options;
        options.fill = c.fill;
        options.edge = c.edge;
        ApplyEyedropper(options, image, origin, CPointF(102.7, 51.2));
        std::vector<int> ids;
        for (const auto& [id, colour] : options.set) {
            ids.push_back(id);
            EXPECT_EQ(colour.colour, wxColour(255, 0, 0)) << id;
            EXPECT_EQ(colour.alpha, 255);
            EXPECT_EQ(colour.type,
                      id == IDrawTool::BUCKET_COLOR ? PICKER_COLOR_INFO::SOLID : PICKER_COLOR_INFO::SOLID_ALPHA);
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(StageEyedropper, PointOutsideTheImagePicksNothingAndNoImageGivesWhite)
{
    wxImage image(4, 3);
    FakeOptions options;
    options.fill = options.edge = true;
    // One point past each side: left at 98.5, right at 104, below at 53 and above at 49. The right
    // and bottom limits are outside already, as four columns from 100 end before 104 and three
    // rows from 50 before 53.
    for (const CPointF& p : {CPointF(99.5 - 1, 50), CPointF(104, 50), CPointF(100, 53), CPointF(100, 49)})
        ApplyEyedropper(options, image, CPointF(100, 50), p);
    EXPECT_TRUE(options.set.empty());

    // An image without data is a different case from a point outside a real one: it sets white in
    // every checked option instead of leaving them alone.
    ApplyEyedropper(options, wxImage(), CPointF(100, 50), CPointF(101, 51));
    ASSERT_EQ(options.set.size(), 3u);
    for (const auto& [id, colour] : options.set) {
        EXPECT_EQ(colour.colour, wxColour(255, 255, 255)) << id;
        // All three are plain SOLID here, while a picked pixel gives the fill and edge colours
        // SOLID_ALPHA.
        EXPECT_EQ(colour.type, PICKER_COLOR_INFO::SOLID) << id;
    }
}
