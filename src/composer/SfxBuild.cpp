// The effect build of CBuilderBase: an item drawn as its text effect describes.

#include "composer/ObjBuilder.h"

#include "composer/CachedCast.h"
#include "composer/PointShapes.h"
#include "composer/SfxProperties.h"
#include "effects/LUEffectManager.h"
#include "model/items/LuGeometryItem.h"
#include "model/units/LuSfxUnit.h"

namespace NObjBuilder {

using namespace NImageBuilder;

namespace {

// The number of runs of consecutive primitives that name the same item: the tied members that
// drew something.
int CountMemberRuns(const CPrimitiveList& primitives)
{
    int runs = 0;
    const CLuObj* previous = nullptr;
    // Needed because previous starts as null: a first primitive without an item would otherwise
    // match it and open no run. Items A, A, B, A give 3 runs, and an empty list gives 0.
    bool first = true;
    for (const auto& primitive : primitives) {
        const auto item = primitive ? primitive->GetItem() : nullptr;
        if (first || item.get() != previous)
            ++runs;
        previous = item.get();
        first = false;
    }
    return runs;
}

}  // namespace

// A null result means there is no effect to draw. The item is an output set before the unit is
// looked up, so it may be filled even then; an effect id of 0 counts as none.
wxLUEffect* CBuilderBase::GetSfx(std::shared_ptr<CLuGeometryItem>& item) const
{
    if (!info || !info->IsToUseAlphaUnit())
        return nullptr;
    item = CachedPointerCast<CLuGeometryItem>(object);
    if (!item)
        return nullptr;
    const auto unit = GetSfxUnitAtFrame(item, info->GetFirstFrame());
    if (!unit || unit->GetSfxID() == 0)
        return nullptr;
    return wxLUEffectManager::SafeGetEffect(unit->GetSfxID());
}

void CBuilderBase::ProcessSfx(CPrimitiveList& temp, const wxLUEffect* effect, CSfxProperties& properties, int phase,
                              const CPrimitiveList& source, CSfxOpenMasks& masks) const
{
    const int oldPhase = properties.phase;
    properties.phase = phase;
    CSfxRecipes recipes;
    bool answered = false;
    // Recipes written before a throw stay in the local object and are dropped, because answered
    // ends up false. Control still reaches the line that restores the caller's phase.
    try {
        answered = effect && effect->GetRecipe(properties, recipes.recipes);
    } catch (...) {
        // The effect's failure costs only this call's drawing.
        answered = false;
    }
    if (answered)
        recipes.AddPrimitive(source, temp, properties, masks);
    properties.phase = oldPhase;
}

// Fills a with the copy's own drawing and b with its raw rectangle; either may be null to skip it.
// Pass b empty, as success requires that it hold exactly one primitive afterwards.
bool CBuilderBase::PreBuildForSfx(CBuildContext* context, CPrimitiveList* a, CPrimitiveList* b,
                                  const std::shared_ptr<CLuGeometryItem>& copy)
{
    if (!copy)
        return false;
    const auto builder = NewObjBuilder(copy->GetTypeId());
    if (!builder)
        return false;
    builder->Init(copy, info);
    if (a) {
        // Built aside first so that null entries and editing handles are left out; in a they would
        // be drawn by the effect and counted as letters.
        CPrimitiveList scratch;
        builder->BuildCopyForSfx(context, &scratch);
        for (const auto& primitive : scratch)
            if (primitive && !primitive->IsAsUI())
                a->push_back(primitive);
    }
    if (b) {
        builder->Process<CLuGeometryItem>(b, &CConvexPolygon::RawRect, CParams());
        return b->size() == 1;
    }
    return true;
}

bool CBuilderBase::BuildWithSfx(CBuildContext* context, CPrimitiveList* out, wxLUEffect* effect,
                                const std::shared_ptr<CLuGeometryItem>& item)
{
    return BuildWithSfxAs(ESfxCalls::WholeItem, context, out, effect, item);
}

// Everything that can answer false comes before InsertTemporaryPrimitives, so out is unchanged on
// failure.
bool CBuilderBase::BuildWithSfxAs(ESfxCalls calls, CBuildContext* context, CPrimitiveList* out, wxLUEffect* effect,
                                  const std::shared_ptr<CLuGeometryItem>& item)
{
    if (!item || !out || !info)
        return false;
    const auto unit = GetSfxUnitAtFrame(item, info->GetFirstFrame());
    if (!unit)
        return false;
    // A copy without effect units, so that building it cannot come back here.
    const auto copy = LuCreateCopy(item);
    if (!copy)
        return false;
    copy->RemoveAllSfxUnits();

    CPrimitiveList a;
    CPrimitiveList b;
    if (calls == ESfxCalls::WholeItem) {
        const CTempItemChanger changer(info->GetItemOwner(), item, copy);
        if (!PreBuildForSfx(context, &a, &b, copy))
            return false;
    } else if (!PreBuildForSfx(context, &a, &b, copy)) {
        return false;
    }

    // Counted from the unit's start: first frame 30 in a unit starting at 24 gives 6, and the
    // unit's first frame gives 0.
    const int frameInUnit = info->GetFirstFrame() - unit->GetAbsStart();
    const int length = unit->GetFrameCount();
    const auto pageSize = GetPageSize();
    CSfxProperties properties(copy, unit, -1, 0, frameInUnit, length, b.empty() ? nullptr : b.front(), pageSize);
    if (calls == ESfxCalls::PerMember)
        properties.letterCount = CountMemberRuns(a);

    // One list serves all the phases, so a mask opened in one call can stay open across the
    // following ones. The order of the calls is also the order of the primitives in out.
    CSfxOpenMasks masks;
    CPrimitiveList temp;
    ProcessSfx(temp, effect, properties, -1, b, masks);
    if (calls == ESfxCalls::PerPrimitive) {
        const int count = static_cast<int>(a.size());
        for (int i = 0; i < count; ++i) {
            // A fresh copy for each primitive keeps these values out of the closing +1 call. Three
            // primitives get indexes 0, 1 and 2 with a count of 3; an empty a makes no phase 0
            // call at all.
            CSfxProperties letter = properties;
            letter.letterIndex = i;
            letter.letterCount = count;
            letter.matrix = CSfxProperties::FrameOf(a[i]);
            ProcessSfx(temp, effect, letter, 0, CPrimitiveList{a[i]}, masks);
        }
    } else {
        ProcessSfx(temp, effect, properties, 0, a, masks);
    }
    ProcessSfx(temp, effect, properties, +1, b, masks);
    InsertTemporaryPrimitives(out, masks, temp, item);
    return true;
}

void CBuilderBase::InsertTemporaryPrimitives(CPrimitiveList* out, CSfxOpenMasks& masks, CPrimitiveList& temp,
                                             const std::shared_ptr<CLuGeometryItem>& item) const
{
    for (const auto& primitive : temp) {
        // The primitives were built from the copy, which they hold only weakly and which is local
        // to BuildWithSfxAs. Re-pointing them ties them to the real item.
        primitive->SetItem(item);
        out->push_back(primitive);
    }
    // Masks still open are closed last opened first, so that nested runs end properly: A then B
    // closes B, then A. An entry that yields no marker is just removed.
    while (!masks.empty()) {
        if (auto end = CEndOfMask::New(masks.back()))
            out->push_back(end);
        masks.pop_back();
    }
}

}  // namespace NObjBuilder
