#pragma once
// A deform unit: an element of every item's deform-unit list. It declares no property, so
// it stores nothing; the list is kept, archived and can be copied with the item's units,
// while the item's own deformation lives in its ip_DeformType and ip_DeformValue. Deform
// units arise only from reading files that hold them.

#include "model/store/LuCompactList.h"
#include "model/store/LuObj.h"

#include <memory>
#include <vector>

class CLuDeformUnit : public lulib::inherit<CLuObj, ILuCreateCopy> {
public:
    static constexpr int TypeId = 0x6BF3;

    static std::shared_ptr<CLuDeformUnit> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    const std::set<int>& Tags() const override;
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};

using LuDeformUnitVector = TLuCompactList<std::shared_ptr<CLuDeformUnit>>;

// An ordered list of deform units, with the rules of ILuScriptUnitOwner.
class ILuDeformUnitOwner : public lulib::inherit<ILuSelf> {
public:
    // Files up to this version have no deform units.
    static constexpr int kLastVersionWithout = 0x64BFF;

    // The owner's list; null when it has none.
    virtual LuDeformUnitVector* GetDeformUnitVector() const = 0;

    virtual int GetDeformUnitCount() const;
    virtual std::shared_ptr<CLuDeformUnit> GetDeformUnitAt(int index) const;
    virtual void InsertDeformUnitAt(int index, const std::shared_ptr<CLuDeformUnit>& unit);
    virtual void RemoveDeformUnitAt(int index);
    virtual void RemoveAllDeformUnits();
    virtual void CopyDeformUnitsTo(const std::shared_ptr<CLuObj>& copy) const;
    virtual void SerializeDeformUnits(CLuArchive& ar);
};
