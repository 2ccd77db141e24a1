// The rich text control in a real window, driven by real keys: where typed letters are laid
// out, what editing keys do at the ends and over a selection, the clipboard both ways (letters
// and plain text, and what a paste refuses), how selected letters and the caret are drawn.

#include "support/GuiTestKit.h"
#include "toolbox/ClipboardUtils.h"
#include "widgets/DCSaver.h"
#include "widgets/LettersDataObject.h"
#include "widgets/LuRichTextControl.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

using luwx::CLuRichTextControl;
using CLetter = luwx::CLuRichTextControlTypes::CLetter;
using quillo_test::PumpEvents;

namespace {

// The control with its gaps open to the test.
class CTestRichText : public CLuRichTextControl {
public:
    using CLuRichTextControl::CLuRichTextControl;
    // Sets the number and nothing more. Positions follow at the next layout, so a test calls
    // Paint() before it reads them.
    void SetLetterGap(int gap) { m_letterGap = gap; }
};

// Each test gets a fresh window with an empty, focused control. Keys go through the system to
// whichever window has the focus, so the helpers work just as long as this frame keeps it.
class LuRichTextControl : public quillo_test::CClipboardGuiTest {
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, so the window lives wholly within what
        // the base sets up.
        CClipboardGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "rich text test", wxPoint(0, 0), wxSize(460, 260));
        auto* panel = new wxPanel(frame);
        text = new CTestRichText(panel, wxID_ANY, wxPoint(10, 10), wxSize(420, 200));
        frame->Show();
        PumpEvents(100);
        // The frame must be on screen and active before a child can take the keyboard focus, hence
        // the order: show, let events run, activate, focus. If activation fails, the test stops
        // here instead of typing into another window.
        ASSERT_TRUE(quillo_test::FocusTopLevel(frame));
        text->SetFocus();
        PumpEvents(50);
    }
    void TearDown() override
    {
        // Destroy() on a frame puts off the actual deletion, so events must run once more before
        // the base is torn down. The control goes with its parent and must not be deleted
        // separately.
        frame->Destroy();
        PumpEvents(30);
        CClipboardGuiTest::TearDown();
    }

    // The key arrives as an event, not as a call. Without the pumping a test would read the
    // control before the key had been handled.
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        PumpEvents(30);
    }
    // Sends all characters first and pumps once at the end, so the control gets them in one burst.
    void Type(const char* keys)
    {
        for (const char* k = keys; *k; ++k)
            wxUIActionSimulator().Char(*k);
        PumpEvents(60);
    }
    // Paints now, so that positions are those of the current letters.
    void Paint()
    {
        // Refresh() marks the window as stale and Update() repaints it at once instead of at some
        // later idle moment.
        text->Refresh();
        text->Update();
        PumpEvents(30);
    }
    // A line break contributes "\n", so one string shows both the letters and the lines.
    wxString Chars() const
    {
        wxString chars;
        for (int i = 0; i < text->GetLetterCount(); ++i)
            chars += text->GetLetterAt(i)->GetText();
        return chars;
    }
    // The reference points into the control's own letters and is good until they change. A missing
    // index marks the test as failed and gives a default letter, so the test can go on without a
    // null pointer.
    const CLetter& At(int index) const
    {
        const CLetter* letter = text->GetLetterAt(index);
        EXPECT_NE(letter, nullptr) << index;
        // Static within the function, so this letter is made at the first call, when a display
        // exists to measure it, and not at program start.
        static const CLetter none;
        return letter ? *letter : none;
    }
    // Start first, then end. The end is the caret, so (3, 1) is a selection made leftwards.
    std::pair<int, int> Cursor() const { return {text->GetCursorPos().Start(), text->GetCursorPos().End()}; }

    // The ASSERT leaves just this helper; the calling test goes on, with the clipboard as it was.
    static void PutText(const wxString& plain)
    {
        luwx::CClipboardLocker locker;
        ASSERT_TRUE(locker.IsOpen());
        // Ownership of the data object passes to the clipboard, hence no delete.
        wxTheClipboard->SetData(new wxTextDataObject(plain));
    }
    // No value means that the clipboard holds no text, which is different from holding an empty
    // one.
    static std::optional<wxString> ClipboardText()
    {
        luwx::CClipboardLocker locker;
        luwx::CDataObjectGetter<wxTextDataObject> data;
        if (!data.HasData())
            return std::nullopt;
        return data.GetDataObject().GetText();
    }
    static bool ClipboardHasLetters()
    {
        luwx::CClipboardLocker locker;
        return wxTheClipboard->IsSupported(wxDataFormat("quillo- letters"));
    }

    // The control's client area as the screen shows it.
    wxImage Shot(const std::string& name)
    {
        // The picture is taken from the screen, so the control must have drawn its current letters
        // first.
        Paint();
        const wxRect area(text->ClientToScreen(wxPoint(0, 0)), text->GetClientSize());
        EXPECT_TRUE(quillo_test::SaveScreenArea(area, name));
        // The picture is read back from the saved PNG, which is lossless, so exact colours can be
        // looked for. If loading fails the image is not IsOk(), and callers check for that.
        wxImage image;
        image.LoadFile(quillo_test::ScreenshotPath(name), wxBITMAP_TYPE_PNG);
        return image;
    }
    // Looks for one pixel of exactly this colour. Smoothed edges don't count, so the tests that
    // use it on letters need strokes wide enough to have a fully covered pixel.
    static bool HasPixel(const wxImage& image, const wxRect& box, const wxColour& colour)
    {
        // The box is clipped to the image, so a letter partly out of view is no error; one wholly
        // outside gives false. GetBottom() and GetRight() name the last pixel inside, hence the +
        // 1.
        for (int y = std::max(0, box.y); y < std::min(image.GetHeight(), box.GetBottom() + 1); ++y)
            for (int x = std::max(0, box.x); x < std::min(image.GetWidth(), box.GetRight() + 1); ++x)
                if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                    image.GetBlue(x, y) == colour.Blue())
                    return true;
        return false;
    }

    // Both are plain pointers without ownership: the frame holds the panel and the panel holds the
    // control.
    wxFrame* frame = nullptr;
    CTestRichText* text = nullptr;
};

}  // namespace

TEST_F(LuRichTextControl, TypedLettersStandSideBySideOnOneBaseline)
{
    Type("wa");
    Paint();
    ASSERT_EQ(Chars(), "wa");
    EXPECT_EQ(At(0).GetPos().x, 0);
    // With the default letter gap of 0, the second letter begins exactly where the first one ends.
    EXPECT_EQ(At(1).GetPos().x, At(0).GetSize().x);
    EXPECT_EQ(At(0).GetBase(), At(1).GetBase());
    EXPECT_EQ(Cursor(), std::make_pair(2, 2));

    // A taller letter lowers the shared baseline of its line.
    text->SetPixHeight(60);
    Type("b");
    Paint();
    // The first two letters were typed at the default 30 pixels and keep that size, since the new
    // height applies to later letters. They move down until their baselines meet that of the
    // 60-pixel one.
    EXPECT_EQ(At(0).GetBase(), At(2).GetBase());
    EXPECT_GT(At(2).GetSize().y, At(0).GetSize().y);
    EXPECT_EQ(At(2).GetPos().y, 0) << "the tallest letter touches the line's top";
    EXPECT_GT(At(0).GetPos().y, 0);
}

TEST_F(LuRichTextControl, ReturnBreaksTheLineWithTheDefaultLetterAndEmptyLinesKeepTheirHeight)
{
    text->SetPixHeight(50);
    Type("a");
    Key(WXK_RETURN);
    Type("b");
    Paint();
    ASSERT_EQ(Chars(), "a\nb");
    // This reference is used up to the next key press and not after it, since inserting letters
    // may move them in memory.
    const CLetter& lineBreak = At(1);
    EXPECT_TRUE(lineBreak.IsNewLine());
    EXPECT_EQ(lineBreak.GetPixHeight(), 30) << "a break takes the default attributes, not the new-letter ones";
    EXPECT_EQ(lineBreak.GetFontName(), CLetter().GetFontName());
    EXPECT_EQ(At(2).GetPos().x, 0);
    // The first line's last pixel row is its top + height - 1, and the line gap comes below that.
    // The check is for at least this much, as the line may be taller than its letter.
    EXPECT_GE(At(2).GetPos().y, At(0).GetPos().y + At(0).GetSize().y - 1 + text->GetLineGap());
    const int secondLineTop = At(2).GetPos().y;
    // The break is letter 1 and ends the first line, yet its position is the start of the line it
    // opens. That is where the caret stands when nothing follows yet.
    EXPECT_EQ(lineBreak.GetPos(), wxPoint(0, secondLineTop)) << "the caret after a break stands on the new line";

    // A second Return in a row opens an empty line that keeps its height.
    text->SetPixHeight(50);
    // Takes the caret from 3 to 2, between the break and the 'b', so that the next Return puts its
    // break right after the first one.
    Key(WXK_LEFT);
    Key(WXK_RETURN);
    Paint();
    ASSERT_EQ(Chars(), "a\n\nb");
    // Letter 2 is now the second break, so the distance asked for is half the height of a default
    // letter: an empty line without height would leave the 'b' at its old top.
    EXPECT_GT(At(3).GetPos().y, secondLineTop + At(2).GetSize().y / 2);

    // With a letter gap, every line after a break begins at the gap.
    text->SetLetterGap(4);
    Paint();
    EXPECT_EQ(At(0).GetPos().x, 0);
    // The break stands at x 0 with no width, and the gap after it pushes the next letter to 4. The
    // first line has no break before it and begins at 0.
    EXPECT_EQ(At(3).GetPos().x, 4);
}

TEST_F(LuRichTextControl, TabMovesTheFocusOnAndAModifierWalksTheSelectionUntilItStops)
{
    // Made after the control under the same parent, which puts it next in the tab order.
    auto* next = new wxButton(text->GetParent(), wxID_ANY, "next", wxPoint(10, 215));
    PumpEvents(30);
    Type("abcd");
    Key(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), next);
    EXPECT_EQ(Chars(), "abcd") << "Tab inserts nothing";
    Key(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), text) << "Shift+Tab comes back";

    // Returning false ends the walk, here at the second of four letters. The letter is changed
    // before the answer is given, so the second one becomes bold as well.
    struct CMakeBold : luwx::LetterModifier_t {
        int visited = 0;
        bool Modify(CLetter& letter) override
        {
            letter.SetBold(true);
            return ++visited < 2;
        }
    } bold;
    text->SetFocus();
    PumpEvents(30);
    Key('A', wxMOD_CONTROL);
    // The result tells whether the walk reached its end: false when the modifier stopped it, true
    // when it ran through, as it also does over an empty selection.
    EXPECT_FALSE(text->DoForSelected(bold));
    EXPECT_EQ(bold.visited, 2);
    EXPECT_TRUE(At(0).IsBold() && At(1).IsBold());
    EXPECT_FALSE(At(2).IsBold());
    Key(WXK_RIGHT);
    EXPECT_TRUE(text->DoForSelected(bold)) << "nothing selected: nothing visited";
    EXPECT_EQ(bold.visited, 2);
}

TEST_F(LuRichTextControl, BackspaceAtTheStartAndDeleteAtTheEndChangeNothing)
{
    Type("abc");
    // Three steps bring the caret from 3 to 0, where Backspace has nothing before it while Delete
    // still has a letter after it.
    for (int i = 0; i < 3; ++i)
        Key(WXK_LEFT);
    Key(WXK_BACK);
    EXPECT_EQ(Chars(), "abc");
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    Key(WXK_DELETE);
    EXPECT_EQ(Chars(), "bc");
    // One step more than there are letters: the caret has to stop at 2, or the Delete that follows
    // would act beyond the end.
    for (int i = 0; i < 3; ++i)
        Key(WXK_RIGHT);
    EXPECT_EQ(Cursor(), std::make_pair(2, 2));
    Key(WXK_DELETE);
    EXPECT_EQ(Chars(), "bc");
    Key(WXK_BACK);
    EXPECT_EQ(Chars(), "b");
}

TEST_F(LuRichTextControl, ShiftLeftSelectsAndLeftCollapsesToTheSelectionsLeftEdge)
{
    Type("abcd");
    Key(WXK_LEFT);
    ASSERT_EQ(Cursor(), std::make_pair(3, 3));
    // The start stays at 3 while the end goes 3, 2, 1, which selects letters 1 and 2.
    Key(WXK_LEFT, wxMOD_SHIFT);
    Key(WXK_LEFT, wxMOD_SHIFT);
    EXPECT_EQ(Cursor(), std::make_pair(3, 1));
    EXPECT_FALSE(text->GetCursorPos().IsSelected(0));
    EXPECT_TRUE(text->GetCursorPos().IsSelected(1));
    EXPECT_TRUE(text->GetCursorPos().IsSelected(2));
    EXPECT_FALSE(text->GetCursorPos().IsSelected(3));
    // Without Shift the caret goes to the edge at 1 and not one step further to 0: collapsing uses
    // up the key press.
    Key(WXK_LEFT);
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));

    Key('A', wxMOD_CONTROL);
    EXPECT_EQ(Cursor(), std::make_pair(0, 4));
    Key('z');
    EXPECT_EQ(Chars(), "z") << "typing replaces the selection";
}

TEST_F(LuRichTextControl, PlainTextFromAnotherProgramPastesOverTheSelectionWithTheNewLetterLook)
{
    Type("abcdefg");
    // The caret goes from 7 to 2, which selects c to g and leaves "ab".
    for (int i = 0; i < 5; ++i)
        Key(WXK_LEFT, wxMOD_SHIFT);
    PutText("xyz");
    // With letters on the clipboard the paste could take those instead, and the plain-text way
    // would go untested.
    ASSERT_FALSE(ClipboardHasLetters());
    text->SetColour(wxColour(200, 0, 0));
    text->SetBold(true);
    Key('V', wxMOD_CONTROL);
    EXPECT_EQ(Chars(), "abxyz") << "7 - 5 + 3 letters";
    EXPECT_EQ(Cursor(), std::make_pair(5, 5)) << "after the third inserted letter";
    EXPECT_EQ(At(2), text->GetNewLetter().NewLetter('x'));
    EXPECT_TRUE(At(3).IsBold());
    // Equality ignores the size, so the pasted letter's measurement is compared separately.
    EXPECT_EQ(At(3).GetSize(), text->GetNewLetter().NewLetter('y').GetSize());
    EXPECT_FALSE(At(0).IsBold());

    // Line ends of other programs, and control characters, from the outside.
    PutText(
        "1\r\n2\t3\x01"
        "4");
    // The text above is split into two literals because a hex escape takes in every hex digit that
    // follows: written in one piece, \x01 and 4 would be a single character \x014.
    Key('V', wxMOD_CONTROL);
    EXPECT_EQ(Chars(), "abxyz1\n234") << "CR LF is one break; tab and other control characters are dropped";
}

TEST_F(LuRichTextControl, CutWithNothingSelectedKeepsTheLettersAndWhatWasCopiedBefore)
{
    PutText("kept");
    Type("ab");
    Key('X', wxMOD_CONTROL);
    EXPECT_EQ(Chars(), "ab");
    // An empty cut must leave the clipboard alone altogether. Clearing it or storing an empty
    // selection would lose what the user had copied.
    EXPECT_EQ(ClipboardText(), wxString("kept"));
    EXPECT_FALSE(ClipboardHasLetters());
    Key('C', wxMOD_CONTROL);
    EXPECT_EQ(ClipboardText(), wxString("kept")) << "a copy of nothing keeps it too";
    Key('V', wxMOD_CONTROL);
    EXPECT_EQ(Chars(), "abkept");

    // A real cut takes the letters out and puts them on the clipboard.
    Key(WXK_LEFT, wxMOD_SHIFT);
    Key(WXK_LEFT, wxMOD_SHIFT);
    Key('X', wxMOD_CONTROL);
    EXPECT_EQ(Chars(), "abke");
    // The cut stores the selection in two forms at once: plain text for other programs and letter
    // records that keep the look.
    EXPECT_EQ(ClipboardText(), wxString("pt"));
    EXPECT_TRUE(ClipboardHasLetters());
}

TEST_F(LuRichTextControl, CopyAndPasteThroughTheClipboardKeepEachLettersLook)
{
    // The third argument is italic and the fourth bold. The two letters differ in height, style,
    // colour and opacity, so an attribute lost on the way shows in one of them.
    const CLetter big('A', CLetter().GetFontName(), false, true, 44, wxColour(255, 0, 0), 200);
    const CLetter slanted('b', CLetter().GetFontName(), true, false, 22, wxColour(0, 0, 255), 255);
    text->PushBackLetter(big);
    text->PushBackLetter(CLetter::NewLine());
    text->PushBackLetter(slanted);
    Paint();
    Key('A', wxMOD_CONTROL);
    Key('C', wxMOD_CONTROL);
    EXPECT_TRUE(ClipboardHasLetters());
    EXPECT_EQ(ClipboardText(), wxString("A\nb"));
    // Collapses the selection to its right edge at 3. Without this the paste would replace the
    // three letters instead of adding three.
    Key(WXK_RIGHT);
    Key('V', wxMOD_CONTROL);
    ASSERT_EQ(Chars(), "A\nbA\nb");
    // Plain text is on the clipboard as well and would have given the look of new letters, so an
    // equal letter shows that the records were used.
    EXPECT_EQ(At(3), big);
    EXPECT_EQ(At(4), CLetter::NewLine());
    EXPECT_EQ(At(5), slanted);
    EXPECT_EQ(At(3).GetSize(), big.GetSize());
    EXPECT_EQ(Cursor(), std::make_pair(6, 6));
}

TEST_F(LuRichTextControl, PastedLetterRecordsAreCheckedAndMeasuredAfresh)
{
    // Three records as another program might leave them: a good one claiming an absurd size,
    // a line break, a control character, and one cut short.
    CLetter liar('Q', CLetter().GetFontName(), false, false, 30, *wxBLACK, 255);
    wxMemoryOutputStream out;
    out << liar << CLetter::NewLine() << CLetter().NewLetter(7) << liar;
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    // The first record's size field (third field: after 12 + 16 bytes) claims 2^31 - 1 wide.
    for (int i = 0; i < 4; ++i)
        bytes[28 + 8 + i] = i == 3 ? 0x7F : 0xFF;
    // Six bytes fewer take away the last record's end tag (4) and half of its opacity value (2).
    bytes.resize(bytes.size() - 6);
    auto* letters = new luwx::CLettersDataObject;
    letters->SetData(bytes.size(), bytes.data());
    {
        luwx::CClipboardLocker locker;
        wxTheClipboard->SetData(letters);
    }
    Key('V', wxMOD_CONTROL);
    Paint();
    // Two of the four records survive: the one with character 7 is dropped as a control character,
    // and the last because it has no proper end.
    ASSERT_EQ(Chars(), "Q\n");
    EXPECT_EQ(At(0).GetSize(), liar.GetSize()) << "sizes from the clipboard are not trusted";

    // A long text stays one paste.
    wxString many;
    for (int i = 0; i < 5000; ++i)
        many += wxUniChar('a' + i % 26);
    PutText(many);
    Key('V', wxMOD_CONTROL);
    Paint();
    // The 5000 letters go in after the two already there, and the caret ends behind the last of
    // them.
    EXPECT_EQ(text->GetLetterCount(), 5002);
    EXPECT_EQ(Cursor(), std::make_pair(5002, 5002));
    // One unbroken line of this length is far wider than the window, so the scroll area must grow
    // with it or its end could not be reached.
    EXPECT_GE(text->GetVirtualSize().x, At(5001).GetRect().GetRight()) << "the scroll area covers the letters";

    // Scrolled far along the line, the letters there are drawn.
    text->Scroll(text->GetVirtualSize().x / 20, 0);
    const wxImage scrolled = Shot("widgets-richtext-scrolled.png");
    EXPECT_TRUE(HasPixel(scrolled, wxRect(scrolled.GetSize()), *wxBLACK));
}

TEST_F(LuRichTextControl, SelectedLettersAreDrawnInTheHighlightColoursAndAnEmptyControlHasNoCaret)
{
    const wxColour window = text->GetBackgroundColour();
    const wxImage empty = Shot("widgets-richtext-empty.png");
    ASSERT_TRUE(empty.IsOk());
    // Both loops also test this flag, so the search ends at the first pixel that differs from the
    // background.
    bool plain = true;
    for (int y = 0; y < empty.GetHeight() && plain; ++y)
        for (int x = 0; x < empty.GetWidth() && plain; ++x)
            plain = empty.GetRed(x, y) == window.Red() && empty.GetGreen(x, y) == window.Green() &&
                    empty.GetBlue(x, y) == window.Blue();
    EXPECT_TRUE(plain) << "no caret, nothing drawn";

    const wxString face = CLetter().GetFontName();
    // Bold and 60 pixels high, so that the strokes contain pixels in the pure letter colour.
    text->PushBackLetter(CLetter('M', face, false, true, 60, *wxBLACK, 255));
    text->PushBackLetter(CLetter('M', face, false, true, 60, *wxBLACK, 255));
    text->PushBackLetter(CLetter('M', face, false, true, 60, *wxWHITE, 255));
    // Adding letters left the caret at 0. One step puts it behind the first letter, and the two
    // with Shift select the second and third, giving (1, 3).
    Key(WXK_RIGHT);
    Key(WXK_RIGHT, wxMOD_SHIFT);
    Key(WXK_RIGHT, wxMOD_SHIFT);
    const wxImage shot = Shot("widgets-richtext-selection.png");
    ASSERT_TRUE(shot.IsOk());
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    const wxRect plainBox = At(0).GetRect(), blackBox = At(1).GetRect(), whiteBox = At(2).GetRect();
    EXPECT_TRUE(HasPixel(shot, plainBox, *wxBLACK));
    // The highlight of the next letter may touch the edge, so two pixels on each side are left
    // out. Deflate() changes the rectangle it is called on, hence the copy.
    EXPECT_FALSE(HasPixel(shot, wxRect(plainBox).Deflate(2), highlight));
    EXPECT_TRUE(HasPixel(shot, blackBox, highlight));
    EXPECT_TRUE(HasPixel(shot, blackBox, *wxWHITE)) << "black opaque: white over the highlight";
    EXPECT_FALSE(HasPixel(shot, blackBox, *wxBLACK));
    EXPECT_TRUE(HasPixel(shot, whiteBox, highlight));
    // The inverse of white would be black; white letters take the system's own colour for
    // highlighted text instead.
    EXPECT_TRUE(HasPixel(shot, whiteBox, highlightText)) << "white: the highlight-text colour";
}

TEST(SelectedColourText, BlendsTheInverseOverTheHighlightByOpacity)
{
    wxBitmap bitmap(4, 4);
    wxMemoryDC dc(bitmap);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    struct SCase {
        wxColour colour;
        double opacity;
        wxColour foreground;
    };
    // Works one channel at a time: the inverse counts by the opacity and the highlight by the
    // rest. With a highlight channel of 48 and an inverse of 255 at 0.5, this is 24 + 127.5 =
    // 151.5, rounded to 152.
    const auto mix = [&](int inverse, int channel, double a) {
        return static_cast<unsigned char>(std::lround(channel * (1 - a) + inverse * a));
    };
    // White takes the highlight-text colour at any opacity, as 1.0 and 0.2 show. White with alpha
    // 0 is not equal to *wxWHITE and is inverted to black; at opacity 1.0 it is unmixed, so the
    // colour's own alpha plays no part in the blend.
    for (const SCase& c : {SCase{*wxWHITE, 1.0, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)},
                           SCase{*wxWHITE, 0.2, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)},
                           SCase{wxColour(255, 255, 255, 0), 1.0, *wxBLACK}, SCase{*wxBLACK, 1.0, *wxWHITE},
                           SCase{wxColour(0, 100, 255), 0.5,
                                 wxColour(mix(255, highlight.Red(), 0.5), mix(155, highlight.Green(), 0.5),
                                          mix(0, highlight.Blue(), 0.5))}}) {
        luwx::SetSelectedColorText(dc, c.colour, c.opacity);
        EXPECT_EQ(dc.GetTextBackground(), highlight);
        EXPECT_EQ(dc.GetTextForeground(), c.foreground) << c.colour.GetAsString().utf8_string() << " " << c.opacity;
    }
}

TEST(DCSaver, PutsBackWhatItSavedInReverseOrderAndNothingItDidNotSave)
{
    wxBitmap bitmap(4, 4);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxRED_PEN);
    dc.SetTextForeground(*wxGREEN);
    dc.SetTextBackground(*wxBLUE);
    std::vector<int> restored;
    {
        // The block matters: the guard puts the values back when it goes out of scope, so the
        // checks must come after the closing brace.
        luwx::CDCSaver guard(dc);
        // Each entry is a pair, one function to read a value and one to set it again. This one
        // notes nothing in the list, so the pen is checked by its colour alone.
        guard.add<wxPen>([](const wxDC& d) { return d.GetPen(); }, [](wxDC& d, const wxPen& p) { d.SetPen(p); });
        guard.add<wxColour>([](const wxDC& d) { return d.GetTextForeground(); },
                            [&](wxDC& d, const wxColour& c) { restored.push_back(1), d.SetTextForeground(c); });
        guard.add<wxColour>([](const wxDC& d) { return d.GetTextBackground(); },
                            [&](wxDC& d, const wxColour& c) { restored.push_back(2), d.SetTextBackground(c); });
        // The values are read here and not in add(), so this has to come after the entries and
        // before the first change to the device context.
        guard.Save();
        guard.add<wxBrush>([](const wxDC& d) { return d.GetBrush(); },
                           [&](wxDC& d, const wxBrush& b) {
                               restored.push_back(3);
                               d.SetBrush(b);
                           });  // added after Save: stores nothing
        dc.SetPen(*wxBLACK_PEN);
        dc.SetTextForeground(*wxWHITE);
        dc.SetTextBackground(*wxBLACK);
    }
    EXPECT_EQ(dc.GetPen().GetColour(), *wxRED);
    EXPECT_EQ(dc.GetTextForeground(), *wxGREEN);
    EXPECT_EQ(dc.GetTextBackground(), *wxBLUE);
    // The foreground (1) was added before the background (2) and comes back after it. There is no
    // 3, because the brush had no saved value to put back.
    EXPECT_EQ(restored, (std::vector<int>{2, 1}));
}

TEST_F(LuRichTextControl, MixedLettersWithASelectionLookRightOnScreen)
{
    Type("Hello ");
    // The setters between the typed pieces change the look of what is typed next; letters already
    // there keep theirs.
    text->SetBold(true);
    text->SetColour(wxColour(200, 30, 30));
    Type("bold ");
    text->SetBold(false);
    text->SetItalic(true);
    text->SetPixHeight(44);
    text->SetColour(wxColour(30, 60, 200));
    Type("tall");
    Key(WXK_RETURN);
    text->SetItalic(false);
    text->SetPixHeight(24);
    text->SetColour(*wxBLACK);
    text->SetAlpha(110);
    Type("faint second line");
    // The second line has 17 letters, so 14 steps select "nt second line" and leave "fai" plain:
    // the picture shows faint letters both ways.
    for (int i = 0; i < 14; ++i)
        Key(WXK_LEFT, wxMOD_SHIFT);
    const wxImage shot = Shot("widgets-richtext-mixed.png");
    // The picture is meant to be looked at; the test itself checks just that it was taken and that
    // the lines lie in order.
    EXPECT_TRUE(shot.IsOk());
    // The first line has 6 + 5 + 4 letters and the break is letter 15, so letter 18 is the third
    // one of the second line.
    EXPECT_GT(At(18).GetPos().y, At(0).GetPos().y) << "the second line is below the first";
}
