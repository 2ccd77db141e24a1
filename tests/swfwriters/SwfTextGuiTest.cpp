// Fonts with glyphs and static text as records: which fonts the publisher shares, the outlines
// taken from an installed face and the text definitions (pixel sizes need the screen).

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

}  // namespace

TEST(SwfFontGui, StaticFontsHoldOneCharacterEachAndDeviceFontsAreShared)
{
    quillo_test::CSwfPublishFake publisher;
    auto a = publisher.CreateFont(kFace, 'A', 24, false, false, false);
    a->AddFontGlyph('A');
    auto b = publisher.CreateFont(kFace, 'B', 24, false, false, false);
    b->AddFontGlyph('B');
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Glyphs().size(), 1u);
    EXPECT_EQ(b->Glyphs().size(), 1u);
    EXPECT_EQ(publisher.CreateFont(kFace, 'A', 24, false, false, false), a);

    // Any difference of size, style or kind gives a font of its own.
    EXPECT_NE(publisher.CreateFont(kFace, 'A', 25, false, false, false), a);
    EXPECT_NE(publisher.CreateFont(kFace, 'A', 24, true, false, false), a);
    EXPECT_NE(publisher.CreateFont(kFace, 'A', 24, false, true, false), a);

    auto device = publisher.CreateFont(kFace, 0, 24, false, false, true);
    EXPECT_EQ(publisher.CreateFont(kFace, 0, 24, false, false, true), device);
    device->AddFontGlyph('A');  // a device font embeds nothing
    EXPECT_TRUE(device->Glyphs().empty());
    EXPECT_EQ(publisher.fonts.size(), 6u);
}

TEST(SwfFontGui, StaticTextDrawsTheGlyphsItHasAndLeavesTheOthersOut)
{
    quillo_test::CSwfPublishFake publisher;
    auto font = publisher.CreateFont(kFace, 'H', 24, false, false, false);
    font->AddFontGlyph('H');
    ASSERT_EQ(font->Glyphs().size(), 1u);
    const int advance = font->GetAdvance(0);
    EXPECT_GT(advance, 0);

    // "HxH": x has no glyph in this font and is left out of the record and the bounds.
    auto text = std::make_shared<luSwfText>("HxH", font);
    text->SetSolidFill(SColor{0, 0, 255, 255});
    EXPECT_EQ(text->GetBounds().xMax, 2 * 2 * advance);
    luSwfMovie movie(false, false, 0, 90);
    StartMovie(movie);
    movie.Frame(0)->AddObject(text, 0);
    TSwfRecords records;
    text->WriteDefine(records, movie, 0);
    EXPECT_TRUE(records.empty());  // written once per movie

    // A text none of whose characters has a glyph still writes a definition, of width 0.
    auto none = std::make_shared<luSwfText>("xy", font);
    none->SetDepth(2);
    movie.Frame(0)->AddObject(none, 0);

    const auto list = quillo_test::CSwfTagList::Read(movie.WriteMovieBytes());
    ASSERT_TRUE(list.Ok()) << list.ProblemText();
    std::vector<int> tags;
    for (const auto& tag : list.Tags())
        tags.push_back(tag.code);
    // File attributes, background, the font once, then each text's definition and its
    // placement (PlaceObject3 at SWF 9).
    EXPECT_EQ(tags, (std::vector<int>{69, 9, 10, 13, 33, 70, 33, 70, 1, 0}));
}

TEST(SwfFontGui, StaticTextRecordsCarryFontHeightColourAndAdvances)
{
    auto font = std::make_shared<luSwfFont>(kFace, 24, false, false, false);
    font->AddFontGlyph('H');
    luSwfText text("HH", font);
    text.SetSolidFill(SColor{1, 2, 3, 255});
    EXPECT_EQ(text.GetBounds().yMax, luwx::PixelFromPoint(24) * 40);
    luSwfMovie movie(false, false, 0, 90);
    TSwfRecords records;
    text.WriteDefine(records, movie, 0);
    const auto definition = OnlyRecord<CDefineText2>(records);
    ASSERT_NE(definition, nullptr);
    ASSERT_EQ(definition->Records().size(), 1u);
    const STextRecord& run = definition->Records()[0];
    EXPECT_EQ(run.fontId, font->GetFontId());
    EXPECT_EQ(run.textHeight, 480);
    ASSERT_TRUE(run.color.has_value());
    EXPECT_EQ(run.color->blue, 3);
    EXPECT_FALSE(run.xOffset.has_value());
    ASSERT_EQ(run.glyphs.size(), 2u);
    EXPECT_EQ(run.glyphs[1].glyphIndex, 0);
    EXPECT_EQ(run.glyphs[1].advance, font->GetAdvance(0));

    const auto hit = text.CreateBoundShape();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetBounds().xMax, text.GetBounds().xMax);
    EXPECT_FALSE(hit->IsDefinitionWritten());
}

TEST(SwfFontGui, GlyphOutlinesLieOnTheEmSquareBelowTheAscentAndClose)
{
    luSwfFont font(kFace, 24, false, false, false);
    font.AddFontGlyph('H');
    ASSERT_EQ(font.Glyphs().size(), 1u);
    const FSGlyph& h = *font.Glyphs()[0];
    const CGetGlyphOutline layout(SGlyphFont{kFace, 1024, false, false}, "H");
    const int ascent = static_cast<int>(layout.GetAscent());
    const int height = h.bounds.yMax - h.bounds.yMin;
    EXPECT_NEAR(height, 746, 3);
    EXPECT_EQ(h.bounds.yMax, ascent);
    EXPECT_EQ(h.bounds.yMin, ascent - height);

    // Every contour ends where it began: the edges between two moves sum to zero.
    int contours = 0;
    long dx = 0, dy = 0;
    auto closeContour = [&] {
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
        dx = dy = 0;
    };
    for (const auto& record : h.shape) {
        if (const auto* e = std::get_if<SStraightEdge>(&record)) {
            dx += e->dx;
            dy += e->dy;
        } else if (const auto* c = std::get_if<SCurvedEdge>(&record)) {
            dx += c->controlDx + c->anchorDx;
            dy += c->controlDy + c->anchorDy;
        } else if (std::get<SStyleChange>(record).moveTo) {
            if (contours++ > 0)
                closeContour();
        }
    }
    closeContour();
    EXPECT_EQ(contours, 1);  // H is one contour
}

TEST(SwfFontGui, ACharacterBeyondSixteenBitsDrawsAndIsListedAsTheReplacementMark)
{
    const wxChar wide = static_cast<wxChar>(0x1D400);  // mathematical bold capital A
    luSwfFont font(kFace, 24, false, false, false);
    font.AddFontGlyph(wide);
    ASSERT_EQ(font.Glyphs().size(), 1u);
    EXPECT_EQ(font.GetGlyphCodeFromAscii(wide), 0);
    EXPECT_FALSE(font.Glyphs()[0]->shape.empty());
    luSwfMovie movie(false, false, 0, 90);
    TSwfRecords records;
    font.WriteDefine(records, movie, 0);
    const auto info = OnlyRecord<CDefineFontInfo>(records);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Codes(), (std::vector<uint32_t>{0xFFFD}));
}
