// The variable list command and the variable editor's helpers: new ids from the clock (kept
// within the id property's positive range), how values are shown, and exact undo of a list
// replaced by another.

#include "CommandTestKit.h"
#include "commands/dialogs/EditVariableSettings.h"
#include "commands/ReplaceVariables.h"
#include "resources/CommandIds.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using namespace NEditVariableSettings;
using namespace quillo_test;

// Installs a clock for the test's life.
class CFixedClock {
public:
    // The lambda captures the seconds by value, so the clock reads the same on each call and an id
    // picked from it can be predicted.
    explicit CFixedClock(std::uint32_t seconds) : m_clock([seconds] { return seconds; }) {}

private:
    CScopedClock m_clock;
};

Units WithIds(std::initializer_list<int> ids)
{
    // The entries share one name and the value 0, so the ids are what tells one list from another.
    Units units;
    for (int id : ids)
        units.push_back({"v", id, 0});
    return units;
}

TEST(GetUnusedId, TakesTheClockOrTheNextFreeNumberWithinThePositiveRange)
{
    // A clock from 32768 to INT_MAX is itself the first candidate; the cases outside that range
    // start from 32768 instead. For example, 2147483653 is 6 past INT_MAX and gives 32768. Adding
    // 1 to a taken INT_MAX would overflow, so the search goes on at 32768, and as that is taken
    // too, it ends at 32769.
    struct SCase {
        const char* what;
        std::uint32_t clock;
        // Order matters in the taken run: with 1800000001 listed before 1800000000, a single pass
        // that bumps the candidate on a match would end on 1800000001, which is taken.
        Units units;
        int expected;
    } cases[] = {
        {"the clock's seconds", 1800000000u, {}, 1800000000},
        {"the second variable within one second", 1800000000u, WithIds({1800000000}), 1800000001},
        {"a taken run is skipped", 1800000000u, WithIds({1800000001, 1800000000}), 1800000002},
        {"a clock below 32768", 100u, {}, 32768},
        {"the second below 32768", 100u, WithIds({32768}), 32769},
        {"a clock past INT_MAX", 2147483653u, {}, 32768},
        {"the largest clock", 4294967295u, WithIds({32768}), 32769},
        {"INT_MAX taken wraps round", 2147483647u, WithIds({INT_MAX, 32768}), 32769},
    };
    for (const SCase& c : cases) {
        // Made anew in each round, so a case's clock is gone before the next one is installed.
        CFixedClock clock(c.clock);
        EXPECT_EQ(GetUnusedId(c.units), c.expected) << c.what;
    }
}

TEST(FormatValue, ShowsWholeNumbersBareAndOthersWithThreeDecimals)
{
    // 1e12 is whole but does not fit a 32-bit int, and it is expected with decimals like a
    // fraction.
    const std::pair<double, const char*> cases[] = {
        {3, "3"},          {0, "0"},       {-32768, "-32768"},          {0.1, "0.100"},
        {-2.25, "-2.250"}, {2.5, "2.500"}, {1e12, "1000000000000.000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatValue(value), text) << value;
}

std::shared_ptr<CLuVariable> Variable(const wxString& name, int id, double value)
{
    auto variable = CLuVariable::New();
    variable->Set(NPropId::ip_VariableName, name);
    variable->Set(NPropId::ip_VariableId, id);
    variable->Set(NPropId::ip_VariableDefaultValue, value);
    return variable;
}

// (name, id, value) of every variable of the owner, in order.
std::vector<std::tuple<wxString, int, double>> Variables(const ILuVariableOwner& owner)
{
    // The tuples hold copies of the values, so a list taken before a command can still be compared
    // after the command has changed the owner.
    std::vector<std::tuple<wxString, int, double>> result;
    for (int i = 0; i < owner.GetVariableCount(); ++i) {
        const auto v = owner.GetVariableAt(i);
        result.emplace_back(v->Get(NPropId::ip_VariableName), v->Get(NPropId::ip_VariableId),
                            v->Get(NPropId::ip_VariableDefaultValue));
    }
    return result;
}

TEST(CReplaceVariables, UndoRestoresTheOldListInOrderAndRedoTheNewOne)
{
    CDocumentWithView f;
    f.Root()->InsertVariableAt(0, Variable("score", 40000, 0));
    f.Root()->InsertVariableAt(1, Variable("lives", 40001, 3));
    const auto before = Variables(*f.Root());

    // One edit covers a removal (score), a move with a new value (lives goes from index 1 to 0 and
    // from 3 to 5) and an addition with a non-ASCII name. These are new objects, so building them
    // leaves the document's own variables as they were.
    const LuVariableVector edited = {Variable("lives", 40001, 5), Variable(wxString::FromUTF8("Größe"), 40002, -2.25)};
    std::string afterDo;
    // The helper ends on an undo, so the old list must be back here, and one more Redo brings the
    // edited one.
    ASSERT_TRUE(DoUndoRedoUndo(*f.Doc(), new NLuCommand::CReplaceVariables(f.Doc(), f.Root(), edited), &afterDo));
    EXPECT_EQ(Variables(*f.Root()), before);
    ASSERT_TRUE(f.History().Redo());
    const std::vector<std::tuple<wxString, int, double>> expected = {{"lives", 40001, 5.0},
                                                                     {wxString::FromUTF8("Größe"), 40002, -2.25}};
    EXPECT_EQ(Variables(*f.Root()), expected);
    EXPECT_EQ(f.Hints().back().cmdId, cid_nomenu_variables);
}

}  // namespace
