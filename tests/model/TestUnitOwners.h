#pragma once
// An object that keeps move, alpha and effect unit lists through the owner interfaces without
// being a geometry item: the units it is handed have no item to link back to.

#include "model/store/LuObj.h"
#include "model/store/LuTagSets.h"
#include "model/units/LuUnitOwners.h"

namespace quillo_test {

class CNotAnItem : public lulib::inherit<CLuObj, ILuMoveUnitOwner, ILuAlphaUnitOwner, ILuSfxUnitOwner> {
public:
    static std::shared_ptr<CNotAnItem> New() { return LuNew<CNotAnItem>(); }

    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    const std::set<int>& Tags() const override { return NDeclaredTags::None(); }
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    LuMoveUnitVector* GetMoveUnitVector() const override { return m_moves.get(); }
    LuAlphaUnitVector* GetAlphaUnitVector() const override { return m_fades.get(); }
    LuSfxUnitVector* GetSfxUnitVector() const override { return m_effects.get(); }
    bool IsToShowMoves() const override { return true; }
    bool IsToShowAlphas() const override { return true; }
    bool IsToShowSfx() const override { return true; }
    bool IsMask() const override { return false; }

private:
    std::shared_ptr<LuMoveUnitVector> m_moves = std::make_shared<LuMoveUnitVector>();
    std::shared_ptr<LuAlphaUnitVector> m_fades = std::make_shared<LuAlphaUnitVector>();
    std::shared_ptr<LuSfxUnitVector> m_effects = std::make_shared<LuSfxUnitVector>();
};

}  // namespace quillo_test
