#pragma once
// Items with a placed geometry: every shape, text, picture, video and symbol instance.
//
// CLuGeometryItem adds to the item its position, size, rotation, shear and flip (through
// ILuGeometry) and owns the item's move units and effect units; CLuGeometryItemWithAlpha adds
// the opacity and the alpha units. Two kinds of size derive from it: CLuFixedGeometryItem
// keeps an original size that it scales (pictures, texts, videos, symbols),
// CLuVarGeometryItem's size is its own (the shapes).
//
// Archive bodies, after the item's: the move units, then from format 0x63A00 on the effect
// units; an item with alpha then adds, from format 0x65C80 on, its alpha units with their
// links, and in every format the alpha units once more as a plain list. Newer files thus hold
// the alpha units twice; the second list names the same objects.

#include "model/items/LuAlphaUIOwner.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuItem.h"
#include "model/units/LuObjOwned.h"
#include "model/units/LuUnitOwners.h"

#include <memory>
#include <set>
#include <vector>

using LuAnimationUnitVector = std::vector<std::shared_ptr<ILuAnimationUnitType>>;

class CLuGeometryItem : public lulib::inherit<CLuItem, ILuGeometry, ILuMoveUnitOwner, ILuSfxUnitOwner> {
public:
    // Kinds of animation units, as flags of GetAnimationCountToShow.
    enum { au_Alpha = 1, au_Move = 2, au_Sfx = 4 };

    // Format versions up to which files lack the effect units and the linked alpha units.
    static constexpr int kLastVersionWithoutSfxUnits = 0x639FF;
    static constexpr int kLastVersionWithoutAlphaOwner = 0x65C7F;

    CLuGeometryItem();

    using CLuItem::Get;
    using CLuItem::Set;
    // The panel's rotation ip_ItemAngleUI is stored as ip_Rotation.
    void Set(const TTag<double>& tag, double value) override;
    double Get(const TTag<double>& tag) const override;

    // The declared ids with the panel's rotation for the stored one, less the mask ids that
    // do not apply and those no item shows.
    void GetUITags(std::set<int>* ids) const override;
    // The item's body, the move units, and in files after format 0x639FF the effect units.
    void Serialize(CLuArchive& ar) override;
    const std::set<int>& Tags() const override;

    // None while the units are switched off; otherwise the move units for au_Move plus the
    // effect units for au_Sfx.
    int GetAnimationCountToShow(int flags) const override;
    // A mask depth above 0 on an item that can be a mask.
    bool IsMask() const override;
    int GetMaskDepth() const override;
    // The item's copy, then copies of the move and effect units.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    // ip_ShowMoves, for move and effect units alike.
    bool IsToShowMoves() const override;
    bool IsToShowSfx() const override;
    LuMoveUnitVector* GetMoveUnitVector() const override { return &m_moveUnits; }
    LuSfxUnitVector* GetSfxUnitVector() const override { return &m_sfxUnits; }
    // The move units, then the effect units; none when only shown units are asked for while
    // the units are switched off.
    virtual std::shared_ptr<LuAnimationUnitVector> GetAnimationUnits(bool onlyShown) const;
    // Where the item is at the end of its motion: its last move unit, or itself.
    virtual const ILuGeometry* GetLastGeometry() const;
    // Stores the depth, never below 0, on an item that can be a mask; nothing otherwise.
    virtual void SetMaskDepth(int depth);
    // Removes ip_MaskDepth, and ip_Alpha from a mask or ip_MaskFriendWithFollowing from an
    // item that is none.
    virtual void _ModifyTagsForMask(std::set<int>* ids) const;

protected:
    // The move and effect units of GetAnimationUnits, appended to the list.
    void AppendMoveAndSfxUnits(bool onlyShown, LuAnimationUnitVector* units) const;

private:
    // Held in the object (a separate allocation each cost more than the list); the owner
    // interfaces hand them out through const accessors, hence mutable.
    mutable LuMoveUnitVector m_moveUnits;
    mutable LuSfxUnitVector m_sfxUnits;
};

class CLuGeometryItemWithAlpha : public TAlphaUIOwner<lulib::inherit<CLuGeometryItem, ILuAlphaUnitOwner>> {
public:
    CLuGeometryItemWithAlpha();

    // As the geometry item's, with the opacity as a percentage.
    void GetUITags(std::set<int>* ids) const override;
    // The geometry item's body, then the alpha units (see the file comment).
    void Serialize(CLuArchive& ar) override;
    const std::set<int>& Tags() const override;

    // Adds the alpha units for au_Alpha while they are shown.
    int GetAnimationCountToShow(int flags) const override;
    bool IsMask() const override;
    // Then copies of the alpha units; a mask passes none.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;
    // The alpha units first.
    std::shared_ptr<LuAnimationUnitVector> GetAnimationUnits(bool onlyShown) const override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    LuAlphaUnitVector* GetAlphaUnitVector() const override { return &m_alphaUnits; }
    // False for a mask, otherwise ip_ShowMoves.
    bool IsToShowAlphas() const override;

private:
    // Held in the object (a separate allocation each cost more than the list); the owner
    // interfaces hand them out through const accessors, hence mutable.
    mutable LuAlphaUnitVector m_alphaUnits;
};

// An item drawn from an original size that it scales to its size.
class CLuFixedGeometryItem : public CLuGeometryItemWithAlpha {
public:
    // As the item with alpha's, without the original size.
    void GetUITags(std::set<int>* ids) const override;
    const std::set<int>& Tags() const override;

    bool IsFixedSize() const override;
    // (ip_OrgSizeF_X, ip_OrgSizeF_Y).
    CSizeF GetOrgSize() const override;
    virtual void SetOrgSize(const CSizeF& size);
    // Size over original size, the height ratio negated when flipped.
    CPointF GetScale() const override;
};

// An item whose size is its own: its original size is its size and its scale 1, or -1 in
// height when flipped.
class CLuVarGeometryItem : public CLuGeometryItemWithAlpha {
public:
    bool IsFixedSize() const override;
    CSizeF GetOrgSize() const override;
    CPointF GetScale() const override;
};
