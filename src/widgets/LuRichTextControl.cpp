/*
 * A scrolled text field in which each letter carries its own font, colour and opacity. Key events
 * end in a few edit methods that change m_letters and the caret and then ask for a repaint; they
 * compute no positions. OnDraw does that through LayOut, which places the letters, draws those in
 * view and returns the covered size for the scroll bars. The caret is drawn last, because it reads
 * the positions the layout has just set. Copy and Paste carry letters in the private format, with
 * plain text beside it for other programs.
 */
#include "widgets/LuRichTextControl.h"

#include "resources/LocDependString.h"
#include "toolbox/ClipboardUtils.h"
#include "toolbox/ColourMath.h"
#include "widgets/DCSaver.h"
#include "widgets/LettersDataObject.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/settings.h>

namespace luwx {

using CLetter = CLuRichTextControlTypes::CLetter;

namespace {

constexpr double kAlphaToOpacity = 0.00392156862745098;  // 1 / 255

// Whether a letter from outside may go into the text: a valid character that is printable or
// a line break (typing never makes other control characters).
bool IsInsertable(uint32_t code)
{
    return code >= 32 || code == 10 || code == 13;
}

// Measured letters of one paste, so that a long text measures each distinct character and
// look once.
class CLetterMaker {
public:
    CLetter Make(uint32_t code, const wxString& face, bool italic, bool bold, int pixHeight, const wxColour& colour,
                 int alpha)
    {
        // Colour and alpha stay out of the key because they do not affect the measured size. The
        // stored letter keeps the colour it was first made with, so both must be set on the copy
        // before it is returned.
        const auto key = std::make_tuple(code, face, italic, bold, pixHeight);
        auto found = m_measured.find(key);
        if (found == m_measured.end())
            found = m_measured.emplace(key, CLetter(code, face, italic, bold, pixHeight, colour, alpha)).first;
        CLetter letter = found->second;
        letter.SetColour(colour);
        letter.SetAlpha(alpha);
        return letter;
    }

    // The letter measured afresh from its look: sizes read from the clipboard are not trusted.
    CLetter Remeasure(const CLetter& read)
    {
        return Make(read.GetChar(), read.GetFontName(), read.IsItalic(), read.IsBold(), read.GetPixHeight(),
                    read.GetColour(), read.GetAlpha());
    }

private:
    std::map<std::tuple<uint32_t, wxString, bool, bool, int>, CLetter> m_measured;
};

// Compares only what goes into the font; letters that differ just in colour or alpha count as the
// same, so DrawLetter can keep the font already set.
bool SameFont(const CLetter& a, const CLetter& b)
{
    return a.GetPixHeight() == b.GetPixHeight() && a.IsBold() == b.IsBold() && a.IsItalic() == b.IsItalic() &&
           a.GetFontName() == b.GetFontName();
}

}  // namespace

// Sets the colours for selected text: the inverse of the letter's colour, mixed with the highlight
// by opacity. With opacity 1 a black letter turns white; with opacity 0 the text takes the
// highlight colour itself and cannot be seen.
void SetSelectedColorText(wxDC& dc, const wxColour& colour, double opacity)
{
    using colour_cal::CTmpColour;
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    dc.SetTextBackground(highlight);
    // White would invert to black, so it takes the system's highlighted text colour instead, and
    // opacity plays no part.
    const bool opaqueWhite =
        colour.IsOk() && colour.Red() == 255 && colour.Green() == 255 && colour.Blue() == 255 && colour.Alpha() == 255;
    if (opaqueWhite) {
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        return;
    }
    const CTmpColour inverse(255.0 - colour.Red(), 255.0 - colour.Green(), 255.0 - colour.Blue());
    dc.SetTextForeground(CTmpColour(highlight) * (1 - opacity) + inverse * opacity);
}

const wxString CLuRichTextControl::ms_strControlName = "LU_RichText";

wxBEGIN_EVENT_TABLE(CLuRichTextControl, wxScrolledWindow)
    EVT_CHAR(CLuRichTextControl::OnChar)
wxEND_EVENT_TABLE()

CLuRichTextControl::CLuRichTextControl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, ModifyDefaultStyle(style), name)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetScrollRate(10, 10);
    // Only a starting size; OnDraw replaces it once the letters have been laid out.
    SetVirtualSize(1, 1);
}

// The caller can add styles but not remove these. wxWANTS_CHARS matters most: without it a dialog
// may use Tab and Enter for its own navigation before OnChar sees them.
long CLuRichTextControl::ModifyDefaultStyle(long style)
{
    return style | wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER | wxTAB_TRAVERSAL | wxWANTS_CHARS;
}

// Ctrl with a letter arrives as a control code, A as 1 and V as 22. A key handled here ends here,
// while Skip passes the others on, for example the up and down arrows to the scrolled window.
void CLuRichTextControl::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool shift = event.ShiftDown();
    switch (code) {
    case 1:  // Ctrl+A
        Caret().Set(0, GetLetterCount());
        Refresh();
        return;
    case 3:  // Ctrl+C
        Copy();
        return;
    case WXK_BACK:
        RemoveChar(-1);
        return;
    case WXK_TAB:
        HandleTab(event);
        return;
    case WXK_RETURN:
        InsertChar(CLetter::NewLine());
        return;
    case 22:  // Ctrl+V
        Paste();
        return;
    case 24:  // Ctrl+X: a cut of nothing leaves the clipboard alone
        if (Caret().Length() > 0) {
            Copy();
            Delete();
        }
        return;
    case WXK_DELETE:
        RemoveChar(0);
        return;
    case WXK_LEFT:
        Caret().Left(shift);
        Refresh();
        return;
    case WXK_RIGHT:
        Caret().Right(shift, GetLetterCount());
        Refresh();
        return;
    case WXK_NUMPAD_DECIMAL:
        InsertChar(m_newLetter.NewLetter('.'));
        return;
    case WXK_UP:
    case WXK_DOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_PAUSE:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
        event.Skip();
        return;
    default:
        break;
    }
    // Number pad digits have key codes of their own, so they are mapped by their distance from
    // WXK_NUMPAD0: WXK_NUMPAD7 gives '0' + 7, which is '7'.
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) {
        InsertChar(m_newLetter.NewLetter('0' + (code - WXK_NUMPAD0)));
        return;
    }
    if (code >= WXK_F1 && code <= WXK_F24) {
        event.Skip();
        return;
    }
    const wxChar unicode = event.GetUnicodeKey();
    if (unicode != WXK_NONE && static_cast<uint32_t>(unicode) >= 32)
        InsertChar(m_newLetter.NewLetter(static_cast<uint32_t>(unicode)));
}

// Since the control asks for all keys, it has to move the focus itself. Shift goes backward, and
// Ctrl adds the flag for a change of window. Without a parent nothing happens.
void CLuRichTextControl::HandleTab(const wxKeyEvent& event)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    int flags = wxNavigationKeyEvent::FromTab;
    flags |= event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward;
    if (event.ControlDown())
        flags |= wxNavigationKeyEvent::WinChange;
    wxNavigationKeyEvent navigation;
    navigation.SetFlags(flags);
    navigation.SetCurrentFocus(this);
    navigation.SetEventObject(this);
    // Containers on this platform leave the moving of the focus to the toolkit and do not take
    // the event; the control then asks the toolkit itself.
    if (!parent->GetEventHandler()->ProcessEvent(navigation))
        Navigate(flags);
}

void CLuRichTextControl::InsertChar(const CLetter& letter)
{
    InsertLetters(CLetters{letter});
}

// The common way in for typed and pasted letters. The selection is erased before the caret is
// read, because erasing changes both the letter count and the place to insert. With 5 letters and
// a caret at 9, two new letters go in at 5 and the caret ends at 7.
void CLuRichTextControl::InsertLetters(const CLetters& letters)
{
    Caret().Erase(m_letters);
    // A caret left outside the letters (by a caller's data) is brought back to the end.
    const int at = std::clamp(Caret().Start(), 0, GetLetterCount());
    m_letters.insert(m_letters.begin() + at, letters.begin(), letters.end());
    const int caret = at + static_cast<int>(letters.size());
    Caret().Set(caret, caret);
    Refresh();
}

// A selection is erased as it stands, whatever the direction. With none, the caret is first
// extended by one step, left for a negative direction and right otherwise, so that the same Erase
// serves both cases.
void CLuRichTextControl::RemoveChar(int direction)
{
    if (Caret().Length() == 0) {
        if (direction < 0)
            Caret().Left(true);
        else
            Caret().Right(true, GetLetterCount());
    }
    Caret().Erase(m_letters);
    Refresh();
}

void CLuRichTextControl::Delete()
{
    if (Caret().Length() == 0)
        return;
    Caret().Erase(m_letters);
    Refresh();
}

// Neither moves the caret nor repaints, unlike InsertLetters; a caller who wants the letter shown
// at once has to refresh.
void CLuRichTextControl::PushBackLetter(const CLetter& letter)
{
    m_letters.push_back(letter);
}

// The pointer leads into m_letters, so any insertion or removal may leave it dangling. An index
// out of range gives null.
const CLetter* CLuRichTextControl::GetLetterAt(int index) const
{
    if (index < 0 || index >= GetLetterCount())
        return nullptr;
    return &m_letters[static_cast<size_t>(index)];
}

// Visits the selected letters in order until the modifier answers false. Letters changed before
// that stay changed, hence the repaint on the early return too. With nothing selected the answer
// is true.
bool CLuRichTextControl::DoForSelected(LetterModifier_t& modifier)
{
    bool visited = false;
    for (int i = 0; i < GetLetterCount(); ++i) {
        if (!Caret().IsSelected(i))
            continue;
        visited = true;
        if (!modifier.Modify(m_letters[static_cast<size_t>(i)])) {
            Refresh();
            return false;
        }
    }
    if (visited)
        Refresh();
    return true;
}

void CLuRichTextControl::Copy()
{
    if (Caret().Length() == 0)
        return;
    CClipboardLocker locker;
    if (!locker.IsOpen())
        return;
    wxString text;
    for (int i = 0; i < GetLetterCount(); ++i) {
        if (Caret().IsSelected(i))
            text += m_letters[static_cast<size_t>(i)].GetText();
    }
    // The composite owns the objects added to it, and the clipboard takes over the composite, so
    // nothing is deleted here. The letters are marked as the preferred format because plain text
    // loses their look.
    auto* both = new wxDataObjectComposite;
    both->Add(new CLettersDataObject(m_letters, Caret()), true);
    both->Add(new wxTextDataObject(text));
    wxTheClipboard->SetData(both);
}

void CLuRichTextControl::Paste()
{
    CClipboardLocker locker;
    if (!locker.IsOpen())
        return;
    CLetterMaker maker;
    CLetters pasted;
    // The private format is tried first. If it is offered but its data cannot be fetched, the
    // paste ends without falling back to text.
    if (wxTheClipboard->IsSupported(wxDataFormat(NLocDependString::rs_dataobject_text))) {
        CDataObjectGetter<CLettersDataObject> data;
        if (!data.HasData())
            return;
        const std::unique_ptr<wxInputStream> in(data.GetDataObject().GetInputStream());
        const wxFileOffset size = static_cast<wxFileOffset>(data.GetDataObject().GetDataSize());
        // Each read takes at least one tag or fails, so the loop always ends.
        while (in->IsOk() && in->TellI() < size) {
            CLetter letter;
            *in >> letter;
            if (letter.IsValid() && IsInsertable(letter.GetChar()))
                pasted.push_back(maker.Remeasure(letter));
        }
    } else if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        CDataObjectGetter<wxTextDataObject> data;
        if (!data.HasData())
            return;
        const wxString text = data.GetDataObject().GetText();
        if (text.empty())
            return;
        // Plain text has no look of its own, so each character takes the look of m_newLetter, as
        // typed ones do.
        const CLetter& look = m_newLetter;
        for (auto it = text.begin(); it != text.end(); ++it) {
            const uint32_t code = static_cast<uint32_t>((*it).GetValue());
            // A line ended by CR LF, as other programs put it, is one break.
            if (code == 13 && it + 1 != text.end() && *(it + 1) == wxUniChar(10))
                continue;
            // Other control characters are dropped, so "a", tab, "b" is pasted as "ab".
            if (IsInsertable(code))
                pasted.push_back(maker.Make(code, look.GetFontName(), look.IsItalic(), look.IsBold(),
                                            look.GetPixHeight(), look.GetColour(), look.GetAlpha()));
        }
    } else {
        return;
    }
    InsertLetters(pasted);
}

void CLuRichTextControl::OnDraw(wxDC& dc)
{
    dc.Clear();
    {
        const auto saved = CDCSaver::ForText(dc);
        const wxSize covered = LayOut(&dc);
        DrawCaret(dc);
        // Set only when the size differs, so that painting unchanged text leaves the scroll bars
        // alone.
        if (covered != GetVirtualSize())
            SetVirtualSize(covered);
    }
}

// Works in two passes. Letters first get their x and the top of the line; once the line ends, at a
// break or at the last letter, the inner loops move them to a common baseline and draw them.
// Without a dc it only places and measures.
wxSize CLuRichTextControl::LayOut(wxDC* dc)
{
    // Read before any drawing, since DrawLetter overwrites the context's text background for
    // selected letters.
    const wxColour background = dc ? dc->GetTextBackground() : wxColour(*wxWHITE);
    const CLetter* fontOf = nullptr;  // the letter whose font the context holds
    // Only letters in the area being painted are drawn; all are laid out.
    wxRect visible;
    if (dc)
        dc->GetClippingBox(visible);
    // An empty clipping box counts as no limit, and every letter is then drawn.
    const bool clipped = !visible.IsEmpty();
    int right = 1, bottom = 1;
    int x = 0, lineTop = 0;
    size_t lineStart = 0;
    const size_t count = m_letters.size();
    for (size_t i = 0; i < count; ++i) {
        CLetter& letter = m_letters[i];
        const bool lineBreak = letter.IsNewLine();
        if (!lineBreak)
            letter.SetPos(wxPoint(x, lineTop));
        if (lineBreak || i + 1 == count) {
            // One baseline for the line, under its tallest letter; a break counts, so that an
            // empty line is as tall as a space of its font.
            int ascent = 0;
            for (size_t j = lineStart; j <= i; ++j) {
                const CLetter& member = m_letters[j];
                ascent = std::max(ascent, member.GetBase() - member.GetPos().y);
            }
            // Letters with ascents of 12 and 20 on a line whose top is 0 share the baseline 20.
            const int base = lineTop + ascent;
            int lineBottom = lineTop + 1;
            for (size_t j = lineStart; j <= i; ++j) {
                CLetter& member = m_letters[j];
                member.SetBase(base);
                lineBottom = std::max(lineBottom, member.GetPos().y + member.GetSize().y);
                if (!member.IsNewLine()) {
                    right = std::max(right, member.GetPos().x + member.GetSize().x);
                    if (dc && (!clipped || visible.Intersects(member.GetRect())))
                        DrawLetter(*dc, member, Caret().IsSelected(static_cast<int>(j)), background, fontOf);
                }
            }
            bottom = std::max(bottom, lineBottom);
            // The next line starts at least one pixel lower, even with a large negative gap. With
            // a top of 0 and a bottom of 20, a gap of 3 gives 22, while a gap of -30 gives 1.
            const int nextTop = std::max(lineTop + 1, lineBottom - 1 + m_lineGap);
            if (lineBreak) {
                // The break stands at the start of the line it opens, where the caret after it
                // is drawn; the virtual size takes in that line.
                letter.SetPos(wxPoint(0, nextTop));
                bottom = std::max(bottom, nextTop + letter.GetSize().y);
            }
            lineTop = nextTop;
            lineStart = i + 1;
            x = 0;
        }
        // A gap negative enough to cancel the width leaves x where it is, so letters never run
        // backward. A break passes here too, after x was reset, so its own advance decides where
        // the next line's first letter starts.
        const int advance = m_letterGap + letter.GetSize().x;
        if (advance >= 1)
            x += advance;
    }
    return wxSize(right, bottom);
}

void CLuRichTextControl::DrawLetter(wxDC& dc, const CLetter& letter, bool selected, const wxColour& background,
                                    const CLetter*& fontOf)
{
    using colour_cal::CTmpColour;
    // Neighbours mostly share a look: the font is made again only when it changes.
    if (!fontOf || !SameFont(*fontOf, letter)) {
        dc.SetFont(letter.GetFont());
        // Points at an element of m_letters, which must not grow or shrink while a layout runs.
        fontOf = &letter;
    }
    const double opacity = letter.GetAlpha() * kAlphaToOpacity;
    if (selected) {
        SetSelectedColorText(dc, letter.GetColour(), opacity);
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    } else {
        dc.SetTextBackground(background);
        // Opacity is imitated by mixing with the background: alpha 51 gives 0.2, so the text
        // colour is 80 percent background and 20 percent letter.
        dc.SetTextForeground(CTmpColour(background) * (1 - opacity) + CTmpColour(letter.GetColour()) * opacity);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    dc.DrawText(letter.GetText(), letter.GetPos());
}

void CLuRichTextControl::DrawCaret(wxDC& dc)
{
    // The caret takes its place and height from a neighbouring letter, so an empty text shows
    // none; a selection hides it.
    if (Caret().Length() != 0 || m_letters.empty())
        return;
    const int caret = std::clamp(Caret().Start(), 0, GetLetterCount());
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1, wxPENSTYLE_SOLID));
    if (caret == 0) {
        const CLetter& first = m_letters.front();
        dc.DrawLine(first.GetPos(), first.GetPos() + wxSize(0, first.GetSize().y));
        return;
    }
    const CLetter& before = m_letters[static_cast<size_t>(caret - 1)];
    // The caret stands on the last pixel column of the letter before it: x 20 and width 8 give 27.
    // A break of no width at x 0 would give -1, which becomes 0.
    int cx = before.GetPos().x + before.GetSize().x - 1;
    if (cx < 1)
        cx = 0;
    dc.DrawLine(cx, before.GetPos().y, cx, before.GetPos().y + before.GetSize().y);
}

}  // namespace luwx
