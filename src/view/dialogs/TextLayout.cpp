// Line-by-line layout of the text dialog's characters into the letters of a text item.

#include "view/dialogs/TextLayout.h"

#include "model/items/LuTextItem.h"
#include "model/store/PropId.h"
#include "toolbox/ColourMath.h"

#include <algorithm>
#include <deque>
#include <wx/dcscreen.h>
#include <wx/font.h>

using namespace NPropId;

namespace NTextLayout {

// The constructor and destructor are defined here because the header only forward-declares
// wxScreenDC, and unique_ptr needs the complete type to destroy it.
CScreenTextMeasurer::CScreenTextMeasurer() = default;
CScreenTextMeasurer::~CScreenTextMeasurer() = default;

void CScreenTextMeasurer::Measure(const wxString& text, const STextStyle& style, int* width, int* height, int* descent)
{
    if (!m_dc)
        m_dc = std::make_unique<wxScreenDC>();
    // Consecutive characters mostly share their style: the font is made again only on a change.
    if (!m_hasStyle || style.face != m_style.face || style.pixHeight != m_style.pixHeight ||
        style.bold != m_style.bold || style.italic != m_style.italic) {
        wxFont font(wxFontInfo().FaceName(style.face).Bold(style.bold).Italic(style.italic));
        // Width 0 lets the font pick the width that suits the height. The clamp is the one used
        // for ip_LetterFontHeight below, so a letter is measured at the height it is stored with.
        font.SetPixelSize(wxSize(0, std::clamp(style.pixHeight, kMinPixHeight, kMaxPixHeight)));
        m_dc->SetFont(font);
        m_style = style;
        m_hasStyle = true;
    }
    wxCoord w = 0, h = 0, d = 0;
    m_dc->GetTextExtent(text, &w, &h, &d);
    *width = w;
    *height = h;
    *descent = d;
}

// Two passes are needed because letter positions are relative to the centre, and that is known
// only after the last line. Take "A", a line feed and "B", with glyphs 10 wide, 20 high and
// descent 4: the size is 10 by 41 and the centre (5, 20), so A lands at (-5, -20) and B at (-5,
// 0).
std::shared_ptr<CLuTextItem> BuildTextItem(const std::vector<SStyledChar>& chars, ITextMeasurer& measurer,
                                           const std::function<std::shared_ptr<CLuTextItem>()>& newEmpty, bool geometry,
                                           int alpha)
{
    int x = 0, lineTop = 0, lineAscent = 0, lineDescent = 0;
    // Starting at 1 keeps both sizes above zero, even when a lone line feed measures no width.
    int totalHeight = 1, maxWidth = 1;
    bool previousWasLineFeed = false;
    int letterIndex = 0;
    std::shared_ptr<CLuTextItem> item;
    std::deque<int> lineAscents, charAscents;

    // Pass 1: each letter at its left edge and line top, with the line heights found.
    for (const SStyledChar& c : chars) {
        int w = 0, h = 0, d = 0;
        const bool isLineFeed = !c.text.empty() && c.text[0] == '\n';
        if (!c.text.empty()) {
            measurer.Measure(c.text, c.style, &w, &h, &d);
            if (isLineFeed)
                w = 0;
            // Pushed for non-empty characters only, so that pass 2 can take one ascent per letter.
            charAscents.push_back(h - d);
        }
        const int ascent = c.text.empty() ? 0 : h - d;
        const int descent = c.text.empty() ? 0 : d;
        // A line feed belongs to the line it ends, and the next position opens the new one. A text
        // ending in a line feed therefore gets no extra line.
        if (previousWasLineFeed) {
            lineTop += lineAscent + lineDescent;
            x = 0;
            lineAscents.push_back(lineAscent);
            totalHeight += lineAscent + lineDescent;
            lineAscent = ascent;
            lineDescent = descent;
        } else {
            lineAscent = std::max(lineAscent, ascent);
            lineDescent = std::max(lineDescent, descent);
        }
        previousWasLineFeed = isLineFeed;
        if (c.text.empty())
            continue;
        if (!item)
            item = newEmpty();
        if (!item)
            return nullptr;
        auto letter = CLuLetter::New();
        letter->Set(ip_PositionF_X, double(x));
        letter->Set(ip_PositionF_Y, double(lineTop));
        letter->Set(ip_LetterCharCode, int(c.text[0].GetValue()));
        letter->Set(ip_LetterFontName, c.style.face);
        // Bit 0 is bold and bit 1 italic, so bold italic is stored as 3.
        letter->Set(ip_LetterFontStyle, (c.style.bold ? 1 : 0) | (c.style.italic ? 2 : 0));
        letter->Set(ip_LetterFontHeight, std::clamp(c.style.pixHeight, kMinPixHeight, kMaxPixHeight));
        letter->Set(ip_ForeColor, luwx::RGBFromColour(c.style.colour));
        letter->Set(ip_Alpha, double(alpha));
        item->InsertLetterAt(letterIndex++, letter);
        x += w;
        maxWidth = std::max(maxWidth, x);
    }
    // No character follows the last line to close it, so its ascent and height are added here.
    lineAscents.push_back(lineAscent);
    totalHeight += lineAscent + lineDescent;
    if (!item)
        return nullptr;
    const int centreX = maxWidth / 2;
    const int centreY = totalHeight / 2;

    // Pass 2: letters onto their line's base line, measured from the centre.
    int currentAscent = lineAscents.front();
    lineAscents.pop_front();
    previousWasLineFeed = false;
    letterIndex = 0;
    for (const SStyledChar& c : chars) {
        if (c.text.empty())
            continue;
        // Line changes follow the same rule as in pass 1, which keeps the ascent queue in step.
        if (previousWasLineFeed && !lineAscents.empty()) {
            currentAscent = lineAscents.front();
            lineAscents.pop_front();
        }
        previousWasLineFeed = c.text[0] == '\n';
        const auto letter = item->GetLetterAt(letterIndex++);
        const int ascent = charAscents.front();
        charAscents.pop_front();
        letter->Set(ip_PositionF_X, letter->Get(ip_PositionF_X) - centreX);
        // A smaller letter drops to the shared base line: with a line ascent of 24 and its own of
        // 16, it moves down 8.
        letter->Set(ip_PositionF_Y, (currentAscent - ascent + letter->Get(ip_PositionF_Y)) - centreY);
    }

    if (geometry) {
        item->Set(ip_PositionF_X, maxWidth * 0.5);
        item->Set(ip_PositionF_Y, totalHeight * 0.5);
        item->Set(ip_SizeF_X, double(maxWidth));
        item->Set(ip_SizeF_Y, double(totalHeight));
    }
    item->SetOrgSize(luwx::geom::CSizeF(maxWidth, totalHeight));
    return item;
}

}  // namespace NTextLayout
