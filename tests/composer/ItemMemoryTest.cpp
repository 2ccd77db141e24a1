// Composing a page frame after frame with an item memory gives, in every frame, what composing
// that frame afresh gives: the same primitives in the same order, placed bit for bit alike,
// with the same keys and blurs, however a caller changed their fills in between.

#include "composer/ItemMemory.h"

#include "ComposeKit.h"
#include "composer/ItemHash.h"
#include "composer/FillStyle.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace NImageBuilder;
using namespace NPropId;
using quillo_test::SComposePage;

namespace {

// Kind, item, key, blur and the placement's bits of every primitive.
std::vector<std::string> Picture(const SComposePage& page, const CPrimitiveList& list)
{
    std::vector<std::string> lines;
    for (const auto& p : list) {
        std::string line = quillo_test::KindOf(p) + " " + page.NameOf(p->GetItem());
        CItemHashStream key;
        p->CreateItemHash(key);
        line += " key=" + key.Take();
        if (const auto* shape = dynamic_cast<const CBasicShape*>(p.get())) {
            const auto& blur = shape->GetBlur();
            line += " blur=" + std::to_string(blur.blurX) + "," + std::to_string(blur.blurY);
            char bits[9 * sizeof(double)];
            for (int i = 0; i < 9; ++i) {
                const double entry = shape->GetMatrix().at(i / 3, i % 3);
                std::memcpy(bits + i * sizeof(double), &entry, sizeof(double));
            }
            line += " matrix=" + std::string(bits, sizeof bits);
        }
        lines.push_back(line);
    }
    return lines;
}

std::shared_ptr<CLuMoveUnit> MoveTo(const std::shared_ptr<CLuGeometryItemWithAlpha>& item, int frames, double x,
                                    double y)
{
    const auto move = item->AppendNewMoveUnit(frames);
    for (const auto* tag : {&ip_SizeF_X, &ip_SizeF_Y, &ip_Rotation, &ip_Shearing})
        move->Set(*tag, item->Get(*tag));
    move->Set(ip_IsFlip, item->Get(ip_IsFlip));
    move->Set(ip_PositionF_X, x);
    move->Set(ip_PositionF_Y, y);
    return move;
}

template <class Item>
std::shared_ptr<Item> Shape(SComposePage& page, const std::string& name, std::shared_ptr<Item> item, double x, double y,
                            double thickness)
{
    quillo_test::SolidShape(item, x, y, 40, 30, int(0xC0000000u | 0x3060A0u));
    item->Set(ip_Thickness, thickness);
    item->Set(ip_LifeTime, 8);
    page.Name(item, name);
    return page.Add(item);
}

std::shared_ptr<CLuTextItem> Text(SComposePage& page, const std::string& name, double x, double y)
{
    auto text = CLuTextItem::New();
    for (int i = 0; i < 3; ++i) {
        auto letter = CLuLetter::New();
        letter->Set(ip_LetterCharCode, int('a' + i));
        letter->Set(ip_LetterFontName, wxString("DejaVu Sans"));
        letter->Set(ip_LetterFontHeight, 20);
        letter->Set(ip_ForeColor, 0x000080);
        letter->Set(ip_PositionF_X, -12.0 + 12 * i);
        text->PushBackLetter(letter);
    }
    text->Set(ip_PositionF_X, x);
    text->Set(ip_PositionF_Y, y);
    text->Set(ip_SizeF_X, 40.0);
    text->Set(ip_SizeF_Y, 25.0);
    text->Set(ip_LifeTime, 8);
    page.Name(text, name);
    return page.Add(text);
}

}  // namespace

TEST(ItemMemory, FramesComposedWithItAreTheFramesComposedAfresh)
{
    SComposePage page(300, 200);
    page.page->SetFrameCount(8);
    // Moving all the way: across the left edge and back, turned and sheared, flipped, along a
    // swinging path.
    auto rect = Shape(page, "rect", CLuRectItem::New(), 20, 40, 4);
    rect->Set(ip_Rotation, 30.0);
    rect->Set(ip_Shearing, 12.0);
    MoveTo(rect, 4, -30, 60);
    MoveTo(rect, 4, 80, 60);
    auto ring = Shape(page, "ring", CLuOvalItem::New(), 100, 40, 5);
    ring->Set(ip_IsFlip, true);
    MoveTo(ring, 8, 160, 120);
    auto oval = Shape(page, "oval", CLuOvalItem::New(), 200, 40, 0);
    const auto swing = MoveTo(oval, 8, 40, 150);
    swing->Set(ip_SpecialMoveId, 1);
    swing->Set(ip_MovefxCount, 2);
    swing->Set(ip_MovefxAmplitude, 3);
    auto star = Shape(page, "star", CLuStarPolygonItem::New(), 60, 120, 2);
    star->Set(ip_ApexCount, 6);
    MoveTo(star, 8, 240, 160);
    auto polygon = Shape(page, "polygon", CLuRegPolygonItem::New(), 250, 100, 0);
    polygon->Set(ip_ApexCount, 5);
    MoveTo(polygon, 8, 200, 20);
    // Resting, then growing; fading while it moves; resting throughout.
    auto growing = Shape(page, "growing", CLuRectItem::New(), 150, 170, 3);
    MoveTo(growing, 3, 150, 170);
    MoveTo(growing, 3, 150, 170)->Set(ip_SizeF_X, 70.0);
    auto fading = Shape(page, "fading", CLuOvalItem::New(), 280, 170, 2);
    MoveTo(fading, 8, 220, 180);
    fading->AppendNewAlphaUnit(4, false)->Set(ip_Alpha, 40.0);
    Shape(page, "still", CLuStarPolygonItem::New(), 120, 100, 0);
    Text(page, "text", 60, 20);
    auto movingText = Text(page, "moving text", 200, 100);
    MoveTo(movingText, 8, 100, 60);
    // Fading in, resting, fading out half way while it starts to move, fading out to the end.
    auto fadingText = Text(page, "fading text", 150, 60);
    fadingText->AppendNewAlphaUnit(3, true);
    MoveTo(fadingText, 2, 150, 60);
    MoveTo(fadingText, 2, 170, 60);
    fadingText->AppendNewAlphaUnit(1, false)->Set(ip_Alpha, 128.0);
    fadingText->AppendNewAlphaUnit(2, false);
    page.root->NotifyDocRoot();

    CItemMemory memory;
    const auto grey = CFillStyleSolid::New(CColour(128, 128, 128));
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        CInfo afresh(page.root, page.root, page.page, frame, 1, true);
        CInfo remembering(page.root, page.root, page.page, frame, 1, true);
        remembering.SetItemMemory(&memory);
        const auto expected = page.Compose(afresh);
        const auto taken = page.Compose(remembering);
        EXPECT_EQ(Picture(page, taken), Picture(page, expected));
        // A publisher may give the shapes fills of its own once it is done with them.
        for (const auto& p : taken)
            if (auto* shape = dynamic_cast<CBasicShape*>(p.get()))
                shape->SetFillStyle(grey);
    }
    // The five movers, the resting star and the resting text in each of frames 1 to 7, and the
    // fading text in frames 1 and 2 at least.
    EXPECT_GE(memory.Recalled(), 7 * 7 + 2);
}
