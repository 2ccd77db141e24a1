// The stage's gestures wired to the window and the view: the window side of the controller
// (capture, key state, hit tests on the composed page, drag outlines, handle hover) and the
// document side (the view's tool, selection and command submission).

#include "canvas/MainCanvas.h"

#include "canvas/BucketTool.h"
#include "canvas/MainCanvasImpl.h"
#include "canvas/MainCanvasPen.h"
#include "canvas/StageDragTools.h"
#include "canvas/StageController.h"
#include "commands/ItemCommands.h"
#include "commands/ReplaceItems.h"
#include "composer/Primitive.h"
#include "document/QuilloDocument.h"
#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuItem.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuSymbolHolders.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"
#include "render3d/LU3DModel.h"
#include "resources/CommandIds.h"
#include "view/MainView.h"
#include "view/TimelineClicks.h"
#include "widgets/vocabulary/KeyState.h"

#include <cmath>
#include <wx/msgdlg.h>
#include <wx/utils.h>

using namespace NStageInput;

namespace {

// An item answers with its own ip_LockedEdit, a move unit with that of its owner item. Anything
// else, a null pointer included, fails both casts and counts as unlocked. HitTest and
// ObjectsInBand rely on this to keep locked objects out of reach of the mouse.
bool IsLocked(const std::shared_ptr<CLuObj>& object)
{
    if (const auto item = std::dynamic_pointer_cast<CLuItem>(object))
        return item->Get(NPropId::ip_LockedEdit);
    if (const auto unit = std::dynamic_pointer_cast<CLuMoveUnit>(object))
        if (const auto owner = std::dynamic_pointer_cast<CLuItem>(unit->GetOwnerObj()))
            return owner->Get(NPropId::ip_LockedEdit);
    return false;
}

// The colour of a handle model is also its hover state: UpdateHandleHover reads it back and
// compares it with these two values, and a model in a third colour is never repainted there.
const wxLU3DColor HandleBlack(0.0f, 0.0f, 0.0f, 1.0f);
const wxLU3DColor HandleGrey(0.5f, 0.5f, 0.5f, 1.0f);

// Exact float comparison works here because 0, 0.5 and 1 have exact binary forms. A null colour
// matches nothing.
bool SameColour(const wxLU3DColor* a, const wxLU3DColor& b)
{
    return a && a->GetRed() == b.GetRed() && a->GetGreen() == b.GetGreen() && a->GetBlue() == b.GetBlue() &&
           a->GetAlpha() == b.GetAlpha();
}

}  // namespace

// One object plays three parts for the controller: window port, document and drag factory. The
// port and factory are fixed at construction, while the document is switched on and off by Attach.
class CMainCanvas::CInput : public IStagePort, public IStageDocument, public IStageDragFactory {
public:
    // The drag tools get a callable rather than a view pointer, so they ask the canvas for its
    // view at the time of use and a view set later is found. They also read the stroke kept by the
    // controller.
    explicit CInput(CMainCanvas& canvas)
        : m_canvas(canvas),
          m_controller(*this, nullptr, *this),
          m_tools([&canvas] { return canvas.GetView(); }, m_controller.StrokePoints(), m_controller.StrokeCount())
    {
    }

    CStageController& Controller() { return m_controller; }
    // Null brings back the built-in tools. The pointer is not owned, so a given factory has to
    // live until it is replaced or the input is gone.
    void SetFactory(IStageDragFactory* factory) { m_factory = factory ? factory : &m_tools; }
    // The document side is there while the canvas has a view.
    void Attach() { m_controller.SetDocument(m_canvas.GetView() ? this : nullptr); }

    // --- drags: through the factory given ---
    std::shared_ptr<IStageDrag> NewCreate(long tool, const CPointF& p) override
    {
        // The controller holds this object as its factory, so a change of m_factory takes effect
        // at the next drag without telling the controller.
        return m_factory->NewCreate(tool, p);
    }
    std::shared_ptr<IStageDrag> NewMove(const CPointF& start, const Handles& handles) override
    {
        return m_factory->NewMove(start, handles);
    }
    std::shared_ptr<IStageDrag> NewFromHandle(const CPointF& p, int handle, const Handles& handles) override
    {
        return m_factory->NewFromHandle(p, handle, handles);
    }
    std::shared_ptr<IStageDrag> NewNudge(const CPointF& offset) override { return m_factory->NewNudge(offset); }
    std::shared_ptr<IStageDrag> NewLine(const CPointF& p, int handle, const Handles& handles) override
    {
        return m_factory->NewLine(p, handle, handles);
    }
    IStagePen* Pen() override { return &m_pen; }

    // --- the window ---
    bool HasCapture() const override { return m_canvas.HasCapture(); }
    void CaptureMouse() override
    {
        // wxWidgets stacks captures and asserts when a window captures twice, so the check keeps
        // one capture paired with one release.
        if (!m_canvas.HasCapture())
            m_canvas.CaptureMouse();
    }
    void ReleaseMouse() override
    {
        // Releasing a capture the window does not hold is an assertion in wxWidgets; with the
        // check the controller may call this at any time.
        if (m_canvas.HasCapture())
            m_canvas.ReleaseMouse();
    }
    void SetFocus() override { m_canvas.SetFocus(); }
    // Naming the base class turns off virtual dispatch, so an override further down is not
    // consulted.
    double GetScreenScale() const override { return m_canvas.wxLU3DScrolledWindowCanvas::GetScreenScale(); }
    void Flush() override { m_canvas.ModifyWorld(); }
    bool IsKeyHeld(wxKeyCode key) const override { return NKeyState::IsKeyHeld(key); }
    bool IsRectSelectMode() const override { return m_canvas.IsRectSelectMode(); }
    void SetRectSelectMode(bool on) override { m_canvas.SetRectSelectMode(on); }
    void SetBandAnchor(const wxPoint& pixel) override
    {
        // The engine anchors its band at the press it saw; the press went to the stage, so
        // the band starts from a press handed on now.
        m_anchor = pixel;
        // The made-up event carries just the position and the left button, with no modifier keys.
        // It goes straight to the base class, so the stage's own mouse handling does not see a
        // second press.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(pixel);
        press.SetLeftDown(true);
        m_canvas.wxLU3DGLScrolledWindowCanvas::HandleCanvasLButtonDown(press);
    }
    wxPoint BandAnchor() const override { return m_anchor; }
    void FinishBand(wxMouseEvent& event) override
    {
        // The release goes to the same base class that received the press from SetBandAnchor,
        // which closes the pair.
        m_canvas.wxLU3DGLScrolledWindowCanvas::HandleCanvasLButtonUp(event);
    }
    wxPoint PointerPixel() const override { return m_canvas.ScreenToClient(wxGetMousePosition()); }
    CPointF ToWorld(const wxPoint& pixel) const override
    {
        const wxRealPoint p = m_canvas.GetLogicalPosition(pixel);
        return CPointF(p.x, p.y);
    }
    // There are three outcomes: no hit, a hit with an object, and a hit without one. The last
    // means the pointer is over something composed on the page that is neither an item nor a move
    // unit.
    SHit HitTest(const wxPoint& pixel) override
    {
        SHit result;
        wxLU3DModel* model = m_canvas.GetHitModel(pixel.x, pixel.y);
        if (!model)
            return result;
        // The engine reports a bare model, so the primitives are searched for the one that owns
        // it; the first usable owner wins.
        for (const auto& primitive : m_canvas.m_impl->m_primitives) {
            if (!primitive || !primitive->HasModel(model))
                continue;
            const std::shared_ptr<CLuObj> object = primitive->GetItem();
            const bool selectable =
                std::dynamic_pointer_cast<CLuItem>(object) || std::dynamic_pointer_cast<CLuMoveUnit>(object);
            // Only the one model the engine returned is looked up. With a locked picture on top of
            // a text, the picture is skipped and the text below is not tried, so the result stays
            // a miss unless another primitive holds the same model.
            if (selectable && IsLocked(object))
                continue;
            result.hit = true;
            if (selectable)
                result.object = object;
            return result;
        }
        return result;
    }
    std::vector<ObjPtr> ObjectsInBand(const wxRect& band) override
    {
        std::vector<ObjPtr> objects;
        for (const auto& primitive : m_canvas.m_impl->m_primitives) {
            if (!primitive)
                continue;
            const std::shared_ptr<CLuObj> object = primitive->GetItem();
            // Unlike HitTest, this takes any object that is not null and not locked, without
            // asking for an item or a move unit. The result follows the order of the primitives.
            if (!object || IsLocked(object))
                continue;
            wxLU3DModel* model = primitive->GetModel();
            if (model && m_canvas.IsHitRect(band, model, false))
                objects.push_back(object);
        }
        return objects;
    }
    std::optional<Handles> HandlePoints() const override { return m_canvas.m_impl->m_handlePoints; }
    bool DrawDragShapes(IStageDrag& drag, const CPointF& p) override
    {
        CMainView* view = m_canvas.GetView();
        CImpl& impl = *m_canvas.m_impl;
        // Without a view the tool counts as 0 and the outlines are still drawn, since Selected
        // also copes with a missing view.
        const long tool = view ? view->GetLongStatus(CMainView::id_DrawTool) : 0;
        // A fresh keeper replaces the outlines of the previous mouse move. The pen is left out
        // because CMainCanvasPen::AddPiece collects the pieces of the whole path in this same
        // keeper, and a new one would lose them.
        if (tool != cid_tool_pen) {
            impl.m_pDragShapes = std::make_shared<NImageBuilder::C3DModelKeeper>(&m_canvas);
        }
        const auto outlines = drag.Outlines(p, Selected());
        for (const auto& outline : outlines) {
            // A new line or pencil stroke is drawn open and 5 wide, the pencil's as a strip
            // through its points. The outlines of other drags are closed strips 1 wide.
            if (drag.IsCreate() && tool == cid_tool_line)
                AddBlackAndWhite(outline, false, false, 5.0f);
            else if (drag.IsCreate() && tool == cid_tool_pencil)
                AddBlackAndWhite(outline, false, true, 5.0f);
            else
                AddBlackAndWhite(outline, true, true, 1.0f);
        }
        // A creating drag reports true even before it has an outline; a drag of existing objects
        // does so only when it produced one.
        return drag.IsCreate() || !outlines.empty();
    }
    void ResetDragShapes() override
    {
        m_canvas.m_impl->ResetDragShapes();
        m_canvas.m_impl->ResetDraggingBezierCurveHandles();
    }
    void UpdateHandleHover(const CPointF& p) override
    {
        CImpl& impl = *m_canvas.m_impl;
        if (!impl.m_handlePoints)
            return;
        // No separate hover flags are stored. A handle counts as grey as soon as one of its models
        // has that colour, and a handle without a keeper counts as black.
        std::array<bool, 8> grey{};
        for (size_t i = 0; i < 8; ++i)
            if (const auto& keeper = impl.m_apHandleModels[i])
                for (wxLU3DModel* model : keeper->GetModels())
                    grey[i] = grey[i] || SameColour(m_canvas.GetModelColor(model), HandleGrey);
        // HoverStep edits the array in place, so the copy is needed to tell which handles differ
        // afterwards.
        const std::array<bool, 8> before = grey;
        if (!HoverStep(*impl.m_handlePoints, p, GetScreenScale(), grey))
            return;
        bool changed = false;
        for (size_t i = 0; i < 8; ++i) {
            const auto& keeper = impl.m_apHandleModels[i];
            if (!keeper || before[i] == grey[i])
                continue;
            // If handle 3 was black and is now grey, before[3] is false and grey[3] true, so its
            // black models turn grey and models in other colours keep theirs.
            const wxLU3DColor& from = grey[i] ? HandleBlack : HandleGrey;
            const wxLU3DColor& to = grey[i] ? HandleGrey : HandleBlack;
            for (wxLU3DModel* model : keeper->GetModels())
                if (SameColour(m_canvas.GetModelColor(model), from)) {
                    m_canvas.SetModelColor(model, to);
                    changed = true;
                }
        }
        // One redraw serves all eight handles, and a move that recolours nothing costs none.
        if (changed)
            Flush();
    }
    // A text item or dynamic text field under the pixel is selected alone and edited in its
    // dialog through the view.
    bool EditTextAt(const wxPoint& pixel) override
    {
        CMainView* view = m_canvas.GetView();
        const SHit hit = HitTest(pixel);
        const bool text = std::dynamic_pointer_cast<CLuTextItem>(hit.object) != nullptr;
        if (!view || (!text && !std::dynamic_pointer_cast<CLuDynamicTextItem>(hit.object)))
            return false;
        // The selection has to come first: the two edit calls take no object and work on what is
        // selected.
        view->ForceSingleSelect(hit.object, true);
        if (text)
            view->EditSelectedText();
        else
            view->EditSelectedDynamicText();
        return true;
    }
    void ScrollTo(const CPointF& p) override
    {
        // Scroll positions count from the left top corner of the world, not from its origin. With
        // the left edge at -100, a point at x = 50 gives a scroll position of 150.
        const auto world = m_canvas.GetWorldRectF();
        m_canvas.SetCanvasScrollPos(static_cast<float>(p.x - world.Left()), static_cast<float>(p.y - world.Top()),
                                    true);
    }
    void PickColour(const wxPoint& pixel) override
    {
        CMainView* view = m_canvas.GetView();
        IDrawTool* options = view ? view->GetDrawToolModify() : nullptr;
        if (options) {
            // Just the visible part of the page is rendered. Its origin goes along with the image
            // so that the picked world point can be related to a pixel of it. With no single
            // selected page the image is empty.
            const NBucketTool::SVisibleArea visible = NBucketTool::VisibleArea(m_canvas);
            const auto page = view->GetSingleSelectedPage();
            const wxImage image = page ? view->GetPageImage(page, visible.size, visible.origin, false) : wxImage();
            ApplyEyedropper(*options, image, CPointF(visible.origin.x, visible.origin.y), ToWorld(pixel));
        }
        // This runs on every path, so the mode ends even when there was no view or no colour to
        // take.
        m_canvas.SetRectSelectMode(false);
    }
    void FillBucket(const CPointF& p, std::vector<CPointF>& stack) override
    {
        // The stack belongs to the caller; without a view it is emptied so that no points stay
        // queued for a fill that cannot happen.
        if (CMainView* view = m_canvas.GetView())
            NBucketTool::DoLeftDownToCreateBucket(m_canvas, *view, p, stack);
        else
            stack.clear();
    }
    void ShowMessage(const wxString& text) override
    {
        // Without a view there are no prompts to show it with, and the message is dropped.
        if (CMainView* view = m_canvas.GetView())
            view->Prompts().ShowMessage(wxGetTopLevelParent(&m_canvas), text);
    }

    // --- the document ---
    long GetTool() const override { return View().GetLongStatus(CMainView::id_DrawTool); }
    void SetTool(long tool) override { View().SetLongStatus(CMainView::id_DrawTool, tool); }
    bool IsDrawRepeat() const override { return View().GetBoolStatus(CMainView::id_DrawRepeat); }
    // A shared_ptr<void> still remembers the real deleter, so the updater's destructor runs when
    // the caller lets go of the last copy. The caller needs no knowledge of the type, but must
    // hold the pointer for as long as the scope should last.
    std::shared_ptr<void> SelectionScope() override { return std::make_shared<CSelectionUpdater>(&View()); }
    int GetLastClickPane() const override { return View().GetLastClickPane(); }
    void SetLastClickPane(int pane) override { View().SetLastClickPane(pane); }
    bool HasSinglePage() const override { return View().GetSingleSelectedPage() != nullptr; }
    std::vector<ObjPtr> Selected() const override
    {
        std::vector<ObjPtr> objects;
        // DrawDragShapes calls this from the window side, where there may be no view, hence the
        // check that the other document calls leave out.
        if (m_canvas.GetView())
            View().GetActiveObj(2, &objects);
        return objects;
    }
    bool IsStraightLine(const ObjPtr& object) const override
    {
        if (std::dynamic_pointer_cast<CLuStraightItem>(object))
            return true;
        // A line can also be reached through one of its move units, in which case the owner
        // decides.
        const auto unit = std::dynamic_pointer_cast<CLuMoveUnit>(object);
        return unit && std::dynamic_pointer_cast<CLuStraightItem>(unit->GetOwnerObj());
    }
    void SelectOnPress(const ObjPtr& object, bool toggle, bool range) override
    {
        // Shift on the stage adds the object; a plain or Command press follows the timeline's
        // click rule.
        if (object && range && !toggle) {
            // The updater encloses both the pane change and the new selection. If no path is found
            // for the object, the pane still changes but the selection stays.
            CSelectionUpdater scope(&View());
            View().SetLastClickPane(2);
            if (const auto paths = PathsOf(object))
                View().MultiSelectObject(*paths);
            return;
        }
        // This also takes a press with both modifiers, where toggle wins, and a Shift press on
        // empty stage, where the object is null.
        NTimelineClicks::OnLeftDown(&View(), toggle ? NTimelineClicks::sa_Toggle : NTimelineClicks::sa_Single, object);
    }
    void SelectSingle(const ObjPtr& object) override
    {
        // A null object is valid here: PathsOf then gives the path of the page itself, and that
        // becomes the selection.
        if (const auto paths = PathsOf(object))
            View().SingleSelectObject(*paths);
    }
    void SelectOnRightPress(const ObjPtr& object) override { NTimelineClicks::OnRightDown(&View(), object); }
    void AddToSelection(const ObjPtr& object) override
    {
        if (const auto paths = PathsOf(object))
            View().MultiSelectObject(*paths);
    }
    bool SubmitNew(long id, const std::shared_ptr<CLuItem>& item) override
    {
        const auto page = View().GetSingleSelectedPage();
        // Nothing is submitted without a single selected page to receive the item.
        if (!page || !item)
            return false;
        // The same length as an item made from the Items menu: the page's, a drawing pad's
        // frames per page, or the default on an empty automatic page.
        View().SetNewItemLifeTime(page, item, 60);
        return View().Submit(new NLuCommand::CNewItem(View().GetDocument(), id, page, item));
    }
    bool SubmitReplace(long id, const NLuCommand::IItemModifier& modifier) override
    {
        std::vector<ObjPtr> selected;
        // GetActiveObj does two jobs: it fills the list with the selected objects and returns
        // their owner. An owner that is not a page ends the call without a command.
        const auto page = std::dynamic_pointer_cast<CLuPage>(View().GetActiveObj(2, &selected));
        if (!page || selected.empty())
            return false;
        const NLuCommand::LuObjSet objects(selected.begin(), selected.end());
        return View().Submit(new NLuCommand::CReplaceItemsOnPageGen(View().GetDocument(), id, page, objects, modifier));
    }
    bool SubmitCopy(const CPointF& offset) override
    {
        std::vector<ObjPtr> objects;
        const auto page = std::dynamic_pointer_cast<CLuPage>(View().GetActiveObj(2, &objects));
        // The same conditions as in SubmitReplace: the owner must be a page and at least one
        // object selected.
        if (!page || objects.empty())
            return false;
        return View().Submit(
            new NLuCommand::CCopyItemsOnPage(View().GetDocument(), cid_copy_item, page, objects, offset));
    }
    bool CopyWouldDuplicateVideo() const override
    {
        std::vector<ObjPtr> objects;
        const auto page = std::dynamic_pointer_cast<CLuPage>(View().GetActiveObj(2, &objects));
        // Both halves are needed: the page already has a video and the selection to be copied
        // contains one.
        return page && CMainView::DoesVideoItemExist(ILuVideoHolder::GetPtr(page)) &&
               CMainView::DoesVideoItemExistV(objects);
    }

private:
    // There is no null check. Attach offers the document side to the controller only while a view
    // exists, and code that can run without one has to test GetView first, as Selected does.
    CMainView& View() const { return *m_canvas.GetView(); }

    // The selection path of a timeline object of the current page (none: the page itself with
    // no timeline object).
    std::optional<NSelection::PathList> PathsOf(const ObjPtr& object) const
    {
        auto paths = View().GetParentSelPath(2);
        if (!paths)
            return std::nullopt;
        // The path is the parent's path plus one last step. For a null object that step is
        // deliberately empty and stands for the page itself.
        paths->push_back(object ? NSelection::TimelineObjPointer(View().GetSingleSelectedPage(), object)
                                : NSelection::Path{});
        // For a real object an empty step means it was not located, so the callers get nothing and
        // leave the selection as it is.
        if (object && paths->back().empty())
            return std::nullopt;
        return paths;
    }

    void AddBlackAndWhite(const std::vector<CPointF>& vertices, bool closed, bool strip, float width)
    {
        CImpl& impl = *m_canvas.m_impl;
        // With the pen tool DrawDragShapes makes no keeper, so one is created here if none is
        // there yet.
        if (!impl.m_pDragShapes)
            impl.m_pDragShapes = std::make_shared<NImageBuilder::C3DModelKeeper>(&m_canvas);
        wxLU3DCanvas::PointArray points;
        for (const CPointF& v : vertices)
            points.push_back(std::make_shared<wxLU3DVector>(static_cast<float>(v.x), static_cast<float>(v.y),
                                                            CImpl::m_fDragShapesZ, 1.0f));
        const float offset = static_cast<float>(OutlineOffset(GetScreenScale()));
        // The white line comes first and is moved aside by the offset, the black one then lies on
        // the points themselves. Side by side, one of them stands out on a dark page and the other
        // on a light one.
        const wxLU3DColor colours[] = {wxLU3DColor(1.0f, 1.0f, 1.0f, 0.5f), wxLU3DColor(0.0f, 0.0f, 0.0f, 0.5f)};
        bool first = true;
        for (const wxLU3DColor& colour : colours) {
            wxLU3DModel* model = m_canvas.AddPolylineModel(points, colour, closed, strip, true, width, 1, 0xFFFF);
            if (!model)
                continue;
            if (first)
                m_canvas.SetModelPosition(model, wxLU3DVector(offset, offset, 1.0f, 1.0f));
            first = false;
            // Otherwise the outline under the pointer could be the model that HitTest gets back,
            // and no primitive owns it.
            model->DisableHitTest();
            impl.m_pDragShapes->AddModel(model);
        }
    }

    CMainCanvas& m_canvas;
    wxPoint m_anchor;
    // Members are built in the order they are declared. m_tools takes the stroke points and count
    // from the controller, so the controller must stay above it, and m_factory points at m_tools
    // below.
    CStageController m_controller;
    // The stage's own drag tools, used unless another factory is given.
    CStageDragTools m_tools;
    IStageDragFactory* m_factory = &m_tools;
    CMainCanvasPen m_pen{m_canvas};
};

void CMainCanvas::CreateInput()
{
    // This has to run before SetDragFactory, Input or any of the event handlers that go through
    // Input, because they use m_input unchecked.
    m_input.reset(new CInput(*this));
}

void CMainCanvas::CInputDeleter::operator()(CInput* input) const
{
    // CInput is defined only in this source file, so the delete must be compiled here, where the
    // type is complete and its destructor known.
    delete input;
}

void CMainCanvas::SetDragFactory(IStageDragFactory* factory)
{
    m_input->SetFactory(factory);
}

NStageInput::CStageController& CMainCanvas::Input()
{
    // The document is attached anew on each access, so the controller follows a view that was set
    // or taken away since the last event.
    m_input->Attach();
    return m_input->Controller();
}

bool CMainCanvas::DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical)
{
    return Input().DoMouseEvent(event, CPointF(logical.x, logical.y));
}

bool CMainCanvas::EndPenDrawing()
{
    return Input().EndPenDrawing();
}

void CMainCanvas::InputCaptureLost()
{
    // Unlike the other handlers, this one accepts a canvas whose input has not been created or is
    // already gone.
    if (m_input)
        Input().OnMouseCaptureLost();
}

void CMainCanvas::OnKeyDown(wxKeyEvent& event)
{
    // Nothing is skipped here; whether the key event travels on is left to the controller.
    Input().OnKeyDown(event);
}

void CMainCanvas::OnKeyUp(wxKeyEvent& event)
{
    Input().OnKeyUp(event);
}
