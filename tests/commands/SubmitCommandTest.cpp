// The document's gate for edit commands: which commands it takes at which depth, what becomes
// of those it refuses or that throw, edits refused for the different letters a page would show,
// and how long the undo history is.

#include "CommandTestKit.h"
#include "ScriptedCommand.h"
#include "commands/ChangeProperties.h"
#include "commands/ItemCommands.h"
#include "commands/PageItemCommands.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuLetter.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "resources/CommandIds.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace NPropId;
using quillo_test::ArchiveBytes;
using quillo_test::CDocumentWithView;
using quillo_test::CPlainCommand;
using quillo_test::CScriptedCommand;
using quillo_test::SameBytes;

namespace {

// Counts the commands the processor holds, undone ones included: after one command is submitted
// and undone the length is still 1.
size_t HistoryLength(const CDocumentWithView& fixture)
{
    return fixture.History().GetCommands().GetCount();
}

}  // namespace

TEST(SubmitCommand, DeletesACommandWithoutEffectUnrunAndKeepsItOutOfTheHistory)
{
    CDocumentWithView fixture;
    bool ran = false;
    // The first false in the script is hasSomeEffect. DoCore and UndoCore would both succeed, so
    // the missing effect is the only ground for refusal, and the callback shows whether DoCore was
    // reached at all.
    auto* command =
        new CScriptedCommand(fixture.Doc(), {cid_nomenu_change_properties, false, true, true, [&] { ran = true; }});
    // Taken before submitting, because a refused command is deleted and its pointer may not be
    // used afterwards; the weak token can still be asked.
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
    // This command derives straight from wxCommand, so it has no HasSomeEffect to ask; outside any
    // other command it is expected to be taken as it is.
    auto* command = new CPlainCommand;
    const auto token = command->Token();

    EXPECT_TRUE(fixture.Doc()->SubmitCommand(command));
    EXPECT_FALSE(token.expired());
    EXPECT_EQ(fixture.History().GetCurrentCommand(), command);
}

// While one command is being done, it submits another.
struct SNestedCase {
    // Also becomes the suffix of the generated test's name, so it must be unique among the cases
    // and hold only letters and digits.
    const char* what;
    // Selects a CPlainCommand as the nested command; the id is then unused.
    bool plain;
    long id;
    bool taken;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SNestedCase& c, std::ostream* os)
{
    *os << c.what;
}

class SubmitCommandNested : public ::testing::TestWithParam<SNestedCase> {};

// The outer command's callback submits the nested one from within DoCore, so the document receives
// it while the outer submission is still running. The cases differ only in the kind and id of the
// nested command.
TEST_P(SubmitCommandNested, TakesOnlyThePreSceneCommandOneLevelDeep)
{
    const SNestedCase& c = GetParam();
    CDocumentWithView fixture;
    std::weak_ptr<int> nestedToken;
    // Starts as the opposite of the expected answer, so the test fails if the callback never runs.
    bool nestedTaken = !c.taken;
    auto* outer = new CScriptedCommand(fixture.Doc(), {cid_item_newrect, true, true, true, [&] {
                                                           wxCommand* nested = nullptr;
                                                           if (c.plain) {
                                                               auto* plain = new CPlainCommand;
                                                               // The token is taken in each branch, while the
                                                               // concrete type is known: wxCommand itself has no
                                                               // Token.
                                                               nestedToken = plain->Token();
                                                               nested = plain;
                                                           } else {
                                                               // Only the id is given; the script's defaults make a
                                                               // command that has an effect and succeeds, so a
                                                               // refusal can come only from its id and depth.
                                                               auto* edit = new CScriptedCommand(fixture.Doc(), {c.id});
                                                               nestedToken = edit->Token();
                                                               nested = edit;
                                                           }
                                                           nestedTaken = fixture.Doc()->SubmitCommand(nested);
                                                       }});

    ASSERT_TRUE(fixture.Doc()->SubmitCommand(outer));
    EXPECT_EQ(nestedTaken, c.taken);
    // A nested command that was taken lives on in the history, while a refused one must already be
    // destroyed.
    EXPECT_EQ(nestedToken.expired(), !c.taken);
    // A taken nested command is an entry of its own beside the outer one, giving 2; after a
    // refusal only the outer one is there.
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
    // Starts true, so that only a real refusal can turn it false.
    bool deepestTaken = true;
    auto* outer = new CScriptedCommand(
        fixture.Doc(), {cid_item_newrect, true, true, true, [&] {
                            auto* middle = new CScriptedCommand(
                                fixture.Doc(), {cid_prescene, true, true, true, [&] {
                                                    // Has the same id as the middle command, which is
                                                    // accepted one level up, so the depth alone decides
                                                    // the refusal.
                                                    auto* inner = new CScriptedCommand(fixture.Doc(), {cid_prescene});
                                                    deepest = inner->Token();
                                                    deepestTaken = fixture.Doc()->SubmitCommand(inner);
                                                }});
                            EXPECT_TRUE(fixture.Doc()->SubmitCommand(middle));
                        }});

    ASSERT_TRUE(fixture.Doc()->SubmitCommand(outer));
    EXPECT_FALSE(deepestTaken);
    EXPECT_TRUE(deepest.expired());
    // The outer and the middle command; refusing the innermost undoes neither of them.
    EXPECT_EQ(HistoryLength(fixture), 2u);
}

// A command that throws while it is done: the outer one itself, or the pre-scene command it
// submits.
class SubmitCommandThrowing : public ::testing::TestWithParam<bool> {};

TEST_P(SubmitCommandThrowing, PassesTheExceptionOnDeletesTheCommandAndTakesTheNextOne)
{
    const bool nestedThrows = GetParam();
    CDocumentWithView fixture;
    // Gives the history an entry that must survive the failure, so that the later checks can tell
    // an untouched history from an emptied one.
    ASSERT_TRUE(fixture.Doc()->SubmitCommand(new CScriptedCommand(fixture.Doc(), {cid_item_newrect})));
    const auto* kept = fixture.History().GetCurrentCommand();
    const size_t hintsBefore = fixture.Hints().size();
    // The command just taken may have marked the document modified; clearing the flag makes the
    // later check speak of the throwing command alone.
    fixture.Doc()->Modify(false);

    // Stays empty in the Outer case, where no nested command is made. An empty weak_ptr reports
    // itself expired, so the check on it below holds in both cases.
    std::weak_ptr<int> nestedToken;
    auto* outer = new CScriptedCommand(
        fixture.Doc(), {cid_item_newcircle, true, true, true, [&] {
                            // Throws before the nested command is created. In the other case the
                            // exception starts in the nested command's DoCore and has to pass
                            // through both submissions to reach the test.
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
    // Only the command submitted first: neither the throwing command nor the outer one around it
    // leaves an entry.
    EXPECT_EQ(HistoryLength(fixture), 1u);
    EXPECT_EQ(fixture.History().GetCurrentCommand(), kept);
    EXPECT_EQ(fixture.Hints().size(), hintsBefore);
    EXPECT_FALSE(fixture.Doc()->IsModified());

    // The depth is back at 0: an ordinary command is taken again.
    EXPECT_TRUE(fixture.Doc()->SubmitCommand(new CScriptedCommand(fixture.Doc(), {cid_item_regpolygon})));
    // The surviving first command and the one just taken.
    EXPECT_EQ(HistoryLength(fixture), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SubmitCommandThrowing, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NestedPreScene" : "Outer"; });

TEST(SubmitCommand, DropsTheOldestCommandWhenTheHistoryIsFull)
{
    CDocumentWithView fixture;
    std::vector<std::weak_ptr<int>> tokens;
    // Runs one time more than the limit, so exactly one command has to go: with a limit of 3 it
    // would submit commands 0 to 3 and leave 1, 2 and 3.
    for (int i = 0; i <= CQuilloDocument::kMaxCommands; ++i) {
        auto* command = new CScriptedCommand(fixture.Doc(), {cid_nomenu_change_properties});
        tokens.push_back(command->Token());
        ASSERT_TRUE(fixture.Doc()->SubmitCommand(command));
    }
    EXPECT_EQ(HistoryLength(fixture), static_cast<size_t>(CQuilloDocument::kMaxCommands));
    EXPECT_TRUE(tokens[0].expired());
    // Now the oldest command left; its survival shows that no more than one was dropped.
    EXPECT_FALSE(tokens[1].expired());
    EXPECT_FALSE(tokens.back().expired());
}

namespace {

// A text of the letter "A" in the colours first ... first + count - 1: as many different letters.
std::shared_ptr<CLuTextItem> Coloured(int count, int first = 0)
{
    auto text = CLuTextItem::New();
    for (int i = 0; i < count; ++i) {
        auto letter = CLuLetter::New();
        letter->Set(ip_LetterCharCode, int('A'));
        // The colour is what tells the letters apart, so ranges that don't overlap add up:
        // Coloured(4000) uses 0 to 3999 and Coloured(97, 4000) uses 4000 to 4096, together 4,097
        // different letters.
        letter->Set(ip_ForeColor, first + i);
        text->PushBackLetter(letter);
    }
    return text;
}

// One letter "A" named count times: one different letter.
std::shared_ptr<CLuTextItem> OneLetter(int count)
{
    auto text = CLuTextItem::New();
    auto letter = CLuLetter::New();
    letter->Set(ip_LetterCharCode, int('A'));
    // Pushes the same letter object each time, so the text grows long while it holds a single
    // look.
    for (int i = 0; i < count; ++i)
        text->PushBackLetter(letter);
    return text;
}

std::shared_ptr<CLuPage> SecondPage(const CDocumentWithView& f)
{
    // Adds a page only while there are fewer than two, so calling it again returns the same page.
    if (f.Root()->GetPageCount() < 2)
        f.Root()->PushBackPage(CLuPage::New());
    return f.Root()->GetPageAt(1);
}

// The first page shows 4,096 different letters, the most, in one text whose last letter is a
// second letter of the first letter's look (its twin): a change of any part of the twin's look
// makes a 4,097th.
std::shared_ptr<CLuLetter> PageAtTheMostWithATwin(const CDocumentWithView& f)
{
    auto text = Coloured(4096);
    // A copy, not the same object pushed again: changing the twin must leave the original letter
    // showing colour 0. The page then keeps its 4,096 looks and gains the changed one, whereas a
    // shared object would change in both places and the count would stay.
    auto twin = LuObjCast<CLuLetter>(text->GetLetterAt(0)->CreateCopy());
    text->PushBackLetter(twin);
    f.FirstPage()->PushBackItem(text);
    return twin;
}

// Fills the page and returns the change without submitting it. The value is passed as text. Colour
// "5000" lies outside the 0 to 4095 in use and adds a look; colour "1" is already shown by another
// letter, and colour 0 stays with the original, so the count remains 4,096.
NLuCommand::CChangeProperties* ChangeOfTheTwin(const CDocumentWithView& f, int id, const wxString& value)
{
    const std::shared_ptr<ILuObj> twin = PageAtTheMostWithATwin(f);
    return new NLuCommand::CChangeProperties(
        f.Doc(), twin, std::make_shared<NLuCommand::LuObjSet>(NLuCommand::LuObjSet{twin}), id, value, true);
}

// Puts the clip in the library and an item referring to it on the first page, so letters added to
// the clip's page are shown on the first page too. Returns the clip so that the caller can edit
// that page.
std::shared_ptr<CLuMovieClip> ClipShownOnTheFirstPage(const CDocumentWithView& f)
{
    auto clip = CLuMovieClip::New();
    clip->PushBackPage(CLuPage::New());
    f.Root()->PushBackLibraryItem(clip);
    auto shown = CLuMovieClipItem::New();
    shown->SetMovieClip(clip);
    f.FirstPage()->PushBackItem(shown);
    return clip;
}

}  // namespace

// No page may show more than 4,096 different letters (a letter's look is its character, font,
// style, height, colour and opacity), for a document past that is refused at open. An edit
// that takes a page past it, by the letters it brings or by the look it gives letters, is
// refused with the reason: the document stays as it was, no view hears of the edit, the
// document's undo and redo steps and its next object id are as they were. Edits within it
// are taken, and so is an edit of a document that was past it already.
TEST(SubmitCommand, RefusesAnEditAfterWhichAPageShowsMoreThan4096DifferentLetters)
{
    const struct {
        const char* what;
        // Makes the document as it stands before the edit, and the edit.
        std::function<wxCommand*(const CDocumentWithView&)> edit;
        bool taken;
    } cases[] = {
        {"a new text that brings the page to 4,096",
         [](const CDocumentWithView& f) {
             // Colours 0 to 3999 and 4000 to 4095 make exactly 4,096, which is still allowed.
             f.FirstPage()->PushBackItem(Coloured(4000));
             return new NLuCommand::CNewItem(f.Doc(), cid_item_newtext, f.FirstPage(), Coloured(96, 4000));
         },
         true},
        {"a new text that brings the page to 4,097",
         [](const CDocumentWithView& f) {
             // One colour more than the case above, 4000 to 4096, so the page would show 4,097.
             f.FirstPage()->PushBackItem(Coloured(4000));
             return new NLuCommand::CNewItem(f.Doc(), cid_item_newtext, f.FirstPage(), Coloured(97, 4000));
         },
         false},
        {"a new text of one letter named 65,536 times beside 4,095",
         [](const CDocumentWithView& f) {
             // The page uses colours 1 to 4095. The new text adds at most one look however many
             // letters it names, so the page ends at 4,096 or fewer: different letters count, not
             // the length of the text.
             f.FirstPage()->PushBackItem(Coloured(4095, 1));
             return new NLuCommand::CNewItem(f.Doc(), cid_item_newtext, f.FirstPage(), OneLetter(65536));
         },
         true},
        {"4,000 new letters on a page beside a page of 4,000 others",
         [](const CDocumentWithView& f) {
             // The document ends up with 8,000 different letters but neither page with more than
             // 4,000, so the count has to be made page by page.
             SecondPage(f)->PushBackItem(Coloured(4000));
             return new NLuCommand::CNewItem(f.Doc(), cid_item_newtext, f.FirstPage(), Coloured(4000, 4000));
         },
         true},
        {"a text pasted onto a page of 4,000",
         [](const CDocumentWithView& f) {
             f.FirstPage()->PushBackItem(Coloured(4000));
             return new NLuCommand::CPasteItem(f.Doc(), f.FirstPage(),
                                               std::make_shared<LuObjVector>(LuObjVector{Coloured(97, 4000)}));
         },
         false},
        {"a background group of 97 set on a page of 4,000",
         [](const CDocumentWithView& f) {
             // The 97 letters sit inside a group, and the group is the background instead of an
             // ordinary item; both levels have to be searched to reach 4,097.
             f.FirstPage()->PushBackItem(Coloured(4000));
             auto group = CLuTiedItem::New();
             group->PushBackItem(Coloured(97, 4000));
             return new NLuCommand::CBackgroundItem(f.Doc(), cid_nomenu_paste_item, f.FirstPage(), group);
         },
         false},
        {"a text of 97 put on a movie clip that a page of 4,000 shows",
         [](const CDocumentWithView& f) {
             // The edit goes to the clip's page, which would hold just 97 letters. The first page
             // is the one taken to 4,097, through the item that shows the clip, so checking only
             // the edited page would miss it.
             const auto clip = ClipShownOnTheFirstPage(f);
             f.FirstPage()->PushBackItem(Coloured(4000));
             return new NLuCommand::CNewItem(f.Doc(), cid_item_newtext, clip->GetPageAt(0), Coloured(97, 4000));
         },
         false},
        {"the twin recoloured",
         [](const CDocumentWithView& f) { return ChangeOfTheTwin(f, ip_ForeColor.Id(), "5000"); }, false},
        {"the twin made another character",
         [](const CDocumentWithView& f) { return ChangeOfTheTwin(f, ip_LetterCharCode.Id(), "66"); }, false},
        {"the twin made larger",
         [](const CDocumentWithView& f) { return ChangeOfTheTwin(f, ip_LetterFontHeight.Id(), "40"); }, false},
        {"the twin given another font",
         [](const CDocumentWithView& f) { return ChangeOfTheTwin(f, ip_LetterFontName.Id(), "Serif"); }, false},
        {"the twin given another style",
         [](const CDocumentWithView& f) { return ChangeOfTheTwin(f, ip_LetterFontStyle.Id(), "1"); }, false},
        {"the twin made see-through", [](const CDocumentWithView& f) { return ChangeOfTheTwin(f, ip_Alpha.Id(), "7"); },
         false},
        {"the twin recoloured to a colour the page shows",
         [](const CDocumentWithView& f) { return ChangeOfTheTwin(f, ip_ForeColor.Id(), "1"); }, true},
        {"a new text on a page already past the most",
         [](const CDocumentWithView& f) {
             // The page goes from 4,097 to 4,107 and the edit is still taken: it isn't the one
             // that takes the page past the most.
             f.FirstPage()->PushBackItem(Coloured(4097));
             return new NLuCommand::CNewItem(f.Doc(), cid_item_newtext, f.FirstPage(), Coloured(10, 5000));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDocumentWithView f;
        // A step to redo, which a refusal leaves in place.
        ASSERT_TRUE(f.Doc()->SubmitCommand(
            new NLuCommand::CNewItem(f.Doc(), cid_item_newrect, f.FirstPage(), CLuRectItem::New())));
        // Leaves the rectangle's command in the history as a step to redo, with no current command
        // before it. The checks after a refusal rely on just this state.
        ASSERT_TRUE(f.History().Undo());
        // Read before the edit is built, so an id used up while building it would show in the
        // final comparison as well.
        const int newId = f.Root()->Get(ip_NewObject_Id);
        // Also fills the pages, directly and not through commands, so the history keeps its single
        // undone step.
        wxCommand* edit = c.edit(f);
        // The baselines are taken only now, because building the case has changed the document
        // itself; taken earlier, they would blame the refusal for that setup.
        const std::string before = ArchiveBytes(*f.Doc());
        f.Doc()->Modify(false);
        const size_t hints = f.Hints().size();

        wxString refusal;
        EXPECT_EQ(f.Doc()->SubmitCommand(edit, &refusal), c.taken);
        // An accepted edit gives no reason, becomes the current command and, as a new step,
        // discards the one waiting to be redone. The checks below this block are for refusals
        // only.
        if (c.taken) {
            EXPECT_TRUE(refusal.empty()) << refusal;
            EXPECT_EQ(f.History().GetCurrentCommand(), edit);
            EXPECT_FALSE(f.History().CanRedo());
            EXPECT_TRUE(f.Doc()->IsModified());
            continue;
        }
        EXPECT_EQ(refusal, CQuilloDocument::LettersNotDoneText());
        EXPECT_TRUE(SameBytes("the refusal", before, ArchiveBytes(*f.Doc())));
        // Null because the only command in the history is undone; a refused edit must not have
        // become current.
        EXPECT_EQ(f.History().GetCurrentCommand(), nullptr);
        // The undone rectangle's command, still held for redo.
        EXPECT_EQ(HistoryLength(f), 1u);
        EXPECT_TRUE(f.History().CanRedo());
        EXPECT_EQ(f.Hints().size(), hints);
        EXPECT_FALSE(f.Doc()->IsModified());
        // The archive comparison started after the edit was built; this one reaches back to before
        // it.
        EXPECT_EQ(f.Root()->Get(ip_NewObject_Id), newId);
    }
    // The reason names the most and what counts.
    EXPECT_NE(CQuilloDocument::LettersNotDoneText().find("more than 4096 different letters (each character counts "
                                                         "once for each font, size, style, colour and opacity"),
              wxString::npos)
        << CQuilloDocument::LettersNotDoneText();
}
