// Static text played in Ruffle: letters drawn with their embedded outlines land inside their
// boxes, with the base line where the face's ascent puts it.

#include "WriterTestKit.h"

#include "swfwriters/SwfText.h"

#include "support/StartAfresh.h"
#include "support/SwfPublishFake.h"
#include "swfplayer/RuffleBatch.h"
#include "toolbox/GetGlyphOutline.h"

#include <gtest/gtest.h>

using namespace NSwfKit;
using namespace quillo_test;
using namespace swfwriters_test;

namespace {

bool Ink(const CFrameImage& image, int x, int y)
{
    const SRgb c = image.At(x, y);
    return c.r < 128 && c.g < 128 && c.b < 128;
}

}  // namespace

TEST(SwfTextRuffle, HiInDejaVuSansAt48PixelsPaintsInsideItsBoxWithTheBarOfTheHInPlace)
{
    ASSERT_TRUE(StartToolkitOnce());  // letters are measured with the toolkit's fonts
    const wxString face = "DejaVu Sans";
    const int size = 48;
    auto movie = std::make_unique<luSwfMovie>(true, false, 0, 80);
    movie->SetFrameSize(400 * 20, 300 * 20);
    StartMovie(*movie);

    // One font per letter, as the publisher hands them out; each letter a text of its own.
    CSwfPublishFake publisher;
    double penX = 40;
    const double penY = 60;
    std::vector<std::shared_ptr<luSwfText>> letters;
    for (const wxChar c : wxString("Hi")) {
        auto font = publisher.CreateFont(face, c, size, false, false, false);
        font->AddFontGlyph(c);
        ASSERT_EQ(font->Glyphs().size(), 1u);
        auto text = std::make_shared<luSwfText>(wxString(c), font);
        text->SetSolidFill(SColor{0, 0, 0, 255});
        const float m[9] = {1, 0, float(penX * 20), 0, 1, float(penY * 20), 0, 0, 1};
        text->SetMatrix(m);
        text->SetDepth(static_cast<uint16_t>(letters.size() + 1));
        movie->Frame(0)->AddObject(text, 0);
        letters.push_back(text);
        penX += font->GetAdvance(0) / 20.0;
    }
    ASSERT_EQ(publisher.fonts.size(), 2u);

    CRuffleBatch batch;
    batch.Add({"Hi", movie->WriteMovieBytes()});
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Report();
    const CFrameImage& image = results[0].frame;

    // Glyph units are 1/1024 of the text height; the outline's top lies below the text's top
    // by the ascent minus the cap height.
    const double unit = size / 1024.0;
    const FSGlyph& h = *publisher.fonts[0]->Glyphs()[0];
    const double top = penY + h.bounds.yMin * unit;
    const double bottom = penY + h.bounds.yMax * unit;
    const double left = 40 + h.bounds.xMin * unit;
    const double right = 40 + h.bounds.xMax * unit;
    const int middleX = static_cast<int>((left + right) / 2);
    const int barY = static_cast<int>((top + bottom) / 2);

    // Between the stems: ink at the bar (half the cap height), none 6 px above or below it.
    EXPECT_TRUE(Ink(image, middleX, barY)) << middleX << "," << barY;
    EXPECT_FALSE(Ink(image, middleX, barY - 6));
    EXPECT_FALSE(Ink(image, middleX, barY + 6));
    // The stems reach from the cap top to the base line (within 2 px), and no further.
    const int stemX = static_cast<int>(left + 3);
    EXPECT_TRUE(Ink(image, stemX, static_cast<int>(top + 2)));
    EXPECT_TRUE(Ink(image, stemX, static_cast<int>(bottom - 2)));
    EXPECT_FALSE(Ink(image, stemX, static_cast<int>(top - 2)));
    EXPECT_FALSE(Ink(image, stemX, static_cast<int>(bottom + 2)));

    // Every inked pixel lies within the two texts' boxes (the text height tall).
    const double boxBottom = penY + letters[0]->GetBounds().yMax / 20.0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (Ink(image, x, y)) {
                ASSERT_GE(x, 39);
                ASSERT_LE(x, static_cast<int>(penX + 1));
                ASSERT_GE(y, static_cast<int>(penY) - 1);
                ASSERT_LE(y, static_cast<int>(boxBottom) + 1);
            }
}
