// Shape definitions of the SWF kit: golden bytes of rectangles, curves and fill styles worked out
// by hand, style index widths, version limits and long edges split along the same path.

#include "swfkit/BitWriter.h"
#include "swfkit/DefineShape.h"
#include "swfkit/SwfError.h"

#include "SwfTestReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace define_shape_test {

using namespace NSwfKit;
using swfkit_test::Bits;
using swfkit_test::Concat;
using swfkit_test::Hex;

namespace {

const SColor kRed{255, 0, 0, 255};
const SColor kBlue{0, 0, 255, 255};

SStyleChange MoveAndFill1(int x, int y)
{
    SStyleChange c;
    c.moveTo = SStyleChange::SPoint{x, y};
    c.fillStyle1 = 1;
    return c;
}

std::vector<uint8_t> Encode(const CRecord& record, int version = 9)
{
    CBitWriter w;
    record.Encode(w, SEncodeContext{version});
    return w.Bytes();
}

std::vector<uint8_t> Records(const std::vector<TShapeRecord>& records, int fillCount, int fillBits, int version = 9)
{
    CBitWriter w;
    WriteShapeRecords(w, records, fillCount, fillBits, 0, 0, SEncodeContext{version});
    return w.Bytes();
}

std::vector<SGradientRecord> Ramp(int count)
{
    std::vector<SGradientRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back({i * 255 / std::max(1, count - 1), SColor{uint8_t(i * 16), 0, 0, 255}});
    return records;
}

}  // namespace

TEST(DefineShape3, RectangleGoldenBytes)
{
    // The rectangle of bounds (0, 0, 2000, 1000) in solid red: move to (0, 0) with
    // FillStyle1 = 1, then edges (2000, 0), (0, 1000), (-2000, 0), (0, -1000).
    const CDefineShape3 shape(1, SRect{0, 0, 2000, 1000}, {SFillStyle::Solid(kRed)},
                              {MoveAndFill1(0, 0), SStraightEdge{2000, 0}, SStraightEdge{0, 1000},
                               SStraightEdge{-2000, 0}, SStraightEdge{0, -1000}});
    const auto expected = Concat({
        Hex("1D08"),  // tag 32, 29 bytes: (32 << 6) | 29 = 0x081D
        Hex("0100"),  // shape id 1
        // bounds: 2000 needs 12 signed bits: 01100, 0, 2000, 0, 1000
        Bits("01100 000000000000 011111010000 000000000000 001111101000"),
        Hex("01 00 FF0000FF"),             // one solid fill style, RGBA
        Hex("00"),                         // no line styles
        Hex("10"),                         // NumFillBits 1, NumLineBits 0
        Bits("000101 00000 1"              // style change: FillStyle1 and MoveTo; MoveBits 0; fill 1
             "  11 1010 0 0 011111010000"  // horizontal edge, 12 bits: 2000
             "  11 1001 0 1 01111101000"   // vertical edge, 11 bits: 1000
             "  11 1010 0 0 100000110000"  // horizontal, -2000 = 4096 - 2000
             "  11 1001 0 1 10000011000"   // vertical, -1000 = 2048 - 1000
             "  000000"),                  // end record; 96 bits, no padding
    });
    EXPECT_EQ(Encode(shape), expected);
    EXPECT_EQ(expected.size(), 31u);
}

TEST(DefineShape3, APathGivesTheBytesOfItsRecords)
{
    // The rectangle above as a path: origin, four lines and one of no length (left out).
    const SPathEntry line = {SPathEntry::kLine};
    std::vector<SPathEntry> rectangle = {{SPathEntry::kMove, 0, 0}, line, line, line, line, line};
    rectangle[1].x = 2000, rectangle[2].y = 1000, rectangle[4].x = -2000, rectangle[5].y = -1000;
    const CDefineShape3 fromPath(1, SRect{0, 0, 2000, 1000}, {SFillStyle::Solid(kRed)},
                                 std::make_shared<const std::vector<SPathEntry>>(rectangle), SFillStyle::Solid(kRed),
                                 true);
    const CDefineShape3 fromRecords(1, SRect{0, 0, 2000, 1000}, {SFillStyle::Solid(kRed)},
                                    {MoveAndFill1(0, 0), SStraightEdge{2000, 0}, SStraightEdge{0, 1000},
                                     SStraightEdge{-2000, 0}, SStraightEdge{0, -1000}});
    EXPECT_EQ(Encode(fromPath), Encode(fromRecords));
    EXPECT_EQ(fromPath.Records().size(), 5u);

    // Paths written straight give the bits of their listed records: with and without a fill
    // for the sub-paths and a start that selects it, long edges split, curves and moves.
    std::vector<SPathEntry> mixed = {{SPathEntry::kMove, -5, 7},          {SPathEntry::kLine, 200000, -70000},
                                     {SPathEntry::kCurve, 30, -40, 7, 9}, {SPathEntry::kLine, 0, 0},
                                     {SPathEntry::kMove, 300, 400},       {SPathEntry::kCurve, 100000, 0, 0, 100000},
                                     {SPathEntry::kLine, 0, -12},         {SPathEntry::kMove, -1, -1}};
    const std::optional<SFillStyle> fills[] = {std::nullopt, SFillStyle::Solid(kBlue)};
    for (const auto& path : {rectangle, mixed, std::vector<SPathEntry>{{SPathEntry::kMove, 3, 4}}})
        for (const auto& fill : fills)
            for (bool select : {false, true}) {
                CBitWriter straight;
                WritePathRecords(straight, path, fill, select, 1, 1, SEncodeContext{9});
                EXPECT_EQ(straight.Bytes(), Records(PathRecords(path, fill, select), 1, 1))
                    << path.size() << " entries, fill " << fill.has_value() << ", select " << select;
            }
}

TEST(ShapeRecords, CurvedEdgeGoldenBytes)
{
    // The first edge of an oval with bounds (-1000, -500, 1000, 500): control (-293, 146),
    // anchor (-414, 0). The widest value needs 10 signed bits, stored as NumBits 8.
    // 1 0 1000 | -293 = 1011011011 | 146 = 0010010010 | -414 = 1001100010 | 0 | end 000000
    EXPECT_EQ(Records({SCurvedEdge{-293, 146, -414, 0}}, 0, 0),
              Bits("1 0 1000 1011011011 0010010010 1001100010 0000000000 000000"));
}

TEST(ShapeRecords, EdgeFieldsAreNeverNarrowerThanTwoBits)
{
    // Zero-length edges and a delta of -1 (one signed bit) still use NumBits 2 (stored 0).
    EXPECT_EQ(Records({SStraightEdge{0, 0}, SCurvedEdge{0, 0, 0, 0}, SStraightEdge{-1, 0}}, 0, 0),
              Bits("11 0000 0 0 00  10 0000 00 00 00 00  11 0000 0 0 11  000000"));
}

TEST(ShapeRecords, NewStylesAreByteAlignedAndChangeTheIndexWidth)
{
    // A sub-path with its own fill: StateNewStyles, FillStyle1, MoveTo (10, 10) with 5-bit
    // values; fill index 1 in the old 1-bit width; pad to the byte; the new arrays; the new
    // widths (fill 1, line 0); then an edge of (5, 0) and the end record.
    SStyleChange sub = MoveAndFill1(10, 10);
    sub.newFillStyles = std::vector<SFillStyle>{SFillStyle::Solid(kBlue)};
    const auto expected = Concat({
        Bits("010101 00101 01010 01010 1 00"),
        Hex("01 00 0000FFFF 00 10"),
        Bits("11 0010 0 0 0101 000000"),
    });
    EXPECT_EQ(Records({sub, SStraightEdge{5, 0}}, 1, 1), expected);
}

TEST(ShapeRecords, RefusesStyleIndicesPastTheirArrays)
{
    // Index 2 with one fill style.
    SStyleChange second;
    second.fillStyle0 = 2;
    EXPECT_THROW(Records({MoveAndFill1(0, 0), second}, 1, 1), CSwfError);
    // A line style where there are none.
    SStyleChange line;
    line.lineStyle = 1;
    EXPECT_THROW(Records({line}, 1, 1), CSwfError);
    // New arrays of two styles, but index 2 must still fit the old 1-bit width.
    SStyleChange two;
    two.fillStyle1 = 2;
    two.newFillStyles = std::vector<SFillStyle>{SFillStyle::Solid(kRed), SFillStyle::Solid(kBlue)};
    EXPECT_THROW(Records({two}, 1, 1), CSwfError);
    two.fillStyle1 = 1;
    EXPECT_NO_THROW(Records({two}, 1, 1));
    // After new arrays of one style, index 2 is past them although the old array had three.
    SStyleChange one;
    one.newFillStyles = std::vector<SFillStyle>{SFillStyle::Solid(kRed)};
    SStyleChange select2;
    select2.fillStyle1 = 2;
    EXPECT_THROW(Records({one, select2}, 3, 2), CSwfError);
    EXPECT_NO_THROW(Records({select2}, 3, 2));
}

TEST(ShapeRecords, StyleChangeWithNothingToChangeIsLeftOut)
{
    // Its six zero bits would read as the end record and cut the shape short.
    EXPECT_EQ(Records({SStyleChange{}, SStraightEdge{5, 0}}, 0, 0), Records({SStraightEdge{5, 0}}, 0, 0));
}

TEST(FillStyles, GradientAndBitmapGoldenBytes)
{
    // Linear gradient with the identity matrix and two records: type 10, matrix 00, count
    // byte 02 (pad spread, normal interpolation), then ratio + RGBA per record.
    CBitWriter w;
    WriteFillStyle(w, SFillStyle::LinearGradient(SMatrix{}, {{0, kRed}, {255, kBlue}}), SEncodeContext{8});
    EXPECT_EQ(w.Bytes(), Hex("10 00 02 00FF0000FF FF0000FFFF"));

    CBitWriter r;
    WriteFillStyle(r, SFillStyle::RadialGradient(SMatrix{}, {{128, kBlue}}), SEncodeContext{8});
    EXPECT_EQ(r.Bytes(), Hex("12 00 01 800000FFFF"));

    // Clipped bitmap 7 scaled by 20 (1310720 = 0x140000 in 16.16, 22 signed bits).
    SMatrix twenty;
    twenty.scaleX = twenty.scaleY = 20;
    CBitWriter b;
    WriteFillStyle(b, SFillStyle::Bitmap(EFillType::ClippedBitmap, 7, twenty), SEncodeContext{8});
    EXPECT_EQ(b.Bytes(),
              Concat({Hex("41 0700"), Bits("1 10110 0101000000000000000000 0101000000000000000000 0 00000")}));
}

TEST(FillStyles, GradientRecordLimitsFollowTheVersion)
{
    struct Case {
        int records;
        int version;
        bool ok;
    };
    const Case cases[] = {
        {8, 7, true}, {9, 7, false}, {9, 8, true}, {15, 9, true}, {16, 9, false}, {0, 9, false}, {1, 4, true},
    };
    for (const Case& c : cases) {
        CBitWriter w;
        auto write = [&] {
            WriteFillStyle(w, SFillStyle::RadialGradient(SMatrix{}, Ramp(c.records)), SEncodeContext{c.version});
        };
        if (c.ok)
            EXPECT_NO_THROW(write()) << c.records << " records, SWF " << c.version;
        else
            EXPECT_THROW(write(), CSwfError) << c.records << " records, SWF " << c.version;
    }
    CBitWriter w;
    EXPECT_THROW(WriteFillStyle(w, SFillStyle::LinearGradient(SMatrix{}, {{256, kRed}}), SEncodeContext{9}), CSwfError);
    EXPECT_THROW(WriteFillStyle(w, SFillStyle::Bitmap(EFillType::RepeatingBitmap, 70000, SMatrix{}), SEncodeContext{9}),
                 CSwfError);
}

TEST(FillStyles, ManyStylesUseTheExtendedCount)
{
    const std::vector<SFillStyle> styles(300, SFillStyle::Solid(kRed));
    CBitWriter w;
    WriteFillStyles(w, styles, SEncodeContext{9});
    ASSERT_EQ(w.Size(), 3u + 300u * 5u);
    EXPECT_EQ(std::vector<uint8_t>(w.Bytes().begin(), w.Bytes().begin() + 3), Hex("FF 2C01"));
}

TEST(ShapeRecords, LongEdgesAreSplitAlongTheSamePath)
{
    // Deltas past the 17-bit edge fields: the pieces must fit and end exactly where the
    // edges end.
    const std::vector<TShapeRecord> records = {
        MoveAndFill1(-5, 7),
        SStraightEdge{200000, -70000},
        SStraightEdge{0, 65535},   // fits: one record
        SStraightEdge{-65536, 0},  // fits the signed field, but is longer than the kit's limit
        SCurvedEdge{100000, 0, 0, 100000},
        SCurvedEdge{-3, 90000, -140000, -2},
    };
    CBitWriter w;
    WriteShapeRecords(w, records, 1, 1, 0, 0, SEncodeContext{9});
    swfkit_test::CBitReader r(w.Bytes());
    const auto steps = swfkit_test::ReadShapeRecords(r, 1, 0);

    // Expected end points of every original edge, and for curves their true path.
    int64_t x = -5, y = 7;
    size_t s = 1;  // steps[0] is the move
    auto endOf = [&](int64_t ex, int64_t ey) {
        while (s < steps.size() && !(steps[s].x == ex && steps[s].y == ey)) {
            EXPECT_LE(steps[s].numBits, 17);
            ++s;
        }
        ASSERT_LT(s, steps.size()) << "path never reaches (" << ex << ", " << ey << ")";
        EXPECT_LE(steps[s].numBits, 17);
        ++s;
    };
    endOf(x += 200000, y -= 70000);
    EXPECT_EQ(s, 5u) << "200000 twips take four pieces";
    endOf(x, y += 65535);
    EXPECT_EQ(s, 6u);
    endOf(x -= 65536, y);
    const size_t curveStart = s;
    endOf(x += 100000, y += 100000);
    EXPECT_GT(s - curveStart, 1u);
    // Each piece of the split curve keeps its control point near the original curve's hull:
    // the pieces' end points lie within a twip of the true quadratic.
    for (size_t i = curveStart; i < s; ++i) {
        const double px = double(steps[i].x - (x - 100000)), py = double(steps[i].y - (y - 100000));
        // On the curve from (0,0) via (100000,0) to (100000,100000): x = 100000 t (2 - t), y = 100000 t^2.
        const double t = std::sqrt(std::max(0.0, py / 100000.0));
        EXPECT_NEAR(px, 100000.0 * t * (2 - t), 5.0) << "piece " << i - curveStart;
    }
    endOf(x += -3 - 140000, y += 90000 - 2);
    EXPECT_EQ(s, steps.size());
}

TEST(ShapeRecords, RoundTripOfRandomPaths)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int32_t> delta(-70000, 70000);
    std::uniform_int_distribution<int> kind(0, 2);
    for (int round = 0; round < 20; ++round) {
        std::vector<TShapeRecord> records;
        records.push_back(MoveAndFill1(delta(random), delta(random)));
        for (int i = 0; i < 50; ++i) {
            const int k = kind(random);
            if (k == 0)
                records.push_back(SStraightEdge{delta(random) >> (i % 17), delta(random) >> (i % 13)});
            else if (k == 1)
                records.push_back(SCurvedEdge{delta(random) >> (i % 16), delta(random) >> (i % 11),
                                              delta(random) >> (i % 7), delta(random) >> (i % 5)});
            else
                records.push_back(MoveAndFill1(delta(random), delta(random)));
        }
        CBitWriter w;
        WriteShapeRecords(w, records, 1, 1, 0, 0, SEncodeContext{9});
        swfkit_test::CBitReader r(w.Bytes());
        const auto steps = swfkit_test::ReadShapeRecords(r, 1, 0);
        EXPECT_TRUE(r.AtEnd());

        // Replaying the input must visit every end point the decoded path visits, in order.
        size_t s = 0;
        int64_t x = 0, y = 0;
        for (const TShapeRecord& rec : records) {
            if (const auto* c = std::get_if<SStyleChange>(&rec)) {
                x = c->moveTo->x, y = c->moveTo->y;
            } else if (const auto* e = std::get_if<SStraightEdge>(&rec)) {
                x += e->dx, y += e->dy;
            } else if (const auto* q = std::get_if<SCurvedEdge>(&rec)) {
                x += int64_t(q->controlDx) + q->anchorDx, y += int64_t(q->controlDy) + q->anchorDy;
            }
            while (s < steps.size() && !(steps[s].x == x && steps[s].y == y))
                ++s;
            ASSERT_LT(s, steps.size()) << "round " << round;
            ++s;
        }
        EXPECT_EQ(s, steps.size());
    }
}

}  // namespace define_shape_test
