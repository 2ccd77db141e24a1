// The effect host scanning folders of test modules: which module keeps an id, which modules stay
// loaded, what refused files are listed with, the stub, and effects outliving the manager.

#include "effects/LUEffectManager.h"
#include "plugins/EffectTestKit.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quillo_test::CScratchDir;

// The test modules by the name the tests give them.
const std::map<std::string, std::string> kModules = {{"A", TESTFX_A},
                                                     {"B", TESTFX_B},
                                                     {"C", TESTFX_C},
                                                     {"NoInterface", TESTFX_NOINTERFACE},
                                                     {"NullTable", TESTFX_NULLTABLE}};

// Copies the module under the file name into the folder ("junk" writes random bytes instead).
void Place(const CScratchDir& folder, const std::string& module, const std::string& fileName)
{
    // Handled before the table lookup, since kModules has no "junk" entry and at() would throw for
    // it.
    if (module == "junk") {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        std::mt19937 random(26);
        std::ofstream out(folder / fileName, std::ios::binary);
        for (int i = 0; i < 4096; ++i)
            out.put(static_cast<char>(random() & 0xFF));
        return;
    }
    fs::copy_file(kModules.at(module), folder / fileName);
}

bool IsLoaded(const fs::path& path)
{
    // RTLD_NOLOAD loads nothing: it gives a handle only if the module is already in the process.
    // That handle still counts as a reference, so it must be closed again, or the check itself
    // would keep the module loaded and spoil later answers.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Drops the call's true or false result; a manager that fills in nothing simply gives an empty
// list.
std::vector<int> Ids(wxLUEffectManager& manager)
{
    std::vector<int> ids;
    manager.GetEffectIDVector(ids);
    return ids;
}

// Building a std::wstring from a null pointer is undefined, so null becomes a visible text that a
// failed comparison can print.
std::wstring Name(const wchar_t* name)
{
    return name ? name : L"(null)";
}

// A folder of A, B, C, the two files that are no modules, and random bytes.
class EffectManagerScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        Place(m_folder, "A", "a.luefc");
        Place(m_folder, "B", "b.luefc");
        Place(m_folder, "C", "c.luefc");
        Place(m_folder, "NoInterface", "nointerface.luefc");
        Place(m_folder, "NullTable", "nulltable.luefc");
        Place(m_folder, "junk", "junk.luefc");
        // The scan reads the folder as it is now, so this has to follow all the copies.
        m_manager.SetEffectInfo(m_folder.Path().wstring().c_str());
    }

    // Declared before the manager, so the folder object is still there when the manager is
    // destroyed.
    CScratchDir m_folder;
    wxLUEffectManager m_manager;
};

TEST_F(EffectManagerScan, RegistersTheGoodModulesEffectsWithTheFirstModuleKeepingASharedId)
{
    EXPECT_TRUE(m_manager.IsSetEffectInfo());
    // A brings 1 and 2, B brings 2 and 3. The shared 2 appears once, and C adds nothing.
    EXPECT_EQ(Ids(m_manager), (std::vector<int>{1, 2, 3}));
    const std::map<int, std::wstring> names = {{1, L"A one"}, {2, L"A two"}, {3, L"B three"}};
    for (const auto& [id, name] : names) {
        SCOPED_TRACE(id);
        wxLUEffect* effect = m_manager.GetEffect(id);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetID(), id);
        EXPECT_EQ(Name(effect->GetName()), name);
        EXPECT_EQ(Name(m_manager.GetEffectName(id)), name);
    }
}

TEST_F(EffectManagerScan, KeepsModulesThatContributedAndUnloadsTheOneThatOfferedNothing)
{
    EXPECT_TRUE(IsLoaded(m_folder / "a.luefc"));
    EXPECT_TRUE(IsLoaded(m_folder / "b.luefc"));
    // The path is this folder's own copy, so the question is about what this scan left loaded.
    EXPECT_FALSE(IsLoaded(m_folder / "c.luefc"));
}

TEST_F(EffectManagerScan, ListsEveryRefusedFileWithItsReason)
{
    std::map<std::string, std::string> refused;
    // Keyed by bare file name, because the scratch folder's path differs from run to run.
    for (const auto& file : m_manager.GetRefusedFiles())
        refused[fs::path(file.file.ToStdString()).filename().string()] = file.reason.ToStdString();
    // Comes before the lookups below, as operator[] would add an empty entry for a missing name.
    // Three also means that C, a proper module with nothing to offer, is not listed as refused.
    ASSERT_EQ(refused.size(), 3u);
    // The rest of the text is the system loader's own wording, so only the file name is looked
    // for.
    EXPECT_NE(refused["junk.luefc"].find("junk.luefc"), std::string::npos) << "the loader's message names the file";
    EXPECT_EQ(refused["nointerface.luefc"], "the module has no GetEffectInterface");
    EXPECT_EQ(refused["nulltable.luefc"], "GetEffectInterface answered no table");
}

TEST_F(EffectManagerScan, GivesNoNameForAnUnknownIdAndTheStubFromSafeGetEffect)
{
    EXPECT_EQ(m_manager.GetEffect(99), nullptr);
    EXPECT_EQ(m_manager.GetEffectName(99), nullptr);
    EXPECT_EQ(m_manager.GetEffectName(0), nullptr);

    // SafeGetEffect is static and asks the process-wide manager, not m_manager, so that one is
    // pointed at the same folder, and the guard puts the earlier one back afterwards.
    const NEffectHost::CScopedEffectManager restoreManager(nullptr);
    NEffectHost::UseEffectFolder(m_folder.Path().wstring());
    EXPECT_EQ(Name(wxLUEffectManager::SafeGetEffect(3)->GetName()), L"B three");
    wxLUEffect* stub = wxLUEffectManager::SafeGetEffect(99);
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub, wxLUEffectManager::SafeGetEffect(-5)) << "one stub for every unknown id";
    EXPECT_EQ(Name(stub->GetName()), L"n/a");
    EXPECT_EQ(stub->GetID(), 0);
    // The stub's list is a real one holding just the closing 0, so a caller can walk it without
    // checking for null.
    EXPECT_EQ(stub->GetPropertyIDs()[0], 0);
    wxLUEffectTypes::Recipes_t recipes;
    EXPECT_FALSE(stub->GetRecipe(wxLUEffectTypes::Properties_t(), recipes));
    EXPECT_EQ(stub->GetEffectType(), 0);
    EXPECT_EQ(stub->GetEffectCategory(), 0);
    std::map<int, double> properties;
    EXPECT_FALSE(stub->GetInitialProperties({}, wxSize(100, 100), properties));
    EXPECT_TRUE(properties.empty());
}

TEST(EffectManager, GivesTheSharedIdToTheModuleFirstInFileNameOrder)
{
    struct SCase {
        const char* fileOfA;
        const char* fileOfB;
        const wchar_t* keeper;
    };
    // The last case pins down plain character order: "B.luefc" comes before "a.luefc" because 'B'
    // is 66 and 'a' is 97, so A keeps id 2. An order that ignored case would put "a.luefc" first
    // and give "B two".
    for (const SCase& c : {SCase{"a.luefc", "b.luefc", L"A two"}, SCase{"z.luefc", "b.luefc", L"B two"},
                           SCase{"B.luefc", "a.luefc", L"A two"}}) {
        SCOPED_TRACE(c.fileOfA);
        CScratchDir folder;
        Place(folder, "A", c.fileOfA);
        Place(folder, "B", c.fileOfB);
        wxLUEffectManager manager;
        manager.SetEffectInfo(folder.Path().wstring().c_str());
        EXPECT_EQ(Name(manager.GetEffectName(2)), c.keeper);
        EXPECT_EQ(Ids(manager), (std::vector<int>{1, 2, 3})) << "the other module still contributes";
    }
}

TEST(EffectManager, StaysUnsetForAMissingFolderOrOneWithoutModules)
{
    CScratchDir empty;
    CScratchDir others;
    std::ofstream(others / "readme.txt") << "no modules";
    // A directory with a module's extension must be passed over, neither opened nor listed as
    // refused.
    fs::create_directory(others / "folder.luefc");
    for (const fs::path& folder : {empty / "missing", empty.Path(), others.Path()}) {
        SCOPED_TRACE(folder);
        wxLUEffectManager manager;
        manager.SetEffectInfo(folder.wstring().c_str());
        EXPECT_FALSE(manager.IsSetEffectInfo());
        // Starts with a value in it to show that a failed call leaves the caller's vector alone,
        // neither cleared nor added to.
        std::vector<int> ids = {7};
        EXPECT_FALSE(manager.GetEffectIDVector(ids));
        EXPECT_EQ(ids, std::vector<int>{7});
        EXPECT_TRUE(manager.GetRefusedFiles().empty());
    }
}

TEST(EffectManager, HandsOutEffectsThatOutliveTheManager)
{
    CScratchDir folder;
    Place(folder, "A", "a.luefc");
    wxLUEffect* effect = nullptr;
    {
        // The inner block destroys the manager before the effect is used.
        wxLUEffectManager manager;
        manager.SetEffectInfo(folder.Path().wstring().c_str());
        effect = manager.GetEffect(1);
    }
    ASSERT_NE(effect, nullptr);
    // The effect's code and its table of virtual functions live in the module, so the calls below
    // would run into unmapped memory if the manager's end had unloaded it.
    EXPECT_TRUE(IsLoaded(folder / "a.luefc"));
    EXPECT_EQ(Name(effect->GetName()), L"A one");
    wxLUEffectTypes::Recipes_t recipes;
    EXPECT_TRUE(effect->GetRecipe(wxLUEffectTypes::Properties_t(), recipes));
    EXPECT_EQ(recipes.items.size(), 1u);
}

TEST(EffectManager, ScansTheExecutablesFolderOrItsSubfolder)
{
    CScratchDir root;
    fs::create_directory(root / "more");
    Place(root, "A", "a.luefc");
    fs::copy_file(TESTFX_B, root / "more" / "b.luefc");
    // Makes the scratch folder stand in for the executable's. It must be set before the scans and
    // removed after them, since the environment is shared by every test in the process.
    setenv("QUILLO_MODULE_DIR", root.Path().c_str(), 1);
    wxLUEffectManager top;
    top.SetEffectInfoFromExecuteFolder(L"");
    wxLUEffectManager below;
    below.SetEffectInfoFromExecuteFolder(L"more");
    unsetenv("QUILLO_MODULE_DIR");
    // Without 3 in the list, the scan is seen not to descend into "more".
    EXPECT_EQ(Ids(top), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(below), (std::vector<int>{2, 3}));
}

TEST(EffectModules, ExportOnlyTheirEntryPoints)
{
    const std::set<std::string> both = {"T GetEffect", "T GetEffectInterface"};
    const std::map<std::string, std::set<std::string>> expected = {
        {"A", both}, {"B", both}, {"C", both}, {"NullTable", both}, {"NoInterface", {"T GetEffect"}}};
    // The sets are compared whole, so a helper function that slips into a module's exports fails
    // here. NoInterface lacks the very symbol whose absence gets it refused in the scan above.
    for (const auto& [module, symbols] : expected) {
        SCOPED_TRACE(module);
        EXPECT_EQ(effect_test::ExportedSymbols(kModules.at(module)), symbols);
    }
}

TEST(EffectManager, FindsExactlyTheShippedModulesEffectsInTheExecutablesFolder)
{
    // Each shipped module, and how many effects it offers.
    const std::map<std::string, unsigned> shipped = {{"boundfx", 28u}, {"vibfx", 32u}};
    setenv("QUILLO_MODULE_DIR", QUILLO_EXECUTABLE_DIR, 1);
    wxLUEffectManager manager;
    manager.SetEffectInfoFromExecuteFolder(L"");
    unsetenv("QUILLO_MODULE_DIR");
    std::vector<int> expectedIds;
    for (const auto& [module, count] : shipped) {
        SCOPED_TRACE(module);
        // The module is loaded once: opening it again gives the very effects handed out.
        const std::string path = std::string(QUILLO_EXECUTABLE_DIR) + "/" + module + ".luefc";
        // Succeeds only because the manager's scan has already loaded the module.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr);
        auto getEffect = reinterpret_cast<GetEffectFunc>(dlsym(handle, kGetEffectSymbol));
        ASSERT_NE(getEffect, nullptr);
        unsigned index = 0;
        // Indexes run from 0 until the module answers null, so index ends as the number of
        // effects: with 28 of them, 0 to 27 give an effect and 28 ends the loop.
        for (; wxLUEffect* effect = getEffect(index); ++index) {
            SCOPED_TRACE(index);
            expectedIds.push_back(effect->GetID());
            // Compares pointers, not ids: had another module claimed this id first, the manager
            // would hand out a different object.
            EXPECT_EQ(manager.GetEffect(effect->GetID()), effect);
            EXPECT_EQ(Name(manager.GetEffectName(effect->GetID())), Name(effect->GetName()));
            EXPECT_NE(Name(effect->GetName()), L"");
        }
        EXPECT_EQ(index, count);
        // Gives back only the reference taken by this test's own dlopen.
        dlclose(handle);
    }
    std::sort(expectedIds.begin(), expectedIds.end());
    // Equal ids are neighbours only once sorted, so the sort has to come first. No pair may be
    // found, or one shipped effect would hide another.
    EXPECT_EQ(std::adjacent_find(expectedIds.begin(), expectedIds.end()), expectedIds.end());
    // Works in both directions: no shipped effect is lost, and no other module in the folder adds
    // one. The expected list is 28 + 32 = 60 ids long.
    EXPECT_EQ(Ids(manager), expectedIds);
    EXPECT_TRUE(manager.GetRefusedFiles().empty());
}

}  // namespace
