// The text item dialog: contents control, style controls, loading an item and building one.

#include "view/dialogs/NewTextDialog.h"

#include "model/items/LuTextItem.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "toolbox/ColourMath.h"
#include "toolbox/WindowUtils.h"
#include "view/dialogs/FontStyleQuery.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/LuSpinCtrl.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/stattext.h>

namespace S = NLocDependString;
using namespace NPropId;
using luwx::CLuRichTextControlTypes;
using CLetter = CLuRichTextControlTypes::CLetter;

namespace luwx {

// Lets the user type text in which each letter has its own look, and keeps a row of style controls
// in step with it. A selection change in MyTextCtrl calls the dialog's OnSelectionChanged, which
// fills the controls; a change in a control becomes a modifier that DoForSelected applies to the
// letters. m_updating cuts this circle while the controls are being filled. On OK, NewLuTextItem
// passes the styled characters to BuildTextItem. Prepare creates the controls, so it must run
// before items are loaded or styles are set.
MyTextCtrl::MyTextCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, style)
{
    Bind(wxEVT_CHAR, &MyTextCtrl::OnChar, this);
    // Return starts a new line here; it never reaches the dialog's default button.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers())
            InsertStyled("\n");
        else
            event.Skip();
    });
}

void MyTextCtrl::KeepSelectionWhenOthersSelect()
{
    // Another control that selects its own text when it takes the focus (the size box does)
    // takes the system's primary selection, and the text view then drops its own selection,
    // so the style controls would no longer act on what the user selected. This control does
    // not offer its selection as the primary selection.
    if (m_keepsSelection)
        return;
    GtkWidget* view = GetConnectWidget();
    // While the view is not mapped the flag stays false, so ProcessEvent tries again at the next
    // event.
    if (!view || !GTK_IS_TEXT_VIEW(view) || !gtk_widget_get_mapped(view))
        return;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    gtk_text_buffer_remove_selection_clipboard(buffer, gtk_widget_get_clipboard(view, GDK_SELECTION_PRIMARY));
    m_keepsSelection = true;
}

MyTextCtrl::~MyTextCtrl()
{
    // The text view takes the primary selection off its buffer itself when it goes away.
    GtkWidget* view = GetConnectWidget();
    // The flag keeps the removal and this call paired: the clipboard is put back only if it was
    // taken off before.
    if (m_keepsSelection && view && GTK_IS_TEXT_VIEW(view) && gtk_widget_get_realized(view))
        gtk_text_buffer_add_selection_clipboard(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)),
                                                gtk_widget_get_clipboard(view, GDK_SELECTION_PRIMARY));
}

// Compares the selection after each event instead of relying on a dedicated notification, so moves
// by mouse and by key take the same path. The result is that of the base class, whatever OnChange
// does.
bool MyTextCtrl::ProcessEvent(wxEvent& event)
{
    KeepSelectionWhenOthersSelect();
    const bool processed = wxTextCtrl::ProcessEvent(event);
    OnChange();
    return processed;
}

// Works out which end of the selection moved, drops a caret style that no longer applies and only
// then tells the dialog. That order matters because the dialog's handler asks GetCaretLetter for
// the style to show.
void MyTextCtrl::OnChange()
{
    // Only the selection the user makes here counts, not the toolkit's dropping of it when
    // another control takes the focus.
    if (!GetHandle())
        return;
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const long lo = std::min(from, to), hi = std::max(from, to);
    // The same range means nothing moved. A style change alone therefore does not get past here,
    // which is why DoForSelected calls the handler itself.
    if (lo == std::min(m_anchor, m_active) && hi == std::max(m_anchor, m_active))
        return;
    // The end that stayed put is the anchor. From a caret at 5, a selection of 2 to 5 gives anchor
    // 5 and active 2, while 5 to 8 gives anchor 5 and active 8.
    if (hi == std::max(m_anchor, m_active)) {
        m_anchor = hi;
        m_active = lo;
    } else {
        m_anchor = lo;
        m_active = hi;
    }
    // A style set at the caret holds only while the caret stays there.
    if (!(lo == hi && lo == m_caretLetterPos))
        m_caretLetter.reset();
    // The toolkit keeps the selection and its direction itself; only the controls follow.
    if (m_selectionChanged)
        m_selectionChanged();
}

// Reads the look of one existing letter; valid positions run from 0 to the last position minus 1.
// On false the output is untouched. The character itself is not looked up.
bool MyTextCtrl::GetLetterAt(long position, CLetter* letter) const
{
    if (position < 0 || position >= GetLastPosition())
        return false;
    wxTextAttr attr;
    // GetStyle is not const in wxTextCtrl, hence the cast; the text is only read.
    if (!const_cast<MyTextCtrl*>(this)->GetStyle(position, attr) || !attr.HasFont() || !attr.GetFont().IsOk())
        return false;
    *letter = LetterFromAttr(attr);
    return true;
}

// Finds the style that typing at this position would use: first one set at the caret, then the
// letter before, then the letter after, and last the default letter. At position 0 both lookups
// read letter 0, and in an empty text both fail.
CLetter MyTextCtrl::GetCaretLetter(long position) const
{
    if (m_caretLetter && position == m_caretLetterPos)
        return *m_caretLetter;
    CLetter letter;
    if (GetLetterAt(std::max(0L, position - 1), &letter) || GetLetterAt(position, &letter))
        return letter;
    return m_newLetter;
}

// Lets the modifier change a copy of each selected letter and writes back only looks that differ.
// Without a selection the text stays as it is and the changed style waits for the next typed
// character.
void MyTextCtrl::DoForSelected(LetterModifier_t& modifier)
{
    // No freezing here: freezing this control on this platform swaps its text buffer out and
    // loses the selection.
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const long a = std::min(from, to), b = std::max(from, to);
    if (a == b) {
        // The style shown at the caret is the one changed.
        const CLetter current = GetCaretLetter(a);
        CLetter changed = current;
        modifier.Modify(&changed);
        if (!IsSameLook(changed, current)) {
            // InsertStyled picks this up through GetCaretLetter, as long as the caret stays at
            // this position.
            m_caretLetter = changed;
            m_caretLetterPos = a;
        }
        return;
    }
    // Runs of letters that look alike before and after get one style change each.
    long runStart = -1;
    CLetter runCurrent, runNew;
    // Ends the open run just before the given position. With letters 0 to 2 in one face and 3 to 4
    // in another, making all five bold takes two calls, for 0 to 3 and 3 to 5.
    auto flush = [&](long end) {
        if (runStart >= 0 && !IsSameLook(runCurrent, runNew))
            SetStyle(runStart, end, AttrFromLetter(runNew));
        runStart = -1;
    };
    for (long i = a; i < b; ++i) {
        CLetter current;
        // A letter whose style cannot be read closes the run, so that no style is written over it.
        if (!GetLetterAt(i, &current)) {
            flush(i);
            continue;
        }
        CLetter changed = current;
        modifier.Modify(&changed);
        // Both looks must match: letters that differed before may look the same afterwards, and
        // flush compares a single before and after pair for the whole run.
        if (runStart >= 0 && IsSameLook(current, runCurrent) && IsSameLook(changed, runNew))
            continue;
        // Has to come before the assignments below, since flush still needs the looks of the run
        // that is ending.
        flush(i);
        runStart = i;
        runCurrent = current;
        runNew = changed;
    }
    flush(b);
    if (m_selectionChanged)
        m_selectionChanged();
}

// Appends one letter and styles just the last position: for the third letter the insertion point
// is 3 and the range 2 to 3. The look is also kept as the caret style, so typing at the end
// continues it.
void MyTextCtrl::PushBackLetter(const CLetter& letter)
{
    AppendText(letter.GetText());
    const long p = GetInsertionPoint();
    if (p > 0) {
        SetStyle(p - 1, p, AttrFromLetter(letter));
        m_caretLetter = letter;
        m_caretLetterPos = p;
    }
}

// The letter serves as the last resort of GetCaretLetter and GetStyledChars, besides giving the
// control its own font, colour and default style.
void MyTextCtrl::SetDefaultLetter(const CLetter& letter)
{
    m_newLetter = letter;
    SetFont(letter.GetFont());
    SetForegroundColour(letter.GetColour());
    SetDefaultStyle(AttrFromLetter(letter));
}

// Returns one entry per position, line breaks included, for NewLuTextItem to lay out. A position
// without a readable font keeps the look of the default letter.
std::vector<NTextLayout::SStyledChar> MyTextCtrl::GetStyledChars() const
{
    std::vector<NTextLayout::SStyledChar> chars;
    const wxString text = GetValue();
    const long last = GetLastPosition();
    chars.reserve(size_t(std::max(0L, last)));
    NTextLayout::STextStyle fallback;
    fallback.face = m_newLetter.GetFontName();
    fallback.pixHeight = m_newLetter.GetPixHeight();
    fallback.bold = m_newLetter.IsBold();
    fallback.italic = m_newLetter.IsItalic();
    fallback.colour = m_newLetter.GetColour();
    // Read straight from the attributes: making a letter of each would measure it as well.
    for (long i = 0; i < last; ++i) {
        NTextLayout::SStyledChar c;
        // A position past the end of the string yields an entry with empty text instead of reading
        // out of range.
        if (size_t(i) < text.length())
            c.text = wxString(text[size_t(i)]);
        c.style = fallback;
        wxTextAttr attr;
        if (const_cast<MyTextCtrl*>(this)->GetStyle(i, attr) && attr.HasFont() && attr.GetFont().IsOk()) {
            const wxFont font = attr.GetFont();
            c.style.face = font.GetFaceName();
            // The control's fonts are sized in points, while the layout works with pixel heights.
            c.style.pixHeight = PixelFromPoint(font.GetPointSize());
            // The same limit as in LetterFromAttr: weights of 600 and above count as bold, so
            // medium at 500 does not. The two must agree, or the boxes would show something other
            // than what is built.
            c.style.bold = font.GetNumericWeight() >= wxFONTWEIGHT_SEMIBOLD;
            c.style.italic = font.GetStyle() != wxFONTSTYLE_NORMAL;
            if (attr.HasTextColour() && attr.GetTextColour().IsOk())
                c.style.colour = attr.GetTextColour();
        }
        chars.push_back(c);
    }
    return chars;
}

// Carries the font and the text colour only. The letter's opacity is not passed along;
// NewLuTextItem hands m_alpha to BuildTextItem separately.
wxTextAttr MyTextCtrl::AttrFromLetter(const CLetter& letter)
{
    wxTextAttr attr;
    attr.SetFont(letter.GetFont());
    attr.SetTextColour(letter.GetColour());
    return attr;
}

CLetter MyTextCtrl::LetterFromAttr(const wxTextAttr& attr, uint32_t character)
{
    const wxFont font = attr.GetFont();
    const wxColour colour = attr.HasTextColour() && attr.GetTextColour().IsOk() ? attr.GetTextColour() : *wxBLACK;
    return CLetter(character, font.GetFaceName(), font.GetStyle() != wxFONTSTYLE_NORMAL,
                   font.GetNumericWeight() >= wxFONTWEIGHT_SEMIBOLD, PixelFromPoint(font.GetPointSize()), colour);
}

// Compares what the style controls can change and leaves out the character and the opacity.
// DoForSelected depends on that to join different characters into one run.
bool MyTextCtrl::IsSameLook(const CLetter& a, const CLetter& b)
{
    return a.GetFontName() == b.GetFontName() && a.IsBold() == b.IsBold() && a.IsItalic() == b.IsItalic() &&
           a.GetPixHeight() == b.GetPixHeight() && a.GetColour() == b.GetColour();
}

void MyTextCtrl::InsertStyled(const wxString& text)
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const long p = std::min(from, to);
    // With a selection the text replaces it in the style of its first letter.
    CLetter style;
    // Falls back to the caret style when nothing is selected or the first selected letter cannot
    // be read.
    if (from == to || !GetLetterAt(p, &style))
        style = GetCaretLetter(p);
    // WriteText uses the default style, so the style has to be set before the text goes in.
    SetDefaultStyle(AttrFromLetter(style));
    WriteText(text);
}

// Takes over ordinary typing so that each character gets its style from InsertStyled; whatever is
// not a printable character goes on to the toolkit.
void MyTextCtrl::OnChar(wxKeyEvent& event)
{
    // A modifier without Shift, as in Ctrl+C, is left to the toolkit. Shift alone is part of
    // ordinary typing.
    if (event.HasAnyModifiers() && !event.ShiftDown()) {
        event.Skip();
        return;
    }
    const int key = event.GetKeyCode();
    // Return without modifiers is already handled on key down; this covers Return with Shift,
    // which that handler passes on.
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        InsertStyled("\n");
        return;
    }
    const wxChar c = event.GetUnicodeKey();
    // Keys without a character, such as the arrows, and control codes such as backspace (8) keep
    // their usual effect.
    if (c == WXK_NONE || c < 32 || c == 127) {
        event.Skip();
        return;
    }
    InsertStyled(wxString(c));
}

}  // namespace luwx

// Takes the flag before the proportion, the reverse of wxSizer::Add. The spacer after each row,
// with the one the callers put first, gives equal distances above, between and below the rows.
CBoxSizerStream& CBoxSizerStream::Add(wxSizer* row, int flag, int proportion)
{
    m_sizer->Add(row, proportion, flag, 0);
    m_sizer->Add(6, 6);
    return *this;
}

namespace {

// Adds windows to a horizontal row: centred vertically, 10 pixels at both ends, nothing after
// a label, 10 after a spin control and 5 after anything else.
class CRowBuilder {
public:
    CRowBuilder() : m_row(new wxBoxSizer(wxHORIZONTAL)) { m_row->Add(10, 0); }
    CRowBuilder& Add(wxWindow* window)
    {
        // The gap is added only when another window follows, so the last one is followed by
        // nothing but the end margin. The face row becomes 10, label, list, 5, italic, 5, bold, 5,
        // label, size, 10.
        if (m_pendingGap)
            m_row->Add(m_pendingGap, 0);
        m_row->Add(window, 0, wxALIGN_CENTER_VERTICAL);
        if (wxDynamicCast(window, wxStaticText))
            m_pendingGap = 0;
        else if (wxDynamicCast(window, luwx::CLuSpinCtrl))
            m_pendingGap = 10;
        else
            m_pendingGap = 5;
        return *this;
    }
    wxBoxSizer* Finish()
    {
        m_row->Add(10, 0);
        return m_row;
    }

private:
    wxBoxSizer* m_row;
    // The space owed after the window added last; Finish drops it.
    int m_pendingGap = 0;
};

}  // namespace

CTextDialogBase2::CTextDialogBase2() = default;
CTextDialogBase2::~CTextDialogBase2() = default;

wxArrayString CTextDialogBase2::FaceNames()
{
    const wxArrayString all = luwx::CLuFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    std::vector<wxString> names;
    for (const wxString& name : all)
        if (!name.StartsWith("."))
            names.push_back(name);
    // Sorting must precede unique, which removes only neighbouring duplicates. The comparison is
    // by character code, so capitals come before small letters.
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    wxArrayString sorted;
    for (const wxString& name : names)
        sorted.push_back(name);
    return sorted;
}

luwx::CLuSpinCtrl* CTextDialogBase2::StandardSpinCtrl(wxWindow* parent, wxWindowID id, int initial, int min, int max)
{
    auto* spin = new luwx::CLuSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                       min, max, initial, luwx::CLuSpinCtrl::Name());
    spin->SetRange(min, max);
    return spin;
}

std::shared_ptr<CLuTextItem> CTextDialogBase2::ShowModalToCreateNewItem(wxWindow* parent, bool geometry,
                                                                        IModalRunner& runner,
                                                                        const NTakenOnOk::Taker<CLuTextItem>& take)
{
    // Creates the controls that the callback below reads, so it has to come before the run.
    Prepare(parent);
    luwx::LUModalDialogSetting(this, true);
    return NTakenOnOk::Run<CLuTextItem>(
        *this, runner, [this, geometry] { return NewLuTextItem(geometry); }, take);
}

// Second step of the two-step creation: the dialog object exists already and gets its window here,
// before children can be added. The border is resizable, so callers set a minimum size once the
// contents are fitted.
void CreateItemDialogWindow(wxDialog* dialog, wxWindow* parent, const wxString& title)
{
    dialog->Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
}

CColorPickerButton* NewLetterColourButton(wxWindow* parent, wxWindowID id)
{
    CColorPickerButton* button = CColorPickerButton::New(parent, id, *wxBLACK);
    button->SetColorType(PICKER_COLOR_INFO::SOLID, true);  // letters take no opacity from here
    button->SetMinSize(wxSize(60, 20));
    button->SetSize(wxSize(60, 20));
    button->SetName("button");
    return button;
}

void CTextDialogBase2::Prepare(wxWindow* parent)
{
    CreateItemDialogWindow(this, parent, GetTitle());
    PrepareCore();
}

void CTextDialogBase2::PrepareCore()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(6, 6);
    // Made in keyboard order: buttons, contents, colour, face.
    wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    wxBoxSizer* contents = NewContentsRow();
    wxBoxSizer* colour = NewColourRow();
    wxBoxSizer* face = NewFaceRow();
    // Only the contents row has a proportion, so it takes all the extra height when the dialog is
    // enlarged.
    CBoxSizerStream(sizer)
        .Add(face, wxEXPAND, 0)
        .Add(colour, wxEXPAND, 0)
        .Add(contents, wxEXPAND | wxALL, 1)
        .Add(buttons, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->Fit(this);
    SetMinSize(GetSize());

    Bind(wxEVT_COMBOBOX, &CTextDialogBase2::OnComboBoxForFontCb, this, id_FaceList);
    Bind(wxEVT_CHECKBOX, &CTextDialogBase2::OnCheckBoxForItalic, this, id_Italic);
    Bind(wxEVT_CHECKBOX, &CTextDialogBase2::OnCheckBoxForBold, this, id_Bold);
    // Typing in the size box and using its arrows arrive as different events; both end in the same
    // handler.
    Bind(wxEVT_TEXT, &CTextDialogBase2::OnTextForFontSize, this, id_Size);
    Bind(
        wxEVT_SPINCTRL, [this](wxSpinEvent& event) { OnTextForFontSize(event); }, id_Size);
    Bind(wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, &CTextDialogBase2::OnTextForColor, this, id_Colour);
    m_contents->SetSelectionChangedHandler([this] { OnSelectionChanged(); });

    // Needs the controls and the selection handler set up above. The edit dialog loads its item
    // only after this.
    SetDefaultFont();
    m_contents->SetFocus();
}

wxBoxSizer* CTextDialogBase2::NewContentsRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxTE_DONTWRAP keeps long lines whole, so a line break on screen is one that is in the text.
    m_contents = new luwx::MyTextCtrl(this, id_Contents, wxDefaultPosition, wxSize(100, -1),
                                      wxTE_MULTILINE | wxTE_RICH2 | wxTE_NOHIDESEL | wxHSCROLL | wxTE_DONTWRAP);
    m_contents->SetMinSize(wxSize(100, 100));
    row->Add(10, 10);
    row->Add(new wxStaticText(this, wxID_ANY, S::di_textdlg_contents), 0, wxALIGN_TOP);
    row->Add(5, 5);
    row->Add(m_contents, 1, wxEXPAND);
    row->Add(10, 10);
    return row;
}

wxBoxSizer* CTextDialogBase2::NewColourRow()
{
    m_colour = NewLetterColourButton(this, id_Colour);
    auto* label = new wxStaticText(this, wxID_ANY, S::di_textdlg_color);
    return CRowBuilder().Add(label).Add(m_colour).Finish();
}

wxBoxSizer* CTextDialogBase2::NewFaceRow()
{
    auto* faceLabel = new wxStaticText(this, wxID_ANY, S::di_textdlg_font);
    m_faceList =
        new wxComboBox(this, id_FaceList, wxEmptyString, wxDefaultPosition, wxDefaultSize, FaceNames(), wxCB_READONLY);
    m_italic = new wxCheckBox(this, id_Italic, S::di_textdlg_italic, wxDefaultPosition, wxDefaultSize,
                              wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    m_bold = new wxCheckBox(this, id_Bold, S::di_textdlg_bold, wxDefaultPosition, wxDefaultSize,
                            wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    auto* sizeLabel = new wxStaticText(this, wxID_ANY, S::di_textdlg_size);
    m_size = StandardSpinCtrl(this, id_Size, 1, 1, 1000);
    return CRowBuilder().Add(faceLabel).Add(m_faceList).Add(m_italic).Add(m_bold).Add(sizeLabel).Add(m_size).Finish();
}

void CTextDialogBase2::SetDefaultFont()
{
    // The system font may be named by an alias such as "Sans". SetTextAttr looks for the face in
    // the list of installed families, so the alias is resolved first.
    const wxString face = ResolveFaceName(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName());
    // A space, neither italic nor bold, 30 pixels high and black. The constructor takes italic
    // before bold.
    const CLetter letter(32, face, false, false, 30, *wxBLACK, m_alpha);
    m_contents->SetDefaultLetter(letter);
    // The selection has not moved, so the control would not report anything; the style controls
    // are filled directly.
    OnSelectionChanged();
}

// Shows the caret style, or compares the selected letters with the first one and marks each
// property that differs. A bold and a plain letter otherwise alike set mixed_Weight alone, so only
// the bold box becomes undetermined.
void CTextDialogBase2::OnSelectionChanged()
{
    if (!m_contents)
        return;
    // The old value is restored at the end rather than false, so a nested call does not lift the
    // guard of the outer one.
    const bool wasUpdating = m_updating;
    m_updating = true;
    long from = 0, to = 0;
    m_contents->GetSelection(&from, &to);
    const long a = std::min(from, to), b = std::max(from, to);
    if (a == b) {
        SetTextAttr(m_contents->GetCaretLetter(a), 0);
    } else {
        CLetter reference;
        // If the first letter cannot be read there is nothing to compare with, and the controls
        // stay as they are.
        if (m_contents->GetLetterAt(a, &reference)) {
            unsigned char mixed = 0;
            for (long i = a + 1; i < b; ++i) {
                CLetter other;
                if (!m_contents->GetLetterAt(i, &other))
                    continue;
                if (other.GetFontName() != reference.GetFontName())
                    mixed |= mixed_Face;
                if (other.IsBold() != reference.IsBold())
                    mixed |= mixed_Weight;
                if (other.IsItalic() != reference.IsItalic())
                    mixed |= mixed_Italic;
                if (other.GetPixHeight() != reference.GetPixHeight())
                    mixed |= mixed_Size;
                if (other.GetColour() != reference.GetColour())
                    mixed |= mixed_Colour;
            }
            SetTextAttr(reference, mixed);
        }
    }
    m_updating = wasUpdating;
}

// Fills the controls from one letter; a set bit in mixed makes the matching control show no single
// value. Callers hold m_updating, because setting a control can raise the event that would change
// the text.
void CTextDialogBase2::SetTextAttr(const CLetter& style, unsigned char mixed)
{
    if (mixed & mixed_Face) {
        m_faceList->SetSelection(wxNOT_FOUND);
        // The read-only list keeps showing its last entry without this.
        m_faceList->wxTextEntry::ChangeValue(wxEmptyString);
    } else {
        const int previous = m_faceList->GetSelection();
        const int found = m_faceList->FindString(style.GetFontName(), true);
        // A face that is not in the list leaves the other controls untouched as well, since the
        // method returns before reaching them.
        if (found == wxNOT_FOUND) {
            m_faceList->SetSelection(previous);
            return;
        }
        m_faceList->SetSelection(found);
    }
    // With mixed faces the first letter's face decides what the boxes offer.
    const int available = IFontStyleQuery::Current().AvailableStyles(style.GetFontName());
    m_bold->Enable((available & IFontStyleQuery::style_Bold) != 0);
    m_italic->Enable((available & IFontStyleQuery::style_Italic) != 0);
    m_bold->Set3StateValue((mixed & mixed_Weight) ? wxCHK_UNDETERMINED
                           : style.IsBold()       ? wxCHK_CHECKED
                                                  : wxCHK_UNCHECKED);
    m_italic->Set3StateValue((mixed & mixed_Italic) ? wxCHK_UNDETERMINED
                             : style.IsItalic()     ? wxCHK_CHECKED
                                                    : wxCHK_UNCHECKED);
    if (mixed & mixed_Size)
        m_size->SetValue(wxString());
    else
        m_size->SetValueNoSel(luwx::PointFromPixel(style.GetPixHeight()));
    if (mixed & mixed_Colour)
        m_colour->SetColorInfo(PICKER_COLOR_INFO());
    else
        m_colour->SetColor(style.GetColour());
}

// Applies the change, after which the selection handler refreshes the controls if letters were
// selected. With refocus, typing can go on in the text at once.
void CTextDialogBase2::ApplyToSelection(luwx::LetterModifier_t& modifier, bool refocus)
{
    m_contents->DoForSelected(modifier);
    if (refocus)
        m_contents->SetFocus();
}

void CTextDialogBase2::OnComboBoxForFontCb(wxCommandEvent& event)
{
    // Ignores events raised while OnSelectionChanged fills the controls; the other style handlers
    // start with the same check.
    if (m_updating || !m_contents)
        return;
    luwx::TLetterModifier<wxString> modifier(event.GetString(),
                                             [](CLetter& letter, const wxString& face) { letter.SetFontName(face); });
    ApplyToSelection(modifier, true);
}

void CTextDialogBase2::OnCheckBoxForItalic(wxCommandEvent&)
{
    if (m_updating || !m_contents)
        return;
    luwx::TLetterModifier<bool> modifier(m_italic->Get3StateValue() != wxCHK_UNCHECKED,
                                         [](CLetter& letter, const bool& on) { letter.SetItalic(on); });
    ApplyToSelection(modifier, true);
}

void CTextDialogBase2::OnCheckBoxForBold(wxCommandEvent&)
{
    if (m_updating || !m_contents)
        return;
    luwx::TLetterModifier<bool> modifier(m_bold->Get3StateValue() != wxCHK_UNCHECKED,
                                         [](CLetter& letter, const bool& on) { letter.SetBold(on); });
    ApplyToSelection(modifier, true);
}

void CTextDialogBase2::OnTextForFontSize(wxCommandEvent&)
{
    if (m_updating || !m_contents)
        return;
    if (m_size->GetStringValue().Trim().Trim(false).empty())
        return;  // an emptied box chooses no size
    // The box holds points and the letters hold pixels; SetTextAttr converts the other way for
    // display.
    luwx::TLetterModifier<int> modifier(luwx::PixelFromPoint(m_size->GetValue()),
                                        [](CLetter& letter, const int& pixels) { letter.SetPixHeight(pixels); });
    // The focus stays in the box. Moving it after the first digit of "24" would send the 4 into
    // the text.
    ApplyToSelection(modifier, false);
}

void CTextDialogBase2::OnTextForColor(CButtonColorPickerEvent& event)
{
    if (m_updating || !m_contents)
        return;
    // An invalid colour is ignored, so the letters keep theirs.
    const wxColour colour = event.GetColorInfo().colour;
    if (!colour.IsOk())
        return;
    luwx::TLetterModifier<wxColour> modifier(colour, [](CLetter& letter, const wxColour& c) { letter.SetColour(c); });
    ApplyToSelection(modifier, true);
}

// Appends the item's letters one by one with their own looks, up to the first index without a
// letter. The text is not cleared first, so this expects the empty control that Prepare leaves.
void CTextDialogBase2::InitializeByItem(const std::shared_ptr<CLuTextItem>& item)
{
    if (!item)
        return;
    for (int i = 0;; ++i) {
        const auto source = item->GetLetterAt(i);
        if (!source)
            break;
        // Bit 1 is bold and bit 2 italic, while the constructor below takes italic first; hence
        // the test of 2 before that of 1.
        const int style = source->Get(ip_LetterFontStyle);
        const CLetter letter(uint32_t(source->Get(ip_LetterCharCode)), source->Get(ip_LetterFontName), (style & 2) != 0,
                             (style & 1) != 0, source->Get(ip_LetterFontHeight),
                             luwx::WxColourFromInt(source->Get(ip_ForeColor)),
                             std::clamp(int(source->Get(ip_Alpha)), 0, 255));
        if (!letter.IsValid())
            continue;  // a code that is no character has nothing to show
        m_contents->PushBackLetter(letter);
    }
    // With the caret at the end, the controls show the look of the last loaded letter, or the
    // default when none was loaded.
    m_contents->SetInsertionPointEnd();
    OnSelectionChanged();
}

std::shared_ptr<CLuTextItem> CTextDialogBase2::NewLuTextItem(bool geometry)
{
    // Without Prepare there is no text to build from, and the caller gets an empty result.
    if (!m_contents)
        return nullptr;
    NTextLayout::CScreenTextMeasurer measurer;
    // The item comes from a callback, so the same layout code serves both dialogs: one supplies a
    // new item, the other a copy of the edited one.
    return NTextLayout::BuildTextItem(
        m_contents->GetStyledChars(), measurer, [this] { return NewEmptyTextItem(); }, geometry, m_alpha);
}

wxString CNewTextDialog2::GetTitle() const
{
    return S::dt_create_text_item;
}

std::shared_ptr<CLuTextItem> CNewTextDialog2::NewEmptyTextItem()
{
    return CLuTextItem::New();
}

wxString CEditTextDialog2::GetTitle() const
{
    return S::dt_edit_text_item;
}

void CEditTextDialog2::Prepare(wxWindow* parent)
{
    // The base call must come first: it creates the control the letters go into and sets the
    // default look.
    CTextDialogBase2::Prepare(parent);
    InitializeByItem(m_item);
}

std::shared_ptr<CLuTextItem> CEditTextDialog2::NewEmptyTextItem()
{
    // The edited item itself is not touched. A missing item or a copy of another type gives an
    // empty result.
    return m_item ? std::dynamic_pointer_cast<CLuTextItem>(m_item->CreateCopyExceptLetters()) : nullptr;
}

namespace NNewTextDialog2 {

std::shared_ptr<CLuTextItem> DoDialog(wxWindow* parent, IModalRunner& runner,
                                      const NTakenOnOk::Taker<CLuTextItem>& take)
{
    CNewTextDialog2 dialog;
    // A new item asks for geometry; the edit variant below passes false.
    return dialog.ShowModalToCreateNewItem(parent, true, runner, take);
}

std::shared_ptr<CLuTextItem> DoDialog(wxWindow* parent, const std::shared_ptr<CLuTextItem>& item, IModalRunner& runner,
                                      const NTakenOnOk::Taker<CLuTextItem>& take)
{
    if (!item)
        return nullptr;
    CEditTextDialog2 dialog(item);
    return dialog.ShowModalToCreateNewItem(parent, false, runner, take);
}

}  // namespace NNewTextDialog2
