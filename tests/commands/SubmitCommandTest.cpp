// The document's gate for edit commands: which commands it takes at which depth, what becomes
// of those it refuses or that throw, and how long the undo history is.

#include "CommandTestKit.h"
#include "ScriptedCommand.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>
#include <stdexcept>

using quillo_test::CDocumentWithView;
using quillo_test::CPlainCommand;
using quillo_test::CScriptedCommand;

namespace {

size_t HistoryLength(const CDocumentWithView& fixture)
{
    return fixture.History().GetCommands().GetCount();
}

}  // namespace

TEST(SubmitCommand, DeletesACommandWithoutEffectUnrunAndKeepsItOutOfTheHistory)
{
    CDocumentWithView fixture;
    bool ran = false;
    auto* command =
        new CScriptedCommand(fixture.Doc(), {cid_nomenu_change_properties, false, true, true, [&] { ran = true; }});
    const auto token = command->Token();

    EXPECT_FALSE(fixture.Doc()->SubmitCommand(command));
    EXPECT_TRUE(token.expired());
    EXPECT_FALSE(ran);
    EXPECT_EQ(HistoryLength(fixture), 0u);
    EXPECT_TRUE(fixture.Hints().empty());
    EXPECT_FALSE(fixture.Doc()->IsModified());
}

TEST(SubmitCommand, TakesAPlainFrameworkCommandIntoTheHistory)
{
    CDocumentWithView fixture;
    auto* command = new CPlainCommand;
    const auto token = command->Token();

    EXPECT_TRUE(fixture.Doc()->SubmitCommand(command));
    EXPECT_FALSE(token.expired());
    EXPECT_EQ(fixture.History().GetCurrentCommand(), command);
}

// While one command is being done, it submits another.
struct SNestedCase {
    const char* what;
    bool plain;
    long id;
    bool taken;
};

void PrintTo(const SNestedCase& c, std::ostream* os)
{
    *os << c.what;
}

class SubmitCommandNested : public ::testing::TestWithParam<SNestedCase> {};

TEST_P(SubmitCommandNested, TakesOnlyThePreSceneCommandOneLevelDeep)
{
    const SNestedCase& c = GetParam();
    CDocumentWithView fixture;
    std::weak_ptr<int> nestedToken;
    bool nestedTaken = !c.taken;
    auto* outer = new CScriptedCommand(fixture.Doc(), {cid_item_newrect, true, true, true, [&] {
                                                           wxCommand* nested = nullptr;
                                                           if (c.plain) {
                                                               auto* plain = new CPlainCommand;
                                                               nestedToken = plain->Token();
                                                               nested = plain;
                                                           } else {
                                                               auto* edit = new CScriptedCommand(fixture.Doc(), {c.id});
                                                               nestedToken = edit->Token();
                                                               nested = edit;
                                                           }
                                                           nestedTaken = fixture.Doc()->SubmitCommand(nested);
                                                       }});

    ASSERT_TRUE(fixture.Doc()->SubmitCommand(outer));
    EXPECT_EQ(nestedTaken, c.taken);
    EXPECT_EQ(nestedToken.expired(), !c.taken);
    EXPECT_EQ(HistoryLength(fixture), c.taken ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SubmitCommandNested,
                         ::testing::Values(SNestedCase{"PreScene", false, cid_prescene, true},
                                           SNestedCase{"PropertyChange", false, cid_nomenu_change_properties, false},
                                           SNestedCase{"NewPage", false, cid_page_new, false},
                                           SNestedCase{"PlainFrameworkCommand", true, 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SubmitCommand, RefusesAPreSceneCommandTwoLevelsDeep)
{
    CDocumentWithView fixture;
    std::weak_ptr<int> deepest;
    bool deepestTaken = true;
    auto* outer = new CScriptedCommand(
        fixture.Doc(), {cid_item_newrect, true, true, true, [&] {
                            auto* middle = new CScriptedCommand(
                                fixture.Doc(), {cid_prescene, true, true, true, [&] {
                                                    auto* inner = new CScriptedCommand(fixture.Doc(), {cid_prescene});
                                                    deepest = inner->Token();
                                                    deepestTaken = fixture.Doc()->SubmitCommand(inner);
                                                }});
                            EXPECT_TRUE(fixture.Doc()->SubmitCommand(middle));
                        }});

    ASSERT_TRUE(fixture.Doc()->SubmitCommand(outer));
    EXPECT_FALSE(deepestTaken);
    EXPECT_TRUE(deepest.expired());
    EXPECT_EQ(HistoryLength(fixture), 2u);
}

// A command that throws while it is done: the outer one itself, or the pre-scene command it
// submits.
class SubmitCommandThrowing : public ::testing::TestWithParam<bool> {};

TEST_P(SubmitCommandThrowing, PassesTheExceptionOnDeletesTheCommandAndTakesTheNextOne)
{
    const bool nestedThrows = GetParam();
    CDocumentWithView fixture;
    ASSERT_TRUE(fixture.Doc()->SubmitCommand(new CScriptedCommand(fixture.Doc(), {cid_item_newrect})));
    const auto* kept = fixture.History().GetCurrentCommand();
    const size_t hintsBefore = fixture.Hints().size();
    fixture.Doc()->Modify(false);

    std::weak_ptr<int> nestedToken;
    auto* outer = new CScriptedCommand(
        fixture.Doc(), {cid_item_newcircle, true, true, true, [&] {
                            if (!nestedThrows)
                                throw std::runtime_error("outer broke");
                            auto* nested = new CScriptedCommand(
                                fixture.Doc(),
                                {cid_prescene, true, true, true, [] { throw std::runtime_error("nested broke"); }});
                            nestedToken = nested->Token();
                            fixture.Doc()->SubmitCommand(nested);
                        }});
    const auto outerToken = outer->Token();

    EXPECT_THROW(fixture.Doc()->SubmitCommand(outer), std::runtime_error);
    EXPECT_TRUE(outerToken.expired());
    EXPECT_TRUE(nestedToken.expired());
    EXPECT_EQ(HistoryLength(fixture), 1u);
    EXPECT_EQ(fixture.History().GetCurrentCommand(), kept);
    EXPECT_EQ(fixture.Hints().size(), hintsBefore);
    EXPECT_FALSE(fixture.Doc()->IsModified());

    // The depth is back at 0: an ordinary command is taken again.
    EXPECT_TRUE(fixture.Doc()->SubmitCommand(new CScriptedCommand(fixture.Doc(), {cid_item_regpolygon})));
    EXPECT_EQ(HistoryLength(fixture), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SubmitCommandThrowing, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NestedPreScene" : "Outer"; });

TEST(SubmitCommand, DropsTheOldestCommandWhenTheHistoryIsFull)
{
    CDocumentWithView fixture;
    std::vector<std::weak_ptr<int>> tokens;
    for (int i = 0; i <= CQuilloDocument::kMaxCommands; ++i) {
        auto* command = new CScriptedCommand(fixture.Doc(), {cid_nomenu_change_properties});
        tokens.push_back(command->Token());
        ASSERT_TRUE(fixture.Doc()->SubmitCommand(command));
    }
    EXPECT_EQ(HistoryLength(fixture), static_cast<size_t>(CQuilloDocument::kMaxCommands));
    EXPECT_TRUE(tokens[0].expired());
    EXPECT_FALSE(tokens[1].expired());
    EXPECT_FALSE(tokens.back().expired());
}
