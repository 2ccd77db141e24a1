// The built module boundfx.luefc opened as the application opens it: its entry points, the 28
// effects with their ids, names, types, category and property lists, and what it exports.

#include "effects/LUEffect.h"

#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

struct SRegistered {
    unsigned index;
    std::int32_t id;
    const wchar_t* name;
    int type;
    std::vector<std::int32_t> properties;
};

const std::vector<std::int32_t> kRadialIds = {0x7000, 0x7001, 0x2120, 0x6001, 0x9000, 0x9001,
                                              0x9010, 0x9016, 0x9020, 0x9021, 0x9030, 0x9040};
const std::vector<std::int32_t> kBoundInIds = {0x7000, 0x7001, 0x2120, 0x6001, 0x9000, 0x9001, 0x9010,
                                               0x9016, 0x9021, 0x9030, 0x9040, 0x9033, 0x9034, 0x9035};
const std::vector<std::int32_t> kBoundOutIds = {0x7000, 0x7001, 0x2120, 0x6001, 0x9000, 0x9001, 0x9010,
                                                0x9016, 0x9021, 0x9030, 0x9040, 0x9033, 0x9034, 0x9036};
const std::vector<std::int32_t> kGapDistance = {0x9090, 0x9095};
const std::vector<std::int32_t> kZoom = {0x9090, 0x9095, 0x9098};
const std::vector<std::int32_t> kSimple = {0x9090, 0x9094};
const std::vector<std::int32_t> kPop = {0x9090, 0x9093, 0x9095};
const std::vector<std::int32_t> kTrain = {0x9090, 0x9096, 0x9095};
const std::vector<std::int32_t> kScrew = {0x9090, 0x9093};

const SRegistered kRegistry[] = {
    {0, 0x43E9D8A0, L"Slide-in", 1, kRadialIds},
    {1, 0x441E5704, L"Slide-out", 2, kRadialIds},
    {2, 0x4489231D, L"Bound-in", 1, kBoundInIds},
    {3, 0x44892326, L"Bound-out", 2, kBoundOutIds},
    {4, 0x465E7B30, L"Drop down", 1, kGapDistance},
    {5, 0x465E7B31, L"Rise up", 1, kGapDistance},
    {6, 0x465E7B32, L"Fade out upward", 2, kGapDistance},
    {7, 0x465E7B33, L"Fade out downward", 2, kGapDistance},
    {8, 0x46569396, L"Fall in and bounce", 1, kGapDistance},
    {9, 0x465E7B40, L"Drop", 1, kGapDistance},
    {10, 0x465693A6, L"Launch up random", 2, kGapDistance},
    {11, 0x465E7B41, L"Fade up and down", 2, kGapDistance},
    {12, 0x46569390, L"Fade in by character", 1, kSimple},
    {13, 0x46569391, L"Drop in", 1, kPop},
    {14, 0x46569392, L"Scatter in", 1, kGapDistance},
    {15, 0x46569393, L"Slide-in by character", 1, kTrain},
    {16, 0x46569394, L"Twist in", 1, kScrew},
    {17, 0x46569397, L"Zoom in by character", 1, kZoom},
    {18, 0x46569398, L"Train-fade in", 1, kGapDistance},
    {19, 0x46569399, L"Line up top and bottom", 1, kGapDistance},
    {20, 0x465693A0, L"Disappear by character", 2, kSimple},
    {21, 0x465693A1, L"Launch-fade out", 2, kPop},
    {22, 0x465693A2, L"Scatter-fade out", 2, kGapDistance},
    {23, 0x465693A3, L"Slide-out by character", 2, kTrain},
    {24, 0x465693A4, L"Twist out", 2, kScrew},
    {25, 0x465693A7, L"Zoom out by character", 2, kZoom},
    {26, 0x465693A8, L"Train-fade out", 2, kGapDistance},
    {27, 0x465693A9, L"Train-fade out", 2, kGapDistance},
};

std::vector<std::int32_t> PropertyList(const wxLUEffect& effect)
{
    std::vector<std::int32_t> ids;
    for (const std::int32_t* id = effect.GetPropertyIDs(); *id != 0; ++id)
        ids.push_back(*id);
    return ids;
}

// The module opened with immediate binding and local symbols, closed after each test.
class BoundFxModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_handle = dlopen(BOUNDFX_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
        m_interface = reinterpret_cast<GetEffectInterfaceFunc>(dlsym(m_handle, kGetEffectInterfaceSymbol));
        m_getEffect = reinterpret_cast<GetEffectFunc>(dlsym(m_handle, kGetEffectSymbol));
        ASSERT_NE(m_interface, nullptr);
        ASSERT_NE(m_getEffect, nullptr);
        m_table = m_interface();
        ASSERT_NE(m_table, nullptr);
    }

    void TearDown() override
    {
        if (m_handle)
            dlclose(m_handle);
    }

    void* m_handle = nullptr;
    GetEffectInterfaceFunc m_interface = nullptr;
    GetEffectFunc m_getEffect = nullptr;
    const wxLUEffectInterface* m_table = nullptr;
};

}  // namespace

TEST_F(BoundFxModule, OffersTheTwentyEightEffectsInTheirOrderWithIdsNamesTypesAndProperties)
{
    std::set<std::int32_t> ids;
    for (const SRegistered& row : kRegistry) {
        SCOPED_TRACE(row.index);
        wxLUEffect* effect = m_getEffect(row.index);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(m_table->GetEffectID(effect), row.id);
        EXPECT_EQ(effect->GetID(), row.id);
        EXPECT_EQ(std::wstring(m_table->GetEffectName(effect)), row.name);
        EXPECT_EQ(effect->GetEffectType(), row.type);
        EXPECT_EQ(effect->GetEffectCategory(), 3);
        EXPECT_EQ(PropertyList(*effect), row.properties);
        ids.insert(row.id);
    }
    EXPECT_EQ(ids.size(), std::size(kRegistry)) << "ids are distinct";
}

TEST_F(BoundFxModule, EndsItsListAtIndexTwentyEightAndKeepsEachEffectAtItsIndex)
{
    for (unsigned index : {28u, 29u, 1000u, ~0u})
        EXPECT_EQ(m_getEffect(index), nullptr) << index;
    for (unsigned index : {0u, 13u, 27u})
        EXPECT_EQ(m_getEffect(index), m_getEffect(index)) << index;
    EXPECT_EQ(m_interface(), m_table);
}

TEST_F(BoundFxModule, AnswersNoNameAndIdZeroForANullEffect)
{
    EXPECT_EQ(m_table->GetEffectName(nullptr), nullptr);
    EXPECT_EQ(m_table->GetEffectID(nullptr), 0);
}

TEST(BoundFxModuleFile, ExportsOnlyItsTwoEntryPoints)
{
    const std::string command = std::string("nm -D --defined-only '") + BOUNDFX_MODULE_PATH + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        char kind = 0;
        char name[1000] = {};
        if (sscanf(line, "%*s %c %999s", &kind, name) == 2)
            exported.insert(std::string(1, kind) + " " + name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(exported, (std::set<std::string>{"T GetEffect", "T GetEffectInterface"}));
}
