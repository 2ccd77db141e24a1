#pragma once
// An effect's identity as data: its display name, its id and the unit property ids it reads,
// handed to the effect where it is made. CIdentifiedEffect answers the identity operations of
// the effect interface from it, so that no effect writes them out again.

#include "effects/LUEffect.h"

#include <cstdint>
#include <string>
#include <utility>

struct SEffectIdentity {
    std::wstring name;
    std::int32_t id = 0;
    // The property ids, ended by 0, in static storage.
    const std::int32_t* propertyIds = nullptr;
};

class CIdentifiedEffect : public wxLUEffect {
public:
    explicit CIdentifiedEffect(SEffectIdentity identity) : m_identity(std::move(identity)) {}

    const wchar_t* GetName() const final { return m_identity.name.c_str(); }
    std::int32_t GetID() const final { return m_identity.id; }
    // An identity without property ids answers an empty list.
    const std::int32_t* GetPropertyIDs() const final
    {
        static const std::int32_t kNone[] = {0};
        return m_identity.propertyIds ? m_identity.propertyIds : kNone;
    }

private:
    SEffectIdentity m_identity;
};
