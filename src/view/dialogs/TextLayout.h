#pragma once
// Turns styled characters, as the text dialog holds them, into the letters of a text item:
// each character measured in its font, laid out line by line on a common base line per line,
// and placed relative to the item's centre. The measuring is behind a small interface, so that
// the layout can be checked without a screen.

#include <functional>
#include <memory>
#include <vector>
#include <wx/colour.h>
#include <wx/string.h>

class CLuTextItem;
class wxScreenDC;

namespace NTextLayout {

// The look of one character.
struct STextStyle {
    wxString face;
    int pixHeight = 30;  // kept within 1..1000 when letters are made
    bool bold = false;
    bool italic = false;
    wxColour colour{0, 0, 0};
};

// One position of the text: its character (empty when none could be read) and its style.
struct SStyledChar {
    wxString text;
    STextStyle style;
};

// Width, height and descent of a string in a style; external leading is not asked for.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual void Measure(const wxString& text, const STextStyle& style, int* width, int* height, int* descent) = 0;
};

// Measures on a screen device context in the style's font.
class CScreenTextMeasurer : public ITextMeasurer {
public:
    CScreenTextMeasurer();
    ~CScreenTextMeasurer() override;
    void Measure(const wxString& text, const STextStyle& style, int* width, int* height, int* descent) override;

private:
    std::unique_ptr<wxScreenDC> m_dc;  // made on first use
    STextStyle m_style;                // the style of the DC's font
    bool m_hasStyle = false;
};

// Letter heights are kept within these.
constexpr int kMinPixHeight = 1;
constexpr int kMaxPixHeight = 1000;

// Lays the characters out and fills the item that newEmpty makes (called once, on the first
// character; none is made for no character, and the answer is then empty). Every letter gets
// the alpha given. With geometry the item's centre goes to half its size, so that its top-left
// corner is the page origin, and its size becomes the laid-out size; the unscaled size is
// always the laid-out size. A line feed is a letter (code 10) of width 0.
std::shared_ptr<CLuTextItem> BuildTextItem(const std::vector<SStyledChar>& chars, ITextMeasurer& measurer,
                                           const std::function<std::shared_ptr<CLuTextItem>()>& newEmpty, bool geometry,
                                           int alpha = 255);

}  // namespace NTextLayout
