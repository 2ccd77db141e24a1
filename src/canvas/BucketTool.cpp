// The paint bucket's press on the stage and the visible part of the stage.

#include "canvas/BucketTool.h"

#include "canvas/BucketFill.h"
#include "canvas/MainCanvas.h"
#include "commands/ItemCommands.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"
#include "view/MainView.h"
#include "widgets/vocabulary/DrawTool.h"

#include <cmath>
#include <wx/utils.h>

namespace NBucketTool {

using namespace NBucketFill;

SVisibleArea VisibleArea(CMainCanvas& canvas)
{
    const double scale = canvas.wxLU3DScrolledWindowCanvas::GetScreenScale();
    const double s = scale > 0 ? scale : 1.0;
    // The whole window the stage draws on (the scroll bars lie over it).
    const wxSize view = canvas.GetDrawableSize();
    const wxRealPoint origin = canvas.GetLogicalPosition(wxPoint(0, 0));
    return {wxPoint(static_cast<int>(std::floor(origin.x)), static_cast<int>(std::floor(origin.y))),
            wxSize(static_cast<int>(view.x / s), static_cast<int>(view.y / s))};
}

namespace {

SRgb RgbOf(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Whether the pixel the user sees at p already has the colour (outside the render: no).
bool ShowsColour(CMainCanvas& canvas, CMainView& view, const std::shared_ptr<CLuPage>& page, const CPointF& p,
                 SRgb colour)
{
    const SVisibleArea visible = VisibleArea(canvas);
    const wxImage image = view.GetPageImage(page, visible.size, visible.origin, false);
    if (!image.IsOk())
        return false;
    const int x = static_cast<int>(p.x - visible.origin.x);
    const int y = static_cast<int>(p.y - visible.origin.y);
    if (p.x < visible.origin.x || p.y < visible.origin.y || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    return RgbOf(image, x, y) == colour;
}

}  // namespace

void DoLeftDownToCreateBucket(CMainCanvas& canvas, CMainView& view, const CPointF& p, std::vector<CPointF>& stack)
{
    // Held for the whole press: rendering the work area takes as long as the fill.
    wxBusyCursor busy;
    const auto world = canvas.GetWorldRectF();
    const wxRect area = WorkArea(canvas.wxLU3DScrolledWindowCanvas::GetScreenScale(), world.Left(), world.Top(),
                                 world.Width(), world.Height());
    const CPointF inArea(p.x - area.x, p.y - area.y);
    if (area.IsEmpty() || inArea.x < 0 || inArea.y < 0 || inArea.x >= area.width || inArea.y >= area.height) {
        stack.clear();
        return;
    }
    const auto page = view.GetSingleSelectedPage();
    const auto owner = view.GetSingleSelectedPageOwner();
    IDrawTool* options = view.GetDrawToolModify();
    if (!page || !owner || !options) {
        stack.clear();
        return;
    }
    wxImage work = view.GetPageImage(page, area.GetSize(), area.GetTopLeft(), false);
    const PICKER_COLOR_INFO bucket = options->GetColor(IDrawTool::BUCKET_COLOR);
    if (!work.IsOk() || work.GetSize() != area.GetSize() || !bucket.colour.IsOk()) {
        stack.clear();
        return;
    }
    const SRgb fill{bucket.colour.Red(), bucket.colour.Green(), bucket.colour.Blue()};
    if (ShowsColour(canvas, view, page, p, fill)) {
        stack.clear();
        return;
    }
    const wxPoint seed(static_cast<int>(inArea.x), static_cast<int>(inArea.y));
    const luwx::geom::CSizeI pageSize = owner->GetSize();
    const auto clip = PageClip(p, wxSize(pageSize.x, pageSize.y), area.x, area.y);
    const int tolerance = static_cast<int>(options->GetValue(IDrawTool::BUCKET_TOLERANCE));
    const auto spans = Fill({work.GetData(), work.GetWidth(), work.GetHeight()}, seed, fill, tolerance, clip, stack);
    if (!spans)
        return;
    const SBox box = SpanBox(*spans, seed);
    const auto message = view.AddImageAsItem(page, ItemPosition(p, seed, box), SpanImage(*spans, box, fill),
                                             NLuCommand::CPasteItem::kCmdId);
    if (message && !message->empty())
        view.Prompts().ShowMessage(wxGetTopLevelParent(&canvas), *message);
}

}  // namespace NBucketTool
