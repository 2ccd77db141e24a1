// Text fields as records: one device font defined once for the fields that share it, and the
// field bound to a main-timeline variable.

#include "support/SwfPublishFake.h"
#include "WriterTestKit.h"

#include "swfwriters/SwfText.h"

#include "swfkit/DefineFont.h"
#include "swfkit/DefineText.h"
#include "swfplayer/SwfTagList.h"
#include "toolbox/GetGlyphOutline.h"
#include "toolbox/WindowUtils.h"

#include <gtest/gtest.h>

using namespace NSwfKit;
using namespace swfwriters_test;

namespace {

const wxString kFace = "DejaVu Sans";

std::vector<uint8_t> Encoded(const TSwfRecords& records)
{
    CBitWriter out;
    for (const auto& r : records)
        r->Encode(out, SEncodeContext{9});
    return out.TakeBytes();
}

}  // namespace

TEST(SwfText, TwoFieldsOnOneDeviceFontDefineItOnceWithEmptyTables)
{
    auto font = std::make_shared<luSwfFont>("Sans", 10, false, false, true);
    luSwfDynamicText first(0, 0, 400, 200, font);
    first.SetSolidFill(SColor{0x11, 0x22, 0x33, 0xFF});
    first.SetVariable("v");
    luSwfDynamicText second(0, 0, 400, 200, font);

    luSwfMovie movie(false, false, 0, 90);
    TSwfRecords records;
    first.WriteDefine(records, movie, 0);
    second.WriteDefine(records, movie, 0);
    EXPECT_EQ(TagsOf(records), (std::vector<int>{10, 13, 37, 37}));
    records.pop_back();

    const std::vector<uint8_t> expected{
        // DefineFont (10), 4 bytes: (10 << 6) | 4 = 0x0284; font id 1, a single zero offset.
        // clang-format off
        0x84, 0x02, 0x01, 0x00, 0x00, 0x00,
        // DefineFontInfo (13), 8 bytes: (13 << 6) | 8 = 0x0348; id 1, name length 4, "Sans",
        // flags: only wide codes (bit 0); no codes.
        0x48, 0x03, 0x01, 0x00, 0x04, 'S', 'a', 'n', 's', 0x01,
        // DefineEditText (37), 27 bytes: (37 << 6) | 27 = 0x095B.
        0x5B, 0x09,
        0x02, 0x00,  // field id 2
        // Bounds: Nbits 10 = 01010, then 0, 400, 0, 200 in 10 bits each, padded.
        0x50, 0x00, 0xC8, 0x00, 0x06, 0x40,
        // HasText 0x80 | Multiline 0x20 | ReadOnly 0x08 | HasTextColor 0x04 | HasFont 0x01;
        // AutoSize 0x40 | NoSelect 0x10 (no border, no HTML, device font).
        0xAD, 0x50,
        0x01, 0x00,              // font id 1
        0xC8, 0x00,              // height 10 px × 20 = 200 twips
        0x11, 0x22, 0x33, 0xFF,  // text colour RGBA
        '_', 'r', 'o', 'o', 't', '.', 'v', 0x00,  // variable "_root.v"
        0x00,                                      // empty initial text
        // clang-format on
    };
    EXPECT_EQ(Encoded(records), expected);
}

TEST(SwfText, FieldVariablesAndTextHeightsFollowTheNameAndSize)
{
    // SWF 5 and later name the main timeline _root; SWF 4 (Flash Lite 1.1) only by the slash path.
    struct Case {
        const char* name;
        int size;
        int target;
        const char* variable;
        int height;
    };
    for (const Case& c : {Case{"v", 24, 90, "_root.v", 480}, Case{"", 12, 90, "_root.", 240},
                          Case{"score.total", 1, 90, "_root.score.total", 20},
                          Case{"_atena", 12, 70, "_root._atena", 240}, Case{"_atena", 12, 21, "_root._atena", 240},
                          Case{"_atena", 12, 11, "/:_atena", 240}, Case{"", 12, 11, "/:", 240}}) {
        SCOPED_TRACE(c.target);
        auto font = std::make_shared<luSwfFont>(kFace, c.size, false, false, true);
        luSwfDynamicText field(0, 0, 100, 100, font);
        field.SetVariable(c.name);
        luSwfMovie movie(false, false, 0, c.target);
        TSwfRecords records;
        field.WriteDefine(records, movie, 0);
        const auto edit = OnlyRecord<CDefineEditText>(records);
        ASSERT_NE(edit, nullptr) << c.name;
        EXPECT_EQ(edit->Settings().variableName, c.variable);
        EXPECT_EQ(edit->Settings().fontHeight, c.height);
    }
}

TEST(SwfText, LongFaceNamesAreCutAtACharacterBoundary)
{
    // The name's byte count is one byte: a longer name keeps the whole characters that fit.
    const wxUniChar e(0xE9);  // é: two bytes in UTF-8
    struct Case {
        wxString face;
        wxString written;
    };
    for (const Case& c :
         {Case{wxString('a', 300), wxString('a', 255)}, Case{wxString(e, 128), wxString(e, 127)},  // 256 bytes → 254
          Case{"a" + wxString(e, 128), "a" + wxString(e, 127)},                                    // 257 → 255
          Case{"Sans", "Sans"}}) {
        luSwfFont font(c.face, 12, false, false, true);
        luSwfMovie movie(false, false, 0, 90);
        TSwfRecords records;
        font.WriteDefine(records, movie, 0);
        const auto info = OnlyRecord<CDefineFontInfo>(records);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(wxString::FromUTF8(info->Name().data(), info->Name().size()), c.written);
    }
}
