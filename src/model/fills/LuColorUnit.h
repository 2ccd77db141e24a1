#pragma once
// One colour stop of a gradient: a packed colour (ip_ColorValue, red in the lowest byte and
// alpha in the highest) and its place along the gradient (ip_ColorPoint, 0 at the start, 1 at
// the end; the store clamps other values into that range).

#include "model/store/LuObj.h"

#include <memory>
#include <vector>

class CLuColorUnit : public lulib::inherit<CLuObj, ILuCreateCopy> {
public:
    static constexpr int TypeId = 2618;

    static std::shared_ptr<CLuColorUnit> New();
    // A new stop of the colour at the point.
    static std::shared_ptr<CLuColorUnit> FromRGB(int colour, double point);

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    const std::set<int>& Tags() const override;
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};

using LuColorUnitVector = std::vector<std::shared_ptr<CLuColorUnit>>;
