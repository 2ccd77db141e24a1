// What the picture, font, text, button and video records refuse: every value their fields
// cannot hold raises the kit's error naming the field, and nothing is written.

#include "swfkit/BitWriter.h"
#include "swfkit/DefineBits.h"
#include "swfkit/DefineButton.h"
#include "swfkit/DefineFont.h"
#include "swfkit/DefineText.h"
#include "swfkit/DefineVideo.h"
#include "swfkit/SwfError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace NSwfKit;

namespace {

// A glyph of 30000 diagonal edges of 23 bits each: over 64 KiB, so the glyph after it starts
// beyond what a 16-bit offset reaches.
TGlyphOutline HugeGlyph()
{
    TGlyphOutline outline;
    for (int i = 0; i < 30000; ++i)
        outline.push_back(SStraightEdge{100, i % 2 ? 100 : -100});
    return outline;
}

std::shared_ptr<CRecord> TextOfHeight(int height)
{
    STextRecord run;
    run.fontId = 1;
    run.textHeight = height;
    return std::make_shared<CDefineText2>(2, SRect{}, SMatrix{}, std::vector<STextRecord>{run});
}

std::shared_ptr<CRecord> VideoStream(int frames, int width, int height)
{
    SVideoStream s;
    s.frameCount = frames;
    s.width = width;
    s.height = height;
    return std::make_shared<CDefineVideoStream>(1, s);
}

}  // namespace

TEST(MediaRecordRefusals, EachNamesItsFieldAndWritesNothing)
{
    struct Case {
        const char* field;  // the text the error must hold
        std::function<std::shared_ptr<CRecord>()> make;
    };
    SEditText tallField;
    tallField.fontId = 1;
    tallField.fontHeight = 65536;
    const Case cases[] = {
        {"JPEG data", [] { return std::make_shared<CDefineBitsJPEG2>(1, std::vector<uint8_t>{}); }},
        {"JPEG data",
         [] { return std::make_shared<CDefineBitsJPEG3>(1, std::vector<uint8_t>{}, std::vector<uint8_t>{1}); }},
        {"alpha data",
         [] { return std::make_shared<CDefineBitsJPEG3>(1, std::vector<uint8_t>{1}, std::vector<uint8_t>{}); }},
        {"glyph offset",
         [] {
             return std::make_shared<CDefineFont>(1, std::vector<TGlyphOutline>{HugeGlyph(), {}});
         }},
        {"font name",
         [] {
             return std::make_shared<CDefineFontInfo>(1, std::string(256, 'x'), false, false, std::vector<uint32_t>{});
         }},
        {"character code",
         [] {
             return std::make_shared<CDefineFontInfo>(1, "x", false, false, std::vector<uint32_t>{0x41, 0x10000});
         }},
        {"key code",
         [] {
             return std::make_shared<CDefineButton2>(1, false, std::vector<SButtonRecord>{},
                                                     std::vector<SButtonCondAction>{{KeyPressCondition(0), {}}});
         }},
        {"key code",
         [] {
             return std::make_shared<CDefineButton2>(1, false, std::vector<SButtonRecord>{},
                                                     std::vector<SButtonCondAction>{{KeyPressCondition(128), {}}});
         }},
        {"button states",
         [] {
             return std::make_shared<CDefineButton2>(1, false,
                                                     std::vector<SButtonRecord>{SButtonRecord{0, 1, 1, {}, {}}},
                                                     std::vector<SButtonCondAction>{});
         }},
        {"video frame number", [] { return std::make_shared<CVideoFrame>(1, 65536, std::vector<uint8_t>{}); }},
        {"video frame count", [] { return VideoStream(65536, 64, 48); }},
        {"video width", [] { return VideoStream(1, 65536, 48); }},
        {"video height", [] { return VideoStream(1, 64, 70000); }},
        {"text height", [] { return TextOfHeight(65536); }},
        {"font height", [tallField] { return std::make_shared<CDefineEditText>(1, SRect{}, tallField); }},
    };
    for (const Case& c : cases) {
        CBitWriter out;
        out.WriteU8(0x5A);  // what came before must stay as it was
        try {
            c.make()->Encode(out, SEncodeContext{9});
            ADD_FAILURE() << c.field << ": nothing was refused";
        } catch (const CSwfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << c.field << ": " << e.what();
        }
        EXPECT_EQ(out.Bytes(), std::vector<uint8_t>{0x5A}) << c.field;
    }
}
