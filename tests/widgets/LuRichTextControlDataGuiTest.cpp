// Letters measure themselves with a screen drawing context, so these tests need a display.
#include "support/GuiTestKit.h"
#include "toolbox/ClipboardUtils.h"
#include "widgets/LettersDataObject.h"
#include "widgets/LuRichTextControlData.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/mstream.h>
#include <wx/settings.h>

using luwx::CLetters;
using luwx::CLettersDataObject;
using luwx::CLuCursorPos;
using CLetter = luwx::CLuRichTextControlTypes::CLetter;
using Bytes = std::vector<unsigned char>;

namespace {

// Appends the value low byte first, whatever the byte order of the machine: 4097 (0x1001) becomes
// 01 10 00 00, and uint32_t(-4) becomes FC FF FF FF.
void U32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Appends just the eight bytes of tag and size. The caller adds the content itself and nothing
// compares its length with the size, which lets the tests below build fields that claim more than
// they hold.
void Field(Bytes& b, uint32_t tag, uint32_t size)
{
    U32(b, tag);
    U32(b, size);
}

// The record of a letter 'Q' at (3, -4), 17 x 35, 30 pixels high, bold, upright, in "Arial",
// descent 7, external leading 1, orange (255, 128, 0), opacity 200:
//   4097 4 'Q'(81)             12 bytes
//   4098 8 3 -4                16
//   4099 8 17 35               16
//   4100 4 30                  12
//   4101 1 01                   9
//   4102 1 00                   9
//   4103 20 A r i a l          28 (five characters, four bytes each)
//   4104 4 7                   12
//   4105 4 1                   12
//   4106 3 FF 80 00            11
//   4107 4 200                 12
//   0                           4   -> 153 bytes in all
Bytes GoldenRecord()
{
    Bytes b;
    // Each line is one field: the comma operator runs the header first and then the content, so
    // the order within a line is fixed.
    Field(b, 4097, 4), U32(b, 'Q');
    Field(b, 4098, 8), U32(b, 3), U32(b, uint32_t(-4));
    Field(b, 4099, 8), U32(b, 17), U32(b, 35);
    Field(b, 4100, 4), U32(b, 30);
    Field(b, 4101, 1), b.push_back(1);
    Field(b, 4102, 1), b.push_back(0);
    // Five characters of four bytes each make the 20; a longer or shorter name moves every field
    // after it.
    Field(b, 4103, 20);
    for (char c : std::string("Arial"))
        U32(b, uint32_t(c));
    Field(b, 4104, 4), U32(b, 7);
    Field(b, 4105, 4), U32(b, 1);
    Field(b, 4106, 3), b.insert(b.end(), {0xFF, 0x80, 0x00});
    Field(b, 4107, 4), U32(b, 200);
    U32(b, 0);
    return b;
}

// The letter is taken by value and serves as the starting state. Fields that the record lacks keep
// its attributes, which shows whether a reader passed over a field or overwrote it.
CLetter Read(const Bytes& bytes, CLetter letter = CLetter())
{
    // The stream reads straight from the vector's memory, so the bytes must outlive it; here both
    // end with the call.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    in >> letter;
    return letter;
}

// Gives the exact bytes of one record, so that tests can compare them or change single bytes at
// known offsets.
Bytes Write(const CLetter& letter)
{
    wxMemoryOutputStream out;
    out << letter;
    Bytes bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Adds nothing to its base; the name groups the tests that build letters. The cursor test further
// down is a plain TEST, since positions are mere numbers and need no display.
class RichTextLetter : public quillo_test::CGuiTest {};

}  // namespace

TEST_F(RichTextLetter, DefaultIsAMeasuredBlackOpaqueSpaceOfThirtyPixelsInTheInterfaceFace)
{
    const CLetter letter;
    EXPECT_EQ(letter.GetChar(), 32u);
    EXPECT_EQ(letter.GetPixHeight(), 30);
    EXPECT_EQ(letter.GetFontName(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName());
    EXPECT_EQ(letter.GetColour(), wxColour(0, 0, 0));
    EXPECT_EQ(letter.GetAlpha(), 255);
    EXPECT_FALSE(letter.IsBold());
    EXPECT_FALSE(letter.IsItalic());
    EXPECT_TRUE(letter.IsValid());
    EXPECT_FALSE(letter.IsNewLine());
    EXPECT_EQ(letter.GetPos(), wxPoint(0, 0));
    EXPECT_GT(letter.GetSize().x, 0);
    EXPECT_GT(letter.GetSize().y, 0);
    EXPECT_EQ(letter.GetText(), " ");

    // Character 0 stands for no letter. Marking a copy as invalid must give the same result as
    // asking for character 0 in the same style, so the two compare equal.
    CLetter invalid = letter.NewLetter(0);
    EXPECT_FALSE(invalid.IsValid());
    CLetter gone = letter;
    gone.SetInvalid();
    EXPECT_EQ(gone, invalid);
}

TEST_F(RichTextLetter, PixelHeightIsClampedAndRemeasures)
{
    // Heights are kept within 1 to 1000, both ends included: 0 and -7 become 1, 5000 becomes 1000,
    // and 60 stays as it is.
    struct Case {
        int asked, kept;
    } cases[] = {{0, 1}, {-7, 1}, {1, 1}, {5000, 1000}, {1000, 1000}, {60, 60}};
    for (const Case& c : cases) {
        CLetter letter('W', "Sans", false, false, 30, *wxBLACK);
        letter.SetPixHeight(c.asked);
        EXPECT_EQ(letter.GetPixHeight(), c.kept) << c.asked;
    }
    // From 30 to 90 pixels the measured size has to grow both ways; a setter that stored the
    // height without measuring again would leave the old size.
    CLetter letter('W', "Sans", false, false, 30, *wxBLACK);
    const wxSize small = letter.GetSize();
    letter.SetPixHeight(90);
    EXPECT_GT(letter.GetSize().y, small.y);
    EXPECT_GT(letter.GetSize().x, small.x);
    // Colour and opacity do not change the size.
    const wxSize big = letter.GetSize();
    letter.SetColour(*wxRED);
    letter.SetAlpha(10);
    EXPECT_EQ(letter.GetSize(), big);
}

TEST_F(RichTextLetter, LineBreaksHaveNoWidthAndTheHeightOfASpace)
{
    CLetter styled('a', "Sans", true, true, 80, *wxBLUE);
    // NewLine() is static and so knows nothing of the styled letter above, whose 80 pixels must
    // not show up in the break.
    const CLetter lineBreak = CLetter::NewLine();
    EXPECT_TRUE(lineBreak.IsNewLine());
    EXPECT_EQ(lineBreak.GetSize().x, 0);
    EXPECT_EQ(lineBreak.GetSize().y, CLetter().GetSize().y);
    // It takes the default attributes, not those of any other letter.
    EXPECT_EQ(lineBreak.GetPixHeight(), 30);
    // Carriage return (13) counts as a line break too, even when it is built as an ordinary
    // character.
    EXPECT_TRUE(CLetter(13, "Sans", false, false, 30, *wxBLACK).IsNewLine());

    // NewLetter keeps the style and changes the character, then measures: a 'W' that still had the
    // width of the 'a' would be laid out wrongly.
    const CLetter w = styled.NewLetter('W');
    EXPECT_EQ(w.GetChar(), uint32_t('W'));
    EXPECT_TRUE(w.IsBold() && w.IsItalic());
    EXPECT_EQ(w.GetPixHeight(), 80);
    EXPECT_EQ(w.GetColour(), *wxBLUE);
    EXPECT_NE(w.GetSize().x, styled.GetSize().x);
}

TEST_F(RichTextLetter, EqualityLooksAtCharacterAndStyleNotAtPlaceOrSize)
{
    const CLetter base('x', "Sans", false, false, 30, wxColour(10, 20, 30), 128);
    CLetter moved = base;
    moved.SetPos(wxPoint(40, 50));
    EXPECT_EQ(moved, base);
    // Read from a record with another measured size, still the same letter.
    Bytes bytes = Write(base);
    // Offset 36 is 12 bytes of character field, 16 of position field and the 8-byte header of the
    // size field. It holds the low byte of the width.
    bytes[36] = 99;  // width in the size field
    EXPECT_EQ(Read(bytes), base);

    // Seven copies, each changed in one respect, so a comparison that forgets an attribute fails
    // at that index. Entry 2 changes the opacity through the colour's alpha, entry 3 through
    // SetAlpha; both go from 128 to 127.
    std::vector<CLetter> others(7, base);
    others[0] = base.NewLetter('y');
    others[1].SetColour(wxColour(10, 20, 31));
    others[2].SetColour(wxColour(10, 20, 30, 127));
    others[3].SetAlpha(127);
    others[4].SetBold(true);
    others[5].SetPixHeight(31);
    others[6].SetFontName("Serif");
    for (size_t i = 0; i < others.size(); ++i)
        EXPECT_NE(others[i], base) << i;
}

TEST_F(RichTextLetter, BaselineIsTopPlusHeightLessDescent)
{
    // The golden record is used because its height and descent are fixed numbers, while a measured
    // letter would depend on the installed fonts. Here the baseline is -4 + 35 - 7 = 24.
    const CLetter letter = Read(GoldenRecord());
    EXPECT_EQ(letter.GetBase(), -4 + 35 - 7);
    CLetter moved = letter;
    // SetBase solves the same sum for the top: 100 + 7 - 35 = 72. The x position stays 3.
    moved.SetBase(100);
    EXPECT_EQ(moved.GetPos(), wxPoint(3, 100 + 7 - 35));
    EXPECT_EQ(moved.GetBase(), 100);
}

TEST_F(RichTextLetter, GoldenRecordReadsFieldByFieldAndWritesBackUnchanged)
{
    // The stored 17 x 35 is no real measurement of this letter, so getting it back shows that
    // reading takes the size from the record and does not measure again.
    const Bytes golden = GoldenRecord();
    ASSERT_EQ(golden.size(), 153u);
    const CLetter letter = Read(golden);
    EXPECT_TRUE(letter.IsValid());
    EXPECT_EQ(letter.GetChar(), uint32_t('Q'));
    EXPECT_EQ(letter.GetRect(), wxRect(3, -4, 17, 35));
    EXPECT_EQ(letter.GetPixHeight(), 30);
    EXPECT_TRUE(letter.IsBold());
    EXPECT_FALSE(letter.IsItalic());
    EXPECT_EQ(letter.GetFontName(), "Arial");
    EXPECT_EQ(letter.GetColour(), wxColour(255, 128, 0));
    EXPECT_EQ(letter.GetAlpha(), 200);
    EXPECT_EQ(Write(letter), golden);
}

TEST_F(RichTextLetter, WrittenRecordOfAMeasuredLetterRoundTrips)
{
    // A character above 255 shows that all four bytes of the character field are used. In this
    // constructor the argument after the face name is italic and the next one bold.
    CLetter letter(0x20AC, "Serif", true, false, 44, wxColour(1, 2, 3), 77);
    letter.SetPos(wxPoint(-5, 9));
    const Bytes bytes = Write(letter);
    // Five face-name characters: the record is 153 bytes, the name field at offset 74.
    ASSERT_EQ(bytes.size(), 153u);
    Bytes nameField;
    Field(nameField, 4103, 20);
    // The offset 74 is the sum of the fields before the name: 12 + 16 + 16 + 12 + 9 + 9. The eight
    // bytes compared are the tag and the size.
    EXPECT_EQ(Bytes(bytes.begin() + 74, bytes.begin() + 82), nameField);

    const CLetter back = Read(bytes);
    EXPECT_EQ(back, letter);
    // Equality ignores place and size, so the rectangle and the baseline need checks of their own.
    EXPECT_EQ(back.GetRect(), letter.GetRect());
    EXPECT_EQ(back.GetBase(), letter.GetBase());
    EXPECT_EQ(back.GetText(), wxString(wxUniChar(0x20AC)));
}

// Records as another program, or damaged bytes, might put them on the clipboard.
TEST_F(RichTextLetter, DamagedOrForeignRecordsNeverYieldAWrongValidLetter)
{
    const Bytes golden = GoldenRecord();
    // Works on a copy of the golden record. The offset has to lie between two fields; inside one,
    // the insertion would shift that field's content.
    auto withField = [&](size_t at, const Bytes& field) {
        Bytes b = golden;
        b.insert(b.begin() + at, field.begin(), field.end());
        return b;
    };
    // Bold, with a colour and opacity unlike the defaults, so an attribute left alone by the
    // reader can be told from one that was reset.
    const CLetter before('z', "Sans", false, true, 50, wxColour(9, 9, 9), 99);

    {
        SCOPED_TRACE("colour field of size 4 is passed over");
        Bytes colour4;
        // A colour holds three bytes. With size 4 the reader has to step over all four, or it
        // would take the leftover byte as the start of the next tag and miss the end tag.
        Field(colour4, 4106, 4), colour4.insert(colour4.end(), {1, 2, 3, 4});
        Bytes b;
        Field(b, 4097, 4), U32(b, 'A');
        b.insert(b.end(), colour4.begin(), colour4.end());
        U32(b, 0);
        const CLetter letter = Read(b, before);
        EXPECT_TRUE(letter.IsValid());
        EXPECT_EQ(letter.GetChar(), uint32_t('A'));
        EXPECT_EQ(letter.GetColour(), wxColour(9, 9, 9));
        EXPECT_TRUE(letter.IsBold());
    }
    {
        SCOPED_TRACE("unknown fields are passed over");
        Bytes unknown;
        Field(unknown, 5000, 6), unknown.insert(unknown.end(), 6, 0xEE);
        // Offset 12 is the boundary right after the character field. The field's six bytes are
        // left out again when the letter is written.
        const CLetter letter = Read(withField(12, unknown));
        EXPECT_EQ(Write(letter), golden);
    }
    {
        SCOPED_TRACE("no end tag after the character");
        Bytes b;
        Field(b, 4097, 4), U32(b, 'A');
        // The character was read, but without the end tag the record is not complete. The valid
        // starting letter must not pass for a result either.
        EXPECT_FALSE(Read(b, before).IsValid());
    }
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The name's content runs from byte 82 to 101, so a cut at 95 leaves three characters and one
    // byte of the fourth. The end tag begins at 149, so a cut at 151 leaves half of it.
    std::vector<Case> invalid = {
        {"empty", {}},
        {"end tag before any character", Bytes{0, 0, 0, 0}},
        {"cut inside the face name", Bytes(golden.begin(), golden.begin() + 95)},
        {"cut inside a tag", Bytes(golden.begin(), golden.begin() + 151)},
    };
    {
        Bytes huge;
        Field(huge, 4097, 4), U32(huge, 'A');
        // The claimed size is a multiple of four, so it can't be turned down for its shape; four
        // bytes follow where nearly 4 GB are announced.
        Field(huge, 4103, 0xFFFFFFF0u), U32(huge, 'S');
        invalid.push_back({"face name claiming 4 GB", huge});
        Bytes skip;
        Field(skip, 4097, 4), U32(skip, 'A');
        // The largest size that four bytes can hold, with no content after it: the skip runs into
        // the end of the stream.
        Field(skip, 7777, 0xFFFFFFFFu);
        invalid.push_back({"unknown field claiming 4 GB", skip});
        Bytes beyond;
        // One past 0x10FFFF, the last code point of Unicode. The record is otherwise whole, end
        // tag included, so the character alone makes it invalid.
        Field(beyond, 4097, 4), U32(beyond, 0x110000);
        U32(beyond, 0);
        invalid.push_back({"character beyond Unicode", beyond});
        Bytes surrogate;
        // 0xD800 is the first of the values kept for UTF-16 surrogate pairs and is no character on
        // its own.
        Field(surrogate, 4097, 4), U32(surrogate, 0xD800);
        U32(surrogate, 0);
        invalid.push_back({"lone surrogate", surrogate});
    }
    for (const Case& c : invalid) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.bytes, before).IsValid());
    }
    {
        SCOPED_TRACE("face name of a size that is no multiple of four");
        Bytes b;
        Field(b, 4097, 4), U32(b, 'A');
        // Six bytes hold one whole character and two left over. The name becomes "S", and the bold
        // field after it is found just when all six bytes were consumed.
        Field(b, 4103, 6), U32(b, 'S'), b.insert(b.end(), {0x41, 0x41});
        Field(b, 4101, 1), b.push_back(1);
        U32(b, 0);
        const CLetter letter = Read(b);
        EXPECT_TRUE(letter.IsValid());
        EXPECT_EQ(letter.GetFontName(), "S");
        EXPECT_TRUE(letter.IsBold());
    }
    {
        SCOPED_TRACE("pixel height and opacity out of range are brought into range");
        Bytes b;
        Field(b, 4097, 4), U32(b, 'A');
        Field(b, 4100, 4), U32(b, 99999);
        // The opacity is read as a signed number: FD FF FF FF is -3 and becomes 0. Read as
        // unsigned it would be huge and end up as 255.
        Field(b, 4107, 4), U32(b, uint32_t(-3));
        U32(b, 0);
        const CLetter letter = Read(b);
        EXPECT_EQ(letter.GetPixHeight(), 1000);
        EXPECT_EQ(letter.GetAlpha(), 0);
        Bytes zero;
        Field(zero, 4097, 4), U32(zero, 'A');
        Field(zero, 4100, 4), U32(zero, 0);
        // The other ends of both ranges: a height of 0 is raised to 1 and an opacity of 999 is
        // lowered to 255.
        Field(zero, 4107, 4), U32(zero, 999);
        U32(zero, 0);
        EXPECT_EQ(Read(zero).GetPixHeight(), 1);
        EXPECT_EQ(Read(zero).GetAlpha(), 255);
    }
}

TEST(RichTextCursor, MovesCollapsesAndSelectsAsDocumented)
{
    // A position is a start and an end, where the end is the caret and may lie before the start:
    // {5, 2} is a selection made leftwards. Right needs the letter count as its limit, while Left
    // stops at 0 and takes none.
    struct Case {
        const char* what;
        CLuCursorPos from;
        int move;  // +1 right, -1 left
        bool extend;
        int count;
        int start, end;
    } cases[] = {
        {"right collapses to the right edge", {5, 2}, +1, false, 9, 5, 5},
        {"left collapses to the left edge", {5, 2}, -1, false, 9, 2, 2},
        {"right collapses also from a forward selection", {2, 5}, +1, false, 9, 5, 5},
        {"right steps the caret", {3, 3}, +1, false, 9, 4, 4},
        {"right stops at the end", {9, 9}, +1, false, 9, 9, 9},
        {"left steps the caret", {3, 3}, -1, false, 9, 2, 2},
        {"left stops at the start", {0, 0}, -1, false, 9, 0, 0},
        {"extending right moves only the end", {2, 5}, +1, true, 9, 2, 6},
        {"extending right stops at the count", {2, 9}, +1, true, 9, 2, 9},
        {"extending left moves only the end", {5, 2}, -1, true, 9, 5, 1},
        {"extending left stops at zero", {5, 0}, -1, true, 9, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLuCursorPos pos = c.from;
        if (c.move > 0)
            pos.Right(c.extend, c.count);
        else
            pos.Left(c.extend);
        EXPECT_EQ(pos.Start(), c.start);
        EXPECT_EQ(pos.End(), c.end);
    }

    CLuCursorPos pos(5, 2);
    // The selection is the range from the smaller to the larger edge without the larger one: 2, 3
    // and 4 are selected, 5 is not, and the length is 5 - 2 = 3.
    EXPECT_EQ(pos.Length(), 3);
    EXPECT_FALSE(pos.IsSelected(1));
    EXPECT_TRUE(pos.IsSelected(2));
    EXPECT_TRUE(pos.IsSelected(4));
    EXPECT_FALSE(pos.IsSelected(5));
    // Goto with true moves just the end, so the start stays 5 and the selection turns from
    // leftwards to rightwards. With false both go to the new place.
    pos.Goto(7, true);
    EXPECT_EQ(pos.Start(), 5);
    EXPECT_EQ(pos.End(), 7);
    pos.Goto(1, false);
    EXPECT_EQ(pos.Start(), 1);
    EXPECT_EQ(pos.End(), 1);
    EXPECT_EQ(pos.Length(), 0);
    EXPECT_FALSE(pos.IsSelected(1));
}

TEST_F(RichTextLetter, EraseRemovesTheSelectionOnlyWhenItLiesInsideTheLetters)
{
    const CLetter a('a', "Sans", false, false, 20, *wxBLACK);
    CLetters letters;
    for (char c : std::string("abcdef"))
        letters.push_back(a.NewLetter(c));

    CLuCursorPos none(0, 0);
    none.Erase(letters);
    EXPECT_EQ(letters.size(), 6u);

    // The end 7 lies past the six letters. The selection is not cut down to letters 4 and 5:
    // nothing is erased and the cursor stays.
    CLuCursorPos outside(4, 7);
    outside.Erase(letters);
    EXPECT_EQ(letters.size(), 6u);
    EXPECT_EQ(outside.Start(), 4);
    CLuCursorPos negative(-1, 2);
    negative.Erase(letters);
    EXPECT_EQ(letters.size(), 6u);

    // Selected leftwards, this covers b, c and d (1 to 3). Afterwards a, e and f are left and the
    // cursor collapses to the smaller edge, 1.
    CLuCursorPos middle(4, 1);
    middle.Erase(letters);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[0].GetChar(), uint32_t('a'));
    EXPECT_EQ(letters[1].GetChar(), uint32_t('e'));
    EXPECT_EQ(middle.Start(), 1);
    EXPECT_EQ(middle.End(), 1);
}

TEST_F(RichTextLetter, NewLetterAttributesOfTheDataClassChangeOneByOne)
{
    struct CData : luwx::CLuRichTextControlData {
    } data;
    EXPECT_EQ(data.GetNewLetter(), CLetter());
    EXPECT_EQ(data.GetLetterGap(), 0);
    EXPECT_EQ(data.GetLineGap(), 10);
    EXPECT_EQ(data.GetCursorPos().Start(), 0);
    EXPECT_EQ(data.GetCursorPos().End(), 0);

    const wxSize before = data.GetNewLetter().GetSize();
    // The height is clamped here as it is on a letter, hence the 1000 in the expected letter
    // below.
    data.SetPixHeight(5000);
    data.SetBold(true);
    data.SetItalic(true);
    data.SetFontName("Serif");
    data.SetColour(*wxGREEN);
    data.SetAlpha(3);
    const CLetter after = data.GetNewLetter();
    // One comparison covers all six setters, but equality leaves out the size, so the next line
    // checks that the letter was measured again.
    EXPECT_EQ(after, CLetter(' ', "Serif", true, true, 1000, *wxGREEN, 3));
    EXPECT_GT(after.GetSize().y, before.y);
    data.SetNewLetter(CLetter());
    EXPECT_EQ(data.GetNewLetter(), CLetter());
}

TEST_F(RichTextLetter, DataObjectCarriesTheSelectedLettersThroughTheClipboard)
{
    CLetters letters;
    const CLetter base('a', "Sans", false, false, 24, wxColour(200, 0, 0), 180);
    for (char c : std::string("Quillo"))
        letters.push_back(base.NewLetter(c));
    // One bold letter inside the selection shows that the style travels with each letter and not
    // once for all of them.
    letters[3].SetBold(true);

    CLettersDataObject object(letters, CLuCursorPos(5, 2));
    EXPECT_EQ(object.GetFormat().GetId(), "quillo- letters");
    EXPECT_EQ(object.GetFormatCount(wxDataObject::Get), 1u);
    // The positions 5 and 2 select letters 2, 3 and 4. Of all the fields just the face name varies
    // in length, so three letters of one face give three records of equal size.
    EXPECT_EQ(object.GetDataSize(), Write(letters[2]).size() * 3);

    {
        luwx::CClipboardLocker locker;
        ASSERT_TRUE(locker.IsOpen());
        // The clipboard takes ownership of the object, so it needs one from the heap and not the
        // local one above.
        ASSERT_TRUE(wxTheClipboard->SetData(new CLettersDataObject(letters, CLuCursorPos(5, 2))));
    }
    CLetters pasted;
    {
        // A second locker in a block of its own: the first has ended by now, so the data comes
        // from a clipboard opened afresh.
        luwx::CClipboardLocker locker;
        ASSERT_TRUE(locker.IsOpen());
        luwx::CDataObjectGetter<CLettersDataObject> getter;
        ASSERT_TRUE(getter.HasData());
        // The caller owns the stream that is returned.
        std::unique_ptr<wxInputStream> in(getter.GetDataObject().GetInputStream());
        // A stream may report its end just after a read has gone past it, so the last turn can
        // give an empty, invalid letter; the check below drops it.
        while (!in->Eof()) {
            CLetter letter;
            *in >> letter;
            if (letter.IsValid())
                pasted.push_back(letter);
        }
    }
    ASSERT_EQ(pasted.size(), 3u);
    for (size_t i = 0; i < pasted.size(); ++i)
        EXPECT_EQ(pasted[i], letters[2 + i]) << i;

    // Raw bytes in and out; a missing buffer is refused.
    Bytes copy(object.GetDataSize());
    // GetDataHere writes GetDataSize() bytes without knowing the buffer's length, so the buffer
    // must be sized first.
    ASSERT_TRUE(object.GetDataHere(copy.data()));
    CLettersDataObject other;
    EXPECT_EQ(other.GetDataSize(), 0u);
    // A length of 4 with no buffer is turned down by the return value, and the object can still be
    // filled afterwards.
    EXPECT_FALSE(other.SetData(4, nullptr));
    ASSERT_TRUE(other.SetData(copy.size(), copy.data()));
    Bytes again(other.GetDataSize());
    ASSERT_TRUE(other.GetDataHere(again.data()));
    EXPECT_EQ(again, copy);
}
