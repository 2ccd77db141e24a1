#pragma once
// Text measurement in a font as the toolkit draws it: a memory device context on a 1 × 1
// bitmap of the screen's depth, with the font set. Needs the toolkit's display.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/string.h>

class CLU3DTextMeasure {
public:
    explicit CLU3DTextMeasure(const wxFont& font) : m_bitmap(1, 1), m_dc(m_bitmap) { m_dc.SetFont(font); }

    // Width and height of the text drawn in one line; the height is the font's line height.
    wxSize Extent(const wxString& text)
    {
        wxCoord w = 1, h = 1;
        m_dc.GetTextExtent(text, &w, &h);
        return wxSize(w, h);
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};
