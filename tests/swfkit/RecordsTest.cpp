// Record headers and control records of the SWF kit: short and long headers, golden bytes of
// control records, actions and sprites, and what a sprite cannot hold refused.

#include "swfkit/ActionBuilder.h"
#include "swfkit/BitWriter.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/DefineShape.h"
#include "swfkit/DefineSprite.h"
#include "swfkit/PlaceObject.h"
#include "swfkit/SwfError.h"

#include "SwfTestReader.h"

#include <gtest/gtest.h>

#include <memory>

namespace records_test {

using namespace NSwfKit;
using swfkit_test::Hex;

namespace {

std::vector<uint8_t> Encode(const CRecord& record, int version = 9)
{
    CBitWriter w;
    record.Encode(w, SEncodeContext{version});
    return w.Bytes();
}

// A record with a chosen tag code and body, standing in for records of other families.
class CRawRecord : public CRecord {
public:
    CRawRecord(uint16_t code, std::vector<uint8_t> body) : m_code(code), m_body(std::move(body)) {}
    uint16_t TagCode() const override { return m_code; }
    void WriteBody(CBitWriter& out, const SEncodeContext&) const override { out.WriteBytes(m_body); }

private:
    uint16_t m_code;
    std::vector<uint8_t> m_body;
};

std::shared_ptr<CRecord> PlaceNew(int characterId, int depth)
{
    SPlacement p;
    p.characterId = characterId;
    p.depth = depth;
    p.matrix = SMatrix{};
    p.colorTransform = SColorTransform{};
    return std::make_shared<CPlaceObject2>(p);
}

}  // namespace

TEST(RecordHeader, ShortUnder63BytesLongOtherwise)
{
    // (code << 6) | length in one little-endian word; 0x3F and a 32-bit length when long.
    // A DoAction body is the actions plus the end flag: 61 actions give 62 bytes.
    const auto short62 = Encode(CDoAction(std::vector<uint8_t>(61, 0x07)));
    EXPECT_EQ(std::vector<uint8_t>(short62.begin(), short62.begin() + 2), Hex("3E03"));  // 12 << 6 | 62
    EXPECT_EQ(short62.size(), 2u + 62u);
    const auto long63 = Encode(CDoAction(std::vector<uint8_t>(62, 0x07)));
    EXPECT_EQ(std::vector<uint8_t>(long63.begin(), long63.begin() + 6), Hex("3F03 3F000000"));
    EXPECT_EQ(long63.size(), 6u + 63u);
    // The same limit for a definition: 32 << 6 | 62 = 0x083E; 32 << 6 | 0x3F, then 63.
    const auto shape62 = Encode(CRawRecord(kTagDefineShape3, std::vector<uint8_t>(62, 0x05)));
    EXPECT_EQ(std::vector<uint8_t>(shape62.begin(), shape62.begin() + 3), Hex("3E08 05"));
    EXPECT_EQ(shape62.size(), 2u + 62u);
    const auto shape63 = Encode(CRawRecord(kTagDefineShape3, std::vector<uint8_t>(63, 0x05)));
    EXPECT_EQ(std::vector<uint8_t>(shape63.begin(), shape63.begin() + 7), Hex("3F08 3F000000 05"));
    EXPECT_EQ(shape63.size(), 6u + 63u);
}

TEST(RecordHeader, ImageAndStreamBlockRecordsAlwaysGetTheLongHeader)
{
    // A four-byte DefineBitsJPEG2 body: 21 << 6 | 0x3F = 0x057F, then the length 4.
    EXPECT_EQ(Encode(CRawRecord(kTagDefineBitsJPEG2, {1, 2, 3, 4})), Hex("7F05 04000000 01020304"));
    EXPECT_EQ(Encode(CRawRecord(kTagSoundStreamBlock, {9})), Hex("FF04 01000000 09"));
    for (uint16_t code :
         {kTagDefineBits, kTagDefineBitsJPEG3, kTagDefineBitsJPEG4, kTagDefineBitsLossless, kTagDefineBitsLossless2})
        EXPECT_TRUE(WantsLongHeader(code)) << code;
    // Other short records keep the short form: DefineShape3 with the same four bytes.
    EXPECT_EQ(Encode(CRawRecord(kTagDefineShape3, {1, 2, 3, 4})), Hex("0408 01020304"));
}

TEST(RecordHeader, RecordsFollowWhatTheWriterHoldsAndAFailedOneLeavesItAsItWas)
{
    // After three open bits (101, padded): the short form of a 1-byte body, then the long
    // form of a 63-byte one, each right after the bytes before it.
    CBitWriter w;
    w.WriteUB(3, 5);
    CRawRecord(kTagDoAction, {0x07}).Encode(w, SEncodeContext{});
    EXPECT_EQ(w.Bytes(), Hex("A0 0103 07"));  // 12 << 6 | 1
    CRawRecord(kTagDoAction, std::vector<uint8_t>(63, 0x09)).Encode(w, SEncodeContext{});
    ASSERT_EQ(w.Size(), 4u + 6u + 63u);
    EXPECT_EQ(std::vector<uint8_t>(w.Bytes().begin() + 4, w.Bytes().begin() + 10), Hex("3F03 3F000000"));
    EXPECT_EQ(w.Bytes().back(), 0x09);

    // A sprite whose second record is refused: nothing of it stays, and the open bits
    // go on where they were.
    CBitWriter open;
    open.WriteUB(3, 5);
    EXPECT_THROW(CDefineSprite(2, {PlaceNew(1, 1), std::make_shared<CSetBackgroundColor>(SColor{})})
                     .Encode(open, SEncodeContext{}),
                 CSwfError);
    open.WriteUB(5, 3);
    EXPECT_EQ(open.Bytes(), Hex("A3"));
}

TEST(ControlRecords, GoldenBytes)
{
    EXPECT_EQ(Encode(CEnd()), Hex("0000"));
    EXPECT_EQ(Encode(CShowFrame()), Hex("4000"));
    // 9 << 6 | 3; RGB only, whatever the alpha.
    EXPECT_EQ(Encode(CSetBackgroundColor(SColor{0x11, 0x22, 0x33, 0x00})), Hex("4302 112233"));
    // 5 << 6 | 4; character id, then depth.
    EXPECT_EQ(Encode(CRemoveObject(5, 7)), Hex("4401 0500 0700"));
    // 12 << 6 | 2; the actions as given and the end flag.
    EXPECT_EQ(Encode(CDoAction(std::vector<uint8_t>{0x07})), Hex("0203 07 00"));
    EXPECT_EQ(Encode(CDoAction(std::vector<uint8_t>{})), Hex("0103 00"));
    // 43 << 6 | 7; zero-terminated.
    EXPECT_EQ(Encode(CFrameLabel("_page0")), Hex("C70A 5F7061676530 00"));
    // 24 << 6, no password.
    EXPECT_EQ(Encode(CProtect()), Hex("0006"));
    // 69 << 6 | 4; UseNetwork is the lowest bit of the first byte.
    EXPECT_EQ(Encode(CFileAttributes(CFileAttributes::kUseNetwork)), Hex("4411 01000000"));
}

TEST(ControlRecords, RefuseWhatTheirFieldsCannotHold)
{
    EXPECT_THROW(Encode(CRemoveObject(-1, 1)), CSwfError);
    EXPECT_THROW(Encode(CRemoveObject(1, 70000)), CSwfError);
    EXPECT_THROW(Encode(CFrameLabel(std::string("a\0b", 3))), CSwfError);
}

TEST(ActionBuilder, PushAndSetVariableGoldenBytes)
{
    // Push (96), length 3: type 0 string "a" zero-terminated. Push, length 5: type 7 and
    // the integer little-endian. SetVariable (1D) has no length.
    CActionBuilder b;
    b.PushString("a").PushInteger(100).SetVariable().PushString("").PushInteger(-2);
    EXPECT_EQ(b.Bytes(), Hex("96 0300 00 6100  96 0500 07 64000000  1D  96 0200 00 00  96 0500 07 FEFFFFFF"));
    EXPECT_THROW(CActionBuilder().PushString(std::string("a\0", 2)), CSwfError);
}

TEST(DefineSprite, GoldenBytes)
{
    // Sprite 2 with two frames: id, frame count 2, a placement (9 bytes with its header),
    // two ShowFrames and the End: 19 bytes, 39 << 6 | 19 = 0x09D3.
    const CDefineSprite sprite(2, {PlaceNew(1, 1), std::make_shared<CShowFrame>(), std::make_shared<CShowFrame>()});
    EXPECT_EQ(sprite.FrameCount(), 2);
    EXPECT_EQ(Encode(sprite), Hex("D309 0200 0200 8706 0E 0100 0100 00 00 4000 4000 0000"));
    // No frames: just the id, a zero frame count and the End.
    EXPECT_EQ(Encode(CDefineSprite(3, {})), Hex("C609 0300 0000 0000"));
}

TEST(DefineSprite, RefusesRecordsASpriteCannotHold)
{
    const auto shape =
        std::make_shared<CDefineShape3>(1, SRect{}, std::vector<SFillStyle>{}, std::vector<TShapeRecord>{});
    EXPECT_THROW(Encode(CDefineSprite(2, {shape, std::make_shared<CShowFrame>()})), CSwfError);
    EXPECT_THROW(Encode(CDefineSprite(2, {std::make_shared<CSetBackgroundColor>(SColor{})})), CSwfError);
    EXPECT_THROW(Encode(CDefineSprite(2, {std::make_shared<CDefineSprite>(3, TRecordList{})})), CSwfError);
    EXPECT_THROW(Encode(CDefineSprite(2, {nullptr})), CSwfError);
    EXPECT_NO_THROW(Encode(CDefineSprite(2, {std::make_shared<CDoAction>(std::vector<uint8_t>{}),
                                             std::make_shared<CFrameLabel>("x"), std::make_shared<CRemoveObject>(1, 1),
                                             std::make_shared<CRawRecord>(kTagSoundStreamBlock, std::vector<uint8_t>{}),
                                             std::make_shared<CShowFrame>()})));
}

TEST(RecordKinds, DefinitionsAndSpriteControlRecords)
{
    struct Case {
        std::shared_ptr<CRecord> record;
        bool definition;
        bool spriteControl;
    };
    const Case cases[] = {
        {std::make_shared<CDefineShape3>(1, SRect{}, std::vector<SFillStyle>{}, std::vector<TShapeRecord>{}), true,
         false},
        {std::make_shared<CDefineSprite>(1, TRecordList{}), true, false},
        {std::make_shared<CRawRecord>(kTagDefineBitsJPEG2, std::vector<uint8_t>{}), true, false},
        {std::make_shared<CRawRecord>(kTagDefineFontInfo, std::vector<uint8_t>{}), true, false},
        {std::make_shared<CRawRecord>(kTagDefineSound, std::vector<uint8_t>{}), true, false},
        {PlaceNew(1, 1), false, true},
        {std::make_shared<CPlaceObject3>(SPlacement{}, std::nullopt), false, true},
        {std::make_shared<CRemoveObject>(1, 1), false, true},
        {std::make_shared<CShowFrame>(), false, true},
        {std::make_shared<CDoAction>(std::vector<uint8_t>{}), false, true},
        {std::make_shared<CFrameLabel>("x"), false, true},
        {std::make_shared<CRawRecord>(kTagStartSound, std::vector<uint8_t>{}), false, true},
        {std::make_shared<CRawRecord>(kTagVideoFrame, std::vector<uint8_t>{}), false, true},
        {std::make_shared<CSetBackgroundColor>(SColor{}), false, false},
        {std::make_shared<CFileAttributes>(0), false, false},
        {std::make_shared<CProtect>(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDefinitionRecord(*c.record), c.definition) << "tag " << c.record->TagCode();
        EXPECT_EQ(IsSpriteControlTag(c.record->TagCode()), c.spriteControl) << "tag " << c.record->TagCode();
    }
}

}  // namespace records_test
