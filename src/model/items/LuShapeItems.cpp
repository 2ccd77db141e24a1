#include "model/items/LuShapeItems.h"

#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace NPropId;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

LU_REGISTER_OBJ_TYPE(CLuRectItem);
LU_REGISTER_OBJ_TYPE(CLuOvalItem);
LU_REGISTER_OBJ_TYPE(CLuRegPolygonItem);
LU_REGISTER_OBJ_TYPE(CLuStarPolygonItem);

namespace {

// The colours a new closed shape starts with: a light steel blue fill, a dark blue edge.
constexpr unsigned kFill = 0xffc09e7du;
constexpr unsigned kEdge = 0xff8b0000u;

// What the polygon base and the oval share: both join the same two bases and store and copy
// them alike.
template <class Shape>
void SerializeShape(Shape& shape, CLuArchive& ar)
{
    shape.CLuVarGeometryItem::Serialize(ar);
    shape.CLuColorOwner::Serialize(ar);
}

template <class Shape>
void CopyShape(Shape& shape, const std::shared_ptr<CLuObj>& target)
{
    shape.CLuVarGeometryItem::CreateCopyCore(target);
    shape.CopyColorsTo(target);
}

// The bounds of a regular polygon of n apexes, or of a star's outer apexes, in the item's
// place. The unit polygon has its first apex straight up (straight down when flipped: the
// flip turns it half round rather than mirroring it) and is stretched so that its own bounds
// fill the item's box, then sheared, turned and moved like the item.
CRectF ApexBounds(const ILuGeometry& item, int n)
{
    std::vector<CPointF> apexes;
    apexes.reserve(static_cast<size_t>(n));
    CRectF unit;  // grown from the origin, which every such polygon surrounds anyway
    const double turn = item.GetFlip() ? M_PI : 0.0;
    for (int i = 0; i < n; ++i) {
        const double theta = 2 * M_PI / n * i + turn;
        apexes.emplace_back(std::sin(theta), -std::cos(theta));
        unit |= apexes.back();
    }
    const CSizeF size = item.GetSize();
    const CRectF box(-size.x / 2, -size.y / 2, size.x, size.y);
    const C2DMatrix m = luwx::geom::RectTranslator(unit, box)
                            .Shear(item.GetShearing())
                            .Rotate(item.GetRotation())
                            .Translate(item.GetPos());
    CPointF low = m * apexes.front();
    CPointF high = low;
    for (const CPointF& apex : apexes) {
        const CPointF p = m * apex;
        low = CPointF(std::min(low.x, p.x), std::min(low.y, p.y));
        high = CPointF(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return CRectF(low, high);
}

}  // namespace

// The polygon base.

int CLuPolygonItemBase::Get(const TTag<int>& tag) const
{
    const int value = CLuVarGeometryItem::Get(tag);
    return tag.Id() == ip_ApexCount.Id() ? ip_ApexCount.NearestLegalValue(value) : value;
}

const std::set<int>& CLuPolygonItemBase::Tags() const
{
    return NDeclaredTags::PolygonItemBase();
}

bool CLuPolygonItemBase::CanBeMask() const
{
    return true;
}

void CLuPolygonItemBase::Serialize(CLuArchive& ar)
{
    SerializeShape(*this, ar);
}

void CLuPolygonItemBase::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CopyShape(*this, target);
}

void CLuPolygonItemBase::GetUITagsWithout(std::set<int>* ids, const std::set<int>& hidden) const
{
    CLuVarGeometryItem::GetUITags(ids);
    for (const int id : hidden)
        ids->erase(id);
}

// Rectangles.

CLuRectItem::CLuRectItem()
{
    InitColor(kFill, kEdge);
}

std::shared_ptr<CLuRectItem> CLuRectItem::New()
{
    return LuNew<CLuRectItem>();
}

wxString CLuRectItem::TypeText() const
{
    return NLocDependString::rs_itemtype_rect;
}

// Ovals.

CLuOvalItem::CLuOvalItem()
{
    InitColor(kFill, kEdge);
}

std::shared_ptr<CLuOvalItem> CLuOvalItem::New()
{
    return LuNew<CLuOvalItem>();
}

wxString CLuOvalItem::TypeText() const
{
    return NLocDependString::rs_itemtype_oval;
}

const std::set<int>& CLuOvalItem::Tags() const
{
    return NDeclaredTags::PolygonItemBase();
}

bool CLuOvalItem::CanBeMask() const
{
    return true;
}

void CLuOvalItem::Serialize(CLuArchive& ar)
{
    SerializeShape(*this, ar);
}

void CLuOvalItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CopyShape(*this, target);
}

// The ellipse's points are M (w0/2 cos t, h0/2 sin t); along x they reach as far as the
// length of M's first row scaled by the half size, along y its second row.
CRectF CLuOvalItem::GetBoundingRect() const
{
    const C2DMatrix m = GetMatrix();
    const CSizeF org = GetOrgSize();
    const double w = std::hypot(m.at(0, 0) * org.x, m.at(0, 1) * org.y);
    const double h = std::hypot(m.at(1, 0) * org.x, m.at(1, 1) * org.y);
    const CPointF pos = GetPos();
    return CRectF(pos.x - w / 2, pos.y - h / 2, w, h);
}

// Regular polygons.

CLuRegPolygonItem::CLuRegPolygonItem()
{
    InitColor(kFill, kEdge);
}

std::shared_ptr<CLuRegPolygonItem> CLuRegPolygonItem::New()
{
    return LuNew<CLuRegPolygonItem>();
}

wxString CLuRegPolygonItem::TypeText() const
{
    return NLocDependString::rs_itemtype_regpolygon;
}

const std::set<int>& CLuRegPolygonItem::Tags() const
{
    return NDeclaredTags::RegPolygonItem();
}

CRectF CLuRegPolygonItem::GetBoundingRect() const
{
    return ApexBounds(*this, Get(ip_ApexCount));
}

// Stars.

CLuStarPolygonItem::CLuStarPolygonItem()
{
    InitColor(kFill, kEdge);
}

std::shared_ptr<CLuStarPolygonItem> CLuStarPolygonItem::New()
{
    return LuNew<CLuStarPolygonItem>();
}

wxString CLuStarPolygonItem::TypeText() const
{
    return NLocDependString::rs_itemtype_starpolygon;
}

const std::set<int>& CLuStarPolygonItem::Tags() const
{
    return NDeclaredTags::StarPolygonItem();
}

void CLuStarPolygonItem::Set(const TTag<double>& tag, double value)
{
    if (tag.Id() == ip_StarDentUI.Id())
        CLuPolygonItemBase::Set(ip_StarDent, value / 100);
    else
        CLuPolygonItemBase::Set(tag, value);
}

double CLuStarPolygonItem::Get(const TTag<double>& tag) const
{
    if (tag.Id() == ip_StarDentUI.Id())
        return Get(ip_StarDent) * 100;
    const double value = CLuPolygonItemBase::Get(tag);
    return tag.Id() == ip_StarDent.Id() ? ip_StarDent.NearestLegalValue(value) : value;
}

CRectF CLuStarPolygonItem::GetBoundingRect() const
{
    return ApexBounds(*this, Get(ip_ApexCount));
}
