#pragma once
// A script unit: one interaction of an item or a page (a trigger, an optional condition and
// an action), stored as properties only; NScriptUnitObj reads it as values and shows it as
// text. Items and pages keep their script units through ILuScriptUnitOwner.

#include "model/store/LuCompactList.h"
#include "model/store/LuObj.h"

#include <memory>
#include <vector>

class CLuScriptUnit : public lulib::inherit<CLuObj, ILuCreateCopy> {
public:
    static constexpr int TypeId = 0x4660;

    static std::shared_ptr<CLuScriptUnit> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The trigger (ip_ScriptTrigger, its number, text and condition) and the action
    // (ip_ScriptType, its number, text and target object).
    const std::set<int>& Tags() const override;
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};

using LuScriptUnitVector = TLuCompactList<std::shared_ptr<CLuScriptUnit>>;

// An ordered list of script units. Units have no link back to their owner, so inserting
// and removing only change the list.
class ILuScriptUnitOwner : public lulib::inherit<ILuSelf> {
public:
    // Files up to this version have no script units.
    static constexpr int kLastVersionWithout = 0x632FF;

    // The owner's list; null when it has none.
    virtual LuScriptUnitVector* GetScriptUnitVector() const = 0;

    virtual int GetScriptUnitCount() const;
    // Empty when the index is outside the list.
    virtual std::shared_ptr<CLuScriptUnit> GetScriptUnitAt(int index) const;
    // Before the index (the count appends); other indices and empty units do nothing.
    virtual void InsertScriptUnitAt(int index, const std::shared_ptr<CLuScriptUnit>& unit);
    virtual void RemoveScriptUnitAt(int index);
    virtual void RemoveAllScriptUnits();
    // Appends deep copies of the units to the copy's list, when the copy is a script unit
    // owner too.
    virtual void CopyScriptUnitsTo(const std::shared_ptr<CLuObj>& copy) const;
    virtual void SerializeScriptUnits(CLuArchive& ar);
};
