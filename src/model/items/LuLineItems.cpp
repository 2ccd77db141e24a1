#include "model/items/LuLineItems.h"

#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"

using namespace NPropId;

LU_REGISTER_OBJ_TYPE(CLuStraightItem);
LU_REGISTER_OBJ_TYPE(CLuPencilItem);
LU_REGISTER_OBJ_TYPE(CLuPenItem);
LU_REGISTER_OBJ_TYPE(CLuBezierItem);

namespace {

// The colour a new line starts with, the fill colour of the closed shapes.
constexpr unsigned kLine = 0xffc09e7du;

// The ids the panel never shows for a line or curve: the scale of its points follows from
// its transforms, and it has no edge.
const std::set<int>& HiddenForPaths()
{
    static const std::set<int> ids = NDeclaredTags::Make({&ip_PencilItemScale_X, &ip_PencilItemScale_Y, &ip_Thickness});
    return ids;
}

const std::set<int>& HiddenForStraightLines()
{
    static const std::set<int> ids = NDeclaredTags::Make(
        HiddenForPaths(), {&ip_SizeF_X, &ip_SizeF_Y, &ip_Shearing, &ip_ItemAngleUI, &ip_IsLineFlip});
    return ids;
}

}  // namespace

// Straight lines.

CLuStraightItem::CLuStraightItem()
{
    InitColor(kLine);
}

std::shared_ptr<CLuStraightItem> CLuStraightItem::New()
{
    return LuNew<CLuStraightItem>();
}

wxString CLuStraightItem::TypeText() const
{
    return NLocDependString::rs_itemtype_line;
}

const std::set<int>& CLuStraightItem::Tags() const
{
    return NDeclaredTags::StraightItem();
}

void CLuStraightItem::GetUITags(std::set<int>* ids) const
{
    GetUITagsWithout(ids, HiddenForStraightLines());
}

// Pencil lines.

CLuPencilItem::CLuPencilItem()
{
    InitColor(kLine);
}

std::shared_ptr<CLuPencilItem> CLuPencilItem::New()
{
    return LuNew<CLuPencilItem>();
}

wxString CLuPencilItem::TypeText() const
{
    return NLocDependString::rs_itemtype_pencil;
}

const std::set<int>& CLuPencilItem::Tags() const
{
    return NDeclaredTags::PathItem();
}

void CLuPencilItem::GetUITags(std::set<int>* ids) const
{
    GetUITagsWithout(ids, HiddenForPaths());
}

bool CLuPencilItem::CanBeMask() const
{
    return false;
}

// Pen paths.

CLuPenItem::CLuPenItem()
{
    InitColor(kLine);
}

std::shared_ptr<CLuPenItem> CLuPenItem::New()
{
    return LuNew<CLuPenItem>();
}

wxString CLuPenItem::TypeText() const
{
    return NLocDependString::rs_itemtype_pen;
}

const std::set<int>& CLuPenItem::Tags() const
{
    return NDeclaredTags::PathItem();
}

void CLuPenItem::GetUITags(std::set<int>* ids) const
{
    GetUITagsWithout(ids, HiddenForPaths());
}

// Bézier curves.

std::shared_ptr<CLuBezierItem> CLuBezierItem::New()
{
    return LuNew<CLuBezierItem>();
}

wxString CLuBezierItem::TypeText() const
{
    return NLocDependString::rs_itemtype_bezier;
}

const std::set<int>& CLuBezierItem::Tags() const
{
    return NDeclaredTags::PathItem();
}

void CLuBezierItem::GetUITags(std::set<int>* ids) const
{
    GetUITagsWithout(ids, HiddenForPaths());
}
