// The timeline's painter; see TLItemPainter.h.

#include "panes/TLItemPainter.h"

#include "composer/ModelKeeper.h"
#include "effects/LUEffect.h"
#include "effects/LUEffectManager.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuItem.h"
#include "model/owners/LuItemOwner.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuSfxUnit.h"
#include "panes/TLItemCanvas.h"
#include "panes/TimelineDrag.h"
#include "panes/TimelinePictures.h"
#include "render3d/LU3DColor.h"
#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DTexture.h"
#include "render3d/LU3DVector.h"
#include "render3d/Wx3DHelper.h"
#include "toolbox/Cast.h"
#include "view/MainView.h"
#include "view/ViewArithmetic.h"
#include "widgets/vocabulary/MenuCreator.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace L = NTimelineLayout;
using namespace NPropId;

namespace {

// Zero or less means no override: ScreenWidth uses this value only while it is positive, so
// setting it back to 0 brings the system metric back.
int g_screenWidthForTesting = 0;

// The override is tested on each call and before the cached value, so it takes effect even after
// the system metric has been read. The metric itself is read once, at the first call without an
// override, and later changes of resolution are not seen.
int ScreenWidth()
{
    if (g_screenWidthForTesting > 0)
        return g_screenWidthForTesting;
    static const int width = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    return width;
}

// Measured from the pictures at the first call and kept for the life of the process, so layout
// code can ask for metrics often without loading images again.
const L::SPictureSizes& PictureSizes()
{
    static const L::SPictureSizes sizes = [] {
        L::SPictureSizes s;
        namespace I = NTLItemImage;
        using P = I::EPictureSet;
        // The fallback handed in is the field's own current value, so a picture that fails to load
        // leaves the default of SPictureSizes in place instead of a zero size.
        auto height = [](const wxImage& image, int fallback) { return image.IsOk() ? image.GetHeight() : fallback; };
        auto width = [](const wxImage& image, int fallback) { return image.IsOk() ? image.GetWidth() : fallback; };
        s.itemBarHeight = height(I::Load({P::ItemN, 0}), s.itemBarHeight);
        s.unitBarHeight = height(I::Load({P::UnitN, 0}), s.unitBarHeight);
        s.maskIconWidth = width(I::Load({P::MaskColumn, 0}), s.maskIconWidth);
        s.eyeIconWidth = width(I::Load({P::Eye, 0}), s.eyeIconWidth);
        s.folderIconWidth = width(I::Load({P::Folder, 0}), s.folderIconWidth);
        return s;
    }();
    return sizes;
}

// Both fonts are made at the first call and not at program start, because wxSystemSettings needs a
// running wxWidgets GUI. The references stay valid until the program ends.
const wxFont& TitleFont(bool bold)
{
    static const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    static const wxFont heavy = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
    return bold ? heavy : normal;
}

const wxFont& RulerDigitFont()
{
    static const wxFont font = [] {
        wxFont f = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        f.SetWeight(wxFONTWEIGHT_LIGHT);
        f.SetPointSize(9);
        return f;
    }();
    return font;
}

// Both conditions are needed: an item at depth 0 lies in no folder and counts as visible even when
// its ip_ShowInTL is off.
bool IsFolded(const CLuItem& item)
{
    return item.GetFolderDepth() > 0 && !item.Get(ip_ShowInTL);
}

// The matrix that scales a model by (sx, sy, 1), then moves it to position.
wxLU3DMatrix ScaledAt(const wxLU3DVector& position, float sx, float sy)
{
    wxLU3DMatrix move, scale;
    move.LoadTranslate(position);
    scale.LoadScale(wxLU3DVector(sx, sy, 1.0f, 1.0f));
    // The order matters. With the factors swapped the offset would be scaled as well, so x = 11
    // with sx = 98 would land at 1078 instead of staying at 11.
    return move * scale;
}

// ---- model making ----

// The models of one row or unit: every model it makes goes into its keeper.
class CTLModelMaker {
public:
    // A maker lives only while one row or unit is built. The keeper is shared, so the canvas can
    // go on holding the models once SetModelsFor has been given Keeper() and the maker has left
    // its scope.
    explicit CTLModelMaker(CTLItemCanvas& canvas)
        : m_canvas(canvas), m_keeper(std::make_shared<NImageBuilder::C3DModelKeeper>(&canvas))
    {
    }
    const CTLItemCanvas::KeeperPtr& Keeper() const { return m_keeper; }

    // Returns null when the image does not load or the canvas makes no model, so callers must test
    // the result before they touch it. Only a model that was really made reaches the keeper, and
    // code is stored in it as its custom data.
    wxLU3DModel* Picture(const NTLItemImage::SPicture& picture, float x, float y, float z, int code)
    {
        const wxImage image = NTLItemImage::Load(picture);
        if (!image.IsOk())
            return nullptr;
        wxLU3DModel* model =
            m_canvas.AddBillboardModel(image, wxLU3DTexture::FILTER_LINEAR, wxLU3DTexture::FILTER_NEAREST, false);
        if (!model)
            return nullptr;
        m_canvas.SetModelPosition(model, wxLU3DVector(x, y, z, 1.0f));
        model->SetCustomData(code);
        m_keeper->AddModel(model);
        return model;
    }

    // The icon is placed at x = 0 and follows horizontal scrolling, so it stays in its column
    // while the bars move under the scroll position. Only its y comes from the bar.
    void AddEyeIcon(const CLuItem& item, const wxRect& bar, bool selected)
    {
        const NTLItemImage::SIcon icon =
            NTLItemImage::EyeIcon(item.Get(ip_ShowInView), item.Get(ip_LockedEdit), selected);
        if (wxLU3DModel* model = Picture(icon.picture, 0.0f, static_cast<float>(bar.y), 300.0f, icon.code))
            m_canvas.FollowOnHScroll(model);
    }

    void AddFolder(bool open, const wxRect& bar, bool selected, int x)
    {
        const NTLItemImage::SIcon icon = NTLItemImage::FolderIcon(open, selected);
        if (wxLU3DModel* model =
                Picture(icon.picture, static_cast<float>(x), static_cast<float>(bar.y), 300.0f, icon.code))
            m_canvas.FollowOnHScroll(model);
    }

    // A selected item gets the bold font. An empty title makes no model at all, and the text takes
    // its y from the bar but its x from the caller, who has already added mask and folder indents.
    void AddItemTitle(int x, bool selected, const wxString& text, const wxRect& bar)
    {
        if (text.empty())
            return;
        wxLU3DModel* model =
            m_canvas.AddTextBitmapModel(TitleFont(selected), wxLU3DColor(0.0f, 0.0f, 0.0f, 1.0f), text);
        if (!model)
            return;
        m_canvas.SetModelPosition(model, wxLU3DVector(static_cast<float>(x), static_cast<float>(bar.y), 400.0f, 1.0f));
        m_canvas.HitTestOn(model);
        m_canvas.FollowOnHScroll(model);
        model->SetCustomData(NTLItemImage::hc_None);
        m_keeper->AddModel(model);
    }

    // The three pieces of a bar: left end overlapping the bar's first pixel, the one-pixel
    // centre stretched over the inside, the right end on the last pixel.
    void AddRasterItem(const wxRect& r, const NTLItemImage::CBase& set)
    {
        // With r.x = 10, r.width = 100 and a left picture 5 pixels wide, the left end starts at 6
        // and covers 6 to 10, the centre starts at 11 and is stretched to 98 pixels up to 108, and
        // the right end starts at 109, the last pixel of the bar.
        const float y = static_cast<float>(r.y);
        const wxImage left = set.Get(NTLItemImage::piece_Left);
        // A left picture that did not load counts as one pixel wide, which makes the offset below
        // zero.
        const int leftWidth = left.IsOk() ? left.GetWidth() : 1;
        if (auto picture = set.Picture(NTLItemImage::piece_Left))
            Picture(*picture, static_cast<float>(r.x - leftWidth + 1), y, 600.0f, set.CustomDataFor(0));
        if (auto picture = set.Picture(NTLItemImage::piece_Centre)) {
            if (wxLU3DModel* centre = Picture(*picture, 0.0f, y, 600.0f, set.CustomDataFor(1))) {
                // A bar of width 2 has both pixels taken by the ends, so the centre is scaled to
                // 0. At width 1 or less there is no inside, and the centre falls back to r.x with
                // the full width; subtracting 2 there would give a negative scale.
                const bool inside = r.width >= 2;
                const float x = static_cast<float>(inside ? r.x + 1 : r.x);
                const float w = static_cast<float>(inside ? r.width - 2 : r.width);
                // The matrix carries the position along with the stretch, so y and the depth have
                // to be repeated here although Picture has already placed the model.
                m_canvas.SetModelMatrix(centre, ScaledAt(wxLU3DVector(x, y, 600.0f, 1.0f), w, 1.0f));
            }
        }
        if (auto picture = set.Picture(NTLItemImage::piece_Right))
            Picture(*picture, static_cast<float>(r.x + r.width - 1), y, 600.0f, set.CustomDataFor(2));
    }

    // The rectangle need not be the item's own bar: for folders AddModelsTo passes the one
    // computed by GetFolderTimeLine.
    void AddItemBody(const CLuItem& item, const wxRect& bar, bool selected)
    {
        const auto set =
            NTLItemImage::ItemBarFor(item.GetTypeId(), item.IsMask(), selected, item.Get(ip_DieAtEndOfPage));
        AddRasterItem(bar, *set);
    }

    // Mask icons on the mask rows, the end marker at the last entry, and the stripe between.
    void AddMaskBar(int x, bool selected, const std::vector<int>& ys)
    {
        // The last entry of ys is the y where the bar ends, and the entries before it are the tops
        // of the mask rows. For {0, 20, 60} the icons go to y = 2 and 22, the end marker to 56,
        // and the stripe runs from 2 to 60. A single entry gives just the end marker.
        if (ys.empty())
            return;
        for (size_t i = 0; i + 1 < ys.size(); ++i) {
            if (wxLU3DModel* model = Picture(NTLItemImage::MaskColumnIcon(selected), static_cast<float>(x),
                                             static_cast<float>(ys[i] + 2), 300.0f, NTLItemImage::hc_None)) {
                // Icons and stripe are taken out of hit testing, so of the mask bar only the end
                // marker can be hit, and it reports hc_MaskEnd.
                m_canvas.HitTestOff(model);
                m_canvas.FollowOnHScroll(model);
            }
        }
        if (wxLU3DModel* end = Picture(NTLItemImage::MaskEndIcon(selected), static_cast<float>(x),
                                       static_cast<float>(ys.back() - 4), 300.0f, NTLItemImage::hc_MaskEnd))
            m_canvas.FollowOnHScroll(end);
        if (ys.size() > 1) {
            wxLU3DCanvas::PointArray points;
            lulib::wx3dhelper::push_back_vertex add(&points, 302.0f);
            const double y0 = ys.front() + 2;
            const double yn = ys.back();
            // A quad strip takes its vertices in zigzag order: top left, top right, bottom left,
            // bottom right. Going round the outline instead would make the two halves cross. The
            // stripe is 4 units wide, from x + 6 to x + 10.
            add(luwx::geom::CPointF(x + 6, y0));
            add(luwx::geom::CPointF(x + 10, y0));
            add(luwx::geom::CPointF(x + 6, yn));
            add(luwx::geom::CPointF(x + 10, yn));
            if (wxLU3DModel* strip = m_canvas.AddQuadStripModel(points)) {
                m_canvas.SetModelColor(strip, wxLU3DColor(1.0f, 0.8f, 0.0f, 0.75f));
                m_canvas.FollowOnHScroll(strip);
                m_canvas.HitTestOff(strip);
                m_keeper->AddModel(strip);
            }
        }
    }

private:
    CTLItemCanvas& m_canvas;
    CTLItemCanvas::KeeperPtr m_keeper;
};

// A coloured rectangle that keeps its place on screen vertically and is never hit.
wxLU3DModel* AddSolidRect(CTLItemCanvas& canvas, void (CTLItemCanvas::*keep)(wxLU3DModel*), const wxRect& r,
                          const wxLU3DColor& colour, float depth)
{
    wxLU3DModel* model = canvas.AddRectangle(r, depth);
    // The member pointer keep is called only for a model that was made, so the canvas method it
    // names never gets a null. It lets the ruler and the end-of-page shading share this code while
    // their models are registered separately.
    if (!model)
        return nullptr;
    canvas.SetModelColor(model, colour);
    canvas.FollowOnVScroll(model);
    canvas.HitTestOff(model);
    (canvas.*keep)(model);
    return model;
}

}  // namespace

// ---- CTLItemPainter ----

CTLItemPainter::CTLItemPainter(CMainView* view) : CListPainter(view) {}

CTLItemPainter::~CTLItemPainter() = default;

int CTLItemPainter::GetMetrics(int code)
{
    return L::Metric(code, ScreenWidth(), PictureSizes());
}

void CTLItemPainter::SetScreenWidthForTesting(int width)
{
    g_screenWidthForTesting = width;
}

// Without a view the scale of a default CTimeLineRatio is used, so the layout methods still have a
// scale to work with.
double CTLItemPainter::GetPPF()
{
    return GetView() ? GetView()->GetPPFOnTL() : CTimeLineRatio().GetPPF();
}

double CTLItemPainter::GetPPF(int step)
{
    return GetView() ? GetView()->GetPPFOnTL(step) : CTimeLineRatio().GetPPF(step);
}

// The selected page is looked up once and then reused, which keeps all rows, bars and masks
// computed by this painter on the same page. The separate flag is needed because a null m_owner
// can also mean that no single page is selected.
std::shared_ptr<ILuItemOwner> CTLItemPainter::GetOwner()
{
    if (!m_ownerRead) {
        // Set before the lookup, so a missing view or page is remembered too and is not asked for
        // again.
        m_ownerRead = true;
        if (GetView())
            m_owner = GetView()->GetSingleSelectedPage();
    }
    return m_owner;
}

// An owner that is not a CLuPage, or no owner, counts as one frame, so callers never have to
// handle a missing page here.
int CTLItemPainter::GetPageFrameCount()
{
    const auto page = std::dynamic_pointer_cast<CLuPage>(GetOwner());
    return page ? page->GetFrameCount() : 1;
}

// The result is at least the page length and grows with items that reach past it: a page of 100
// frames with an item whose end is 140 gives 140.
int CTLItemPainter::GetMaxFrame()
{
    const auto owner = GetOwner();
    if (!owner)
        return 1;
    int frames = GetPageFrameCount();
    for (int i = 0; i < owner->GetItemCount(); ++i)
        if (const auto item = owner->GetItemAt(i))
            frames = std::max(frames, item->GetStartAndEnd().second);
    return frames;
}

int CTLItemPainter::GetObjCount()
{
    const auto owner = GetOwner();
    return owner ? owner->GetItemCount() : 0;
}

// Out-of-range indices give null instead of reaching the owner, so callers can probe with an index
// they have not checked, as GetFolderTimeLine does.
std::shared_ptr<CLuItem> CTLItemPainter::GetItemAt(int index)
{
    const auto owner = GetOwner();
    return owner && index >= 0 && index < owner->GetItemCount() ? owner->GetItemAt(index) : nullptr;
}

std::shared_ptr<ILuObj> CTLItemPainter::GetObjPointer(const NSelection::Path& path)
{
    return NSelection::TimelineObjAt(GetOwner(), path);
}

// The list is cleared first, so without a view or a page the caller gets an empty list and not its
// old contents.
void CTLItemPainter::GetSelectedObjects(ObjList& objects)
{
    objects.clear();
    if (GetView() && GetOwner())
        GetView()->GetActiveObj(GetPaneIndex(), &objects);
}

void CTLItemPainter::GetSelectedObjects(ObjSet& objects)
{
    ObjList list;
    GetSelectedObjects(list);
    objects = ObjSet(list.begin(), list.end());
}

// A set, because AddModelsTo and AddUnitModels ask for every item and unit they draw whether it is
// selected.
CTLItemPainter::ObjSet CTLItemPainter::SelectedSet()
{
    ObjSet objects;
    GetSelectedObjects(objects);
    return objects;
}

std::shared_ptr<ILuObj> CTLItemPainter::GetObjAt(const std::shared_ptr<ILuObj>& parent, const Path& path)
{
    return NSelection::TimelineObjAt(std::dynamic_pointer_cast<ILuItemOwner>(parent), path);
}

void CTLItemPainter::CreatePopupMenu(wxMenu* menu)
{
    NMenuCreator::ItemCanvas(menu);
}

// Works on a painter of its own, so the page and the rows are read afresh and not taken from what
// another painter has cached.
bool CTLItemPainter::DoPopupMenu(CMainView* view, wxWindow* window, const wxPoint& client)
{
    if (!view)
        return false;
    CTLItemPainter painter(view);
    return painter.PopupMenu(window, client);
}

wxString CTLItemPainter::GetTitle(int index)
{
    const auto item = GetItemAt(index);
    return item ? item->GetTitle(0) : wxString();
}

// ---- rows ----

NTimelineLayout::SRow TimelineRowOf(const CLuItem& item)
{
    L::SRow row;
    row.start = item.Get(ip_StartFrame);
    row.life = item.Get(ip_LifeTime);
    row.dieAtEnd = item.Get(ip_DieAtEndOfPage);
    // The argument is a set of flags such as au_Alpha and au_Move. With -1 all bits are set, so
    // units of every kind are counted.
    row.units = item.GetAnimationCountToShow(-1);
    row.folded = IsFolded(item);
    return row;
}

// The rows are built at the first call and keep the item values and the scale of that moment. Code
// that changes what a row depends on has to reset m_rows, as SetFolderRows does, or later
// rectangles will still come from the old values.
const L::CRows& CTLItemPainter::Rows()
{
    if (!m_rows) {
        std::vector<L::SRow> rows;
        if (const auto owner = GetOwner()) {
            rows.reserve(static_cast<size_t>(owner->GetItemCount()));
            for (int i = 0; i < owner->GetItemCount(); ++i) {
                const auto item = owner->GetItemAt(i);
                // A null item still gets a default row, because row numbers must stay equal to
                // item indices.
                rows.push_back(item ? TimelineRowOf(*item) : L::SRow());
            }
        }
        m_rows = std::make_unique<L::CRows>(std::move(rows), GetPPF());
    }
    return *m_rows;
}

// Only the number of units to show decides the height here; the folded state is not looked at. A
// null item has height 0.
int CTLItemPainter::GetObjectHeight(const std::shared_ptr<CLuItem>& item)
{
    return item ? L::RowHeight(item->GetAnimationCountToShow(-1)) : 0;
}

wxRect CTLItemPainter::GetObjectRect(int index, const wxSize&)
{
    return Rows().RowRect(index);
}

L::CRows::SRowSpan CTLItemPainter::GetObjectRectAtHeigt(int y)
{
    if (!GetOwner())
        return {0, 0, 1};
    return Rows().RowAtHeight(y);
}

wxSize CTLItemPainter::GetWorldSize()
{
    if (!GetOwner())
        return L::NoPageWorldSize();
    return Rows().WorldSize(GetMetrics(L::em_MaxWorldWidth));
}

// The rows are tried at the scale of step -1 before anything is changed, and they must fit into
// em_MaxWorldWidth there. Without a page there is nothing that could fail to fit.
bool CTLItemPainter::CanChangeTLRatio()
{
    if (!GetOwner())
        return true;
    return Rows().FitsAt(GetPPF(-1), GetMetrics(L::em_MaxWorldWidth));
}

std::optional<CTLItemPainter::PathList> CTLItemPainter::GetParentSelPath()
{
    return GetView() ? GetView()->GetParentSelPath(GetPaneIndex()) : std::nullopt;
}

int CTLItemPainter::GetUseFolderEndNumber(const std::shared_ptr<ILuItemOwner>& owner,
                                          const std::shared_ptr<CLuFolderItem>& folder)
{
    return NSelection::FolderEndIndex(owner, folder);
}

void CTLItemPainter::UpdateLayout()
{
    // The cast also yields null when there is no pane window, and then nothing happens. The world
    // rectangle is updated before the refresh so that the redraw already uses the new extent.
    if (auto* canvas = dynamic_cast<CTLItemCanvas*>(PaneWindow())) {
        canvas->UpdateWorldRect();
        canvas->Refresh(true);
    }
}

void CTLItemPainter::SetNoSelectedItem()
{
    std::optional<PathList> paths = GetParentSelPath();
    if (!paths || !GetView())
        return;
    // The empty path is added behind the parent's own paths, so the selection above this pane is
    // passed on unchanged while no item is named in the pane itself.
    paths->push_back({});
    GetView()->SingleSelectObject(*paths);
}

// ---- folders ----

std::vector<NTimelineOrder::SFolderRow> CTLItemPainter::GetFolderRows()
{
    // One entry is made for each item index, with a default row standing in for a null item.
    // SetFolderRows matches by index, so leaving out an entry would shift the states of all items
    // after it.
    std::vector<NTimelineOrder::SFolderRow> rows;
    const auto owner = GetOwner();
    if (!owner)
        return rows;
    for (int i = 0; i < owner->GetItemCount(); ++i) {
        NTimelineOrder::SFolderRow row;
        if (const auto item = owner->GetItemAt(i)) {
            row.isFolder = std::dynamic_pointer_cast<CLuFolderItem>(item) != nullptr;
            row.selfNumber = item->Get(ip_FolderSelfNumber);
            row.number = item->GetFolderNumber();
            row.depth = item->GetFolderDepth();
            row.opened = item->Get(ip_FolderSelfOpened);
            row.showInTL = item->Get(ip_ShowInTL);
            row.showInView = item->Get(ip_ShowInView);
        }
        rows.push_back(row);
    }
    return rows;
}

// Writes back only the opened state of folders and the ip_ShowInTL flag; the other fields of a row
// are input for the caller's computation and are ignored here. Rows must be in the order
// GetFolderRows returned them.
void CTLItemPainter::SetFolderRows(const std::vector<NTimelineOrder::SFolderRow>& rows)
{
    const auto owner = GetOwner();
    if (!owner)
        return;
    // Set is called only for a value that really changes, so items that already agree are not
    // touched.
    auto write = [](CLuItem& item, const TTag<bool>& tag, bool value) {
        if (item.Get(tag) != value)
            item.Set(tag, value);
    };
    // The smaller count guards both sides: a list shorter than the page leaves the remaining items
    // alone, and surplus rows are ignored.
    const int count = std::min(owner->GetItemCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < count; ++i) {
        const auto item = owner->GetItemAt(i);
        if (!item)
            continue;
        const NTimelineOrder::SFolderRow& row = rows[static_cast<size_t>(i)];
        if (row.isFolder)
            write(*item, ip_FolderSelfOpened, row.opened);
        write(*item, ip_ShowInTL, row.showInTL);
    }
    // The cached rows hold the folded state, so they are dropped here and built again at the next
    // call of Rows.
    m_rows.reset();
}

// ---- bars ----

wxRect CTLItemPainter::GetItemRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int pageFrames)
{
    // Here the row is read from the item itself and not from the cached Rows, so a start or length
    // set a moment ago already shows in the bar. GetFolderTimeLine depends on this.
    return item ? L::ItemBar(row, TimelineRowOf(*item), pageFrames, GetPPF()) : row;
}

wxRect CTLItemPainter::GetEffectRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int unitRow)
{
    return item ? L::UnitRow(row, TimelineRowOf(*item), unitRow, GetPPF()) : row;
}

namespace {

// The bar of a unit with the span [first, second) on its unit row, or the whole row.
template <class Unit>
wxRect UnitRect(const wxRect& base, const std::shared_ptr<Unit>& unit, bool wholeRow, double ppf)
{
    // A missing unit is treated like a request for the whole row, so the three methods below may
    // pass null for an item without units of that kind.
    if (wholeRow || !unit)
        return base;
    return L::UnitBar(base, unit->GetAbsStart(), unit->GetAbsEnd(), ppf);
}

}  // namespace

wxRect CTLItemPainter::GetAlphaUnitRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int index,
                                        bool wholeRow)
{
    // Alpha units take the first unit rows of an item, so the unit index is the row number without
    // an offset.
    const wxRect base = GetEffectRect(row, item, index);
    const auto* owner = dynamic_cast<const CLuGeometryItemWithAlpha*>(item.get());
    return UnitRect(base, owner ? owner->GetAlphaUnitAtToShow(index) : nullptr, wholeRow, GetPPF());
}

wxRect CTLItemPainter::GetMoveUnitRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int index,
                                       bool wholeRow)
{
    // Move units come after the alpha units that are shown. With 2 alpha units, move unit 0 is on
    // unit row 2.
    const int first = item ? item->GetAnimationCountToShow(CLuGeometryItem::au_Alpha) : 0;
    const wxRect base = GetEffectRect(row, item, first + index);
    const auto* owner = dynamic_cast<const CLuGeometryItem*>(item.get());
    return UnitRect(base, owner ? owner->GetMoveUnitAtToShow(index) : nullptr, wholeRow, GetPPF());
}

wxRect CTLItemPainter::GetSfxUnitRect(const wxRect& row, const std::shared_ptr<CLuItem>& item, int index, bool wholeRow)
{
    // Effects come last, after the shown alpha and move units. With 2 alpha units and 1 move unit,
    // effect 0 is on unit row 3. The same order has to hold in all three methods, or units would
    // be drawn over each other.
    const int first = item ? item->GetAnimationCountToShow(CLuGeometryItem::au_Alpha | CLuGeometryItem::au_Move) : 0;
    const wxRect base = GetEffectRect(row, item, first + index);
    const auto* owner = dynamic_cast<const CLuGeometryItem*>(item.get());
    return UnitRect(base, owner ? owner->GetSfxUnitAtToShow(index) : nullptr, wholeRow, GetPPF());
}

std::optional<std::pair<int, int>> CTLItemPainter::GetTLItemObjectRange(const std::shared_ptr<ILuObj>& object)
{
    const auto* span = dynamic_cast<const ILuLifeTimeKeeper*>(object.get());
    if (!span)
        return std::nullopt;
    // An item that lasts to the end of the page gets its range from the page length as well, so
    // its own frame count alone would not do.
    if (const auto* item = dynamic_cast<const CLuItem*>(object.get()); item && item->Get(ip_DieAtEndOfPage))
        return L::ItemRange(TimelineRowOf(*item), GetPageFrameCount());
    // The sum is made in 64 bits and then clamped: a start of 2147483640 with 100 frames ends at
    // INT_MAX instead of overflowing.
    const long long start = span->GetAbsStart();
    const long long end = start + span->GetFrameCount();
    return std::make_pair(span->GetAbsStart(), static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX)));
}

// First finds the item the object belongs to and its row, then looks for the object among the
// item's shown units by comparing pointers. There is no result for an item that the current page
// does not list, or for a unit that is not among those shown.
std::optional<wxRect> CTLItemPainter::GetTLItemObjectRect(const std::shared_ptr<ILuObj>& object)
{
    const auto owner = GetOwner();
    const std::shared_ptr<CLuItem> item = LuGetItemObjectOf(object);
    if (!owner || !item)
        return std::nullopt;
    const std::optional<int> index = owner->GetItemIndex(item);
    if (!index)
        return std::nullopt;
    const wxRect row = GetObjectRect(*index);
    if (object.get() == item.get())
        return GetItemRect(row, item, GetPageFrameCount());
    if (const auto* units = dynamic_cast<const CLuGeometryItem*>(item.get()))
        for (int n = units->GetMoveUnitCountToShow() - 1; n >= 0; --n)
            if (units->GetMoveUnitAtToShow(n).get() == object.get())
                return GetMoveUnitRect(row, item, n, false);
    if (const auto* units = dynamic_cast<const CLuGeometryItemWithAlpha*>(item.get()))
        for (int n = units->GetAlphaUnitCountToShow() - 1; n >= 0; --n)
            if (units->GetAlphaUnitAtToShow(n).get() == object.get())
                return GetAlphaUnitRect(row, item, n, false);
    if (const auto* units = dynamic_cast<const CLuGeometryItem*>(item.get()))
        for (int n = units->GetSfxUnitCountToShow() - 1; n >= 0; --n)
            if (units->GetSfxUnitAtToShow(n).get() == object.get())
                return GetSfxUnitRect(row, item, n, false);
    return std::nullopt;
}

// Starts from a default range and lets the move units, the effects and the alpha units clamp it in
// turn. It goes through all units of the item and not just the shown ones, so units hidden in the
// timeline still count. An object that is not a geometry item returns the default range.
CIntRange CTLItemPainter::GetUnitSpan(const std::shared_ptr<ILuObj>& object)
{
    CIntRange m;
    const auto* item = dynamic_cast<const CLuGeometryItem*>(object.get());
    if (!item)
        return m;
    const int n = item->GetFrameCount();
    if (item->GetMoveUnitCount() > 0) {
        // Only the outer ends are used, from the start of the first move unit to the end of the
        // last. This relies on the move units being stored in order of time.
        const auto first = item->GetMoveUnitAt(0);
        const auto last = item->GetMoveUnitAt(item->GetMoveUnitCount() - 1);
        if (first && last)
            NTimelineDrag::ClampByMoveUnits(m, std::make_pair(first->GetAbsStart(), last->GetAbsEnd()));
    }
    std::vector<NTimelineDrag::SUnitSpan> effects;
    for (int i = 0; i < item->GetSfxUnitCount(); ++i)
        if (const auto unit = item->GetSfxUnitAt(i))
            effects.push_back({unit->GetStart(), unit->GetEnd(), unit->GetSfxType(), false});
    NTimelineDrag::ClampBySfxUnits(m, n, effects);
    if (const auto* alpha = dynamic_cast<const CLuGeometryItemWithAlpha*>(item)) {
        std::vector<NTimelineDrag::SUnitSpan> fades;
        for (int i = 0; i < alpha->GetAlphaUnitCount(); ++i)
            if (const auto unit = alpha->GetAlphaUnitAt(i))
                fades.push_back({unit->GetStart(), unit->GetEnd(), 0, unit->IsFadeIn()});
        NTimelineDrag::ClampByAlphaUnits(m, n, fades);
    }
    return m;
}

// The range first to last holds the folder's contents, and the folder's own row is taken to be
// first - 1. Besides returning the bar this may write to the folder, so drawing the timeline can
// change its start and length.
wxRect CTLItemPainter::GetFolderTimeLine(const std::shared_ptr<CLuItem>& folder, int first, int last)
{
    const int frames = GetPageFrameCount();
    if (!folder)
        return GetObjectRect(first - 1);
    std::vector<std::pair<int, int>> spans;
    std::vector<wxRect> bars;
    // A range with last below first is allowed and means an empty folder: the loop does not run,
    // and both lists stay empty.
    for (int i = std::max(first, 0); i <= last; ++i) {
        const auto item = GetItemAt(i);
        if (!item)
            continue;
        spans.emplace_back(item->Get(ip_StartFrame), item->Get(ip_LifeTime));
        bars.push_back(GetItemRect(GetObjectRect(i), item, frames));
    }
    // Stored only when it differs: a folder in step with its contents is left untouched.
    const auto [start, length] = L::FolderSpan(spans);
    // The start and length must be stored before the return statement, since GetItemRect there
    // reads them back from the folder to build its bar.
    if (folder->Get(ip_StartFrame) != start)
        folder->Set(ip_StartFrame, start);
    if (folder->Get(ip_LifeTime) != length)
        folder->Set(ip_LifeTime, length);
    return L::FolderBar(GetItemRect(GetObjectRect(first - 1), folder, frames), bars);
}

// ---- masks ----

CMaskRangeInfo CTLItemPainter::GetMaskRangeInfo(int index)
{
    const auto owner = GetOwner();
    return owner ? CMaskRangeInfo(owner.get(), index) : CMaskRangeInfo();
}

// Needs the mask ranges of the whole page, so it is worked out once and then serves both the count
// of a single row and the maximum.
const L::SMaskWrap& CTLItemPainter::MaskWrap()
{
    if (!m_maskWrap) {
        std::vector<L::SMaskRange> masks;
        const int count = GetObjCount();
        for (int i = count - 1; i >= 0; --i)
            if (const CMaskRangeInfo info = GetMaskRangeInfo(i))
                masks.push_back({info.HeadOfMask(), info.TailOfMasked()});
        m_maskWrap = L::MaskWrapCounts(count, masks);
    }
    return *m_maskWrap;
}

// An index outside the page counts as lying under no mask.
int CTLItemPainter::GetMaskWrapCount(int index)
{
    const L::SMaskWrap& wrap = MaskWrap();
    return index >= 0 && index < static_cast<int>(wrap.counts.size()) ? wrap.counts[static_cast<size_t>(index)] : 0;
}

int CTLItemPainter::GetMaxMaskWrapCount()
{
    return MaskWrap().max;
}

// Despite the name this is a y coordinate: AddModelsTo puts it behind the tops of the mask rows as
// the end of the mask bar. An item that is no mask uses its own index as the last row.
int CTLItemPainter::GetMaskObjectLength(int index)
{
    const CMaskRangeInfo info = GetMaskRangeInfo(index);
    return L::MaskBarEnd(Rows(), info ? info.TailOfMasked() : index);
}

// ---- models ----

void CTLItemPainter::AddModelsTo(CTLItemCanvas& canvas)
{
    // Read once before the loop, so that all items and units are compared with the same selection.
    const ObjSet selected = SelectedSet();
    const auto owner = GetOwner();
    AddEndOfPageModelsTo(canvas);
    if (!owner)
        return;
    const int frames = GetPageFrameCount();
    const int folderStep = GetMetrics(L::em_FolderIconWidth) + GetMetrics(L::em_FolderIndentGap);
    for (int index = owner->GetItemCount() - 1; index >= 0; --index) {
        const auto item = owner->GetItemAt(index);
        // A folded item is skipped together with its units, as AddUnitModels is reached only from
        // further down in this loop.
        if (!item || IsFolded(*item))
            continue;
        CTLModelMaker maker(canvas);
        const wxRect row = GetObjectRect(index);
        const wxRect bar = GetItemRect(row, item, frames);
        const bool isSelected = selected.count(item) != 0;
        maker.AddEyeIcon(*item, bar, isSelected);
        // From here on x is a running left edge. It starts at the mask indent, then the folder
        // depth and the folder icon push it right, and the title is placed where it ends up.
        auto [pitch, x] = L::MaskPitchAndIndent(GetMaskWrapCount(index));
        const int depth = item->GetFolderDepth();
        // The cap keeps the product within an int for a broken depth value: with a step of 20, the
        // indent cannot exceed 20000.
        if (depth > 0)
            x += std::min(depth, 1000) * folderStep;
        wxRect body = bar;
        if (const auto folder = std::dynamic_pointer_cast<CLuFolderItem>(item)) {
            const CFolderRangeInfo range(owner.get(), folder, 0);
            // The icon takes the current x, and only then is x moved on by the icon's width.
            // Swapping the two would put the icon on top of the title.
            maker.AddFolder(folder->Get(ip_FolderSelfOpened), bar, isSelected, x);
            x += GetMetrics(L::em_FolderIconWidth);
            const int last = GetUseFolderEndNumber(owner, folder);
            // When the folder at index 4 has no contents, the range passed is 5 to 4, which
            // GetFolderTimeLine treats as empty. Only the body uses this rectangle; the icons and
            // the title keep the y of the item's own bar.
            body = GetFolderTimeLine(item, index + 1, last > index ? last : index);
            (void)range;
        }
        maker.AddItemBody(*item, body, isSelected);
        maker.AddItemTitle(x, isSelected, item->GetTitle(0), bar);
        if (const CMaskRangeInfo info = GetMaskRangeInfo(index)) {
            std::vector<int> ys;
            // One entry for each row of the mask itself, then the end of the masked rows as the
            // closing entry that AddMaskBar expects. The bar is drawn one pitch to the left of the
            // title.
            for (int i = info.HeadOfMask(); i <= info.TailOfMask(); ++i)
                ys.push_back(GetObjectRect(i).y);
            ys.push_back(GetMaskObjectLength(index));
            maker.AddMaskBar(x - pitch, isSelected, ys);
        }
        AddUnitModels(canvas, row, selected, item);
        // Handed over only when all models of the row have been made; the units were registered
        // separately by AddUnitModels.
        canvas.SetModelsFor(item, maker.Keeper());
    }
}

void CTLItemPainter::AddUnitModels(CTLItemCanvas& canvas, const wxRect& row, const ObjSet& selected,
                                   const std::shared_ptr<CLuItem>& item)
{
    // The models of each unit are registered under the unit and not under its item. The loop index
    // goes straight to the rectangle methods, which add the offset for the unit kinds above by
    // themselves.
    if (const auto* alpha = dynamic_cast<const CLuGeometryItemWithAlpha*>(item.get())) {
        for (int i = 0; i < alpha->GetAlphaUnitCountToShow(); ++i) {
            const auto unit = alpha->GetAlphaUnitAtToShow(i);
            if (!unit)
                continue;
            CTLModelMaker maker(canvas);
            maker.AddRasterItem(GetAlphaUnitRect(row, item, i, false),
                                NTLItemImage::CAlphaUnit(selected.count(unit) != 0, unit->IsFadeIn()));
            canvas.SetModelsFor(unit, maker.Keeper());
        }
    }
    const auto* geometry = dynamic_cast<const CLuGeometryItem*>(item.get());
    if (!geometry)
        return;
    for (int i = 0; i < geometry->GetMoveUnitCountToShow(); ++i) {
        const auto unit = geometry->GetMoveUnitAtToShow(i);
        if (!unit)
            continue;
        CTLModelMaker maker(canvas);
        maker.AddRasterItem(GetMoveUnitRect(row, item, i, false), NTLItemImage::CMoveUnit(selected.count(unit) != 0));
        canvas.SetModelsFor(unit, maker.Keeper());
    }
    for (int i = 0; i < geometry->GetSfxUnitCountToShow(); ++i) {
        // Skipping a unit does not renumber the ones after it: the index still counts it, so its
        // row stays blank and the next effect keeps its place.
        const auto unit = geometry->GetSfxUnitAtToShow(i);
        // A unit without an effect (id 0 or -1) gets no models and no keeper.
        if (!unit || unit->GetSfxID() == 0 || unit->GetSfxID() == -1)
            continue;
        // The type decides the two flags of the picture set below: type 1 gives false and true,
        // type 2 gives true and false, and any other type gives true for both.
        const int type = wxLUEffectManager::SafeGetEffect(unit->GetSfxID())->GetEffectType();
        CTLModelMaker maker(canvas);
        maker.AddRasterItem(GetSfxUnitRect(row, item, i, false),
                            NTLItemImage::CSfxUnit(selected.count(unit) != 0, type != 1, type != 2));
        canvas.SetModelsFor(unit, maker.Keeper());
    }
}

namespace {

// A bitmap drawn by the painter, shown as a ruler model at depth, stretched to the shown size.
void AddRasterModelForRuler(CTLItemCanvas& canvas, const wxSize& bitmapSize, const wxSize& shownSize, float depth,
                            const std::function<wxColour(wxDC&)>& draw)
{
    // At least one pixel each way, since an empty bitmap is not valid. At 24 bits there is no
    // alpha channel, so see-through parts have to come from a mask colour.
    wxBitmap bitmap(std::max(bitmapSize.x, 1), std::max(bitmapSize.y, 1), 24);
    wxColour transparent;
    {
        // The block ends the life of the DC before the conversion: a bitmap should not be read
        // while it is still selected into a wxMemoryDC.
        wxMemoryDC dc(bitmap);
        transparent = draw(dc);
    }
    wxImage image = bitmap.ConvertToImage();
    // The draw function decides this through its result. A valid colour becomes see-through, and
    // an invalid one leaves the whole image opaque.
    if (transparent.IsOk())
        image.SetMaskColour(transparent.Red(), transparent.Green(), transparent.Blue());
    wxLU3DModel* model =
        canvas.AddBillboardModel(image, wxLU3DTexture::FILTER_LINEAR, wxLU3DTexture::FILTER_NEAREST, false);
    if (!model)
        return;
    // Unequal sizes are reached by scaling: a bitmap 1 pixel high shown at 1080 gets a vertical
    // factor of 1080 and a horizontal one of 1.
    if (shownSize == bitmapSize)
        canvas.SetModelPosition(model, wxLU3DVector(0.0f, 0.0f, depth, 1.0f));
    else
        canvas.SetModelMatrix(
            model, ScaledAt(wxLU3DVector(0.0f, 0.0f, depth, 1.0f), static_cast<float>(shownSize.x) / bitmapSize.x,
                            static_cast<float>(shownSize.y) / bitmapSize.y));
    canvas.HitTestOff(model);
    canvas.FollowOnVScroll(model);
    canvas.AddModelForRuler(model);
}

}  // namespace

void CTLItemPainter::AddRulerModelsTo(CTLItemCanvas& canvas)
{
    // Two thirds of 255 is 170, so this is the same grey that both ruler drawings use as their
    // fill.
    static const wxLU3DColor background(2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 1.0f);
    canvas.SetBackColor(background);
    const int w = GetMetrics(L::em_MaxWorldWidth);
    const int h = GetMetrics(L::em_RulerHeight);
    AddSolidRect(canvas, &CTLItemCanvas::AddModelForRuler, wxRect(0, h, w, 1), wxLU3DColor(0.0f, 0.0f, 0.0f, 1.0f),
                 102.0f);
    AddSolidRect(canvas, &CTLItemCanvas::AddModelForRuler, wxRect(0, h - 1, w, 1), wxLU3DColor(1.0f, 1.0f, 1.0f, 1.0f),
                 102.0f);
    AddSolidRect(canvas, &CTLItemCanvas::AddModelForRuler, wxRect(0, 0, w, h), wxLU3DColor(1.0f, 1.0f, 1.0f, 0.75f),
                 106.0f);
    // Both pictures are drawn from this one ruler, which keeps the lines in the background under
    // the ticks at the top.
    const L::SRuler ruler = L::RulerFor(GetPPF(), w);
    AddRasterModelForRuler(canvas, wxSize(w, h), wxSize(w, h), 100.0f,
                           [&](wxDC& dc) { return DrawTopRuler(dc, ruler); });
    // The background lines are vertical and the same at every height, so a bitmap one pixel high
    // is enough and is stretched to the height of the screen.
    AddRasterModelForRuler(canvas, wxSize(w, 1), wxSize(w, wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)), 700.0f,
                           [&](wxDC& dc) { return DrawBackgroundRuler(dc, ruler); });
}

void CTLItemPainter::AddEndOfPageModelsTo(CTLItemCanvas& canvas)
{
    const auto page = std::dynamic_pointer_cast<CLuPage>(GetOwner());
    if (!page)
        return;
    // The shading starts where the page ends and is made far larger than needed, so that it covers
    // everything to the right of that point. A fifth of opacity leaves the bars beneath it
    // readable.
    const int x = L::PageEndX(page->GetFrameCount(), GetPPF());
    AddSolidRect(canvas, &CTLItemCanvas::AddModelForEndPage, wxRect(x, 0, 32767, 32767),
                 wxLU3DColor(0.0f, 0.0f, 0.0f, 0.2f), 200.0f);
}

// Returns its fill colour as the mask colour, so that only ticks and digits remain visible over
// the layers behind. Anything drawn here in exactly (170, 170, 170) would vanish as well.
wxColour CTLItemPainter::DrawTopRuler(wxDC& dc, const L::SRuler& ruler)
{
    const wxColour fill(170, 170, 170);
    dc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, 32767, 32767);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetFont(RulerDigitFont());
    dc.SetTextForeground(wxColour(129, 129, 129));
    const int h = GetMetrics(L::em_RulerHeight);
    for (const L::STick& tick : L::RulerTicks(ruler, GetPPF())) {
        const int l = tick.isLong ? 6 : 3;
        // White goes first as a border one pixel wider on each side and one higher, then black
        // over its middle. For a long tick at x = 100 with h = 30, white spans x 99 to 101 from y
        // = 23, and black fills x = 100 from y = 24 to 29.
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(tick.x - 1, h - l - 1, 3, l + 1);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRectangle(tick.x, h - l, 1, l);
        if (tick.labelled) {
            const wxString label = wxString::Format("%d", tick.frame);
            const wxSize extent = dc.GetTextExtent(label);
            dc.DrawText(label, L::LabelX(tick.x, extent.x), h - 20);
        }
    }
    return fill;
}

wxColour CTLItemPainter::DrawBackgroundRuler(wxDC& dc, const L::SRuler& ruler)
{
    const wxColour fill(170, 170, 170);
    dc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, 32767, 32767);
    const wxPen longPen(wxColour(129, 129, 129), 1, wxPENSTYLE_SOLID);
    const wxPen shortPen(wxColour(154, 154, 154), 1, wxPENSTYLE_SOLID);
    for (const L::STick& tick : L::RulerTicks(ruler, GetPPF())) {
        dc.SetPen(tick.isLong ? longPen : shortPen);
        // The line runs far past the bitmap and is clipped, so in a bitmap one pixel high each
        // tick leaves a single pixel, which the stretching turns into a full line.
        dc.DrawLine(tick.x, 0, tick.x, 32767);
    }
    // An invalid colour tells AddRasterModelForRuler to set no mask, so this picture stays opaque.
    return wxColour();
}
