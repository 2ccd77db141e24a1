// The drag tools wrapped for the stage controller: one wrapper answers for every tool, asking
// the tool's own class what it is (creation or move) and forwarding each step.

#include "canvas/StageDragTools.h"

#include "canvas/DraggingPoint.h"
#include "canvas/PenTools.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuItem.h"
#include "resources/CommandIds.h"
#include "view/MainView.h"
#include "widgets/vocabulary/DrawingTools.h"

using luwx::geom::C2DMatrix;
using luwx::geom::CSizeF;

namespace NStageInput {

namespace {

// The depth the outline vertices of a creation tool are made at (only x and y are used).
constexpr double OutlineZ = -3;

// Holds one tool and up to four views of it by role. A role the tool lacks stays null, and the
// methods that need it answer neutrally: no item, event id 0, no points, or the end point
// unchanged. The stage can therefore call any step without knowing the tool. SetConstrain, Snap
// and IsMoved use the tool directly, so it must not be null.
class CStageDrag : public IStageDrag {
public:
    // The casts read m_tool because the parameter has already been moved from. Members are
    // initialised in the order they are declared, so m_tool must stay declared before the role
    // pointers.
    CStageDrag(std::shared_ptr<CDraggingPoint> tool, CToolHostRef host)
        : m_tool(std::move(tool)),
          m_host(std::move(host)),
          m_create(dynamic_cast<CDraggingToCreate*>(m_tool.get())),
          m_modify(dynamic_cast<CDraggingToModify*>(m_tool.get())),
          m_move(dynamic_cast<CDraggingToMove*>(m_tool.get())),
          m_pen(dynamic_cast<CDraggingToCreatePen*>(m_tool.get()))
    {
    }

    bool IsCreate() const override { return m_create != nullptr; }
    bool IsMove() const override { return m_move != nullptr; }
    void SetConstrain(bool constrain) override { m_tool->SetConstrain(constrain); }
    CPointF Snap(const CPointF& p) const override { return m_tool->Snap(p, m_host); }
    bool IsMoved(const CPointF& p, double screenScale) const override { return m_tool->IsMoved(p, screenScale); }
    std::shared_ptr<CLuItem> NewItem(const CPointF& p) override { return m_create ? m_create->NewItem(p) : nullptr; }
    long EventId() const override { return m_create ? m_create->EventId() : 0; }
    void SetEndPoint(const CPointF& p) override
    {
        if (m_modify)
            m_modify->SetEndPoint(p);
    }
    const NLuCommand::IItemModifier* Modifier() const override { return m_modify; }
    // A tool that is not a move gives the end point back unchanged.
    CPointF GetMovingVector(const CPointF& end, bool shift) const override
    {
        return m_move ? m_move->GetMovingVector(end, shift) : end;
    }
    std::vector<CPointF> AddPenAnchor(const CPointF& p) override
    {
        return m_pen ? Points(m_pen->GetPoints(p, OutlineZ)) : std::vector<CPointF>();
    }
    std::vector<CPointF> PullPenHandles(const CPointF& p, bool commit) override
    {
        return m_pen ? Points(m_pen->GetDragHandlePoints(p, OutlineZ, commit)) : std::vector<CPointF>();
    }
    void DropLastPenAnchor() override
    {
        if (m_pen)
            m_pen->DropLastAnchor();
    }
    // A creation tool gives at most one outline, made from its own points, and ignores the
    // selection. A modifying tool gives one four-corner outline for each selected object that has
    // geometry and skips the others. Any other tool gives none.
    std::vector<std::vector<CPointF>> Outlines(const CPointF& p, const std::vector<ObjPtr>& selected) const override
    {
        std::vector<std::vector<CPointF>> outlines;
        if (m_create) {
            std::vector<CPointF> outline;
            // Entries without a vertex are skipped, and an outline left with no points is not
            // added, so callers never get an empty one from a creation tool.
            for (const auto& v : m_create->GetPoints(p, OutlineZ))
                if (v)
                    outline.emplace_back(v->X(), v->Y());
            if (!outline.empty())
                outlines.push_back(std::move(outline));
            return outlines;
        }
        if (!m_modify)
            return outlines;
        for (const auto& object : selected) {
            const auto geometry = std::dynamic_pointer_cast<ILuGeometry>(object);
            if (!geometry)
                continue;
            const CSizeF size = geometry->GetOrgSize();
            const C2DMatrix m = m_modify->GetModifyMatrix(*geometry, p);
            // The corners are taken about the object's centre and then placed by the matrix: a
            // size of 40 by 20 gives (-20, -10), (20, -10), (20, 10), (-20, 10). Keep this order,
            // since the drag of a straight line picks opposite corners by index.
            const double l = -size.x / 2, t = -size.y / 2, r = size.x / 2, b = size.y / 2;
            outlines.push_back({m * CPointF(l, t), m * CPointF(r, t), m * CPointF(r, b), m * CPointF(l, b)});
        }
        return outlines;
    }

private:
    // Reduces the tool's vertices to plain points, dropping null entries and the depth.
    static std::vector<CPointF> Points(const DragVertices& vertices)
    {
        std::vector<CPointF> points;
        for (const auto& v : vertices)
            if (v)
                points.emplace_back(v->X(), v->Y());
        return points;
    }

    std::shared_ptr<CDraggingPoint> m_tool;
    CToolHostRef m_host;
    // The role pointers own nothing; they point into the object m_tool keeps alive.
    CDraggingToCreate* m_create;
    CDraggingToModify* m_modify;
    CDraggingToMove* m_move;
    CDraggingToCreatePen* m_pen;
};

// The drags that draw a new item, by the command that inserts the item (a drawing tool's
// new-item command); each drag answers that command as its event id.
using FNewCreationDrag = std::shared_ptr<CDraggingPoint> (*)(const CMainView* view, const CPointF& p,
                                                             std::vector<CPointF>& strokePoints, int& strokeCount);

// The two stroke parameters go unused here. They are present so that every instantiation has the
// signature FNewCreationDrag and fits the table beside the pencil's maker.
template <class TDrag>
std::shared_ptr<CDraggingPoint> NewCreationDrag(const CMainView* view, const CPointF& p, std::vector<CPointF>&, int&)
{
    return std::make_shared<TDrag>(view, p);
}

// The one maker that hands the stroke list and counter on to its tool.
std::shared_ptr<CDraggingPoint> NewPencilDrag(const CMainView* view, const CPointF& p,
                                              std::vector<CPointF>& strokePoints, int& strokeCount)
{
    return std::make_shared<CDraggingToCreatePencil>(view, p, strokePoints, strokeCount);
}

struct SCreationDrag {
    long newItem;
    FNewCreationDrag make;
};

// NewCreate searches this table by the new-item command. A drawing tool whose command has no row
// here gets no drag, so a new creation tool needs an entry.
const SCreationDrag kCreationDrags[] = {
    {cid_item_newrect, &NewCreationDrag<CDraggingToCreateRect>},
    {cid_item_newcircle, &NewCreationDrag<CDraggingToCreateCircle>},
    {cid_item_newpencil, &NewPencilDrag},
    {cid_item_newline, &NewCreationDrag<CDraggingToCreateStraight>},
    {cid_item_regpolygon, &NewCreationDrag<CDraggingToCreatePolygon>},
    {cid_item_starpolygon, &NewCreationDrag<CDraggingToCreateStar>},
    {cid_item_newpen, &NewCreationDrag<CDraggingToCreatePen>},
};

}  // namespace

// The stroke list and counter are kept as references, so both must outlive this factory.
CStageDragTools::CStageDragTools(std::function<CMainView*()> view, std::vector<CPointF>& strokePoints, int& strokeCount)
    : m_view(std::move(view)), m_strokePoints(strokePoints), m_strokeCount(strokeCount)
{
}

// Goes from the tool's command to its drawing-tool row, and from the row's new-item command to the
// maker in the table. The view is asked for on each call rather than stored. The answer is null
// without a view, without a row or without a matching maker, so callers must test it.
std::shared_ptr<IStageDrag> CStageDragTools::NewCreate(long tool, const CPointF& p)
{
    const CMainView* view = m_view();
    const NDrawingTools::SDrawingTool* row = NDrawingTools::Find(tool);
    if (!view || !row)
        return nullptr;
    for (const SCreationDrag& drag : kCreationDrags)
        if (drag.newItem == row->newItem)
            return std::make_shared<CStageDrag>(drag.make(view, p, m_strokePoints, m_strokeCount), view);
    return nullptr;
}

std::shared_ptr<IStageDrag> CStageDragTools::NewMove(const CPointF& start, const Handles& handles)
{
    return std::make_shared<CStageDrag>(CDraggingToMove::New(start, handles), m_view());
}

std::shared_ptr<IStageDrag> CStageDragTools::NewFromHandle(const CPointF& p, int handle, const Handles& handles)
{
    // The tool may come back null. That is passed on as a null drag, because a wrapper around no
    // tool would fail at its first Snap or IsMoved.
    auto tool = CDraggingFromRectPoint::New(p, handle, handles);
    return tool ? std::make_shared<CStageDrag>(std::move(tool), m_view()) : nullptr;
}

std::shared_ptr<IStageDrag> CStageDragTools::NewLine(const CPointF& p, int handle, const Handles& handles)
{
    auto tool = CDraggingFromRectPoint::NewLine(p, handle, handles);
    return tool ? std::make_shared<CStageDrag>(std::move(tool), m_view()) : nullptr;
}

std::shared_ptr<IStageDrag> CStageDragTools::NewNudge(const CPointF& offset)
{
    // With the start at the origin the end point equals the offset: (3, -1) moves by (3, -1). It
    // is set before wrapping, so the modifier is ready without any drag step.
    auto tool = std::make_shared<CDraggingToMove>(CPointF(0, 0));
    tool->SetEndPoint(offset);
    return std::make_shared<CStageDrag>(std::move(tool), m_view());
}

}  // namespace NStageInput
