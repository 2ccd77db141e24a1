// The lookup the application installs into the model: effect units learning their effects from
// the modules on the first question, and effects' hostile answers read safely.

#include "effects/EffectLookup.h"
#include "effects/LUEffectManager.h"
#include "effects/SfxPropIds.h"
#include "model/store/PropId.h"
#include "model/units/LuSfxUnit.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

using quillo_test::CScratchDir;

// Asks the unit for its tags and keeps them in a set, so a test can look up one id with count()
// and get 0 or 1 whatever else the unit declares.
std::set<int> DeclaredIds(const std::shared_ptr<CLuSfxUnit>& unit)
{
    std::set<int> ids;
    unit->GetTags(&ids);
    return ids;
}

// Modules A (ids 1, 2) and B (ids 2, 3) in a folder that the process-wide manager is told to
// scan on first use; the adapter installed as the application installs it.
class EffectLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(TESTFX_A, m_folder / "a.luefc");
        std::filesystem::copy_file(TESTFX_B, m_folder / "b.luefc");
        // Only names the folder, so both modules have to be copied before a test asks its first
        // question.
        NEffectHost::UseEffectFolder(m_folder.Path().wstring());
        NEffectHost::InstallEffectLookup();
    }

    // The cast is to a reference, so if some other lookup were installed it would throw
    // std::bad_cast and fail the test, not hand back a null pointer.
    const CEffectHostLookup& Lookup() const { return dynamic_cast<const CEffectHostLookup&>(NLuEffectLookup::Get()); }

    CScratchDir m_folder;
    // Both guards are members, so they exist before SetUp installs anything. Members are destroyed
    // in reverse order: the manager guard goes first, then the lookup guard, and the folder object
    // last.
    const NLuEffectLookup::CScopedEffectLookup restoreLookup{nullptr};
    const NEffectHost::CScopedEffectManager restoreManager{nullptr};
};

TEST_F(EffectLookup, TeachesAnEffectUnitItsEffectsNameAndPropertiesOnTheFirstQuestion)
{
    auto unit = CLuSfxUnit::New();
    unit->SetSfxID(2);
    const std::set<int> ids = DeclaredIds(unit);
    EXPECT_EQ(ids.count(NSfxPropId::ip_SfxDistance), 1u);
    EXPECT_EQ(ids.count(NSfxPropId::ip_SfxScale), 1u);
    // Both modules offer id 2. The name shows that a.luefc, first by file name, kept it.
    EXPECT_EQ(unit->GetAnimationUnitTypeName(), "A two");
    EXPECT_EQ(unit->GetSfxType(), 3);
    EXPECT_EQ(unit->GetAnimationUnitTypeCategory(), 3);

    // Neither module offers 77, so the unit falls back to the name "n/a" and type 0 and gains no
    // distance property.
    auto unknown = CLuSfxUnit::New();
    unknown->SetSfxID(77);
    EXPECT_EQ(unknown->GetAnimationUnitTypeName(), "n/a");
    EXPECT_EQ(DeclaredIds(unknown).count(NSfxPropId::ip_SfxDistance), 0u);
    EXPECT_EQ(unknown->GetSfxType(), 0);
}

TEST_F(EffectLookup, TellsSuppliedEffectsAndHandsBackTheirInitialProperties)
{
    EXPECT_TRUE(Lookup().IsEffectSupplied(2));
    EXPECT_TRUE(Lookup().IsEffectSupplied(3));
    EXPECT_FALSE(Lookup().IsEffectSupplied(77));
    EXPECT_FALSE(Lookup().IsEffectSupplied(0));

    std::map<int, double> properties;
    EXPECT_TRUE(Lookup().GetInitialProperties(2, {4, 5}, wxSize(640, 480), properties));
    // The whole map is compared, so an extra property would fail the test as much as a wrong
    // distance.
    EXPECT_EQ(properties, (std::map<int, double>{{NSfxPropId::ip_SfxDistance, 322.0}}));
    std::map<int, double> none;
    EXPECT_FALSE(Lookup().GetInitialProperties(77, {}, wxSize(640, 480), none));
    EXPECT_TRUE(none.empty());
}

// An in-process effect answering whatever the test sets.
class CHostileEffect : public wxLUEffect {
public:
    // The test sets these fields before registering the effect; the id stays 50, the number each
    // lookup below asks for.
    const wchar_t* name = L"Hostile";
    const std::int32_t* propertyIds = nullptr;
    bool throws = false;
    std::int32_t id = 50;

    const wchar_t* GetName() const override
    {
        Throw();
        return name;
    }
    // Answers even when throws is set, so the effect can still be registered under its id before
    // its other answers fail.
    std::int32_t GetID() const override { return id; }
    const std::int32_t* GetPropertyIDs() const override
    {
        Throw();
        return propertyIds;
    }
    bool GetRecipe(const Properties_t&, Recipes_t&) const override { return false; }
    int GetEffectType() const override
    {
        Throw();
        return 1;
    }
    int GetEffectCategory() const override
    {
        Throw();
        return 3;
    }
    bool GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>&) const override
    {
        Throw();
        return true;
    }
    void GetSfxWizInfo(NSfxWizInfo::SWizard&, bool) const override {}

private:
    // Called first in the methods that can fail, so when throws is set they leave by the exception
    // and give no value at all.
    void Throw() const
    {
        if (throws)
            throw std::runtime_error("hostile");
    }
};

TEST_F(EffectLookup, ReadsHostileAnswersSafely)
{
    // Holds no 0 anywhere. The eight places past the bound are still real memory, so a reader that
    // went slightly too far would be caught by the wrong result, not by a crash.
    static std::int32_t unended[CEffectHostLookup::kMaxPropertyIds + 8];
    for (auto& id : unended)
        id = NSfxPropId::ip_SfxDistance;
    // Puts the closing 0 on the last place a reader may look at. With a bound of 4, places 0 to 2
    // would hold ids, place 3 the 0 and place 4 an id again, so three ids are expected: the bound
    // minus one.
    static std::int32_t endsAtTheBound[CEffectHostLookup::kMaxPropertyIds + 1];
    for (auto& id : endsAtTheBound)
        id = NSfxPropId::ip_SfxScale;
    endsAtTheBound[CEffectHostLookup::kMaxPropertyIds - 1] = 0;

    struct SCase {
        const char* what;
        const wchar_t* name;
        const std::int32_t* ids;
        bool throws;
        wxString expectedName;
        std::vector<int> expectedIds;
        int expectedType;
    };
    // A list with no end in reach counts as no list, not as one cut short, and leaves the name and
    // type untouched. When the calls throw, the name and list come back empty and the type 0.
    const std::vector<SCase> cases = {
        {"null name and list", nullptr, nullptr, false, "", {}, 1},
        {"list without its 0 within the bound", L"x", unended, false, "x", {}, 1},
        {"list ending on the last place read", L"x", endsAtTheBound, false, "x",
         std::vector<int>(CEffectHostLookup::kMaxPropertyIds - 1, NSfxPropId::ip_SfxScale), 1},
        {"everything throws", L"x", unended, true, "", {}, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CHostileEffect effect;
        effect.name = c.name;
        effect.propertyIds = c.ids;
        effect.throws = c.throws;
        auto manager = std::make_shared<wxLUEffectManager>();
        ASSERT_TRUE(manager->AddInProcessEffect(&effect));
        // Declared after the manager and the effect, so at the end of each round the guard is
        // released first and the effect, which the manager holds by plain pointer, goes last.
        const NEffectHost::CScopedEffectManager installed(manager);
        EXPECT_EQ(Lookup().GetEffectName(50), c.expectedName);
        EXPECT_EQ(Lookup().GetEffectPropertyIDs(50), c.expectedIds);
        EXPECT_EQ(Lookup().GetEffectType(50), c.expectedType);
        // Stays true even when the other answers throw, because being supplied depends on the
        // registration alone.
        EXPECT_EQ(Lookup().IsEffectSupplied(50), true);
        std::map<int, double> properties;
        EXPECT_EQ(Lookup().GetInitialProperties(50, {}, wxSize(1, 1), properties), !c.throws);
    }
}

}  // namespace
