#pragma once
// Text: DefineText2, lines of glyphs drawn with an embedded font, and DefineEditText, a text
// field that shows its text in a device or embedded font and may be bound to a script
// variable.

#include "swfkit/SwfRecord.h"
#include "swfkit/SwfTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace NSwfKit {

// One glyph of a line: its index in the font's glyph list and the pen's advance after it
// (twips).
struct SGlyphEntry {
    int glyphIndex = 0;
    int advance = 0;
};

// A run of glyphs. A font (id and text height in twips), a colour and the pen's start (x, y in
// twips, in the text's own space) apply from this run on; what is left out carries on from the
// previous run, and without an x offset the pen carries on where the previous run left it.
struct STextRecord {
    std::optional<int> fontId;  // with textHeight
    int textHeight = 0;
    std::optional<SColor> color;
    std::optional<int> xOffset;
    std::optional<int> yOffset;
    std::vector<SGlyphEntry> glyphs;
};

class CDefineText2 : public CRecord {
public:
    CDefineText2(int textId, const SRect& bounds, const SMatrix& matrix, std::vector<STextRecord> records)
        : m_textId(textId), m_bounds(bounds), m_matrix(matrix), m_records(std::move(records))
    {
    }

    uint16_t TagCode() const override { return kTagDefineText2; }
    // The id, bounds, matrix, the glyph-index and advance bit widths (the smallest that hold
    // every entry of every run), the runs with RGBA colours, and the end flag. A run of more
    // than 255 glyphs is written as several runs, the later ones without style or offsets, so
    // the pen carries on. Refuses ids and fonts beyond 16 bits, a text height beyond 65535
    // twips, offsets beyond 16 signed bits and negative glyph indices.
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int TextId() const { return m_textId; }
    const SRect& Bounds() const { return m_bounds; }
    const SMatrix& Matrix() const { return m_matrix; }
    const std::vector<STextRecord>& Records() const { return m_records; }

private:
    int m_textId;
    SRect m_bounds;
    SMatrix m_matrix;
    std::vector<STextRecord> m_records;
};

// The settings of a text field. The font is written only when both its id and its height
// (twips) are set.
struct SEditText {
    bool wordWrap = false;
    bool multiline = false;
    bool password = false;
    bool readOnly = false;
    bool autoSize = false;
    bool noSelect = false;
    bool border = false;
    bool html = false;
    bool useOutlines = false;  // draw with the embedded glyphs instead of a device font
    int fontId = 0;
    int fontHeight = 0;
    std::optional<SColor> color;
    std::string variableName;  // the script variable the field shows, e.g. "_root.v"
    std::optional<std::string> initialText;
};

class CDefineEditText : public CRecord {
public:
    CDefineEditText(int fieldId, const SRect& bounds, SEditText settings)
        : m_fieldId(fieldId), m_bounds(bounds), m_settings(std::move(settings))
    {
    }

    uint16_t TagCode() const override { return kTagDefineEditText; }
    // The id, bounds, the two flag bytes, the font and its height, the RGBA colour, the
    // variable name and the initial text; no maximum length and no layout. Refuses ids beyond
    // 16 bits, a font height beyond 65535 twips and strings holding a zero byte.
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int FieldId() const { return m_fieldId; }
    const SRect& Bounds() const { return m_bounds; }
    const SEditText& Settings() const { return m_settings; }

private:
    int m_fieldId;
    SRect m_bounds;
    SEditText m_settings;
};

}  // namespace NSwfKit
