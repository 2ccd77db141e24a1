#pragma once
// Objects that belong to a geometry item and know it: the move, alpha and effect units.
//
// The link back to the item is weak. Only the item's unit lists set it (insert, replace,
// append, copy, archive load) and some of their removals clear it; it never keeps the item
// alive, and a unit that outlives its item answers as one that has none.

#include "model/items/LuGeometry.h"
#include "model/store/LuObj.h"

#include <memory>
#include <wx/string.h>

class CLuGeometryItem;
class CLuGeometryItemWithAlpha;

class IOwnedBySomebody {
public:
    virtual ~IOwnedBySomebody() = default;
    // The owner; empty when there is none, or it is gone.
    virtual std::shared_ptr<ILuObj> GetOwnerObj() const = 0;
};

template <class Owner>
class TLuObjOwned : public lulib::inherit<CLuObj, IOwnedBySomebody> {
public:
    using owner_type = Owner;

    std::shared_ptr<ILuObj> GetOwnerObj() const override;

    std::shared_ptr<Owner> GetOwner() const { return m_owner.lock(); }
    void SetOwner(const std::shared_ptr<Owner>& owner) { m_owner = owner; }
    void ClearOwner() { m_owner.reset(); }

private:
    std::weak_ptr<Owner> m_owner;
};

// Defined where the owner classes are complete.
extern template class TLuObjOwned<CLuGeometryItem>;
extern template class TLuObjOwned<CLuGeometryItemWithAlpha>;

class CLuObjOwnedByGeometryItem : public lulib::inherit<TLuObjOwned<CLuGeometryItem>> {
public:
    // Whether the owner keeps an original size that it scales; true without an owner.
    virtual bool IsFixedSize() const;
};

class CLuObjOwnedByGeometryItemWithAlpha : public lulib::inherit<TLuObjOwned<CLuGeometryItemWithAlpha>> {};

// An owned object with a placed geometry of its own (a move unit: where the item goes). Its
// original size and scale are those of its owner's kind: against the owner's original size
// for a picture or a text, its own size for a shape.
class CLuGeometryOwnedByGeometryItem : public lulib::inherit<CLuObjOwnedByGeometryItem, ILuGeometry> {
public:
    bool IsFixedSize() const override;
    // Without owner (1, 1).
    CSizeF GetOrgSize() const override;
    // Without owner (1, 1).
    CPointF GetScale() const override;
};

// What the timeline and the animation dialogs show of a move, alpha or effect unit.
class ILuAnimationUnitType : public lulib::inherit<ILuSelf> {
public:
    // GetAnimationUnitGenre: the part the unit plays.
    enum { ag_Unknown = 0, ag_Entering = 1, ag_Leaving = 2, ag_Between = 3, ag_Move = 4 };
    // GetAnimationUnitTypeCategory of alpha and move units; an effect unit answers its
    // effect's own category.
    enum { ac_Alpha = 1, ac_Move = 2 };

    virtual wxString GetAnimationUnitTypeName() const = 0;
    virtual int GetAnimationUnitTypeCategory() const = 0;
    virtual int GetAnimationUnitGenre() const = 0;
};
