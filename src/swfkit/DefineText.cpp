#include "swfkit/DefineText.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

#include <algorithm>

namespace NSwfKit {

namespace {

// The glyph count of a text run is a byte.
constexpr size_t kMaxGlyphsPerRun = 255;

// Text record header: the record-type bit, three reserved bits, then the style flags.
constexpr uint32_t kTextRecordType = 0x80;
constexpr uint32_t kTextHasFont = 0x08;
constexpr uint32_t kTextHasColor = 0x04;
constexpr uint32_t kTextHasYOffset = 0x02;
constexpr uint32_t kTextHasXOffset = 0x01;

// DefineEditText flags: the first byte from its high bit down, then the second.
constexpr uint32_t kEditHasText = 0x80, kEditWordWrap = 0x40, kEditMultiline = 0x20, kEditPassword = 0x10;
constexpr uint32_t kEditReadOnly = 0x08, kEditHasTextColor = 0x04, kEditHasFont = 0x01;
constexpr uint32_t kEditAutoSize = 0x40, kEditNoSelect = 0x10, kEditBorder = 0x08, kEditHtml = 0x02;
constexpr uint32_t kEditUseOutlines = 0x01;

void WriteTextRun(CBitWriter& out, const STextRecord& style, bool withStyle, const SGlyphEntry* glyphs, size_t count,
                  int glyphBits, int advanceBits)
{
    uint32_t flags = kTextRecordType;
    if (withStyle) {
        flags |= (style.fontId ? kTextHasFont : 0) | (style.color ? kTextHasColor : 0) |
                 (style.yOffset ? kTextHasYOffset : 0) | (style.xOffset ? kTextHasXOffset : 0);
    }
    out.WriteU8(flags);
    if (flags & kTextHasFont)
        out.WriteU16(RequireRange(*style.fontId, 0, 0xFFFF, "font id"));
    if (flags & kTextHasColor)
        WriteRGBA(out, *style.color);
    if (flags & kTextHasXOffset)
        out.WriteU16(static_cast<uint16_t>(RequireRange(*style.xOffset, -0x8000, 0x7FFF, "text x offset")));
    if (flags & kTextHasYOffset)
        out.WriteU16(static_cast<uint16_t>(RequireRange(*style.yOffset, -0x8000, 0x7FFF, "text y offset")));
    if (flags & kTextHasFont)
        out.WriteU16(static_cast<uint32_t>(style.textHeight));
    out.WriteU8(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        out.WriteUB(glyphBits, static_cast<uint32_t>(glyphs[i].glyphIndex));
        out.WriteSB(advanceBits, glyphs[i].advance);
    }
    out.Align();
}

}  // namespace

void CDefineText2::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    int glyphBits = 0;
    int advanceBits = 0;
    for (const STextRecord& record : m_records) {
        RequireRange(record.textHeight, 0, 0xFFFF, "text height");
        for (const SGlyphEntry& g : record.glyphs) {
            RequireRange(g.glyphIndex, 0, 0x7FFFFFFF, "glyph index");
            glyphBits = std::max(glyphBits, CBitWriter::UnsignedBits(static_cast<uint32_t>(g.glyphIndex)));
            advanceBits = std::max(advanceBits, CBitWriter::SignedBits(g.advance));
        }
    }

    out.WriteU16(RequireRange(m_textId, 0, 0xFFFF, "text id"));
    WriteRect(out, m_bounds);
    WriteMatrix(out, m_matrix);
    out.WriteU8(static_cast<uint32_t>(glyphBits));
    out.WriteU8(static_cast<uint32_t>(advanceBits));
    for (const STextRecord& record : m_records) {
        const size_t total = record.glyphs.size();
        size_t done = 0;
        do {
            const size_t count = std::min(kMaxGlyphsPerRun, total - done);
            WriteTextRun(out, record, done == 0, record.glyphs.data() + done, count, glyphBits, advanceBits);
            done += count;
        } while (done < total);
    }
    out.WriteU8(0);  // end of the text records
}

void CDefineEditText::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    const SEditText& s = m_settings;
    RequireRange(s.fontId, 0, 0xFFFF, "font id");
    RequireRange(s.fontHeight, 0, 0xFFFF, "font height");
    const bool hasFont = s.fontId != 0 && s.fontHeight != 0;
    out.WriteU16(RequireRange(m_fieldId, 0, 0xFFFF, "text field id"));
    WriteRect(out, m_bounds);
    out.WriteU8((s.initialText ? kEditHasText : 0) | (s.wordWrap ? kEditWordWrap : 0) |
                (s.multiline ? kEditMultiline : 0) | (s.password ? kEditPassword : 0) |
                (s.readOnly ? kEditReadOnly : 0) | (s.color ? kEditHasTextColor : 0) | (hasFont ? kEditHasFont : 0));
    out.WriteU8((s.autoSize ? kEditAutoSize : 0) | (s.noSelect ? kEditNoSelect : 0) | (s.border ? kEditBorder : 0) |
                (s.html ? kEditHtml : 0) | (s.useOutlines ? kEditUseOutlines : 0));
    if (hasFont) {
        out.WriteU16(static_cast<uint32_t>(s.fontId));
        out.WriteU16(static_cast<uint32_t>(s.fontHeight));
    }
    if (s.color)
        WriteRGBA(out, *s.color);
    out.WriteString(s.variableName);
    if (s.initialText)
        out.WriteString(*s.initialText);
}

}  // namespace NSwfKit
