#include "model/units/LuSfxUnit.h"

#include "model/services/LuEffectLookup.h"
#include "model/items/LuGeometryItem.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "model/units/LuUnitSpans.h"
#include "resources/LocDependString.h"

#include <deque>
#include <map>

using namespace NPropId;

LU_REGISTER_OBJ_TYPE(CLuSfxUnit);

namespace {

// The declared ids of each effect id, built on first request from the installed effect
// lookup. The sets are handed out by reference and must live as long as the process: when a
// new lookup is installed, the sets learnt from the old one are retired (kept, never used
// again) and the ids are asked anew.
class CEffectTagCache {
public:
    const std::set<int>& TagsOf(int effectId)
    {
        if (m_generation != NLuEffectLookup::Generation()) {
            m_retired.push_back(std::move(m_sets));
            m_sets.clear();
            m_generation = NLuEffectLookup::Generation();
        }
        const auto found = m_sets.find(effectId);
        if (found != m_sets.end())
            return found->second;
        std::set<int> tags = NDeclaredTags::SfxUnit();
        for (const int id : NLuEffectLookup::Get().GetEffectPropertyIDs(effectId)) {
            // An id the program does not know has no value type, so the unit cannot keep it.
            if (TagFromId(id))
                tags.insert(id);
        }
        return m_sets.emplace(effectId, std::move(tags)).first->second;
    }

private:
    using Sets = std::map<int, std::set<int>>;
    Sets m_sets;
    // Moving a map keeps its elements where they are, so references to them stay valid.
    std::deque<Sets> m_retired;
    unsigned m_generation = NLuEffectLookup::Generation();
};

// The panel shows the effect's rotation as ip_SfxRotationUI.
const ILuObj::TTag<double>& StoredTag(const ILuObj::TTag<double>& tag)
{
    return tag.Id() == ip_SfxRotationUI.Id() ? ip_Rotation : tag;
}

}  // namespace

std::shared_ptr<CLuSfxUnit> CLuSfxUnit::New()
{
    return LuNew<CLuSfxUnit>();
}

void CLuSfxUnit::GetUITags(std::set<int>* ids) const
{
    *ids = Tags();
    ids->erase(ip_SfxID.Id());
    if (ids->erase(ip_Rotation.Id()) != 0)
        ids->insert(ip_SfxRotationUI.Id());
}

void CLuSfxUnit::Set(const TTag<double>& tag, double value)
{
    TLuUnitSpan::Set(StoredTag(tag), value);
}

double CLuSfxUnit::Get(const TTag<double>& tag) const
{
    return TLuUnitSpan::Get(StoredTag(tag));
}

const std::set<int>& CLuSfxUnit::Tags() const
{
    // Read from the map itself: the typed getter asks Tags whether the id is declared.
    const auto& ints = GetIntMap();
    const auto stored = ints.find(ip_SfxID.Id());
    const int effectId = stored == ints.end() ? ip_SfxID.DefaultValue() : stored->second;
    if (effectId == 0)
        return NDeclaredTags::SfxUnit();
    static CEffectTagCache cache;
    return cache.TagsOf(effectId);
}

LuFramePair CLuSfxUnit::GetOccupiableTimeCore(LuFramePair ownerSpan) const
{
    const auto owner = GetOwner();
    if (!owner)
        return NLuUnitSpans::kUnowned;
    return NLuUnitSpans::BetweenNeighbours(owner->GetSfxUnitVector(), this, ownerSpan);
}

wxString CLuSfxUnit::NameForSelected() const
{
    return NLocDependString::rs_objtype_sfx;
}

wxString CLuSfxUnit::GetTitle(int) const
{
    return GetAnimationUnitTypeName();
}

void CLuSfxUnit::SetSfxID(int id)
{
    Set(ip_SfxID, id);
}

int CLuSfxUnit::GetSfxType() const
{
    return NLuEffectLookup::Get().GetEffectType(GetSfxID());
}

int CLuSfxUnit::GetSfxID() const
{
    return Get(ip_SfxID);
}

wxString CLuSfxUnit::GetAnimationUnitTypeName() const
{
    return NLuEffectLookup::Get().GetEffectName(GetSfxID());
}

int CLuSfxUnit::GetAnimationUnitTypeCategory() const
{
    return NLuEffectLookup::Get().GetEffectCategory(GetSfxID());
}
