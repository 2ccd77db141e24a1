#pragma once
// Animation units placed by hand for the motion, fade and effect command tests, the spans of
// an item's unit lists as (start, frame count) pairs, and a stand-in for the effect host:
// fake effects of the three types with a known map of initial parameters, installed into the
// model for one test.

#include "PlacedItemKit.h"
#include "model/services/LuEffectLookup.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuSfxUnit.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace quillo_test {

using Span = std::pair<int, int>;
using Spans = std::vector<Span>;

inline std::shared_ptr<NLuCommand::LuObjSet> Objects(std::initializer_list<std::shared_ptr<ILuObj>> objects)
{
    return std::make_shared<NLuCommand::LuObjSet>(objects);
}

// A 40 x 30 rectangle centred on (20, 15) of that many frames, appended to the page.
inline std::shared_ptr<CLuRectItem> PlaceItem(CLuPage& page, const wxString& title, int frames)
{
    auto rect = PlaceRect(page, title, 0, 0, 40, 30);
    rect->SetFrameCount(frames);
    return rect;
}

template <class Unit>
std::shared_ptr<Unit> WithSpan(std::shared_ptr<Unit> unit, Span span)
{
    unit->SetStart(span.first);
    unit->SetFrameCount(span.second);
    return unit;
}

// A motion to (x, y) appended to the item's motions.
inline std::shared_ptr<CLuMoveUnit> AddMotion(CLuGeometryItem& item, Span span, double x = 0, double y = 0)
{
    auto unit = WithSpan(AddMove(item, x, y), span);
    unit->SetSize(item.GetSize());
    return unit;
}

inline std::shared_ptr<CLuAlphaUnit> AddFade(CLuGeometryItemWithAlpha& item, Span span, bool fadeIn)
{
    auto unit = WithSpan(CLuAlphaUnit::New(), span);
    unit->Set(NPropId::ip_FadeIn, fadeIn);
    item.InsertAlphaUnitAt(item.GetAlphaUnitCount(), unit);
    return unit;
}

inline std::shared_ptr<CLuSfxUnit> AddEffect(CLuGeometryItem& item, Span span, int effectId)
{
    auto unit = WithSpan(CLuSfxUnit::New(), span);
    unit->SetSfxID(effectId);
    item.InsertSfxUnitAt(item.GetSfxUnitCount(), unit);
    return unit;
}

template <class Count, class At>
Spans SpansOf(Count count, At at)
{
    Spans spans;
    for (int i = 0; i < count(); ++i)
        spans.emplace_back(at(i)->GetStart(), at(i)->GetFrameCount());
    return spans;
}

inline Spans MotionSpans(const CLuGeometryItem& item)
{
    return SpansOf([&] { return item.GetMoveUnitCount(); }, [&](int i) { return item.GetMoveUnitAt(i); });
}

inline Spans FadeSpans(const CLuGeometryItemWithAlpha& item)
{
    return SpansOf([&] { return item.GetAlphaUnitCount(); }, [&](int i) { return item.GetAlphaUnitAt(i); });
}

inline Spans EffectSpans(const CLuGeometryItem& item)
{
    return SpansOf([&] { return item.GetSfxUnitCount(); }, [&](int i) { return item.GetSfxUnitAt(i); });
}

// The item now at the index of the page, as a geometry item with alpha.
inline std::shared_ptr<CLuGeometryItemWithAlpha> ItemAt(const ILuItemOwner& owner, int index)
{
    return std::dynamic_pointer_cast<CLuGeometryItemWithAlpha>(owner.GetItemAt(index));
}

// Effects 1 (entering), 2 (leaving) and 3 (in between); every other id is supplied by no
// plug-in. Each supplied effect fills the same initial parameters from the wizard's first
// answer and the page width: an int (the answer + 0.6, rounded by its tag), a bool (0, read
// as false against its default true), a double (the width / 4), and an id no tag knows.
class CFakeEffects : public ILuEffectLookup {
public:
    static constexpr int kEntering = 1, kLeaving = 2, kBetween = 3, kUnsupplied = 9;
    static constexpr int kTaglessId = 0x7FFF0001;

    wxString GetEffectName(int id) const override
    {
        return IsEffectSupplied(id) ? wxString::Format("Fx%d", id) : "n/a";
    }
    std::vector<int> GetEffectPropertyIDs(int id) const override
    {
        if (!IsEffectSupplied(id))
            return {};
        return {NPropId::ip_SfxVibCount.Id(), NPropId::ip_SfxSyncHorzVertSize.Id(), NPropId::ip_SfxScale.Id(),
                kTaglessId};
    }
    int GetEffectType(int id) const override { return IsEffectSupplied(id) ? id : et_None; }
    int GetEffectCategory(int) const override { return 0; }
    bool IsEffectSupplied(int id) const override { return id >= kEntering && id <= kBetween; }
    bool GetInitialProperties(int id, const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override
    {
        if (!IsEffectSupplied(id) || answers.empty())
            return false;
        properties[kTaglessId] = 7;
        properties[NPropId::ip_SfxScale.Id()] = pageSize.x / 4.0;
        properties[NPropId::ip_SfxSyncHorzVertSize.Id()] = 0;
        properties[NPropId::ip_SfxVibCount.Id()] = answers[0] + 0.6;
        return true;
    }
};

// Installs the fake effects for the life of the object, then puts back the lookup that was
// installed (the lookup is process-wide).
class CFakeEffectsInstalled : public NLuEffectLookup::CScopedEffectLookup {
public:
    CFakeEffectsInstalled() : NLuEffectLookup::CScopedEffectLookup(std::make_shared<CFakeEffects>()) {}
};

}  // namespace quillo_test
