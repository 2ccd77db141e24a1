#pragma once
// Embedded fonts: DefineFont (the glyph outlines, found through a table of offsets) and
// DefineFontInfo (the face name, style flags and the character code of every glyph). A device
// font, which carries only its name, is a DefineFont without glyphs and a DefineFontInfo with
// an empty code table.

#include "swfkit/DefineShape.h"
#include "swfkit/SwfRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NSwfKit {

// One glyph's outline on the 1024-unit em square (y grows downward, the baseline at 0). It is
// filled with fill style 1 through the player's fill rule; it has no line styles and brings no
// style arrays of its own.
using TGlyphOutline = std::vector<TShapeRecord>;

class CDefineFont : public CRecord {
public:
    CDefineFont(int fontId, std::vector<TGlyphOutline> glyphs) : m_fontId(fontId), m_glyphs(std::move(glyphs)) {}

    uint16_t TagCode() const override { return kTagDefineFont; }
    // The font id, the offset table (one 16-bit offset per glyph, counted from the table's
    // start, each pointing exactly at its glyph's shape) and the glyph shapes. A font without
    // glyphs writes a single zero offset word, which players read as "no glyphs". Refuses an
    // id beyond 16 bits, an offset beyond 16 bits and outlines a glyph cannot hold.
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int FontId() const { return m_fontId; }
    const std::vector<TGlyphOutline>& Glyphs() const { return m_glyphs; }

private:
    int m_fontId;
    std::vector<TGlyphOutline> m_glyphs;
};

// Writes one glyph shape: one fill bit, no line bits, then the shape records.
void WriteGlyphShape(CBitWriter& out, const TGlyphOutline& outline, const SEncodeContext& context);

class CDefineFontInfo : public CRecord {
public:
    // name: the face name's bytes (UTF-8); codes: the character of each glyph, in glyph order.
    CDefineFontInfo(int fontId, std::string name, bool italic, bool bold, std::vector<uint32_t> codes)
        : m_fontId(fontId), m_name(std::move(name)), m_italic(italic), m_bold(bold), m_codes(std::move(codes))
    {
    }

    uint16_t TagCode() const override { return kTagDefineFontInfo; }
    // The font id, the name with its byte count, the flags (small text, Shift-JIS and ANSI
    // off, italic, bold, wide codes on) and the 16-bit code table. Refuses an id beyond 16
    // bits, a name over 255 bytes and a code above 0xFFFF.
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int FontId() const { return m_fontId; }
    const std::string& Name() const { return m_name; }
    bool Italic() const { return m_italic; }
    bool Bold() const { return m_bold; }
    const std::vector<uint32_t>& Codes() const { return m_codes; }

private:
    int m_fontId;
    std::string m_name;
    bool m_italic;
    bool m_bold;
    std::vector<uint32_t> m_codes;
};

}  // namespace NSwfKit
