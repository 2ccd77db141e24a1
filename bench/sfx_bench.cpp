// The cost of drawing an item through a text effect: a rectangle built plainly and through an
// effect that copies it in place (copy, prebuild, three calls, recipes), and one call's recipes
// applied for many letters.

#include "composer/ObjBuilder.h"
#include "composer/PointShapes.h"
#include "composer/SfxProperties.h"
#include "composer/SfxRecipes.h"
#include "effects/LUEffectManager.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/units/LuSfxUnit.h"

#include <benchmark/benchmark.h>

using namespace NImageBuilder;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;

namespace {

// Copies the call's sources in place in phase 0.
class CCopyEffect : public wxLUEffect {
public:
    const wchar_t* GetName() const override { return L"Copy"; }
    std::int32_t GetID() const override { return 900; }
    const std::int32_t* GetPropertyIDs() const override
    {
        static const std::int32_t none[] = {0};
        return none;
    }
    bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const override
    {
        if (p.phase != 0)
            return false;
        Recipe_t recipe;
        recipe.kind = rk_Copy;
        recipe.matrix = std::make_shared<C2DMatrix>(p.matrix);
        recipes.items.push_back(recipe);
        return true;
    }
    int GetEffectType() const override { return et_Emphasis; }
    int GetEffectCategory() const override { return 3; }
    bool GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>&) const override
    {
        return false;
    }
    void GetSfxWizInfo(NSfxWizInfo::SWizard&, bool) const override {}
};

void BuildRectangle(benchmark::State& state, int effectId)
{
    static CCopyEffect effect;
    auto manager = std::make_shared<wxLUEffectManager>();
    manager->AddInProcessEffect(&effect);
    const NEffectHost::CScopedEffectManager installed(manager);
    auto root = CLuDocRoot::New();
    auto page = CLuPage::New();
    root->PushBackPage(page);
    auto item = CLuRectItem::New();
    item->SetSize(luwx::geom::CSizeF(40, 20));
    item->SetFrameCount(30);
    page->PushBackItem(item);
    auto unit = CLuSfxUnit::New();
    unit->SetSfxID(effectId);
    unit->SetFrameCount(10);
    item->InsertSfxUnitAt(0, unit);
    CInfo info(root, root, page, 3, 1, true);
    for (auto _ : state) {
        auto builder = NObjBuilder::NewObjBuilder(item->GetTypeId());
        builder->Init(item, &info);
        CBuildContext context;
        CPrimitiveList out;
        builder->Build(&context, &out);
        benchmark::DoNotOptimize(out);
    }
}

void BM_RectanglePlain(benchmark::State& state)
{
    BuildRectangle(state, 0);
}
BENCHMARK(BM_RectanglePlain);

void BM_RectangleThroughCopyEffect(benchmark::State& state)
{
    BuildRectangle(state, 900);
}
BENCHMARK(BM_RectangleThroughCopyEffect);

// One copy recipe per letter source (a 4-point box), moved and faded.
void BM_RecipesPerLetter(benchmark::State& state)
{
    const auto box = CConvexPolygon::FromRecipe(
        std::make_shared<std::vector<CPointF>>(std::vector<CPointF>{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}));
    std::dynamic_pointer_cast<CBasicShape>(box)->SetFillStyle(CFillStyleSolid::New(CColour(10, 20, 30)));
    const CPrimitiveList source = {box};
    wxLUEffectTypes::Properties_t properties;
    properties.matrix = CSfxProperties::FrameOf(box);
    CSfxRecipes recipes;
    wxLUEffectTypes::Recipe_t recipe;
    recipe.kind = wxLUEffectTypes::rk_Copy;
    recipe.matrix = std::make_shared<C2DMatrix>(properties.matrix);
    recipe.matrix->Translate(3, 4);
    recipe.alpha = 0.5;
    recipes.recipes.items.push_back(recipe);
    for (auto _ : state) {
        CPrimitiveList temp;
        CSfxOpenMasks masks;
        for (int letter = 0; letter < state.range(0); ++letter)
            recipes.AddPrimitive(source, temp, properties, masks);
        benchmark::DoNotOptimize(temp);
    }
}
BENCHMARK(BM_RecipesPerLetter)->Arg(10)->Arg(100);

}  // namespace
