// Laying out the text dialog's styled characters into the letters of a text item, with a
// measurer of fixed width 10, height 20 and descent 4, so every position is worked out by hand.

#include "model/items/LuTextItem.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "toolbox/ColourMath.h"
#include "view/dialogs/TextLayout.h"

#include <gtest/gtest.h>

using namespace NPropId;
using NTextLayout::SStyledChar;

namespace {

// Ignores both the text and its style, so positions depend on the number of characters and lines
// alone. Height 20 less descent 4 gives the ascent of 16 used below.
class CFixedMeasurer : public NTextLayout::ITextMeasurer {
public:
    void Measure(const wxString&, const NTextLayout::STextStyle&, int* width, int* height, int* descent) override
    {
        *width = 10;
        *height = 20;
        *descent = 4;
    }
};

// Makes one entry per character in text order, line feeds included, all in the same bold red
// style. A test can then change a single entry, as the height test does.
std::vector<SStyledChar> Chars(const wxString& text)
{
    std::vector<SStyledChar> chars;
    for (wxUniChar c : text) {
        SStyledChar styled;
        styled.text = wxString(c);
        styled.style.face = "DejaVu Sans";
        styled.style.pixHeight = 32;
        styled.style.bold = true;
        styled.style.colour = wxColour(255, 0, 0);
        chars.push_back(styled);
    }
    return chars;
}

// The function passed in supplies the empty item that gets the letters. With geometry true the
// item's position and size come from the layout; with false they stay as that item brought them.
std::shared_ptr<CLuTextItem> Build(const std::vector<SStyledChar>& chars, bool geometry = true)
{
    CFixedMeasurer measurer;
    return NTextLayout::BuildTextItem(
        chars, measurer, [] { return CLuTextItem::New(); }, geometry);
}

}  // namespace

TEST(TextLayout, EmptyContentsMakeNoItem)
{
    // Without letters the result is null rather than an item with none.
    EXPECT_EQ(Build({}), nullptr);
    // Positions whose character could not be read make no letter either.
    EXPECT_EQ(Build({SStyledChar{}}), nullptr);
}

TEST(TextLayout, OneLetterSitsAroundTheCentreOfItsItem)
{
    const auto item = Build(Chars("A"));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLetterCount(), 1);
    const auto a = item->GetLetterAt(0);
    // Width 10, height 1 + 20 = 21; centre (5, 10); ascent 16 on a line of ascent 16.
    EXPECT_EQ(a->Get(ip_PositionF_X), -5);
    // Half of the height 21 is cut to the whole number 10 for letters, while the item's own
    // position below keeps the fraction, 10.5.
    EXPECT_EQ(a->Get(ip_PositionF_Y), -10);
    EXPECT_EQ(item->Get(ip_SizeF_X), 10);
    EXPECT_EQ(item->Get(ip_SizeF_Y), 21);
    // The unscaled size equals the size here, because a new item is not stretched. The test of the
    // edited copy has them differ.
    EXPECT_EQ(item->Get(ip_OrgSizeF_X), 10);
    EXPECT_EQ(item->Get(ip_OrgSizeF_Y), 21);
    // Centre at half the size: the top-left corner is the page origin.
    EXPECT_EQ(item->Get(ip_PositionF_X), 5.0);
    EXPECT_EQ(item->Get(ip_PositionF_Y), 10.5);
    // The letter keeps the character's look.
    EXPECT_EQ(a->Get(ip_LetterCharCode), 'A');
    EXPECT_EQ(a->Get(ip_LetterFontName), "DejaVu Sans");
    EXPECT_EQ(a->Get(ip_LetterFontStyle), 1);
    EXPECT_EQ(a->Get(ip_LetterFontHeight), 32);
    EXPECT_EQ(a->Get(ip_ForeColor), 0x0000FF);
    EXPECT_EQ(a->Get(ip_Alpha), 255);
}

TEST(TextLayout, ALineFeedIsALetterAndStartsTheNextLineOneLineHeightLower)
{
    const auto item = Build(Chars("A\nB"));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetLetterCount(), 3);
    const auto a = item->GetLetterAt(0), feed = item->GetLetterAt(1), b = item->GetLetterAt(2);
    EXPECT_EQ(feed->Get(ip_LetterCharCode), 10);
    // Two lines of 20: height 1 + 40 = 41, width 10; centre (5, 20).
    EXPECT_EQ(item->Get(ip_SizeF_X), 10);
    EXPECT_EQ(item->Get(ip_SizeF_Y), 41);
    EXPECT_EQ(b->Get(ip_PositionF_X), -(10 / 2));
    EXPECT_EQ(a->Get(ip_PositionF_Y), -20);
    // "A" lies at -20 and "B" at 0: one line further down, made up of ascent 16 and descent 4.
    EXPECT_EQ(b->Get(ip_PositionF_Y) - a->Get(ip_PositionF_Y), 16 + 4);
    // The line feed has no width: it stands where A ends.
    EXPECT_EQ(feed->Get(ip_PositionF_X), 5);
}

// Heights outside the range are moved to its nearer end, 0 and -5 to 1 and 5000 to 1000, while the
// limits themselves pass unchanged.
TEST(TextLayout, LetterHeightsStayWithinOneToAThousand)
{
    struct SCase {
        int asked, stored;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {1000, 1000}, {5000, 1000}};
    for (const SCase& c : cases) {
        auto chars = Chars("x");
        chars[0].style.pixHeight = c.asked;
        EXPECT_EQ(Build(chars)->GetLetterAt(0)->Get(ip_LetterFontHeight), c.stored) << c.asked;
    }
}

TEST(TextLayout, TheEditedCopyKeepsEverythingButLettersAndUnscaledSize)
{
    // Position, size, title and alpha unit are all set to something recognisable, so each can be
    // found again in the copy.
    auto edited = CLuTextItem::New();
    edited->Set(ip_PositionF_X, 300.0);
    edited->Set(ip_PositionF_Y, 120.0);
    edited->Set(ip_SizeF_X, 90.0);
    edited->Set(ip_SizeF_Y, 45.0);
    edited->Set(ip_Title, wxString("greeting"));
    edited->InsertAlphaUnitAt(0, CLuAlphaUnit::New());
    auto old = CLuLetter::New();
    old->Set(ip_LetterCharCode, int('Z'));
    old->Set(ip_Alpha, 10.0);
    edited->PushBackLetter(old);

    CFixedMeasurer measurer;
    // The function passed in copies the edited item without its letters, and geometry is false, so
    // the new letters go into a box that keeps its place and its scaled size.
    const auto copy = NTextLayout::BuildTextItem(
        Chars("AB"), measurer,
        [&] { return std::dynamic_pointer_cast<CLuTextItem>(edited->CreateCopyExceptLetters()); }, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, edited);
    EXPECT_EQ(copy->Get(ip_PositionF_X), 300);
    EXPECT_EQ(copy->Get(ip_PositionF_Y), 120);
    EXPECT_EQ(copy->Get(ip_SizeF_X), 90);
    EXPECT_EQ(copy->Get(ip_SizeF_Y), 45);
    EXPECT_EQ(copy->Get(ip_Title), "greeting");
    EXPECT_EQ(copy->GetAlphaUnitCount(), 1);
    // Still measured anew from the letters: two of width 10 give 20, and one line gives 1 + 20 =
    // 21, although the size stays at 90 by 45.
    EXPECT_EQ(copy->Get(ip_OrgSizeF_X), 20);
    EXPECT_EQ(copy->Get(ip_OrgSizeF_Y), 21);
    ASSERT_EQ(copy->GetLetterCount(), 2);
    EXPECT_EQ(copy->GetLetterAt(0)->Get(ip_LetterCharCode), 'A');
    // New letters start opaque; the 10 of the replaced letter is not carried over.
    EXPECT_EQ(copy->GetLetterAt(1)->Get(ip_Alpha), 255);
    // The edited item is untouched.
    ASSERT_EQ(edited->GetLetterCount(), 1);
    // Compares pointers, so the edited item must still hold the very same letter object.
    EXPECT_EQ(edited->GetLetterAt(0), old);
    EXPECT_EQ(old->Get(ip_Alpha), 10);
}
