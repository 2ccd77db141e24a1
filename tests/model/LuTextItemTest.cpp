// Letters, text items with their letter list, and dynamic text fields with their template
// letter: properties, index rules, copies, the names and panel ids, and archive bodies.

#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuTextItem.h"

#include "ArchiveBytes.h"
#include "PanelIds.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/store/LuObjFactory.h"
#include "model/owners/LuVariable.h"

#include <gtest/gtest.h>
#include <vector>

namespace lu_text_item_test {

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using quillo_test::CBytes;
using quillo_test::CTopObj;
using quillo_test::Has;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::UITags;
using quillo_test::WriteArchive;

namespace {

// Stores the character code and nothing else, so the letter's other properties still answer with
// their defaults and its integer map has a single entry. ArchiveBytesByHand counts on that when it
// writes the letter's store out.
std::shared_ptr<CLuLetter> Letter(wchar_t code)
{
    auto letter = CLuLetter::New();
    letter->Set(ip_LetterCharCode, static_cast<int>(code));
    return letter;
}

// The character codes of the letters in order; '?' for a missing letter.
std::wstring Codes(const CLuTextItem& text)
{
    std::wstring codes;
    // Walks the list through GetLetterCount and GetLetterAt, so a test that compares the string
    // checks count, order and content at once.
    for (int i = 0; i < text.GetLetterCount(); ++i) {
        const auto letter = text.GetLetterAt(i);
        codes += letter ? static_cast<wchar_t>(letter->Get(ip_LetterCharCode)) : L'?';
    }
    return codes;
}

std::shared_ptr<CLuTextItem> Text(const wchar_t* codes)
{
    // Appends one letter for each character up to the terminating zero, through PushBackLetter.
    auto text = CLuTextItem::New();
    for (const wchar_t* c = codes; *c; ++c)
        text->PushBackLetter(Letter(*c));
    return text;
}

// A letter with every property stored.
std::shared_ptr<CLuLetter> StyledLetter()
{
    auto letter = CLuLetter::New();
    letter->Set(ip_PositionF_X, -100.0);
    letter->Set(ip_PositionF_Y, -50.0);
    // A code above 0xFFFF, a font name outside ASCII, negative positions and a fractional opacity:
    // values that a copy or an archive with too narrow a type would change.
    letter->Set(ip_LetterCharCode, 0x1F600);
    letter->Set(ip_LetterFontName, L"DejaVu Sans \u00C9");
    letter->Set(ip_LetterFontStyle, 3);
    letter->Set(ip_LetterFontHeight, 72);
    letter->Set(ip_ForeColor, 0x123456);
    letter->Set(ip_Alpha, 127.5);
    return letter;
}

// A geometry item with some properties and one unit of each kind.
template <class Item>
void FillItem(Item& item)
{
    item.Set(ip_Title, "Greeting");
    item.Set(ip_StartFrame, 4);
    item.Set(ip_TextLineGap, 7.5);
    item.SetOrgSize(CSizeF(240, 60));
    item.SetSize(CSizeF(120, 30));
    // ExpectSamePropertiesAndUnits compares the move units at index 0, so an item passed to it
    // needs at least this one.
    item.AppendNewMoveUnit(10);
    item.InsertAlphaUnitAt(0, CLuAlphaUnit::New());
}

template <class Item>
void ExpectSamePropertiesAndUnits(const Item& source, const CLuObj& copyObj)
{
    // The copy arrives as the base class because CreateCopyExceptLetters does not return the
    // item's own type. The cast also checks that the copy has kept its class.
    const auto* copy = dynamic_cast<const Item*>(&copyObj);
    // A failed ASSERT leaves only this helper; the calling test runs on with its next line.
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(source.GetIntMap(), copy->GetIntMap());
    EXPECT_EQ(source.GetByteMap(), copy->GetByteMap());
    ASSERT_EQ(source.GetMoveUnitCount(), copy->GetMoveUnitCount());
    // Compares pointers: the copy must own another unit object. With no move units on either side
    // both calls would answer null and this would fail.
    EXPECT_NE(source.GetMoveUnitAt(0), copy->GetMoveUnitAt(0));
    EXPECT_EQ(source.GetAlphaUnitCount(), copy->GetAlphaUnitCount());
}

}  // namespace

// Letters.

TEST(LuLetter, DefaultsAndHeightRange)
{
    // Nothing is stored yet, so each value read here is the default of its property.
    const auto letter = CLuLetter::New();
    EXPECT_EQ(32, letter->Get(ip_LetterCharCode));
    EXPECT_EQ(36, letter->Get(ip_LetterFontHeight));
    EXPECT_EQ(0, letter->Get(ip_LetterFontStyle));
    EXPECT_EQ(0, letter->Get(ip_ForeColor));
    EXPECT_DOUBLE_EQ(255, letter->Get(ip_Alpha));
    EXPECT_EQ(CPointF(0, 0), CPointF(letter->Get(ip_PositionF_X), letter->Get(ip_PositionF_Y)));
    EXPECT_TRUE(letter->Get(ip_LetterFontName).empty());

    const struct {
        int written, read;
    } heights[] = {{0, 1}, {-5, 1}, {1, 1}, {1600, 1600}, {5000, 1600}};
    // One letter serves all rows, each write replacing the one before. Heights are held to 1
    // through 1600: -5 reads back as 1 and 5000 as 1600, while the two limits themselves pass
    // unchanged.
    for (const auto& h : heights) {
        letter->Set(ip_LetterFontHeight, h.written);
        EXPECT_EQ(h.read, letter->Get(ip_LetterFontHeight)) << h.written;
    }
}

TEST(LuLetter, RefusesSpacingAndItemIds)
{
    // Setting an id that a letter does not declare is no error: the call returns and leaves both
    // maps empty.
    const auto letter = CLuLetter::New();
    letter->Set(ip_LetterSpacing, 5);
    letter->Set(ip_Title, "x");
    letter->Set(ip_SizeF_X, 12.0);
    EXPECT_TRUE(letter->GetIntMap().empty());
    EXPECT_TRUE(letter->GetByteMap().empty());
    // Reading a refused id is allowed too and gives the default, not the 5 that was written.
    EXPECT_EQ(0, letter->Get(ip_LetterSpacing));
}

TEST(LuLetter, CopyHasEveryPropertyAndStandsAlone)
{
    const auto letter = StyledLetter();
    const auto copy = LuCreateCopy(letter);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(letter, copy);
    EXPECT_EQ(letter->GetIntMap(), copy->GetIntMap());
    EXPECT_EQ(letter->GetByteMap(), copy->GetByteMap());
    EXPECT_EQ(L"DejaVu Sans \u00C9", copy->Get(ip_LetterFontName));
    // Changed only after the maps were found equal. If the copy shared its store with the source,
    // the source would now read 0xFF0000.
    copy->Set(ip_ForeColor, 0xFF0000);
    EXPECT_EQ(0x123456, letter->Get(ip_ForeColor));
}

TEST(LuLetter, StoredTypeIdsMakeTheThreeClasses)
{
    // The ids are written as plain numbers, not taken from the TypeId constants, because archives
    // contain them: 6158 is the 0x180E in ArchiveBytesByHand. Changing a constant must fail here.
    // Both directions are checked, from number to class and from class to number.
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<CLuLetter>(CreateNewLuObj(6158)));
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<CLuTextItem>(CreateNewLuObj(57828)));
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<CLuDynamicTextItem>(CreateNewLuObj(57420)));
    EXPECT_EQ(6158, CLuLetter::New()->GetTypeId());
    EXPECT_EQ(57828, CLuTextItem::New()->GetTypeId());
    EXPECT_EQ(57420, CLuDynamicTextItem::New()->GetTypeId());
}

// The letter list.

TEST(LuTextItem, LetterIndexRules)
{
    const auto text = Text(L"abc");
    EXPECT_EQ(L"abc", Codes(*text));
    // Reading accepts 0 to count - 1, here 0 to 2, and answers null for anything else.
    EXPECT_EQ(nullptr, text->GetLetterAt(-1));
    EXPECT_EQ(nullptr, text->GetLetterAt(3));
    EXPECT_NE(nullptr, text->GetLetterAt(2));

    // Inserting accepts one index more than reading does: 3, the count, appends. 4 and -1 are
    // dropped, not moved to the nearest valid place.
    const struct {
        int index;
        const wchar_t* after;
    } inserts[] = {{0, L"Xabc"}, {2, L"abXc"}, {3, L"abcX"}, {4, L"abc"}, {-1, L"abc"}};
    for (const auto& insert : inserts) {
        // A new text for each row, so that an earlier insertion cannot shift the indexes of the
        // next.
        const auto item = Text(L"abc");
        item->InsertLetterAt(insert.index, Letter(L'X'));
        EXPECT_EQ(insert.after, Codes(*item)) << insert.index;
    }

    const auto empty = CLuTextItem::New();
    EXPECT_EQ(0, empty->GetLetterCount());
    EXPECT_EQ(nullptr, empty->GetLetterAt(0));
    // In an empty text the count is 0, so 0 is the only index that inserts, and 1 is already out
    // of range.
    empty->InsertLetterAt(1, Letter(L'Y'));
    EXPECT_EQ(0, empty->GetLetterCount());
    empty->InsertLetterAt(0, Letter(L'Y'));
    EXPECT_EQ(L"Y", Codes(*empty));
}

// An empty letter would have no form in a file and nothing to draw: it is refused like an
// index out of range.
TEST(LuTextItem, EmptyLetterIsRefused)
{
    const auto text = Text(L"ab");
    text->InsertLetterAt(1, nullptr);
    text->PushBackLetter(nullptr);
    EXPECT_EQ(L"ab", Codes(*text));
    // Writing must still succeed after the refused calls, which shows that no null entry stayed in
    // the list.
    EXPECT_EQ(kNoFailure, quillo_test::WriteFailure(*text));
}

// A text keeps the pointer it is given and makes no copy, so a change to the letter shows in both
// texts. Code that wants independent letters must copy them first.
TEST(LuTextItem, OneLetterInTwoTextsIsOneObject)
{
    const auto shared = Letter(L's');
    const auto first = CLuTextItem::New();
    const auto second = CLuTextItem::New();
    first->PushBackLetter(shared);
    second->PushBackLetter(shared);
    shared->Set(ip_LetterFontHeight, 12);
    EXPECT_EQ(12, second->GetLetterAt(0)->Get(ip_LetterFontHeight));
    EXPECT_EQ(first->GetLetterAt(0), second->GetLetterAt(0));
}

namespace {

// A text that counts the letters arriving through InsertLetterAt.
class CCountingText : public CLuTextItem {
public:
    static std::shared_ptr<CCountingText> New() { return LuNew<CCountingText>(); }
    // Keeps a copy of a counting text in this class; the cast in the test below would otherwise
    // give null.
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    void InsertLetterAt(int index, const std::shared_ptr<CLuLetter>& letter) override
    {
        // Counts before the base class checks the index and the letter, so a refused call would be
        // counted as well.
        ++inserts;
        CLuTextItem::InsertLetterAt(index, letter);
    }
    int inserts = 0;
};

}  // namespace

// PushBackLetter calls the virtual InsertLetterAt, so a subclass sees appended letters there.
// Copying fills the list without it, so a subclass that keeps its own state in that override must
// not expect the call for a copy.
TEST(LuTextItem, PushBackGoesThroughInsertButCopiesDoNot)
{
    const auto text = CCountingText::New();
    text->PushBackLetter(Letter(L'a'));
    text->PushBackLetter(Letter(L'b'));
    EXPECT_EQ(2, text->inserts);
    // Passed as a base pointer, so the class of the copy has to come from the object itself and
    // not from the static type.
    const auto copy = std::dynamic_pointer_cast<CCountingText>(LuCreateCopy(std::shared_ptr<CLuObj>(text)));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(L"ab", Codes(*copy));
    // Would be 2 if the letters had been copied through InsertLetterAt.
    EXPECT_EQ(0, copy->inserts);
}

// Copies.

TEST(LuTextItem, CopyHasItsOwnLetters)
{
    const auto text = Text(L"hi");
    FillItem(*text);
    text->GetLetterAt(0)->Set(ip_ForeColor, 0x00FF00);
    const auto copy = LuCreateCopy(text);
    ASSERT_NE(nullptr, copy);
    ExpectSamePropertiesAndUnits(*text, *copy);
    // Has to hold before the loop, which dereferences letters 0 and 1 of the copy.
    ASSERT_EQ(L"hi", Codes(*copy));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(text->GetLetterAt(i), copy->GetLetterAt(i)) << i;
        EXPECT_EQ(text->GetLetterAt(i)->GetIntMap(), copy->GetLetterAt(i)->GetIntMap()) << i;
    }
    // Changes both a letter and the list of the copy, so the source shows whether either one is
    // still shared.
    copy->GetLetterAt(0)->Set(ip_ForeColor, 0x0000FF);
    copy->PushBackLetter(Letter(L'!'));
    EXPECT_EQ(0x00FF00, text->GetLetterAt(0)->Get(ip_ForeColor));
    EXPECT_EQ(L"hi", Codes(*text));
}

TEST(LuTextItem, CopyExceptLettersKeepsPropertiesAndUnits)
{
    const auto text = Text(L"hello");
    FillItem(*text);
    // Properties and units are copied, while the letter list stays as a new text has it, with no
    // letters.
    const auto copy = text->CreateCopyExceptLetters();
    ASSERT_NE(nullptr, copy);
    ExpectSamePropertiesAndUnits(*text, *copy);
    EXPECT_EQ(0, std::dynamic_pointer_cast<CLuTextItem>(copy)->GetLetterCount());
    EXPECT_EQ(5, text->GetLetterCount());
}

TEST(LuDynamicTextItem, LetterIsSharedWhenSetAndCopiedWithTheItem)
{
    const auto field = CLuDynamicTextItem::New();
    ASSERT_NE(nullptr, field->GetLetter());
    EXPECT_TRUE(field->GetLetter()->GetIntMap().empty());
    // Each new field makes its own default letter. A common one would carry a change made in one
    // field into the others.
    EXPECT_NE(CLuDynamicTextItem::New()->GetLetter(), field->GetLetter());

    const auto letter = StyledLetter();
    field->SetLetter(letter);
    // SetLetter keeps the pointer it is given, whereas copying the field below makes a new letter
    // with equal maps.
    EXPECT_EQ(letter, field->GetLetter());
    FillItem(*field);
    field->Set(ip_DynVarName, "score");

    const auto copy = LuCreateCopy(field);
    ASSERT_NE(nullptr, copy);
    ExpectSamePropertiesAndUnits(*field, *copy);
    ASSERT_NE(nullptr, copy->GetLetter());
    EXPECT_NE(letter, copy->GetLetter());
    EXPECT_EQ(letter->GetIntMap(), copy->GetLetter()->GetIntMap());
    EXPECT_EQ(letter->GetByteMap(), copy->GetLetter()->GetByteMap());

    const auto fresh = std::dynamic_pointer_cast<CLuDynamicTextItem>(field->CreateCopyExceptLetters());
    ASSERT_NE(nullptr, fresh);
    ExpectSamePropertiesAndUnits(*field, *fresh);
    ASSERT_NE(nullptr, fresh->GetLetter());
    // Leaving out the letter means a new default letter here, not null: its maps are empty and
    // none of the styled values come over.
    EXPECT_TRUE(fresh->GetLetter()->GetIntMap().empty());
    EXPECT_TRUE(fresh->GetLetter()->GetByteMap().empty());

    field->SetLetter(nullptr);
    EXPECT_EQ(nullptr, field->GetLetter());
    // Null is a valid state and survives copying, although a newly made field starts with a
    // letter.
    EXPECT_EQ(nullptr, LuCreateCopy(field)->GetLetter());
}

// Names, masks and the property panel.

TEST(LuDynamicTextItem, KindNameFollowsTheVariableType)
{
    const struct {
        int type;
        const char* name;
    } kinds[] = {
        {0, "Dynamic Text"}, {1, "Address Item"}, {2, "Message Item"}, {7, "Dynamic Text"}, {-1, "Dynamic Text"}};
    const auto field = CLuDynamicTextItem::New();
    for (const auto& kind : kinds) {
        // The same field passes through all the types, so the name must be worked out on each
        // call. Types with no name of their own, such as 7 and -1, fall back to "Dynamic Text".
        field->Set(ip_DynVarType, kind.type);
        EXPECT_EQ(kind.name, field->TypeText()) << kind.type;
        EXPECT_EQ(kind.name, field->NameForSelected()) << kind.type;
    }
    EXPECT_EQ("Text", CLuTextItem::New()->TypeText());
}

TEST(LuTextItems, NeverMasks)
{
    const std::vector<std::shared_ptr<CLuGeometryItem>> items = {CLuTextItem::New(), CLuDynamicTextItem::New()};
    for (const auto& item : items) {
        EXPECT_FALSE(item->CanBeMask());
        // Setting a depth on an item that cannot be a mask has no effect: the depth stays 0, not
        // 2.
        item->SetMaskDepth(2);
        EXPECT_FALSE(item->IsMask());
        EXPECT_EQ(0, item->GetMaskDepth());
    }
    EXPECT_FALSE(LuCanBeMask(items));
}

// The field's opacity is its letter's: the item stores none, through either id, and the
// panel offers none.
TEST(LuDynamicTextItem, RefusesItemOpacity)
{
    const auto field = CLuDynamicTextItem::New();
    field->Set(ip_Alpha, 100.0);
    // The panel id carries a percentage: on a fade unit 50 is stored as 127.5. Here 40 must not
    // slip in as an opacity of 102.
    field->Set(ip_AlphaUI, 40);
    EXPECT_TRUE(field->GetIntMap().empty());
    // Reading still works and gives the default, so a caller that needs the field's real opacity
    // has to ask its letter.
    EXPECT_DOUBLE_EQ(255, field->Get(ip_Alpha));
    EXPECT_FALSE(field->IsStored(ip_Alpha));
    field->GetLetter()->Set(ip_Alpha, 100.0);
    EXPECT_DOUBLE_EQ(100, field->GetLetter()->Get(ip_Alpha));
}

TEST(LuTextItems, PanelIds)
{
    const auto field = CLuDynamicTextItem::New();
    const auto ids = UITags(*field);
    for (const CTagBase* hidden : std::initializer_list<const CTagBase*>{
             &ip_OrgSizeF_X, &ip_OrgSizeF_Y, &ip_Alpha, &ip_AlphaUI, &ip_Rotation, &ip_MaskDepth,
             &ip_MaskFriendWithFollowing, &ip_ShowInTL, &ip_FolderDepth, &ip_FolderNumber, &ip_LockedEdit})
        EXPECT_FALSE(Has(ids, *hidden)) << hidden->Id();
    for (const CTagBase* shown :
         std::initializer_list<const CTagBase*>{&ip_DynVarType, &ip_DynVarName, &ip_DynFontName, &ip_TextLineGap,
                                                &ip_ItemAngleUI, &ip_SizeF_X, &ip_PositionF_X, &ip_LifeTime})
        EXPECT_TRUE(Has(ids, *shown)) << shown->Id();
    // A field that lasts until its page ends has no length to choose, so the panel drops it. The
    // ids are fetched again because the earlier set was built before this change.
    field->Set(ip_DieAtEndOfPage, true);
    EXPECT_FALSE(Has(UITags(*field), ip_LifeTime));

    // The text item keeps the fixed-size item's panel: opacity as a percentage.
    const auto textIds = UITags(*CLuTextItem::New());
    EXPECT_TRUE(Has(textIds, ip_AlphaUI));
    EXPECT_TRUE(Has(textIds, ip_TextAlign));
    EXPECT_FALSE(Has(textIds, ip_OrgSizeF_X));
    EXPECT_FALSE(Has(textIds, ip_Alpha));
}

// Archive bodies.

// Two texts sharing one letter, each with letters of every property, written and read back:
// the letters in order with their properties, still shared, and the same bytes again.
TEST(LuTextItem, ArchiveRoundTripKeepsLettersInOrderAndShared)
{
    const auto first = Text(L"ab");
    FillItem(*first);
    // Goes between the two letters, making "a", the styled letter, "b"; the checks below therefore
    // expect 3 letters and look for the font name at index 1.
    first->InsertLetterAt(1, StyledLetter());
    const auto second = Text(L"z");
    second->PushBackLetter(first->GetLetterAt(1));
    std::vector<std::shared_ptr<CLuTextItem>> texts = {first, second};
    // The lambda holds texts by reference, so what top writes is whatever the vector contains at
    // the time of writing.
    CTopObj top([&](CLuArchive& ar) { ar.Serialize(&texts); });
    const std::string bytes = WriteArchive(top);

    std::vector<std::shared_ptr<CLuTextItem>> read;
    CTopObj readTop([&](CLuArchive& ar) { ar.Serialize(&read); });
    // Starts at a value other than 0, so the check for no bytes left cannot pass unless
    // ReadFailure has set it.
    size_t rest = 99;
    ASSERT_EQ(kNoFailure, ReadFailure(bytes, readTop, &rest));
    EXPECT_EQ(0u, rest);
    ASSERT_EQ(2u, read.size());
    ASSERT_EQ(3, read[0]->GetLetterCount());
    EXPECT_EQ(first->GetIntMap(), read[0]->GetIntMap());
    EXPECT_EQ(1, read[0]->GetMoveUnitCount());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first->GetLetterAt(i)->GetIntMap(), read[0]->GetLetterAt(i)->GetIntMap()) << i;
        EXPECT_EQ(first->GetLetterAt(i)->GetByteMap(), read[0]->GetLetterAt(i)->GetByteMap()) << i;
    }
    EXPECT_EQ(L"DejaVu Sans \u00C9", read[0]->GetLetterAt(1)->Get(ip_LetterFontName));
    EXPECT_EQ(L"z\U0001F600", Codes(*read[1]));
    // Compares pointers: the letter must come back as one object in both texts, not as two equal
    // ones.
    EXPECT_EQ(read[0]->GetLetterAt(1), read[1]->GetLetterAt(1));
    // Puts the objects just read into the vector that top writes, so the second archive is made
    // from them.
    texts = read;
    EXPECT_EQ(bytes, WriteArchive(top));
}

// A text item with ip_TextAlign 1 and one letter "A" in the font "Ab", in the current
// format. The item's body is its store, then empty lists of script units, deform units, move
// units, effect units, linked alpha units and plain alpha units; then the letters: count 1,
// the letter's number 0x1000 and type id 0x180E, and its store. A store is its byte map
// (texts as UTF-8 with four zero bytes), its integer map (by increasing id), then empty point
// and Bézier lists.
TEST(LuTextItem, ArchiveBytesByHand)
{
    CBytes bytes;
    bytes.Int(0x000A5E00);
    bytes.Int(0).Int(1).Int(0x6102).Int(1).Int(0).Int(0);  // store: ip_TextAlign 1
    bytes.Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);       // the six unit lists
    bytes.Int(1).Int(0x1000).Int(0x180E);                  // one letter, new
    // The length 6 counts the two UTF-8 bytes of "Ab" and the four zero bytes.
    bytes.Int(1).Int(0x6181).Int(6).Raw({'A', 'b', 0, 0, 0, 0});
    bytes.Int(1).Int(0x6180).Int(0x41);
    bytes.Int(0).Int(0);

    const auto text = CLuTextItem::New();
    text->Set(ip_TextAlign, 1);
    auto letter = Letter(L'A');
    letter->Set(ip_LetterFontName, "Ab");
    text->PushBackLetter(letter);
    // Compared with bytes laid out by hand, because a round trip alone would not notice a change
    // made alike in writing and reading.
    EXPECT_EQ(bytes.Str(), WriteArchive(*text));

    const auto read = CLuTextItem::New();
    size_t rest = 99;
    ASSERT_EQ(kNoFailure, ReadFailure(bytes, *read, &rest));
    EXPECT_EQ(0u, rest);
    EXPECT_EQ(1, read->Get(ip_TextAlign));
    ASSERT_EQ(1, read->GetLetterCount());
    EXPECT_EQ("Ab", read->GetLetterAt(0)->Get(ip_LetterFontName));
    EXPECT_EQ(L"A", Codes(*read));
}

// Letter lists from damaged files: too many entries, or an entry of another class.
TEST(LuTextItems, ArchiveRefusesBadLetterLists)
{
    // Everything that comes before the letter list, so the next number added is the letter count.
    const auto body = [](CBytes& bytes) {
        bytes.Int(0x000A5E00).EmptyStore();
        bytes.Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
    };
    CBytes tooMany;
    body(tooMany);
    // One more than 65536, with no entries behind it: fa_TooLarge can only be reported if the
    // count is judged before the first entry is read.
    tooMany.Int(65537);
    CBytes variable;
    body(variable);
    // A complete object of a class with a valid type id, so its class is the only thing wrong with
    // the entry.
    variable.Int(1).Int(0x1000).Int(CLuVariable::TypeId).EmptyStore();

    const auto text = CLuTextItem::New();
    const auto field = CLuDynamicTextItem::New();
    EXPECT_EQ(CLuArchive::fa_TooLarge, ReadFailure(tooMany, *text));
    EXPECT_EQ(CLuArchive::fa_WrongClass, ReadFailure(variable, *text));
    EXPECT_EQ(CLuArchive::fa_TooLarge, ReadFailure(tooMany, *field));
    EXPECT_EQ(CLuArchive::fa_WrongClass, ReadFailure(variable, *field));
}

// A field's letter is an owned list of one letter, or of none: a letterless field writes
// count 0 and reads back letterless; a new field's default letter comes back; of two
// letters in a damaged file the first is taken.
TEST(LuDynamicTextItem, ArchiveLetterOrNone)
{
    const auto field = CLuDynamicTextItem::New();
    FillItem(*field);
    field->Set(ip_DynVarType, 2);
    field->Set(ip_DynVarName, "msg");
    field->GetLetter()->Set(ip_LetterFontHeight, 20);
    const std::string bytes = WriteArchive(*field);
    const auto read = CLuDynamicTextItem::New();
    ASSERT_EQ(kNoFailure, ReadFailure(bytes, *read));
    EXPECT_EQ(field->GetIntMap(), read->GetIntMap());
    EXPECT_EQ("msg", read->Get(ip_DynVarName));
    ASSERT_NE(nullptr, read->GetLetter());
    EXPECT_EQ(20, read->GetLetter()->Get(ip_LetterFontHeight));
    EXPECT_EQ(bytes, WriteArchive(*read));

    const auto letterless = CLuDynamicTextItem::New();
    // A new field has a letter, so it must be taken away to reach the count of 0.
    letterless->SetLetter(nullptr);
    CBytes expected;
    expected.Int(0x000A5E00).EmptyStore();
    expected.Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
    expected.Int(0);
    EXPECT_EQ(expected.Str(), WriteArchive(*letterless));
    // Starts with its default letter, so reading a count of 0 has to remove that letter and not
    // merely add none.
    const auto readLetterless = CLuDynamicTextItem::New();
    ASSERT_EQ(kNoFailure, ReadFailure(expected, *readLetterless));
    EXPECT_EQ(nullptr, readLetterless->GetLetter());

    CBytes two;
    two.Int(0x000A5E00).EmptyStore();
    two.Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
    two.Int(2);
    // Number, type id, empty byte map, then an integer map with the one entry 0x6180, the
    // character code, and two empty lists. The second letter differs in its number and code, 0x32
    // against 0x31, which tells the two apart below.
    two.Int(0x1000).Int(CLuLetter::TypeId).Int(0).Int(1).Int(0x6180).Int(0x31).Int(0).Int(0);
    two.Int(0x1001).Int(CLuLetter::TypeId).Int(0).Int(1).Int(0x6180).Int(0x32).Int(0).Int(0);
    const auto readTwo = CLuDynamicTextItem::New();
    size_t rest = 99;
    ASSERT_EQ(kNoFailure, ReadFailure(two, *readTwo, &rest));
    // The second letter must be read to its end even though the field does not keep it; otherwise
    // its bytes would be left over and anything stored after the field would be read from the
    // wrong place.
    EXPECT_EQ(0u, rest);
    ASSERT_NE(nullptr, readTwo->GetLetter());
    EXPECT_EQ(0x31, readTwo->GetLetter()->Get(ip_LetterCharCode));
}

}  // namespace lu_text_item_test
