// The small effect modules the host tests scan, one source built once per variant
// (TESTFX_VARIANT): good modules, one that offers nothing and two that are not modules at all.
//   1  A: ids 1 ("A one", moves each letter right by 10 pixels per index) and 2 ("A two")
//   2  B: ids 2 ("B two") and 3 ("B three")
//   3  C: no effect (GetEffect(0) is null)
//   4  no GetEffectInterface
//   5  GetEffectInterface answers a null table

#include "effects/EffectModule.h"
#include "effects/SfxPropIds.h"

namespace {

class CTestEffect : public wxLUEffect {
public:
    CTestEffect(std::int32_t id, const wchar_t* name, const std::int32_t* properties, bool movesLetters)
        : m_id(id), m_name(name), m_properties(properties), m_movesLetters(movesLetters)
    {
    }

    const wchar_t* GetName() const override { return m_name; }
    std::int32_t GetID() const override { return m_id; }
    const std::int32_t* GetPropertyIDs() const override { return m_properties; }

    // Each letter (or the whole item) copied in its place, moved right by 10 pixels per index.
    bool GetRecipe(const Properties_t& properties, Recipes_t& recipes) const override
    {
        if (!m_movesLetters || properties.phase != 0)
            return false;
        Recipe_t recipe;
        recipe.kind = rk_Copy;
        const double shift = 10.0 * (properties.letterIndex < 0 ? 0 : properties.letterIndex);
        auto moved = std::make_shared<luwx::geom::C2DMatrix>(properties.matrix);
        moved->Translate(shift, 0);
        recipe.matrix = moved;
        recipes.items.push_back(recipe);
        return true;
    }

    int GetEffectType() const override { return et_Emphasis; }
    int GetEffectCategory() const override { return 3; }

    // Distance: half the page width plus the number of answers.
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override
    {
        properties[NSfxPropId::ip_SfxDistance] = pageSize.x / 2.0 + static_cast<double>(answers.size());
        return true;
    }

    void GetSfxWizInfo(NSfxWizInfo::SWizard&, bool) const override {}

private:
    std::int32_t m_id;
    const wchar_t* m_name;
    const std::int32_t* m_properties;
    bool m_movesLetters;
};

const std::int32_t kDistance[] = {NSfxPropId::ip_SfxDistance, 0};
const std::int32_t kDistanceScale[] = {NSfxPropId::ip_SfxDistance, NSfxPropId::ip_SfxScale, 0};
const std::int32_t kNone[] = {0};

#if TESTFX_VARIANT == 1
NEffectModule::TEffectList<2>& Effects()
{
    static NEffectModule::TEffectList<2> list{std::make_shared<CTestEffect>(1, L"A one", kDistance, true),
                                              std::make_shared<CTestEffect>(2, L"A two", kDistanceScale, false)};
    return list;
}
#elif TESTFX_VARIANT == 2
NEffectModule::TEffectList<2>& Effects()
{
    static NEffectModule::TEffectList<2> list{std::make_shared<CTestEffect>(2, L"B two", kNone, false),
                                              std::make_shared<CTestEffect>(3, L"B three", kDistance, false)};
    return list;
}
#else
NEffectModule::TEffectList<0>& Effects()
{
    static NEffectModule::TEffectList<0> list;
    return list;
}
#endif

}  // namespace

#if TESTFX_VARIANT != 4
LU_EFFECT_ENTRY const wxLUEffectInterface* GetEffectInterface()
{
#if TESTFX_VARIANT == 5
    return nullptr;
#else
    return NEffectModule::Interface();
#endif
}
#endif

LU_EFFECT_ENTRY wxLUEffect* GetEffect(unsigned index)
{
    return NEffectModule::Pick(Effects(), index);
}
