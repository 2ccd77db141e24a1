#pragma once
// Styled text as a sequence of letters, each with its own character, font face, pixel height,
// bold and italic flags, colour and opacity, plus its measured size and laid-out position; the
// caret and selection over such a sequence; and the tagged byte record of one letter that the
// letters travel in through the clipboard.

#include <cstdint>
#include <vector>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/stream.h>
#include <wx/string.h>

namespace luwx {

class CLuRichTextControlTypes {
public:
    class CLetter {
    public:
        // A space of 30 pixels in the system's interface face, black and opaque, measured.
        CLetter();
        CLetter(uint32_t character, const wxString& faceName, bool italic, bool bold, int pixHeight,
                const wxColour& colour, int alpha = 255);

        // A line break with the default attributes.
        static CLetter NewLine();
        // This letter with another character, measured.
        CLetter NewLetter(uint32_t character) const;

        uint32_t GetChar() const { return m_char; }
        wxPoint GetPos() const { return wxPoint(m_x, m_y); }
        wxSize GetSize() const { return wxSize(m_width, m_height); }
        wxRect GetRect() const { return wxRect(m_x, m_y, m_width, m_height); }
        // The y of the letter's baseline.
        int GetBase() const { return m_y + m_height - m_descent; }
        int GetPixHeight() const { return m_pixHeight; }
        bool IsBold() const { return m_bold; }
        bool IsItalic() const { return m_italic; }
        const wxString& GetFontName() const { return m_faceName; }
        const wxColour& GetColour() const { return m_colour; }
        int GetAlpha() const { return m_alpha; }
        wxFont GetFont() const;
        wxString GetText() const;
        bool IsValid() const { return m_char != 0; }
        bool IsNewLine() const { return m_char == 10 || m_char == 13; }

        void SetPos(const wxPoint& pos);
        void SetBase(int base) { m_y = base + m_descent - m_height; }
        // Kept within 1..1000.
        void SetPixHeight(int pixHeight);
        void SetBold(bool bold);
        void SetItalic(bool italic);
        void SetFontName(const wxString& faceName);
        void SetColour(const wxColour& colour) { m_colour = colour; }
        void SetAlpha(int alpha) { m_alpha = alpha; }
        void SetInvalid() { m_char = 0; }

        // Same character and look; where the letter stands and how big it measured do not
        // count.
        bool operator==(const CLetter& other) const;
        bool operator!=(const CLetter& other) const { return !(*this == other); }

    private:
        void CalcSize();

        friend wxOutputStream& operator<<(wxOutputStream& out, const CLetter& letter);
        friend wxInputStream& operator>>(wxInputStream& in, CLetter& letter);

        uint32_t m_char = 32;
        int m_x = 0;
        int m_y = 0;
        int m_width = 0;
        int m_height = 0;
        int m_pixHeight = 30;
        bool m_bold = false;
        bool m_italic = false;
        wxString m_faceName;
        int m_descent = 0;
        int m_externalLeading = 0;
        wxColour m_colour{0, 0, 0};
        int m_alpha = 255;
    };
};

using CLetters = std::vector<CLuRichTextControlTypes::CLetter>;

// Writes the letter's tagged record.
wxOutputStream& operator<<(wxOutputStream& out, const CLuRichTextControlTypes::CLetter& letter);
// Reads one tagged record into the letter. The bytes may come from another program through the
// clipboard: a record that ends early, or names a character that is no Unicode character,
// leaves the letter invalid (character 0); unknown fields and fields of an unexpected size are
// skipped; pixel height and opacity are brought into their ranges.
wxInputStream& operator>>(wxInputStream& in, CLuRichTextControlTypes::CLetter& letter);

// Caret and selection: two letter indexes between letters, the anchor (start) and the moving
// end. The selection is the letters from min(start, end) up to but not including the max.
class CLuCursorPos {
public:
    CLuCursorPos() = default;
    CLuCursorPos(int start, int end) : m_start(start), m_end(end) {}

    void Set(int start, int end)
    {
        m_start = start;
        m_end = end;
    }
    int Start() const { return m_start; }
    int End() const { return m_end; }
    int Length() const { return m_start > m_end ? m_start - m_end : m_end - m_start; }

    void Goto(int index, bool extend);
    void Right(bool extend, int count);
    void Left(bool extend);
    bool IsSelected(int index) const;
    // Removes the selected letters and leaves the caret where they were; a selection reaching
    // outside the letters removes nothing.
    void Erase(CLetters& letters);

private:
    int Min() const { return m_start < m_end ? m_start : m_end; }
    int Max() const { return m_start < m_end ? m_end : m_start; }

    int m_start = 0;
    int m_end = 0;
};

// Lets a control keep the Enter key for itself.
class CEnterKeyEater {
public:
    virtual ~CEnterKeyEater() = default;
};

// A letter sequence with the attributes newly typed letters take, the gaps between letters and
// lines, and the caret and selection.
class CLuRichTextControlData : public CLuRichTextControlTypes, public CEnterKeyEater {
public:
    ~CLuRichTextControlData() override = default;

    CLetter GetNewLetter() const { return m_newLetter; }
    void SetNewLetter(const CLetter& letter) { m_newLetter = letter; }
    void SetColour(const wxColour& colour) { m_newLetter.SetColour(colour); }
    void SetFontName(const wxString& faceName) { m_newLetter.SetFontName(faceName); }
    void SetPixHeight(int pixHeight) { m_newLetter.SetPixHeight(pixHeight); }
    void SetBold(bool bold) { m_newLetter.SetBold(bold); }
    void SetItalic(bool italic) { m_newLetter.SetItalic(italic); }
    void SetAlpha(int alpha) { m_newLetter.SetAlpha(alpha); }

    int GetLetterGap() const { return m_letterGap; }
    int GetLineGap() const { return m_lineGap; }
    const CLuCursorPos& GetCursorPos() const { return m_cursor; }

protected:
    CLetters m_letters;
    CLetter m_newLetter;
    int m_letterGap = 0;
    int m_lineGap = 10;
    CLuCursorPos m_cursor;
};

}  // namespace luwx
