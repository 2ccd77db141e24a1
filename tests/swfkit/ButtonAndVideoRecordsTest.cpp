// Golden bytes of the button and video records, each worked out field by field from the
// format: condition records with their offsets and key words, and a video stream and frame.

#include "swfkit/ActionBuilder.h"
#include "swfkit/BitWriter.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/DefineBits.h"
#include "swfkit/DefineButton.h"
#include "swfkit/DefineFont.h"
#include "swfkit/DefineSprite.h"
#include "swfkit/DefineText.h"
#include "swfkit/DefineVideo.h"
#include "swfkit/SwfError.h"

#include "EncodeRecord.h"
#include "SwfTestReader.h"

#include <gtest/gtest.h>

#include <memory>

using namespace NSwfKit;
using swfkit_test::EncodeRecord;
using swfkit_test::Hex;

namespace {

SButtonRecord Face(int states, int characterId, int layer)
{
    SButtonRecord r;
    r.states = states;
    r.characterId = characterId;
    r.layer = layer;
    return r;
}

}  // namespace

TEST(Button2Records, PressAndKeyConditionsGoldenBytes)
{
    EXPECT_EQ(KeyPressCondition(65), 0x8200);
    EXPECT_EQ(KeyPressCondition(1), 0x0200);
    EXPECT_EQ(KeyPressCondition(127), 0xFE00);

    std::vector<uint8_t> traceHi = CActionBuilder().PushString("hi").Bytes();
    traceHi.push_back(0x26);  // Trace
    const CDefineButton2 button(
        7, false, {Face(kButtonStateUp | kButtonStateOver | kButtonStateDown, 1, 1), Face(kButtonStateHitTest, 2, 2)},
        {{kButtonCondPress, traceHi}, {KeyPressCondition(65), {0x07}}});
    EXPECT_EQ(EncodeRecord(button), Hex("A708"                // (34 << 6) | 39
                                        "0700"                // button id 7
                                        "00"                  // reserved 0000000, TrackAsMenu 0
                                        "1100"                // ActionOffset 17: itself (2) and the 15 bytes of records
                                        "07 0100 0100 00 00"  // up, over, down: character 1, layer 1, identity
                                        "08 0200 0200 00 00"  //   matrix (00) and colour transform (00); hit test
                                        "00"                  // end of the button records
                                        "0D00"  // 13 bytes to the next: this field, the word, 8 + 1 action bytes
                                        "0400"  // OverUpToOverDown (press), low byte first
                                        "96 0400 00 686900 26 00"  // Push (4 bytes: type 0, "hi", 0), Trace, end
                                        "0000"                     // the last condition record
                                        "0082"                     // key 65: 65 << 9 = 0x8200, low byte first
                                        "07 00"));                 // Stop, end
}

TEST(Button2Records, ButtonWithoutActionsHasActionOffsetZero)
{
    // (34 << 6) | 13; id 8, flags 00, ActionOffset 0, one record, the end of the records.
    EXPECT_EQ(EncodeRecord(CDefineButton2(8, false, {Face(7, 1, 1)}, {})),
              Hex("8D08 0800 00 0000 07 0100 0100 00 00 00"));
}

TEST(VideoRecords, StreamAndFrameGoldenBytes)
{
    SVideoStream stream;
    stream.frameCount = 6;
    stream.width = 64;
    stream.height = 48;
    stream.deblocking = 4;
    stream.smoothing = true;
    stream.codec = kVideoCodecVP6;
    // (60 << 6) | 10: id 9, 6 frames, 64 × 48, reserved 0000 deblocking 100 smoothing 1, codec 4.
    EXPECT_EQ(EncodeRecord(CDefineVideoStream(9, stream)), Hex("0A0F 0900 0600 4000 3000 09 04"));
    // (61 << 6) | 7: stream 9, frame 2, the data as given.
    EXPECT_EQ(EncodeRecord(CVideoFrame(9, 2, Hex("AABBCC"))), Hex("470F 0900 0200 AABBCC"));
}

TEST(MediaRecordKinds, DefinitionsStayOutOfSpritesAndVideoFramesGoIn)
{
    // Every new definition is hoisted to movie level, font information included; a sprite
    // refuses each of them but plays video frames in its own timeline.
    const std::shared_ptr<CRecord> definitions[] = {
        std::make_shared<CDefineBitsJPEG2>(1, std::vector<uint8_t>{0xFF}),
        std::make_shared<CDefineBitsJPEG3>(1, std::vector<uint8_t>{0xFF}, std::vector<uint8_t>{0x78}),
        std::make_shared<CDefineFont>(1, std::vector<TGlyphOutline>{}),
        std::make_shared<CDefineFontInfo>(1, "f", false, false, std::vector<uint32_t>{}),
        std::make_shared<CDefineText2>(1, SRect{}, SMatrix{}, std::vector<STextRecord>{}),
        std::make_shared<CDefineEditText>(1, SRect{}, SEditText{}),
        std::make_shared<CDefineButton2>(1, false, std::vector<SButtonRecord>{}, std::vector<SButtonCondAction>{}),
        std::make_shared<CDefineVideoStream>(1, SVideoStream{}),
    };
    for (const auto& d : definitions) {
        EXPECT_TRUE(IsDefinitionRecord(*d)) << "tag " << d->TagCode();
        EXPECT_THROW(EncodeRecord(CDefineSprite(2, {d, std::make_shared<CShowFrame>()})), CSwfError)
            << "tag " << d->TagCode();
    }
    const auto frame = std::make_shared<CVideoFrame>(1, 0, std::vector<uint8_t>{});
    EXPECT_FALSE(IsDefinitionRecord(*frame));
    // Sprite 2, one frame: the VideoFrame (short header (61 << 6) | 4), ShowFrame, End.
    EXPECT_EQ(EncodeRecord(CDefineSprite(2, {frame, std::make_shared<CShowFrame>()})),
              Hex("CE09 0200 0100 440F 0100 0000 4000 0000"));
}
