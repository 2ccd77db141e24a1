// "Change Property": how values are compared, the line-length rule and its exact undo, which
// object the view selects and what it rebuilds, ids the command cannot change, and exact undo
// over a table of small documents.

#include "commands/ChangeProperties.h"

#include "CommandTestKit.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuTextItem.h"

#include <functional>
#include <gtest/gtest.h>

using namespace NPropId;
using NLuCommand::CChangeProperties;
using NLuCommand::LuObjSet;
using quillo_test::CDocumentWithView;
using quillo_test::DoUndoRedoUndo;

namespace {

std::shared_ptr<LuObjSet> Targets(std::initializer_list<std::shared_ptr<ILuObj>> objects)
{
    return std::make_shared<LuObjSet>(objects);
}

CChangeProperties* Change(const CDocumentWithView& fixture, std::shared_ptr<LuObjSet> targets, int id,
                          const wxString& value, bool selectAtFirstDo = true,
                          std::shared_ptr<ILuObj> objToSelect = nullptr)
{
    return new CChangeProperties(fixture.Doc(), std::move(objToSelect), std::move(targets), id, value, selectAtFirstDo);
}

// A straight line of the given length and size on the document's first page.
std::shared_ptr<CLuStraightItem> Line(const CDocumentWithView& fixture, double length, double width, double height)
{
    auto line = CLuStraightItem::New();
    line->Set(ip_StrLineLength, length);
    line->Set(ip_SizeF_X, width);
    line->Set(ip_SizeF_Y, height);
    fixture.FirstPage()->InsertItemAt(0, line);
    return line;
}

// A new item of the class, as made, at the top of the document's first page.
template <class Item>
std::shared_ptr<Item> OnPage(const CDocumentWithView& fixture)
{
    auto item = Item::New();
    fixture.FirstPage()->InsertItemAt(0, item);
    return item;
}

std::shared_ptr<CLuRectItem> Rect(const CDocumentWithView& fixture)
{
    return OnPage<CLuRectItem>(fixture);
}

}  // namespace

TEST(ChangeProperties, ComparesDoublesWithinARelativeToleranceAndOtherValuesExactly)
{
    const struct {
        double a, b;
        bool same;
    } doubles[] = {
        {1.0, 1.000009, true},   {1.0, 1.00002, false}, {0.0, 0.0, true},       {0.0, 1e-300, false},
        {-1.0, -1.000009, true}, {1e6, 1e6 + 9, true},  {1e6, 1e6 + 20, false}, {-0.0, 0.0, true},
    };
    for (const auto& c : doubles)
        EXPECT_EQ(CChangeProperties::IsAlmostSame(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_TRUE(CChangeProperties::IsAlmostSame(7, 7));
    EXPECT_FALSE(CChangeProperties::IsAlmostSame(7, 8));
    EXPECT_FALSE(CChangeProperties::IsAlmostSame(true, false));
    EXPECT_FALSE(CChangeProperties::IsAlmostSame(wxString("Page"), wxString("page")));
}

// The typed length is brought into 1 ... 2880 first; the sizes follow by new / old length and
// are held in 1 ... 2880 themselves. Undo gives back the very length and size.
TEST(ChangeProperties, ScalesALineWithItsLengthAndUndoesExactly)
{
    const struct {
        double length, width, height;
        const char* typed;
        double newLength, newWidth, newHeight;
    } cases[] = {
        {100, 50, 10, "200", 200, 100, 20},
        {100, 50, 10, "5000", 2880, 1440, 288},
        {100, 1000, 10, "500", 500, 2880, 50},
        {300, 90, 30, "0.5", 1, 1, 1},
    };
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        const auto line = Line(fixture, c.length, c.width, c.height);
        auto* change = Change(fixture, Targets({line}), ip_StrLineLength.Id(), c.typed);
        ASSERT_TRUE(change->SomethingToDo()) << c.typed;
        EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), change)) << c.typed;
        EXPECT_EQ(line->Get(ip_StrLineLength), c.length) << c.typed;
        EXPECT_EQ(line->Get(ip_SizeF_X), c.width) << c.typed;
        EXPECT_EQ(line->Get(ip_SizeF_Y), c.height) << c.typed;

        ASSERT_TRUE(fixture.History().Redo());
        EXPECT_NEAR(line->Get(ip_StrLineLength), c.newLength, 1e-4) << c.typed;
        EXPECT_NEAR(line->Get(ip_SizeF_X), c.newWidth, 1e-4) << c.typed;
        EXPECT_NEAR(line->Get(ip_SizeF_Y), c.newHeight, 1e-4) << c.typed;
    }
}

TEST(ChangeProperties, ALineLengthOfZeroOrLessChangesNothing)
{
    for (const char* typed : {"0", "-40", "no number"}) {
        CDocumentWithView fixture;
        const auto line = Line(fixture, 100, 50, 10);
        const std::string before = quillo_test::ArchiveBytes(*fixture.Doc());
        auto* change = Change(fixture, Targets({line}), ip_StrLineLength.Id(), typed);
        EXPECT_FALSE(change->SomethingToDo()) << typed;
        // Submitted without the dry run it still counts as done, but the line stays.
        EXPECT_TRUE(fixture.Doc()->SubmitCommand(change)) << typed;
        EXPECT_EQ(quillo_test::ArchiveBytes(*fixture.Doc()), before) << typed;
    }
}

// The dry run over several targets: true as soon as one of them differs.
TEST(ChangeProperties, DryRunAnswersWhetherAnyTargetWouldChange)
{
    const struct {
        const char* what;
        double first, second;
        int id;
        const char* typed;
        bool expected;
    } cases[] = {
        {"one of two differs", 50, 30, ip_Alpha.Id(), "50", true},
        {"both hold it", 50, 50, ip_Alpha.Id(), "50", false},
        {"within the tolerance", 50, 50, ip_Alpha.Id(), "50.0001", false},
        {"an unknown id", 50, 30, 0x7ABC1234, "50", false},
        {"a binary property", 50, 30, ip_BinaryData.Id(), "50", false},
    };
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        const auto a = Rect(fixture);
        const auto b = Rect(fixture);
        a->Set(ip_Alpha, c.first);
        b->Set(ip_Alpha, c.second);
        const std::string before = quillo_test::ArchiveBytes(*fixture.Doc());
        std::unique_ptr<CChangeProperties> change(Change(fixture, Targets({a, b}), c.id, c.typed));
        EXPECT_EQ(change->SomethingToDo(), c.expected) << c.what;
        EXPECT_EQ(quillo_test::ArchiveBytes(*fixture.Doc()), before) << c.what;
    }
}

TEST(ChangeProperties, AnIdItCannotChangeIsDiscardedWithoutATrace)
{
    for (const int id : {0x7ABC1234, ip_BinaryData.Id()}) {
        CDocumentWithView fixture;
        const auto rect = Rect(fixture);
        const std::string before = quillo_test::ArchiveBytes(*fixture.Doc());
        EXPECT_FALSE(fixture.Doc()->SubmitCommand(Change(fixture, Targets({rect}), id, "1"))) << id;
        EXPECT_FALSE(fixture.Doc()->IsModified()) << id;
        EXPECT_TRUE(fixture.Hints().empty()) << id;
        EXPECT_EQ(fixture.History().GetCommands().GetCount(), 0u) << id;
        EXPECT_EQ(quillo_test::ArchiveBytes(*fixture.Doc()), before) << id;
    }
}

TEST(ChangeProperties, TellsTheViewsWhichListsChangedAndRebuildsThePanelOnlyForAutomaticLength)
{
    for (const bool automatic : {true, false}) {
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        const int id = automatic ? ip_AutomaticLifeTime.Id() : ip_Title.Id();
        ASSERT_TRUE(fixture.Doc()->SubmitCommand(Change(fixture, Targets({page}), id, "0")));
        ASSERT_TRUE(fixture.History().Undo());
        ASSERT_EQ(fixture.Hints().size(), 2u);
        for (const auto& hint : fixture.Hints()) {
            EXPECT_EQ(hint.propertyPaneRebuild, automatic) << hint.done;
            EXPECT_TRUE(hint.valueOnPageOwnerListChanged && hint.valueOnPageListChanged &&
                        hint.valueOnTLItemListChanged);
            EXPECT_FALSE(hint.libraryItemCountChanged || hint.pageListCountChanged || hint.tlItemListCountChanged ||
                         hint.pageReplaced || hint.changeLastClickPane);
            EXPECT_EQ(hint.cmdId, CChangeProperties::kCmdId);
        }
        EXPECT_EQ(fixture.History().GetCurrentCommand(), nullptr);
    }
}

// Which object the view selects after do, undo and redo: nothing after a first do built not
// to select; then the only target, or the object given for several.
TEST(ChangeProperties, SelectsTheOnlyTargetOrTheGivenObjectAndCanSkipTheFirstDo)
{
    const struct {
        bool selectAtFirstDo;
        bool severalTargets;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        const auto a = Rect(fixture);
        const auto b = Rect(fixture);
        const auto page = fixture.FirstPage();
        auto targets = c.severalTargets ? Targets({a, b}) : Targets({a});
        const std::shared_ptr<ILuObj> expected = c.severalTargets ? std::shared_ptr<ILuObj>(page) : a;
        ASSERT_TRUE(
            fixture.Doc()->SubmitCommand(Change(fixture, targets, ip_Alpha.Id(), "10", c.selectAtFirstDo, page)));
        ASSERT_TRUE(fixture.History().Undo());
        ASSERT_TRUE(fixture.History().Redo());
        ASSERT_TRUE(fixture.History().Undo());

        ASSERT_EQ(fixture.Hints().size(), 4u);
        EXPECT_EQ(fixture.Hints()[0].objToSelect, c.selectAtFirstDo ? expected : nullptr);
        for (size_t i = 1; i < 4; ++i)
            EXPECT_EQ(fixture.Hints()[i].objToSelect, expected) << i;
    }
}

// Exact undo: for each small document the bytes before the first do come back after undo and
// the bytes of the first do after redo, also for values the objects never stored.
TEST(ChangeProperties, UndoAndRedoGiveBackTheDocumentByteForByte)
{
    struct SCase {
        const char* what;
        // Builds the document and answers the targets.
        std::function<std::shared_ptr<LuObjSet>(const CDocumentWithView&)> build;
        int id;
        const char* value;
    };
    const SCase cases[] = {
        {"a shape's alpha", [](const CDocumentWithView& f) { return Targets({Rect(f)}); }, ip_Alpha.Id(), "128"},
        {"a shape's lock", [](const CDocumentWithView& f) { return Targets({Rect(f)}); }, ip_LockedEdit.Id(), "1"},
        {"a line's length", [](const CDocumentWithView& f) { return Targets({Line(f, 100, 50, 10)}); },
         ip_StrLineLength.Id(), "250"},
        {"a line's length from defaults",
         [](const CDocumentWithView& f) { return Targets({OnPage<CLuStraightItem>(f)}); }, ip_StrLineLength.Id(), "30"},
        {"a text item's title", [](const CDocumentWithView& f) { return Targets({OnPage<CLuTextItem>(f)}); },
         ip_Title.Id(), "Grüße"},
        {"a page's automatic length", [](const CDocumentWithView& f) { return Targets({f.FirstPage()}); },
         ip_AutomaticLifeTime.Id(), "0"},
        {"a page's length", [](const CDocumentWithView& f) { return Targets({f.FirstPage()}); }, ip_LifeTime.Id(),
         "240"},
        {"the document's frame rate", [](const CDocumentWithView& f) { return Targets({f.Root()}); },
         ip_FramePerSec.Id(), "24"},
        {"the document's target", [](const CDocumentWithView& f) { return Targets({f.Root()}); }, ip_FlashVersion.Id(),
         "3"},
        {"two shapes, one already there",
         [](const CDocumentWithView& f) {
             auto a = Rect(f);
             auto b = Rect(f);
             a->Set(ip_Alpha, 64.0);
             return Targets({a, b});
         },
         ip_Alpha.Id(), "64"},
    };
    for (const SCase& c : cases) {
        CDocumentWithView fixture;
        auto targets = c.build(fixture);
        auto* change = Change(fixture, targets, c.id, wxString::FromUTF8(c.value));
        EXPECT_TRUE(change->SomethingToDo()) << c.what;
        EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), change)) << c.what;
    }
}
