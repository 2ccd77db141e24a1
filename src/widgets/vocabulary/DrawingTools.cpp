// The rows of the drawing tools.

#include "widgets/vocabulary/DrawingTools.h"

#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"

namespace NDrawingTools {

namespace {

namespace S = NLocDependString;
namespace P = NPngFileResource;
using O = SDrawToolSizerConstants;

// Gives every shape class a plain function of one signature, so its address fits the newShape
// pointer of a row. Whatever TItem::New returns has to convert to a shared pointer to
// CLuGeometryItem.
template <class TItem>
std::shared_ptr<CLuGeometryItem> NewShapeOf()
{
    return TItem::New();
}

// The standard arrow.
constexpr SCursor kArrow{-1, 0, 0};

// The stem is pasted into four picture function names: LineObject gives GetPngLineObjectNormal,
// Push, Disable and Over, in the field order of SButton, which must stay in step because all four
// have the same type and a swap would still compile. Only addresses are stored, so no picture is
// decoded and no text is read while the table is built.
#define QBUTTON(column, stem, tooltip, longhelp)                                                      \
    SButton                                                                                           \
    {                                                                                                 \
        SButton::column, &P::GetPng##stem##Normal, &P::GetPng##stem##Push, &P::GetPng##stem##Disable, \
            &P::GetPng##stem##Over, &S::tooltip, &S::longhelp                                         \
    }

// Row order carries meaning. The selection tool must stay first because Of falls back to the front
// row, and the columns alternate Left, Right so that the list reads as the tool column does; with
// thirteen rows the eyedropper ends alone on the left.
std::vector<SDrawingTool> MakeTools()
{
    using E = EPress;
    // The fields are filled by position. Text, pencil and pen have a new-item command but no
    // newShape, so a caller has to test the pointer even when newItem is not 0.
    return {
        {cid_tool_select_object,
         0,
         E::Select,
         QBUTTON(Left, SelectObject, rs_select_object_short, rs_select_object_long),
         {},
         false,
         kArrow,
         nullptr},
        {cid_tool_text,
         cid_item_newtext,
         E::Select,
         QBUTTON(Right, TextObject, rs_itemtype_text, cmd_item_newtext),
         {},
         false,
         kArrow,
         nullptr},
        {cid_tool_rect,
         cid_item_newrect,
         E::DrawShape,
         QBUTTON(Left, RectangleObject, rs_itemtype_rect, cmd_item_newrect),
         {O::EDGE_WIDTH, O::FILL_COLOR, O::EDGE_COLOR},
         false,
         kDrawCursor,
         &NewShapeOf<CLuRectItem>},
        {cid_tool_oval,
         cid_item_newcircle,
         E::DrawShape,
         QBUTTON(Right, EllipseObject, rs_itemtype_oval, cmd_item_newcircle),
         {O::EDGE_WIDTH, O::FILL_COLOR, O::EDGE_COLOR},
         false,
         kDrawCursor,
         &NewShapeOf<CLuOvalItem>},
        {cid_tool_regpolygon,
         cid_item_regpolygon,
         E::DrawShape,
         QBUTTON(Left, PolygonObject, rs_itemtype_regpolygon, cmd_item_regpolygon),
         {O::EDGE_WIDTH, O::FILL_COLOR, O::EDGE_COLOR, O::VERTEX_COUNT},
         true,
         kDrawCursor,
         &NewShapeOf<CLuRegPolygonItem>},
        {cid_tool_starpolygon,
         cid_item_starpolygon,
         E::DrawShape,
         QBUTTON(Right, StarObject, rs_itemtype_starpolygon, cmd_item_starpolygon),
         {O::EDGE_WIDTH, O::FILL_COLOR, O::EDGE_COLOR, O::VERTEX_COUNT, O::STAR_DENT},
         true,
         kDrawCursor,
         &NewShapeOf<CLuStarPolygonItem>},
        {cid_tool_line,
         cid_item_newline,
         E::DrawShape,
         QBUTTON(Left, LineObject, rs_itemtype_line, cmd_item_newline),
         {O::FILL_COLOR, O::LINE_WIDTH},
         false,
         kDrawCursor,
         &NewShapeOf<CLuStraightItem>},
        {cid_tool_pencil,
         cid_item_newpencil,
         E::DrawShape,
         QBUTTON(Right, PencilObject, rs_itemtype_pencil, cmd_item_newpencil),
         {O::FILL_COLOR, O::LINE_WIDTH},
         false,
         SCursor{5, 1, 13},
         nullptr},
        {cid_tool_pen,
         cid_item_newpen,
         E::DrawPen,
         QBUTTON(Left, PenObject, rs_itemtype_pen, cmd_item_newpen),
         {O::FILL_COLOR, O::LINE_WIDTH},
         false,
         SCursor{1, 6, 0},
         nullptr},
        {cid_tool_direct_select_object,
         0,
         E::MovePoints,
         QBUTTON(Right, DirectSelectObject, rs_direct_select_object_short, rs_direct_select_object),
         {},
         false,
         kArrow,
         nullptr},
        {cid_tool_point_switch_object,
         0,
         E::ConvertPoints,
         QBUTTON(Left, PointSwitchObject, rs_point_switch_object_short, rs_point_switch_object),
         {},
         false,
         kArrow,
         nullptr},
        {cid_tool_bucket,
         0,
         E::FillArea,
         QBUTTON(Right, PaintBucketObject, rs_itemtype_bucket, cmd_item_newbucket),
         {O::BUCKET_COLOR, O::BUCKET_TOLERANCE},
         true,
         SCursor{6, 1, 9},
         nullptr},
        {cid_tool_eyedropper,
         0,
         E::PickColour,
         QBUTTON(Left, EyedropperObject, rs_itemtype_eyedropper, cmd_item_neweyedropper),
         {O::FILL_COLOR, O::EDGE_COLOR, O::FILL_EYEDROPPER, O::EDGE_EYEDROPPER},
         false,
         SCursor{7, 2, 12},
         nullptr},
    };
}

#undef QBUTTON

}  // namespace

const std::vector<SDrawingTool>& All()
{
    // Built on the first call and constant afterwards, so pointers and references into the rows
    // stay valid until the program's static objects are destroyed.
    static const std::vector<SDrawingTool> tools = MakeTools();
    return tools;
}

const SDrawingTool* Find(long id)
{
    for (const SDrawingTool& tool : All())
        if (tool.id == id)
            return &tool;
    return nullptr;
}

// Needs at least one row. A caller that must tell an unknown id from the selection tool should use
// Find or PressOf instead.
const SDrawingTool& Of(long id)
{
    const SDrawingTool* tool = Find(id);
    return tool ? *tool : All().front();
}

const SDrawingTool* FindByNewItem(long command)
{
    // Five rows hold 0 for having no new-item command. Without this test a command of 0 would
    // match the first of them and answer the selection tool.
    if (command == 0)
        return nullptr;
    for (const SDrawingTool& tool : All())
        if (tool.newItem == command)
            return &tool;
    return nullptr;
}

// Goes through Find and not Of: with Of an unknown id would press as the selection tool and start
// picking objects.
EPress PressOf(long id)
{
    const SDrawingTool* tool = Find(id);
    return tool ? tool->press : EPress::Nothing;
}

// The text tool counts too, since its row has the press Select. An unknown id gives Nothing and so
// false.
bool IsModifyTool(long id)
{
    const EPress press = PressOf(id);
    return press == EPress::Select || press == EPress::MovePoints || press == EPress::ConvertPoints;
}

bool EditsPenPoints(long id)
{
    const EPress press = PressOf(id);
    return press == EPress::MovePoints || press == EPress::ConvertPoints;
}

// The pen tool draws points without editing existing ones, so it is true here and false in
// EditsPenPoints.
bool ShowsPenPoints(long id)
{
    return PressOf(id) == EPress::DrawPen || EditsPenPoints(id);
}

}  // namespace NDrawingTools
