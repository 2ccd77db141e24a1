// Item hashes: equal exactly when the SWF definitions would be equal (radii, points, alpha,
// gradient angle, pictures by their pixels, tile sizes, clips, text sizes, script units), kept
// once computed; their keys are the documented byte streams, encoded here on their own, and the
// hashes those streams' digests.

#include "ComposeKit.h"

#include "composer/FillStyle.h"

#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuSymbolItems.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/units/LuScriptUnit.h"
#include "support/SwfPublishFake.h"
#include "toolbox/SHA256.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CPointF;

namespace {

const CColour kRed(255, 0, 0);

std::shared_ptr<CFillStyle> Solid(const CColour& c)
{
    return CFillStyleSolid::New(c);
}

// At least three finite points are needed: with fewer, FromRecipe returns null and setting the
// fill would dereference it. The fill is set before anyone asks for the hash, because a computed
// hash is kept.
std::shared_ptr<CPrimitive> Polygon(const std::vector<CPointF>& points, const std::shared_ptr<CFillStyle>& fill)
{
    auto p = std::static_pointer_cast<CBasicShape>(CConvexPolygon::FromRecipe(std::make_shared<CPointVector>(points)));
    p->SetFillStyle(fill);
    return p;
}

// The oval does not keep the item alive, so a caller that passes one must hold it elsewhere, as
// ItemWithScripts does through g_keptItems.
std::shared_ptr<COval> Oval(double rx, double ry, const std::shared_ptr<CFillStyle>& fill,
                            const std::shared_ptr<CLuObj>& item = nullptr)
{
    auto oval = std::make_shared<COval>(item, nullptr);
    oval->SetRadii({rx, ry});
    oval->SetFillStyle(fill);
    return oval;
}

std::shared_ptr<CFillStyle> Linear(double degrees)
{
    return CFillStyleGradL::New(CColour(255, 0, 0), CColour(0, 0, 255), degrees * M_PI / 180);
}

// Each call fills a new pixel buffer, so two calls give equal pixels in different memory, whereas
// copies of one wxImage share theirs. SetAlpha without arguments creates the channel and has to
// come before the per-pixel calls. The single pixel of alpha 77 makes a digest that ignored alpha,
// or mixed up rows and columns, come out different.
wxImage Picture(unsigned char red)
{
    wxImage image(4, 3);
    image.SetRGB(wxRect(0, 0, 4, 3), red, 20, 30);
    image.SetAlpha();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetAlpha(x, y, x == 1 && y == 1 ? 77 : 255);
    return image;
}

// Primitives hold their items weakly: the test keeps them.
std::vector<std::shared_ptr<CLuObj>> g_keptItems;

// Unit i is inserted at index i, so the units stand in the order of the triggers and {1, 2} and
// {2, 1} differ in nothing but order.
std::shared_ptr<CLuOvalItem> ItemWithScripts(const std::vector<int>& triggers)
{
    auto item = CLuOvalItem::New();
    g_keptItems.push_back(item);
    for (size_t i = 0; i < triggers.size(); ++i) {
        auto unit = CLuScriptUnit::New();
        unit->Set(ip_ScriptTrigger, triggers[i]);
        unit->Set(ip_ScriptParamS, wxString("go"));
        item->InsertScriptUnitAt(static_cast<int>(i), unit);
    }
    return item;
}

// The page and the info are local and gone when the primitive is returned. The item lives on in
// g_keptItems, so its text and letter can still be read when the hash is computed later.
std::shared_ptr<CPrimitive> DynamicText(int pixelSize)
{
    auto item = CLuDynamicTextItem::New();
    g_keptItems.push_back(item);
    item->Set(ip_DynVarName, wxString("score"));
    auto letter = CLuLetter::New();
    letter->Set(ip_LetterFontName, wxString("DejaVu Sans"));
    letter->Set(ip_LetterFontHeight, pixelSize);
    item->SetLetter(letter);
    quillo_test::SComposePage p;
    p.Add(item);
    const CInfo info(p.root, p.root, p.page, 0, 1, true);
    return CDynamicText::DynamicText(item, &info);
}

wxString Hash(const std::shared_ptr<CPrimitive>& p)
{
    return *p->GetItemHash();
}

// The documented byte streams, encoded here from their description alone.
struct SStream {
    std::vector<uint8_t> bytes;
    // Least significant byte first: 300 is written as 2C 01 00 00. The shift is done on the
    // unsigned value so that negative numbers give their plain two's complement bytes.
    SStream& Int(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    // The float's bit pattern is written, not its rounded value: 3.0f is 0x40400000 and becomes 00
    // 00 40 40. Copying with memcpy avoids reading a float through an integer pointer.
    SStream& Float(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return Int(int32_t(u));
    }
    SStream& Byte(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    // Four bytes per character, with neither a length nor an end mark.
    SStream& Text(const std::u32string& t)
    {
        for (char32_t c : t)
            Int(int32_t(c));
        return *this;
    }
    // Built from a range, as the stream contains zero bytes that would cut short a string made
    // from a plain character pointer.
    std::string Key() const { return std::string(bytes.begin(), bytes.end()); }
    wxString Digest() const
    {
        luSHA256 h;
        h.Update(bytes.data(), bytes.size());
        h.Final();
        return h.GetDigest();
    }
};

}  // namespace

// Each case is judged twice, by hash and by key. The key holds the full bytes, so a wrong key can
// be told from a wrong digest.
TEST(ItemHash, PrimitivesHashEqualExactlyWhenTheirDefinitionsWouldBe)
{
    auto clipA = CLuMovieClip::New(), clipB = CLuMovieClip::New();
    // Every call makes a new item around the given clip. Two placements of clipA must therefore
    // match through the clip they share, while clipA and clipB, both newly made and empty, must
    // still differ.
    const auto clipOf = [](const std::shared_ptr<CLuMovieClip>& clip) {
        auto item = CLuMovieClipItem::New();
        g_keptItems.push_back(item);
        item->SetMovieClip(clip);
        return std::make_shared<CMovieClip>(item);
    };
    const wxImage shared = Picture(10);
    const auto image = [](const wxImage& picture) { return CImage::FromRecipe(picture); };
    const std::vector<CPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<CPointF> pentagon{{0, 0}, {10, 0}, {12, 6}, {5, 12}, {-2, 6}};

    using TMake = std::function<std::shared_ptr<CPrimitive>()>;
    // The cases hold functions rather than primitives, so each pair is built inside the loop,
    // under its own trace message.
    struct Case {
        const char* what;
        TMake a, b;
        bool equal;
    };
    const Case cases[] = {
        {"ovals of equal radii and fill", [] { return Oval(10, 5, Solid(kRed)); },
         [] { return Oval(10, 5, Solid(kRed)); }, true},
        {"an oval half a pixel wider", [] { return Oval(10, 5, Solid(kRed)); },
         [] { return Oval(10.5, 5, Solid(kRed)); }, false},
        {"a red square and a red pentagon", [&] { return Polygon(square, Solid(kRed)); },
         [&] { return Polygon(pentagon, Solid(kRed)); }, false},
        {"alpha 255 and 254", [&] { return Polygon(square, Solid(kRed)); },
         [&] { return Polygon(square, Solid(CColour(255, 0, 0, 254))); }, false},
        {"linear gradients at 0 and 90 degrees", [] { return Oval(10, 5, Linear(0)); },
         [] { return Oval(10, 5, Linear(90)); }, false},
        {"circular gradients with equal stops", [] { return Oval(10, 5, CFillStyleGradC::New(kRed, CColour())); },
         [] { return Oval(10, 5, CFillStyleGradC::New(kRed, CColour())); }, true},
        {"one picture shown twice", [&] { return image(shared); }, [&] { return image(shared); }, true},
        {"the same pixels loaded twice", [] { return CImage::FromRecipe(Picture(10)); },
         [] { return CImage::FromRecipe(Picture(10)); }, true},
        {"pictures differing in one channel", [] { return CImage::FromRecipe(Picture(10)); },
         [] { return CImage::FromRecipe(Picture(11)); }, false},
        {"a picture and its tile", [] { return CImage::FromRecipe(Picture(10)); },
         [] { return CTileImage::FromRecipe(Picture(10)); }, false},
        {"one library clip placed twice", [&] { return clipOf(clipA); }, [&] { return clipOf(clipA); }, true},
        {"two library clips", [&] { return clipOf(clipA); }, [&] { return clipOf(clipB); }, false},
        {"dynamic texts of 12 and 14 pixels", [] { return DynamicText(12); }, [] { return DynamicText(14); }, false},
        {"dynamic texts alike", [] { return DynamicText(12); }, [] { return DynamicText(12); }, true},
        {"an item gaining a script unit", [] { return Oval(10, 5, Solid(kRed), ItemWithScripts({1})); },
         [] {
             return Oval(10, 5, Solid(kRed), ItemWithScripts({1, 2}));
         },
         false},
        {"script units in another order",
         [] {
             return Oval(10, 5, Solid(kRed), ItemWithScripts({1, 2}));
         },
         [] {
             return Oval(10, 5, Solid(kRed), ItemWithScripts({2, 1}));
         },
         false},
        {"sounds of any kind", [] { return std::make_shared<CSound>(nullptr); },
         [] { return std::make_shared<CVirtualSound>(nullptr); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = c.a(), b = c.b();
        // Hash and GetItemKey are called through these pointers, so a null one has to stop the
        // test here.
        ASSERT_TRUE(a && b);
        EXPECT_EQ(Hash(a) == Hash(b), c.equal) << Hash(a) << " / " << Hash(b);
        EXPECT_EQ(*a->GetItemKey() == *b->GetItemKey(), c.equal);
        // A SHA-256 digest is 32 bytes, written as 64 hexadecimal digits.
        EXPECT_EQ(Hash(a).length(), 64u);
    }
}

TEST(ItemHash, TileSizesCountAndAnimatedTilesDiffer)
{
    quillo_test::SComposePage p;
    auto item = CLuTileImageItem::New();
    item->SetImage(Picture(10));
    p.Add(item);
    std::vector<wxString> hashes;
    // Only the width changes, from 40 to 60; picture and height stay the same, so differing hashes
    // must come from the size. A new tile is made each time because a primitive that has been
    // hashed would go on returning its first hash.
    for (double w : {40.0, 60.0}) {
        item->Set(ip_SizeF_X, w);
        item->Set(ip_SizeF_Y, 30.0);
        const CInfo info(p.root, p.root, p.page, 0, 1, true);
        hashes.push_back(Hash(CTileImage::TileImage(item, &info)));
    }
    EXPECT_NE(hashes[0], hashes[1]);
}

TEST(ItemHash, HashIsComputedOnceAndPicturesAreDigestedOncePerRun)
{
    auto oval = Oval(10, 5, Solid(kRed));
    const auto first = oval->GetItemHash();
    // Changing the radii after the first hash has no effect on it, so a primitive must be complete
    // before it is hashed. The clone takes the new radii, 20 and 20, but not the kept hash, and so
    // computes one that fits them.
    oval->SetRadii({20, 20});
    EXPECT_EQ(oval->GetItemHash(), first);   // the same text object, not recomputed
    EXPECT_NE(Hash(oval->Clone()), *first);  // a copy starts afresh

    quillo_test::CSwfPublishFake run;
    const wxImage picture = Picture(10);
    auto a = CImage::FromRecipe(picture), b = CImage::FromRecipe(picture);
    // The publisher has to be set before the first hash, since that is when the picture's digest
    // is looked up or stored. Both primitives share one wxImage's data, so the run ends with a
    // single entry. The run is declared before them and thus outlives their pointers to it.
    a->publisher = b->publisher = &run;
    EXPECT_EQ(Hash(a), Hash(b));
    ASSERT_EQ(run.digests.size(), 1u);
    // The run keeps the picture alive with its digest: its pixel data cannot be freed and
    // its address taken by another picture while the run lasts.
    EXPECT_TRUE(run.digests.begin()->second.first.IsSameAs(picture));
}

TEST(ItemHash, DigestsMatchTheDocumentedStreams)
{
    // A convex polygon: 3, no script units, point count 3 as a float, x and y of each point as
    // floats, then the solid fill: 0 and the packed colour (red | green << 8 | blue << 16 |
    // alpha << 24).
    const std::vector<CPointF> triangle{{0, 0}, {10.5, 0}, {0, -4}};
    SStream polygon;
    // Ten values of four bytes, 40 in all: the kind, seven floats, the fill kind and the colour.
    // The colour packs as FF, 0A << 8, 14 << 16 and C8 << 24, giving 0xC8140AFF. Having no script
    // units adds no bytes, not even a zero count.
    polygon.Int(3).Float(3).Float(0).Float(0).Float(10.5f).Float(0).Float(0).Float(-4).Int(0).Int(int32_t(0xC8140AFF));
    const auto coloured = Polygon(triangle, Solid(CColour(0xFF, 0x0A, 0x14, 0xC8)));
    EXPECT_EQ(*coloured->GetItemKey(), polygon.Key());
    EXPECT_EQ(Hash(coloured), polygon.Digest());

    // A letter: 7, scripts (none), the character, the pixel size, bold and italic bytes, the
    // face as UTF-32, the fill (none here: a letter from a recipe has no fill style).
    auto letter = CLetter::FromRecipe(wchar_t(0x00C5), 24, true, false, "DejaVu Sans");
    SStream text;
    // The two flags take one byte each while the numbers take four, so the fields after them are
    // no longer aligned: 14 bytes come before the face, then 11 characters of four bytes, 58 in
    // total.
    text.Int(7).Int(0xC5).Int(24).Byte(1).Byte(0).Text(U"DejaVu Sans");
    EXPECT_EQ(*letter->GetItemKey(), text.Key());
    EXPECT_EQ(Hash(letter), text.Digest());

    // A picture: 9, the picture's digest as UTF-32 text, scripts (none). The digest: width and
    // height, then every pixel as red | green << 8 | blue << 16 | alpha << 24, row by row.
    const wxImage picture = Picture(10);
    SStream pixels;
    pixels.Int(4).Int(3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.Byte(10).Byte(20).Byte(30).Byte(x == 1 && y == 1 ? 77 : 255);
    const wxString pictureDigest = pixels.Digest();
    SStream image;
    image.Int(9);
    // The digest goes in as its 64 text characters, each widened to four bytes, not as 32 raw
    // bytes. With the leading kind the key is 260 bytes long.
    for (const wxUniChar c : pictureDigest)
        image.Int(int32_t(c.GetValue()));
    const auto shown = CImage::FromRecipe(picture);
    EXPECT_EQ(*shown->GetItemKey(), image.Key());
    EXPECT_EQ(Hash(shown), image.Digest());
}
