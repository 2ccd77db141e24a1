#pragma once
// The move, alpha and effect unit lists of a geometry item.
//
// The item keeps each list and hands it out through the list accessor; these interfaces hold
// the rules: lookup by index, insertion, replacement and removal (which set and clear the
// units' links back to the item), keeping the units of a list consecutive, deep copies and
// archiving. Indices out of range make the mutators do nothing and the getters answer an
// empty pointer. The operations ending in ToShow answer as if there were no units while the
// item's units are switched off.

#include "model/store/LuCompactList.h"
#include "model/store/LuObj.h"
#include "toolbox/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

class CLuArchive;
class CLuMoveUnit;
class CLuAlphaUnit;
class CLuSfxUnit;

using LuMoveUnitVector = TLuCompactList<std::shared_ptr<CLuMoveUnit>>;
using LuAlphaUnitVector = TLuCompactList<std::shared_ptr<CLuAlphaUnit>>;
using LuSfxUnitVector = TLuCompactList<std::shared_ptr<CLuSfxUnit>>;

class ILuMoveUnitOwner : public lulib::inherit<ILuSelf> {
public:
    virtual LuMoveUnitVector* GetMoveUnitVector() const = 0;
    virtual bool IsToShowMoves() const = 0;

    virtual int GetMoveUnitCountToShow() const;
    virtual int GetMoveUnitCount() const;
    virtual std::shared_ptr<CLuMoveUnit> GetMoveUnitAtToShow(int index) const;
    virtual std::shared_ptr<CLuMoveUnit> GetMoveUnitAt(int index) const;
    // Unlinks the unit it replaces and links the new one.
    virtual void ReplaceMoveUnitAt(int index, const std::shared_ptr<CLuMoveUnit>& unit);
    // A new unit of that many frames where the item last is, following the last unit (or
    // from the item's second frame); the item grows to cover it. Empty when the owner is not
    // a geometry item.
    virtual std::shared_ptr<CLuMoveUnit> AppendNewMoveUnit(int frames);
    // Before the index (the count appends), linked to this item. No span changes.
    virtual void InsertMoveUnitAt(int index, const std::shared_ptr<CLuMoveUnit>& unit);
    virtual void AdjustMoveTimeLine();
    virtual void RemoveAllMoveUnits();
    // Fills the copy's list (a new item of the same class) with copies of the units.
    virtual void CCC_MoveUnitOwner(const std::shared_ptr<CLuObj>& copy);
    virtual void SerializeMoveUnitOwner(CLuArchive& ar);
    // The direction of the first move from the item: (±1, 0) or (0, ±1) along the larger
    // component (horizontal on a tie), (0, 0) when it stays put; empty without move units.
    virtual std::optional<luwx::geom::CPointF> GetMoveDirection() const;
    // Unlinks the unit it removes.
    virtual void RemoveMoveUnitAt(int index);

    // Gives every unit the aspect ratio width : height, each unit taking the ratio from the
    // result of the one before it, and never wider than it is.
    void ResizeAllMoveUnits(int width, int height);
    // Grows the item so that it ends no earlier than its last move unit; whether it grew.
    bool AdjustFrameCountForMoveUnits();
};

class ILuAlphaUnitOwner : public lulib::inherit<ILuSelf> {
public:
    virtual LuAlphaUnitVector* GetAlphaUnitVector() const = 0;
    virtual bool IsToShowAlphas() const = 0;

    // A mask has no fades: its count is 0 and its getter answers empty whatever the list
    // holds.
    virtual int GetAlphaUnitCount() const;
    virtual int GetAlphaUnitCountToShow() const;
    // Unlinks the unit it replaces and links the new one.
    virtual void ReplaceAlphaUnitAt(int index, const std::shared_ptr<CLuAlphaUnit>& unit);
    virtual std::shared_ptr<CLuAlphaUnit> GetAlphaUnitAt(int index) const;
    virtual std::shared_ptr<CLuAlphaUnit> GetAlphaUnitAtToShow(int index) const;
    virtual void InsertAlphaUnitAt(int index, const std::shared_ptr<CLuAlphaUnit>& unit);
    // The removed unit keeps its link.
    virtual void RemoveAlphaUnitAt(int index);
    virtual void RemoveAllAlphaUnits();
    virtual void CCC_AlphaUnitOwner(const std::shared_ptr<CLuObj>& copy);
    virtual void SerializeAlphaUnitOwner(CLuArchive& ar);
    // A new fade of that many frames (at least 1) down to transparent: a fade-in first in the
    // list from the item's start, a fade-out last, ending with the item. Later fades are
    // pushed behind it and the item grows to cover them. Empty for a mask or an owner that is
    // not an item with alpha.
    virtual std::shared_ptr<CLuAlphaUnit> AppendNewAlphaUnit(int frames, bool fadeIn);
    virtual void AdjustAlphaTimeLine();
    // Whether a fade of the list fades in, respectively out; never for a mask.
    virtual bool HasFadeIn() const;
    virtual bool HasFadeOut() const;

    virtual bool IsMask() const = 0;
};

class ILuSfxUnitOwner : public lulib::inherit<ILuSelf> {
public:
    virtual LuSfxUnitVector* GetSfxUnitVector() const = 0;
    virtual bool IsToShowSfx() const = 0;

    virtual int GetSfxUnitCount() const;
    virtual int GetSfxUnitCountToShow() const;
    // Unlinks the unit it replaces and links the new one.
    virtual void ReplaceSfxUnitAt(int index, const std::shared_ptr<CLuSfxUnit>& unit);
    virtual std::shared_ptr<CLuSfxUnit> GetSfxUnitAt(int index) const;
    virtual std::shared_ptr<CLuSfxUnit> GetSfxUnitAtToShow(int index) const;
    // A new effect unit of that many frames (at least 1), without effect, placed by the type
    // of the effect it is made for (ILuEffectLookup::et_...): an entering one first in the
    // list from the item's start, a leaving one last, ending with the item, and one in
    // between before the first leaving unit, centred on the item. Later units are pushed
    // behind it and the item grows to cover them. A unit of any other type is linked to the
    // item but placed in no list. Empty when the owner is not a geometry item.
    virtual std::shared_ptr<CLuSfxUnit> AppendNewSfxUnit(int frames, int effectType);
    virtual void InsertSfxUnitAt(int index, const std::shared_ptr<CLuSfxUnit>& unit);
    // Neither removal touches the units' links.
    virtual void RemoveAllSfxUnits();
    virtual void RemoveSfxUnitAt(int index);
    virtual void AdjustSfxTimeLine();
    virtual void SerializeSfxUnitOwner(CLuArchive& ar);
    virtual void CCC_SfxUnitOwner(const std::shared_ptr<CLuObj>& copy);
};
