// Place-object records of the SWF kit: golden bytes of new, modified, filtered and scripted
// placements, and the fields a version cannot hold refused.

#include "swfkit/BitWriter.h"
#include "swfkit/PlaceObject.h"
#include "swfkit/SwfError.h"

#include "SwfTestReader.h"

#include <gtest/gtest.h>

namespace place_object_test {

using namespace NSwfKit;
using swfkit_test::Hex;

namespace {

std::vector<uint8_t> Encode(const CRecord& record, int version)
{
    CBitWriter w;
    record.Encode(w, SEncodeContext{version});
    return w.Bytes();
}

SPlacement NewAt(int characterId, int depth)
{
    SPlacement p;
    p.characterId = characterId;
    p.depth = depth;
    p.matrix = SMatrix{};
    p.colorTransform = SColorTransform{};
    return p;
}

}  // namespace

TEST(PlaceObject2, NewCharacterGoldenBytes)
{
    // Flags 0000 1110: colour transform, matrix, character; not a move. Depth 1, character
    // 1, identity matrix (00) and identity colour transform (00): 7 bytes, tag 26.
    EXPECT_EQ(Encode(CPlaceObject2(NewAt(1, 1)), 7), Hex("8706 0E 0100 0100 00 00"));
}

TEST(PlaceObject2, ModifyWithRatioNameAndClipDepthGoldenBytes)
{
    // 12 bytes. Modify writes no character id. Flags 0111 0101: clip depth, name, ratio, matrix, move.
    // Matrix (20, -20): 0 0 00110 010100 101100 -> 0C A5 80.
    SPlacement p;
    p.mode = EPlaceMode::Modify;
    p.depth = 3;
    p.matrix = SMatrix{};
    p.matrix->translateX = 20;
    p.matrix->translateY = -20;
    p.ratio = 2;
    p.name = "a";
    p.clipDepth = 5;
    EXPECT_EQ(Encode(CPlaceObject2(p), 7), Hex("8C06 75 0300 0CA580 0200 6100 0500"));
}

TEST(PlaceObject3, BlurFilterGoldenBytes)
{
    // Second flag byte 01 (filter list). Filters: count 1, blur id 1, BlurX and BlurY as
    // 16.16 (0 here), passes 1 in the top five bits of the last byte: 00001 000.
    EXPECT_EQ(Encode(CPlaceObject3(NewAt(2, 1), SBlurFilter{0, 0, 1}), 8),
              Hex("9311 0E 01 0100 0200 00 00 01 01 00000000 00000000 08"));
    // 5.5 = 0x00058000, 2.25 = 0x00024000, two passes: 00010 000.
    EXPECT_EQ(Encode(CPlaceObject3(NewAt(2, 1), SBlurFilter{5.5, 2.25, 2}), 9),
              Hex("9311 0E 01 0100 0200 00 00 01 01 00800500 00400200 10"));
    // Without a filter list the second flag byte is 00 and nothing follows the fields.
    EXPECT_EQ(Encode(CPlaceObject3(NewAt(2, 1), std::nullopt), 8), Hex("8811 0E 00 0100 0200 00 00"));
}

TEST(PlaceObject2, ClipActionsGoldenBytes)
{
    SPlacement p = NewAt(3, 2);
    p.clipActions.push_back({kClipEventPress, 0, {0x07}});      // stop
    p.clipActions.push_back({kClipEventKeyPress, 97, {0x06}});  // play on 'a'
    // SWF 6: 38 bytes, short header (26 << 6 | 38). 32-bit event flags. Reserved 0000; all events 00040200 -> 00 04 02
    // 00; Press record: flags, size 2 (action + end flag), 07 00; KeyPress record: flags, size 3 (key code, action, end
    // flag), 61 06 00; closing flags 00000000.
    EXPECT_EQ(Encode(CPlaceObject2(p), 6), Hex("A606 8E 0200 0300 00 00"
                                               "0000 00040200"
                                               "00040000 02000000 07 00"
                                               "00000200 03000000 61 06 00"
                                               "00000000"));
    // SWF 5: the flags and the closing field are 16 bits (21 bytes). Only Press fits.
    p.clipActions.pop_back();
    EXPECT_EQ(Encode(CPlaceObject2(p), 5), Hex("9506 8E 0200 0300 00 00"
                                               "0000 0004"
                                               "0004 02000000 07 00"
                                               "0000"));
}

TEST(PlaceObject, RefusesWhatTheVersionOrFieldCannotHold)
{
    SPlacement keyed = NewAt(3, 2);
    keyed.clipActions.push_back({kClipEventKeyPress, 65, {}});
    EXPECT_THROW(Encode(CPlaceObject2(keyed), 5), CSwfError) << "KeyPress needs 32-bit flags";
    EXPECT_THROW(Encode(CPlaceObject2(keyed), 4), CSwfError) << "no clip actions before SWF 5";
    keyed.clipActions[0].keyCode = 256;
    EXPECT_THROW(Encode(CPlaceObject2(keyed), 6), CSwfError);

    SPlacement silent = NewAt(3, 2);
    silent.clipActions.push_back({0, 0, {0x07}});
    EXPECT_THROW(Encode(CPlaceObject2(silent), 6), CSwfError) << "zero flags would end the list";

    EXPECT_THROW(Encode(CPlaceObject3(NewAt(1, 1), SBlurFilter{}), 7), CSwfError);
    EXPECT_THROW(Encode(CPlaceObject3(NewAt(1, 1), SBlurFilter{0, 0, 32}), 8), CSwfError);
    EXPECT_THROW(Encode(CPlaceObject2(NewAt(-1, 1)), 8), CSwfError) << "an unset character id";
    EXPECT_THROW(Encode(CPlaceObject2(NewAt(1, 65536)), 8), CSwfError);
    SPlacement named = NewAt(1, 1);
    named.name = std::string("x\0y", 3);
    EXPECT_THROW(Encode(CPlaceObject2(named), 8), CSwfError);
}

}  // namespace place_object_test
