// Golden bytes of the picture, font and text records, each worked out field by field from the
// format, and a long run of glyphs read back to show how it is split.

#include "swfkit/BitWriter.h"
#include "swfkit/DefineBits.h"
#include "swfkit/DefineFont.h"
#include "swfkit/DefineText.h"

#include "EncodeRecord.h"
#include "SwfTestReader.h"

#include <gtest/gtest.h>

using namespace NSwfKit;
using swfkit_test::Bits;
using swfkit_test::Concat;
using swfkit_test::EncodeRecord;
using swfkit_test::Hex;

namespace {

// A closed triangle on the em square: from (0, -4) right by 4, up-left by (-4, -4), down by
// 4; it uses the horizontal, general and vertical edge forms.
TGlyphOutline Triangle()
{
    SStyleChange start;
    start.moveTo = SStyleChange::SPoint{0, -4};
    start.fillStyle1 = 1;
    return {start, SStraightEdge{4, 0}, SStraightEdge{-4, -4}, SStraightEdge{0, 4}};
}

// A run in a font at a height and colour, without offsets or glyphs.
STextRecord StyledRun(int fontId, int height, const SColor& color)
{
    STextRecord run;
    run.fontId = fontId;
    run.textHeight = height;
    run.color = color;
    return run;
}

}  // namespace

TEST(JpegRecords, GoldenBytesWithTheLongHeaderWhateverTheLength)
{
    const std::vector<uint8_t> jpeg = Hex("FFD8 FFD9");
    // (21 << 6) | 0x3F = 0x057F, length 6: bitmap id 1, the JPEG bytes as given.
    EXPECT_EQ(EncodeRecord(CDefineBitsJPEG2(1, jpeg)), Hex("7F05 06000000 0100 FFD8FFD9"));
    // (35 << 6) | 0x3F = 0x08FF, length 15 (under 63, still long): bitmap id 2, the alpha
    // data offset = the JPEG length 4, the JPEG bytes, then the compressed alpha as given.
    EXPECT_EQ(EncodeRecord(CDefineBitsJPEG3(2, jpeg, Hex("78DA AABBCC"))),
              Hex("FF08 0F000000 0200 04000000 FFD8FFD9 78DAAABBCC"));
}

TEST(FontRecords, TwoGlyphFontGoldenBytes)
{
    // Glyph 0, the triangle: NumFillBits 1, NumLineBits 0, then
    //   style change 0 00101 (FillStyle1, MoveTo), MoveBits 3: x 000, y -4 = 100, fill 1
    //   horizontal edge 11 0010 0 0, 4 bits: 0100
    //   general edge    11 0001 1, 3 bits: -4 = 100, -4 = 100
    //   vertical edge   11 0010 0 1, 4 bits: 0100
    //   end 000000; 61 bits padded to 8 bytes, 9 bytes with the bit-count byte.
    // Glyph 1, an empty outline (a space): 10, then the end record in one byte.
    // Offsets from the table's start: 2 glyphs × 2 bytes = 4, then 4 + 9 = 13.
    const CDefineFont font(3, {Triangle(), TGlyphOutline{}});
    const auto expected = Concat({
        Hex("9102"),       // (10 << 6) | 17
        Hex("0300"),       // font id 3
        Hex("0400 0D00"),  // offset table
        Hex("10"),
        Bits("000101 00011 000 100 1  11 0010 0 0 0100  11 0001 1 100 100  11 0010 0 1 0100  000000"),
        Hex("10 00"),
    });
    EXPECT_EQ(EncodeRecord(font), expected);

    // Its information: id 3, name "Ab" (2 bytes), flags 00 0 0 0 1 0 1 (italic, wide codes),
    // then the codes 0x20AC and 0x0020 little-endian. (13 << 6) | 10 = 0x034A.
    EXPECT_EQ(EncodeRecord(CDefineFontInfo(3, "Ab", true, false, {0x20AC, 0x20})),
              Hex("4A03 0300 02 4162 05 AC20 2000"));
}

TEST(FontRecords, DeviceFontWithoutGlyphsGoldenBytes)
{
    // Font id 4 and one zero offset word: players read the first offset before anything else,
    // and an offset of 0 says the table holds no glyphs. (10 << 6) | 4 = 0x0284.
    EXPECT_EQ(EncodeRecord(CDefineFont(4, {})), Hex("8402 0400 0000"));
    // Id 4, name "_sans" (5 bytes), flags 00 0 0 0 0 1 1 (bold, wide codes), no codes.
    // (13 << 6) | 9 = 0x0349.
    EXPECT_EQ(EncodeRecord(CDefineFontInfo(4, "_sans", false, true, {})), Hex("4903 0400 05 5F73616E73 03"));
}

TEST(Text2Records, OneRunOfTwoGlyphsGoldenBytes)
{
    STextRecord run = StyledRun(3, 240, SColor{255, 0, 0, 255});
    run.yOffset = 40;
    run.glyphs = {{0, 120}, {1, 60}};
    const CDefineText2 text(5, SRect{0, 0, 100, 50}, SMatrix{}, {run});
    // Glyph index 1 needs 1 bit; advances 120 (8 signed bits) and 60 (7): widths 1 and 8.
    const auto expected = Concat({
        Hex("5A08"),                                        // (33 << 6) | 26
        Hex("0500"),                                        // text id 5
        Bits("01000 00000000 01100100 00000000 00110010"),  // bounds, 8-bit fields
        Hex("00"),                                          // identity matrix: no scale, no rotation, 0-bit translation
        Hex("01 08"),                                       // GlyphBits, AdvanceBits
        Hex("8E"),                       // text record 1, reserved 000, HasFont, HasColor, HasYOffset, no XOffset
        Hex("0300 FF0000FF 2800 F000"),  // font 3, red, y offset 40, height 240
        Hex("02"),                       // two glyph entries, padded to the byte:
        Bits("0 01111000  1 00111100  000000"),
        Hex("00"),  // end of the text records
    });
    EXPECT_EQ(EncodeRecord(text), expected);
}

TEST(Text2Records, RunWithoutGlyphsGoldenBytes)
{
    // Every character lacked a glyph: one run with a glyph count of 0, both bit widths 0.
    const STextRecord run = StyledRun(3, 200, SColor{0, 0, 0, 255});
    const CDefineText2 text(6, SRect{0, 0, 0, 200}, SMatrix{}, {run});
    const auto expected = Concat({
        Hex("5608"),  // (33 << 6) | 22
        Hex("0600"),
        Bits("01001 000000000 000000000 000000000 011001000"),  // 200 needs 9 signed bits
        Hex("00 00 00"),                                        // matrix, GlyphBits 0, AdvanceBits 0
        Hex("8C 0300 000000FF C800 00"),  // HasFont, HasColor; font 3, black, height 200, no glyphs
        Hex("00"),
    });
    EXPECT_EQ(EncodeRecord(text), expected);
}

TEST(Text2Records, LongRunIsSplitAndThePenCarriesOn)
{
    // 300 glyphs: a run of 255 with the style, then a run of 45 with no flags and no offset,
    // so players carry the pen on; the widths cover both runs (index 299 in 9 bits, advance
    // -300 in 10).
    STextRecord run = StyledRun(1, 100, SColor{0, 0, 255, 255});
    run.xOffset = 0;
    for (int i = 0; i < 300; ++i)
        run.glyphs.push_back({i, i == 299 ? -300 : 20});
    CBitWriter w;
    CDefineText2(2, SRect{0, 0, 6000, 100}, SMatrix{}, {run}).WriteBody(w, SEncodeContext{9});
    const std::vector<uint8_t> body = w.Bytes();

    swfkit_test::CBitReader r(body);
    EXPECT_EQ(r.U16(), 2u);
    swfkit_test::ReadRect(r);
    swfkit_test::ReadMatrix(r);
    const int glyphBits = static_cast<int>(r.U8());
    const int advanceBits = static_cast<int>(r.U8());
    EXPECT_EQ(glyphBits, 9);
    EXPECT_EQ(advanceBits, 10);
    EXPECT_EQ(r.U8(), 0x8Du);  // HasFont, HasColor, HasXOffset
    EXPECT_EQ(r.U16(), 1u);
    EXPECT_EQ(r.U32(), 0xFFFF0000u);  // 00 00 FF FF read little-endian
    EXPECT_EQ(r.U16(), 0u);
    EXPECT_EQ(r.U16(), 100u);
    int index = 0;
    for (uint32_t expectedCount : {255u, 45u}) {
        if (index > 0) {
            EXPECT_EQ(r.U8(), 0x80u) << "a continuation run carries no style and no offset";
        }
        ASSERT_EQ(r.U8(), expectedCount);
        for (uint32_t i = 0; i < expectedCount; ++i, ++index) {
            EXPECT_EQ(r.UB(glyphBits), static_cast<uint32_t>(index));
            EXPECT_EQ(r.SB(advanceBits), index == 299 ? -300 : 20);
        }
        r.Align();
    }
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_TRUE(r.AtEnd());
}

TEST(EditTextRecords, GoldenBytes)
{
    // The settings of a dynamic text field on a device font.
    SEditText field;
    field.multiline = true;
    field.readOnly = true;
    field.autoSize = true;
    field.noSelect = true;
    field.fontId = 4;
    field.fontHeight = 240;
    field.color = SColor{0, 0, 0, 255};
    field.variableName = "_root.v";
    field.initialText = "";
    EXPECT_EQ(EncodeRecord(CDefineEditText(7, SRect{0, 0, 2000, 400}, field)),
              Concat({
                  Hex("5C09"),  // (37 << 6) | 28
                  Hex("0700"),
                  Bits("01100 000000000000 011111010000 000000000000 000110010000"),  // bounds, 12 bits
                  // HasText, WordWrap 0, Multiline, Password 0, ReadOnly, HasTextColor,
                  // HasMaxLength 0, HasFont; HasFontClass 0, AutoSize, HasLayout 0, NoSelect,
                  // Border 0, WasStatic 0, HTML 0, UseOutlines 0.
                  Bits("1 0 1 0 1 1 0 1  0 1 0 1 0 0 0 0"),
                  Hex("0400 F000 000000FF"),  // font 4, height 240, black
                  Hex("5F726F6F742E76 00"),   // "_root.v"
                  Hex("00"),                  // empty initial text
              }));

    // A font id without a height writes no font; no colour, no initial text: both flag bytes 0.
    SEditText bare;
    bare.fontId = 4;
    bare.variableName = "v";
    EXPECT_EQ(EncodeRecord(CDefineEditText(7, SRect{}, bare)), Hex("4709 0700 00 00 00 7600"));
}
