#pragma once
// A named variable of the document or of a library symbol: its name, its initial value and
// an id that the variable editor carries through its records. Dynamic text items show
// variables by name; the model imposes no rule on names. The document root, movie clips and
// drawing pads keep their variables through ILuVariableOwner.

#include "model/store/LuObj.h"

#include <memory>
#include <vector>

class CLuVariable : public lulib::inherit<CLuObj, ILuCreateCopy> {
public:
    static constexpr int TypeId = 0x3820;

    static std::shared_ptr<CLuVariable> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // ip_VariableName, ip_VariableDefaultValue (-32768 ... 32767) and ip_VariableId.
    const std::set<int>& Tags() const override;
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};

using LuVariableVector = std::vector<std::shared_ptr<CLuVariable>>;

// An ordered list of variables, with the rules of ILuScriptUnitOwner.
class ILuVariableOwner : public lulib::inherit<ILuSelf> {
public:
    // Files up to this version have no variables.
    static constexpr int kLastVersionWithout = 0x632FF;

    // The owner's list; null when it has none.
    virtual LuVariableVector* GetVariableVector() const = 0;

    virtual int GetVariableCount() const;
    virtual std::shared_ptr<CLuVariable> GetVariableAt(int index) const;
    virtual void InsertVariableAt(int index, const std::shared_ptr<CLuVariable>& variable);
    virtual void RemoveVariableAt(int index);
    virtual void RemoveAllVariables();
    virtual void CopyVariablesTo(const std::shared_ptr<CLuObj>& copy) const;
    virtual void SerializeVariables(CLuArchive& ar);
};
