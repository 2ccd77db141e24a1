#include "effects/EffectLookup.h"

#include "effects/LUEffectManager.h"

wxString CEffectHostLookup::GetEffectName(int effectId) const
{
    try {
        const wchar_t* name = wxLUEffectManager::SafeGetEffect(effectId)->GetName();
        return name ? wxString(name) : wxString();
    } catch (...) {
        return wxString();
    }
}

std::vector<int> CEffectHostLookup::GetEffectPropertyIDs(int effectId) const
{
    std::vector<int> ids;
    try {
        const std::int32_t* list = wxLUEffectManager::SafeGetEffect(effectId)->GetPropertyIDs();
        for (int i = 0; list && i < kMaxPropertyIds; ++i) {
            if (list[i] == 0)
                return ids;
            ids.push_back(list[i]);
        }
    } catch (...) {
    }
    return {};
}

int CEffectHostLookup::GetEffectType(int effectId) const
{
    try {
        return wxLUEffectManager::SafeGetEffect(effectId)->GetEffectType();
    } catch (...) {
        return et_None;
    }
}

int CEffectHostLookup::GetEffectCategory(int effectId) const
{
    try {
        return wxLUEffectManager::SafeGetEffect(effectId)->GetEffectCategory();
    } catch (...) {
        return 0;
    }
}

bool CEffectHostLookup::IsEffectSupplied(int effectId) const
{
    try {
        return wxLUEffectManager::SafeGetEffect(effectId)->GetID() != 0;
    } catch (...) {
        return false;
    }
}

bool CEffectHostLookup::GetInitialProperties(int effectId, const std::vector<int>& answers, const wxSize& pageSize,
                                             std::map<int, double>& properties) const
{
    try {
        return wxLUEffectManager::SafeGetEffect(effectId)->GetInitialProperties(answers, pageSize, properties);
    } catch (...) {
        return false;
    }
}

namespace NEffectHost {

void InstallEffectLookup()
{
    NLuEffectLookup::Install(std::make_shared<CEffectHostLookup>());
}

}  // namespace NEffectHost
