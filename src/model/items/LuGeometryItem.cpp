#include "model/items/LuGeometryItem.h"

#include "model/units/LuAlphaUnit.h"
#include "model/archive/LuArchive.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuSfxUnit.h"
#include "model/store/LuTagSets.h"

#include <algorithm>

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

// Geometry items.

CLuGeometryItem::CLuGeometryItem() {}

void CLuGeometryItem::Set(const TTag<double>& tag, double value)
{
    CLuItem::Set(StoredTag(tag), value);
}

double CLuGeometryItem::Get(const TTag<double>& tag) const
{
    return CLuItem::Get(StoredTag(tag));
}

void CLuGeometryItem::GetUITags(std::set<int>* ids) const
{
    *ids = Tags();
    ids->erase(ip_Rotation.Id());
    _ModifyTagsForMask(ids);
    ModifyTagsForDieAtEndOfPage(ids);
}

void CLuGeometryItem::Serialize(CLuArchive& ar)
{
    CLuItem::Serialize(ar);
    SerializeMoveUnitOwner(ar);
    if (ar.GetVersion() > kLastVersionWithoutSfxUnits)
        SerializeSfxUnitOwner(ar);
}

const std::set<int>& CLuGeometryItem::Tags() const
{
    return NDeclaredTags::GeometryItem();
}

int CLuGeometryItem::GetAnimationCountToShow(int flags) const
{
    if (!IsToShowMoves())
        return 0;
    return ((flags & au_Move) ? GetMoveUnitCount() : 0) + ((flags & au_Sfx) ? GetSfxUnitCount() : 0);
}

bool CLuGeometryItem::IsMask() const
{
    return CanBeMask() && CLuItem::Get(ip_MaskDepth) > 0;
}

int CLuGeometryItem::GetMaskDepth() const
{
    return CanBeMask() ? std::max(CLuItem::Get(ip_MaskDepth), 0) : 0;
}

void CLuGeometryItem::SetMaskDepth(int depth)
{
    if (CanBeMask())
        CLuItem::Set(ip_MaskDepth, std::max(depth, 0));
}

void CLuGeometryItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuItem::CreateCopyCore(target);
    CCC_MoveUnitOwner(target);
    CCC_SfxUnitOwner(target);
}

bool CLuGeometryItem::IsToShowMoves() const
{
    return CLuItem::Get(ip_ShowMoves);
}

bool CLuGeometryItem::IsToShowSfx() const
{
    return CLuItem::Get(ip_ShowMoves);
}

std::shared_ptr<LuAnimationUnitVector> CLuGeometryItem::GetAnimationUnits(bool onlyShown) const
{
    auto units = std::make_shared<LuAnimationUnitVector>();
    AppendMoveAndSfxUnits(onlyShown, units.get());
    return units;
}

void CLuGeometryItem::AppendMoveAndSfxUnits(bool onlyShown, LuAnimationUnitVector* units) const
{
    if (onlyShown && !IsToShowMoves())
        return;
    for (const auto& unit : m_moveUnits)
        units->push_back(unit);
    for (const auto& unit : m_sfxUnits)
        units->push_back(unit);
}

const ILuGeometry* CLuGeometryItem::GetLastGeometry() const
{
    if (!m_moveUnits.empty())
        return m_moveUnits.back().get();
    return this;
}

void CLuGeometryItem::_ModifyTagsForMask(std::set<int>* ids) const
{
    ids->erase(ip_MaskDepth.Id());
    if (IsMask()) {
        // A mask shows no opacity: its alpha never reaches the picture. Items with alpha show
        // the percentage in place of the stored value, so both ids go.
        ids->erase(ip_Alpha.Id());
        ids->erase(ip_AlphaUI.Id());
    } else {
        ids->erase(ip_MaskFriendWithFollowing.Id());
    }
}

// Geometry items with alpha.

CLuGeometryItemWithAlpha::CLuGeometryItemWithAlpha() = default;

void CLuGeometryItemWithAlpha::GetUITags(std::set<int>* ids) const
{
    *ids = Tags();
    ids->erase(ip_Rotation.Id());
    ModifyTagsForAlpha(ids);
    _ModifyTagsForMask(ids);
    ModifyTagsForDieAtEndOfPage(ids);
}

void CLuGeometryItemWithAlpha::Serialize(CLuArchive& ar)
{
    CLuGeometryItem::Serialize(ar);
    if (ar.GetVersion() > kLastVersionWithoutAlphaOwner)
        SerializeAlphaUnitOwner(ar);
    ar.Serialize(&m_alphaUnits, CLuArchive::kSoleOwner);
    // Files before the linked list hold only the plain one: without this its units would not
    // know their item and would answer their frames as if the item started at frame 0.
    if (!ar.IsSaving()) {
        const auto self = LuObjCast<CLuGeometryItemWithAlpha>(SmartThis());
        for (const auto& unit : m_alphaUnits)
            unit->SetOwner(self);
    }
}

const std::set<int>& CLuGeometryItemWithAlpha::Tags() const
{
    return NDeclaredTags::GeometryItemWithAlpha();
}

int CLuGeometryItemWithAlpha::GetAnimationCountToShow(int flags) const
{
    const int alphas = ((flags & au_Alpha) && IsToShowAlphas()) ? GetAlphaUnitCount() : 0;
    return CLuGeometryItem::GetAnimationCountToShow(flags) + alphas;
}

bool CLuGeometryItemWithAlpha::IsMask() const
{
    return CLuGeometryItem::IsMask();
}

void CLuGeometryItemWithAlpha::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuGeometryItem::CreateCopyCore(target);
    CCC_AlphaUnitOwner(target);
}

std::shared_ptr<LuAnimationUnitVector> CLuGeometryItemWithAlpha::GetAnimationUnits(bool onlyShown) const
{
    auto units = std::make_shared<LuAnimationUnitVector>();
    if (onlyShown && !IsToShowMoves())
        return units;
    const int count = GetAlphaUnitCount();
    for (int i = 0; i < count; ++i)
        units->push_back(GetAlphaUnitAt(i));
    AppendMoveAndSfxUnits(onlyShown, units.get());
    return units;
}

bool CLuGeometryItemWithAlpha::IsToShowAlphas() const
{
    return !IsMask() && CLuItem::Get(ip_ShowMoves);
}

// Fixed and variable size.

void CLuFixedGeometryItem::GetUITags(std::set<int>* ids) const
{
    CLuGeometryItemWithAlpha::GetUITags(ids);
    ids->erase(ip_OrgSizeF_X.Id());
    ids->erase(ip_OrgSizeF_Y.Id());
}

const std::set<int>& CLuFixedGeometryItem::Tags() const
{
    return NDeclaredTags::FixedGeometryItem();
}

bool CLuFixedGeometryItem::IsFixedSize() const
{
    return true;
}

CSizeF CLuFixedGeometryItem::GetOrgSize() const
{
    return CSizeF(Get(ip_OrgSizeF_X), Get(ip_OrgSizeF_Y));
}

void CLuFixedGeometryItem::SetOrgSize(const CSizeF& size)
{
    Set(ip_OrgSizeF_X, size.x);
    Set(ip_OrgSizeF_Y, size.y);
}

CPointF CLuFixedGeometryItem::GetScale() const
{
    return CalcScaleForFixedGeometry(GetSize(), GetOrgSize(), GetFlip());
}

bool CLuVarGeometryItem::IsFixedSize() const
{
    return false;
}

CSizeF CLuVarGeometryItem::GetOrgSize() const
{
    return GetSize();
}

CPointF CLuVarGeometryItem::GetScale() const
{
    return CPointF(1, GetFlip() ? -1 : 1);
}
