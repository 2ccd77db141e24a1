#pragma once
// What the tests of both effect modules share: call properties for one letter of a text,
// matrices compared entry by entry, and a built module opened as the application opens it.

#include "effects/LUEffect.h"

#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace effect_test {

using Properties_t = wxLUEffectTypes::Properties_t;
using Recipes_t = wxLUEffectTypes::Recipes_t;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;

inline const double kPi = std::acos(-1.0);

// The matrix that maps the unit square -0.5..0.5 onto a w x h box centred at (cx, cy).
inline C2DMatrix BoxMatrix(double cx, double cy, double w, double h)
{
    return C2DMatrix(w, 0, cx, 0, h, cy);
}

// Phase 0 for letter index of count at unit time, with the unit's properties, on a 400 x 300
// page; the letter a 20 x 30 box at (50, 60) unless given.
inline Properties_t Letter(int index, int count, double time, std::map<int, double> sfxProps = {},
                           C2DMatrix matrix = BoxMatrix(50, 60, 20, 30))
{
    Properties_t p;
    p.phase = 0;
    p.letterIndex = index;
    p.letterCount = count;
    p.time = time;
    p.length = 10;
    p.frame = int(time * 10);
    p.pageSize = luwx::geom::CSizeI(400, 300);
    p.sfxProps = std::move(sfxProps);
    p.matrix = matrix;
    return p;
}

inline void ExpectMatrixNear(const C2DMatrix& actual, const C2DMatrix& expected, double tolerance)
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual.at(r, c), expected.at(r, c), tolerance) << "entry " << r << "," << c;
}

// The ids of an effect's zero-terminated property list.
inline std::vector<std::int32_t> PropertyList(const wxLUEffect& effect)
{
    std::vector<std::int32_t> ids;
    for (const std::int32_t* id = effect.GetPropertyIDs(); *id != 0; ++id)
        ids.push_back(*id);
    return ids;
}

// One row of a module's list of effects.
struct SRegistered {
    unsigned index;
    std::int32_t id;
    const wchar_t* name;
    int type;
    std::vector<std::int32_t> properties;
};

// A built module opened with immediate binding and local symbols, closed after each test.
class CModuleTest : public ::testing::Test {
protected:
    explicit CModuleTest(const char* path) : m_path(path) {}

    // Each row's effect, reached by its index, through the module's table and directly; the
    // ids are distinct and every effect is in category 3.
    void ExpectOffers(const std::vector<SRegistered>& rows)
    {
        std::set<std::int32_t> ids;
        for (const SRegistered& row : rows) {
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
        EXPECT_EQ(ids.size(), rows.size()) << "ids are distinct";
    }

    // Null from index count on, the same effect for the same index, the same table every time,
    // and no name and id 0 for a null effect.
    void ExpectListEndsAt(unsigned count)
    {
        for (unsigned index : {count, count + 1, 1000u, ~0u})
            EXPECT_EQ(m_getEffect(index), nullptr) << index;
        for (unsigned index : {0u, count / 2, count - 1})
            EXPECT_EQ(m_getEffect(index), m_getEffect(index)) << index;
        EXPECT_EQ(m_interface(), m_table);
        EXPECT_EQ(m_table->GetEffectName(nullptr), nullptr);
        EXPECT_EQ(m_table->GetEffectID(nullptr), 0);
    }

    void SetUp() override
    {
        m_handle = dlopen(m_path, RTLD_NOW | RTLD_LOCAL);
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

    const char* m_path;
    void* m_handle = nullptr;
    GetEffectInterfaceFunc m_interface = nullptr;
    GetEffectFunc m_getEffect = nullptr;
    const wxLUEffectInterface* m_table = nullptr;
};

// The dynamic symbols a module file defines, as "<nm kind> <name>".
inline std::set<std::string> ExportedSymbols(const std::string& path)
{
    const std::string command = "nm -D --defined-only '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::set<std::string> exported;
    if (!pipe)
        return exported;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        char kind = 0;
        char name[1000] = {};
        if (sscanf(line, "%*s %c %999s", &kind, name) == 2)
            exported.insert(std::string(1, kind) + " " + name);
    }
    EXPECT_EQ(pclose(pipe), 0);
    return exported;
}

}  // namespace effect_test
