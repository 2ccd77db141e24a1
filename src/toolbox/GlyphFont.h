#pragma once
// The font a text is outlined in, and the failures of our own that finding and outlining it
// report. Both the font cache and the glyph outliner use these; neither includes the other's
// header for them.

#include <wx/string.h>

class wxFont;

// The font to outline a text in. An empty face or a generic name ("sans-serif", "serif",
// "monospace") takes the system's choice for it.
struct SGlyphFont {
    wxString face;
    double pointSize = 12;
    bool bold = false;
    bool italic = false;

    // Face name, fractional point size, weight from semibold on as bold, any slant as italic.
    // An invalid font gives a size of 0, which the outline refuses.
    static SGlyphFont FromFont(const wxFont& font);
};

// Failures of our own; any other non-zero status is a FreeType error code (those are positive).
enum EGlyphOutlineStatus {
    glyphstatus_bad_size = -1,    // the point size is not a positive finite number
    glyphstatus_no_font = -2,     // fontconfig offered no font at all
    glyphstatus_no_outline = -3,  // the chosen font has bitmaps only
};
