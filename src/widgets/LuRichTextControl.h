#pragma once
// The rich text control: a scrolled window that lays styled letters out on lines, draws them
// with a caret and a selection, and edits them from the keyboard and through the clipboard
// (the program's own letter format, with plain text beside it for other programs).

#include "widgets/LuRichTextControlData.h"

#include <wx/scrolwin.h>

class wxDC;

namespace luwx {

// An operation applied to letters one by one; false stops the walk.
class LetterModifier_t {
public:
    virtual ~LetterModifier_t() = default;
    virtual bool Modify(CLuRichTextControlTypes::CLetter& letter) = 0;
};

// Text colours of a selected letter of that colour and opacity (0..1): the system highlight
// behind it; in front the highlight-text colour for an opaque white letter, otherwise the
// letter's inverse blended over the highlight by the opacity.
void SetSelectedColorText(wxDC& dc, const wxColour& colour, double opacity);

class CLuRichTextControl : public wxScrolledWindow, public CLuRichTextControlData {
public:
    static const wxString ms_strControlName;  // "LU_RichText"

    CLuRichTextControl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = ms_strControlName);

    // The style with both scroll bars, a sunken border, tab traversal and every key delivered.
    static long ModifyDefaultStyle(long style);

    void OnChar(wxKeyEvent& event);

    // Replaces the selection with a copy of the letter and puts the caret after it.
    void InsertChar(const CLetter& letter);
    // With nothing selected, first selects one letter to the left (direction < 0) or to the
    // right; then removes the selection. Nothing beyond either end is removed.
    void RemoveChar(int direction);
    // Removes the selection, if any.
    void Delete();
    // Appends a copy at the end without repainting.
    void PushBackLetter(const CLetter& letter);
    // The letter at the index; null outside the letters.
    const CLetter* GetLetterAt(int index) const;
    int GetLetterCount() const { return static_cast<int>(m_letters.size()); }
    // Applies the modifier to each selected letter in order until it answers false; then
    // repaints when any letter was visited. False when the modifier stopped the walk.
    bool DoForSelected(LetterModifier_t& modifier);

    // Puts the selected letters on the clipboard, as letters and as plain text. With nothing
    // selected the clipboard keeps what it held.
    void Copy();
    // Replaces the selection with the clipboard's letters, or else its plain text typed with
    // the new-letter attributes. Letters that are not valid, and control characters other
    // than line breaks, are dropped.
    void Paste();

    void OnDraw(wxDC& dc) override;

private:
    // The caret and selection (the window has a member of the same name: its mouse cursor).
    CLuCursorPos& Caret() { return CLuRichTextControlData::m_cursor; }
    const CLuCursorPos& Caret() const { return CLuRichTextControlData::m_cursor; }

    // Inserts the letters at the caret, replacing the selection; the caret ends after them.
    void InsertLetters(const CLetters& letters);
    // Lays the letters out, drawing them on dc when given; answers the size they cover.
    wxSize LayOut(wxDC* dc);
    void DrawLetter(wxDC& dc, const CLetter& letter, bool selected, const wxColour& background, const CLetter*& fontOf);
    void DrawCaret(wxDC& dc);
    void HandleTab(const wxKeyEvent& event);

    wxDECLARE_EVENT_TABLE();
};

}  // namespace luwx
