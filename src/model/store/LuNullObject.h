#pragma once
// The placeholder object: a store that declares no id, so it keeps no value.

#include "model/store/LuObj.h"

class CLuNullObject : public lulib::inherit<CLuObj> {
public:
    static constexpr int TypeId = 13679;

    static std::shared_ptr<CLuNullObject> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    const std::set<int>& Tags() const override;
};
