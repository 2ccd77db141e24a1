#include "swfkit/DefineFont.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

#include <string>

namespace NSwfKit {

namespace {

// DefineFontInfo flag bits, below two reserved bits, small text, Shift-JIS and ANSI.
constexpr uint32_t kFontInfoItalic = 0x04;
constexpr uint32_t kFontInfoBold = 0x02;
constexpr uint32_t kFontInfoWideCodes = 0x01;

}  // namespace

void WriteGlyphShape(CBitWriter& out, const TGlyphOutline& outline, const SEncodeContext& context)
{
    for (const TShapeRecord& record : outline)
        if (const auto* change = std::get_if<SStyleChange>(&record); change && change->newFillStyles)
            throw CSwfError("a glyph outline cannot bring style arrays of its own");
    out.Align();
    out.WriteUB(4, 1);  // fill index bits: fill style 1 or none
    out.WriteUB(4, 0);  // no line styles
    WriteShapeRecords(out, outline, 1, 1, 0, 0, context);
}

void CDefineFont::WriteBody(CBitWriter& out, const SEncodeContext& context) const
{
    out.WriteU16(RequireRange(m_fontId, 0, 0xFFFF, "font id"));
    if (m_glyphs.empty()) {
        out.WriteU16(0);
        return;
    }
    std::vector<CBitWriter> shapes(m_glyphs.size());
    for (size_t i = 0; i < m_glyphs.size(); ++i)
        WriteGlyphShape(shapes[i], m_glyphs[i], context);
    int64_t offset = 2 * static_cast<int64_t>(m_glyphs.size());
    for (const CBitWriter& shape : shapes) {
        out.WriteU16(static_cast<uint32_t>(RequireRange(offset, 0, 0xFFFF, "glyph offset")));
        offset += static_cast<int64_t>(shape.Size());
    }
    for (const CBitWriter& shape : shapes)
        out.WriteBytes(shape.Bytes());
}

void CDefineFontInfo::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    out.WriteU16(RequireRange(m_fontId, 0, 0xFFFF, "font id"));
    out.WriteU8(static_cast<uint32_t>(RequireRange(static_cast<int64_t>(m_name.size()), 0, 0xFF, "font name length")));
    out.WriteBytes(reinterpret_cast<const uint8_t*>(m_name.data()), m_name.size());
    out.WriteU8((m_italic ? kFontInfoItalic : 0) | (m_bold ? kFontInfoBold : 0) | kFontInfoWideCodes);
    for (uint32_t code : m_codes)
        out.WriteU16(static_cast<uint32_t>(RequireRange(code, 0, 0xFFFF, "character code")));
}

}  // namespace NSwfKit
