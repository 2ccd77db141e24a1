// The small effect modules the host tests scan, one source built once per variant
// (TESTFX_VARIANT): good modules, one that offers nothing and two that are not modules at all.
//   1  A: ids 1 ("A one", moves each letter right by 10 pixels per index) and 2 ("A two")
//   2  B: ids 2 ("B two") and 3 ("B three")
//   3  C: no effect (GetEffect(0) is null)
//   4  no GetEffectInterface
//   5  GetEffectInterface answers a null table
//   6  Garbage: id 6 ("Garbage"), answering every call with recipes that make no sense

#include "effects/EffectModule.h"
#include "effects/SfxPropIds.h"

#include <limits>

namespace {

class CTestEffect : public wxLUEffect {
public:
    enum EAnswer { Nothing, MovedLetters, Garbage };

    CTestEffect(std::int32_t id, const wchar_t* name, const std::int32_t* properties, EAnswer answer)
        : m_id(id), m_name(name), m_properties(properties), m_answer(answer)
    {
    }

    const wchar_t* GetName() const override { return m_name; }
    std::int32_t GetID() const override { return m_id; }
    const std::int32_t* GetPropertyIDs() const override { return m_properties; }

    // Each letter (or the whole item) copied in its place, moved right by 10 pixels per index.
    bool GetRecipe(const Properties_t& properties, Recipes_t& recipes) const override
    {
        if (m_answer == Garbage)
            return AppendGarbage(recipes);
        if (m_answer != MovedLetters || properties.phase != 0)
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
    // Unknown kinds, records missing what their kind needs, points and numbers out of range,
    // and masks closed that were never opened or opened and never closed.
    static bool AppendGarbage(Recipes_t& recipes)
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double huge = std::numeric_limits<double>::max();
        auto recipe = [&recipes](int kind) -> Recipe_t& {
            recipes.items.emplace_back();
            recipes.items.back().kind = kind;
            return recipes.items.back();
        };
        recipe(0);
        recipe(-7);
        recipe(0x7FFFFFFF);
        recipe(rk_EndOfMask);
        recipe(rk_Copy);                      // no matrix
        recipe(rk_Polygon).maskBegin = true;  // no points
        recipe(rk_QuadStrip).points = std::make_shared<std::vector<luwx::geom::CPointF>>(1);
        Recipe_t& wild = recipe(rk_TriangleFan);
        wild.points = std::make_shared<std::vector<luwx::geom::CPointF>>(
            std::vector<luwx::geom::CPointF>{{nan, 0}, {huge, -huge}, {0, nan}, {1e300, 1e300}});
        wild.colour = std::make_shared<ColourRecipe_t>();
        wild.colour->fillKind = 2;
        wild.alpha = nan;
        wild.maskBegin = true;
        recipe(rk_Letter);  // no letter, no matrix
        Recipe_t& letter = recipe(rk_Letter);
        letter.letter = std::make_shared<LetterRecipe_t>();
        letter.letter->pixelSize = -5;
        letter.matrix = std::make_shared<luwx::geom::C2DMatrix>(nan, huge, 0, nan, huge, nan);
        Recipe_t& copy = recipe(rk_Copy);
        copy.matrix = std::make_shared<luwx::geom::C2DMatrix>(huge, 0, 0, huge, nan, nan);
        copy.blur = std::make_shared<BlurRecipe_t>();
        copy.blur->blurX = nan;
        copy.blur->passes = -3;
        return true;
    }

    std::int32_t m_id;
    const wchar_t* m_name;
    const std::int32_t* m_properties;
    EAnswer m_answer;
};

const std::int32_t kDistance[] = {NSfxPropId::ip_SfxDistance, 0};
const std::int32_t kDistanceScale[] = {NSfxPropId::ip_SfxDistance, NSfxPropId::ip_SfxScale, 0};
const std::int32_t kNone[] = {0};

#if TESTFX_VARIANT == 1
NEffectModule::TEffectList<2>& Effects()
{
    static NEffectModule::TEffectList<2> list{
        std::make_shared<CTestEffect>(1, L"A one", kDistance, CTestEffect::MovedLetters),
        std::make_shared<CTestEffect>(2, L"A two", kDistanceScale, CTestEffect::Nothing)};
    return list;
}
#elif TESTFX_VARIANT == 2
NEffectModule::TEffectList<2>& Effects()
{
    static NEffectModule::TEffectList<2> list{
        std::make_shared<CTestEffect>(2, L"B two", kNone, CTestEffect::Nothing),
        std::make_shared<CTestEffect>(3, L"B three", kDistance, CTestEffect::Nothing)};
    return list;
}
#elif TESTFX_VARIANT == 6
NEffectModule::TEffectList<1>& Effects()
{
    static NEffectModule::TEffectList<1> list{
        std::make_shared<CTestEffect>(6, L"Garbage", kNone, CTestEffect::Garbage)};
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
