/*
 * Reduces a wxFont to the properties that font lookup and outlining use.
 */
#include "toolbox/GlyphFont.h"

#include <wx/font.h>

SGlyphFont SGlyphFont::FromFont(const wxFont& font)
{
    SGlyphFont result;
    if (!font.IsOk()) {
        // The default of 12 would pass the outliner's size check.
        result.pointSize = 0;
        return result;
    }
    result.face = font.GetFaceName();
    result.pointSize = font.GetFractionalPointSize();
    // Medium (500) stays regular, semibold (600) becomes bold.
    result.bold = font.GetNumericWeight() >= wxFONTWEIGHT_SEMIBOLD;
    result.italic = font.GetStyle() != wxFONTSTYLE_NORMAL;
    return result;
}
