// The primitive base: a fresh shape's state, applying an item's state with ModifyBy, copies,
// the mask markers and the head of a mask run; and how a shape picks its fill style from its
// item's colours.

#include "composer/BuildContext.h"
#include "composer/PointShapes.h"
#include "composer/Primitive.h"

#include "ComposerTestKit.h"

#include "model/fills/LuColorBase.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <gtest/gtest.h>

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;

namespace {

// Checks primitives by building one, changing it through its own setters or through an item, and
// reading fill, matrix, blur and flags back. Shape gives a polygon tied to no item, so what it
// shows comes from the test, while Rect and Solid give the item and the colours from which
// ModifyBy and SetFillStyle derive a fill. This fixture supplies the CInfo those calls take, and
// its page is where a shape looks for the head of its mask run. Colours mostly pass through
// SolidOf, which also fails the test when the fill is not a solid one.
struct CPageFixture {
    std::shared_ptr<CLuDocRoot> root = CLuDocRoot::New();
    std::shared_ptr<CLuPage> page = CLuPage::New();
    // Members are initialised in declaration order, so root and page have to stand above info,
    // whose constructor takes both.
    CInfo info{root, root, page, 0, 1, true};

    CPageFixture() { root->PushBackPage(page); }
};

// Alpha is on a scale of 0 to 255 and acts as a factor: 51 gives 0.2, 127.5 gives 0.5, and the
// default leaves a colour's own alpha as it is.
std::shared_ptr<CLuRectItem> Rect(double alpha = 255)
{
    auto rect = CLuRectItem::New();
    rect->Set(ip_SizeF_X, 100.0);
    rect->Set(ip_SizeF_Y, 40.0);
    rect->Set(ip_Alpha, alpha);
    return rect;
}

// The packed order is alpha, blue, green, red from the top byte down, so 0x7F0000FF is red with
// alpha 127. Values with the top bit set need a cast to int at the call.
std::shared_ptr<CLuColorSolid> Solid(int packed)
{
    auto colour = CLuColorSolid::New();
    colour->Set(ip_ColorValue, packed);
    return colour;
}

std::shared_ptr<CConvexPolygon> Shape()
{
    return std::make_shared<CConvexPolygon>(nullptr, nullptr);
}

// EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and need a void
// function. For another kind of fill the odd colour (1, 2, 3, 4) lets the caller's comparison fail
// instead of dereferencing null.
CColour SolidOf(const std::shared_ptr<CFillStyle>& fill)
{
    const auto solid = std::dynamic_pointer_cast<CFillStyleSolid>(fill);
    EXPECT_TRUE(solid);
    return solid ? solid->GetColour() : CColour(1, 2, 3, 4);
}

}  // namespace

TEST(CBasicShape, StartsUnplacedUnblurredAndUnpainted)
{
    const auto shape = Shape();
    EXPECT_EQ(C2DMatrix().at(0, 0), shape->GetMatrix().at(0, 0));
    // An identity matrix maps the point to itself.
    EXPECT_EQ(CPointF(3, 4), shape->GetMatrix() * CPointF(3, 4));
    EXPECT_EQ(CBlur(), shape->GetBlur());
    EXPECT_FALSE(shape->GetBlur().enabled);
    // The pass count is 2 even while the blur is off, so the enabled flag, not the count, tells
    // whether a shape is blurred.
    EXPECT_EQ(2, shape->GetBlur().passes);
    EXPECT_FALSE(shape->GetFillStyle());
    // Without a fill style the solid colour reads as opaque white, whereas the gradient below
    // yields a default CColour.
    EXPECT_EQ(CColour(255, 255, 255, 255), shape->GetSolidColour());
    EXPECT_FALSE(shape->IsIndependOnScreenScale());
    EXPECT_FALSE(shape->IsAsUI());
    EXPECT_TRUE(shape->IsInteractive());
    EXPECT_FALSE(shape->GetMergeMask());
    EXPECT_TRUE(shape->GetShowMasked());
    EXPECT_FALSE(shape->GetHeadOfMask());

    shape->SetFillStyle(CFillStyleGradC::New(CColour(1, 1, 1), CColour(2, 2, 2)));
    EXPECT_EQ(CColour(), shape->GetSolidColour());  // a gradient has no single colour
}

TEST(CBasicShape, ModifyByAppliesPlacementThenAlphaThenBlur)
{
    const CPageFixture doc;
    const auto item = Rect(51);  // alpha 0.2
    item->Set(ip_PositionF_X, 10.0);
    item->Set(ip_PositionF_Y, 20.0);

    // Alpha without a fill: white × the item's alpha.
    auto shape = Shape();
    shape->ModifyBy(item, &doc.info, CBasicShape::mb_Alpha);
    EXPECT_EQ(CColour(255, 255, 255, 51), SolidOf(shape->GetFillStyle()));
    // mb_Matrix was not asked for, so the item's position (10, 20) has no effect here.
    EXPECT_EQ(CPointF(1, 1), shape->GetMatrix() * CPointF(1, 1));

    // Placement and alpha: the item's matrix goes after the shape's own, which stays innermost.
    shape = Shape();
    shape->SetMatrix(C2DMatrix().Scale(2, 2));
    shape->SetFillStyle(CFillStyleSolid::New(CColour(0, 0, 255, 200)));
    shape->ModifyBy(item, &doc.info, CBasicShape::mb_Alpha | CBasicShape::mb_Matrix);
    // (1, 1) is scaled to (2, 2) by the shape's own matrix and then moved by (10, 20). In the
    // other order it would be (11, 21) scaled to (22, 42).
    EXPECT_EQ(CPointF(12, 22), shape->GetMatrix() * CPointF(1, 1));
    // The fill keeps its blue and its alpha is multiplied: 200 x 0.2 = 40.
    EXPECT_EQ(CColour(0, 0, 255, 40), SolidOf(shape->GetFillStyle()));

    // Blur: the item's, which replaces the one set before.
    CBlur blur;
    blur.enabled = true;
    blur.blurX = 4;
    shape->SetBlur(blur);
    // With no bits set nothing is taken from the item, so the blur set just above survives.
    shape->ModifyBy(item, &doc.info, 0);
    EXPECT_EQ(blur, shape->GetBlur());
    // The item was given no blur, so what replaces the enabled one is the default, disabled blur.
    shape->ModifyBy(item, &doc.info, CBasicShape::mb_Blur | 8);
    EXPECT_EQ(CBlur(), shape->GetBlur());
    // Placing the shape a second time would have moved the point on to (22, 42).
    EXPECT_EQ(CPointF(12, 22), shape->GetMatrix() * CPointF(1, 1));
}

TEST(CBasicShape, CloneDropsTheBlurAndCopiesTheFillDeeply)
{
    const CPageFixture doc;
    const auto item = Rect();
    // CPolyLine has state of its own (closing, smoothing, points) on top of the base shape's, so
    // one clone exercises both levels.
    auto source = std::make_shared<CPolyLine>(item, &doc.info);
    source->SetMatrix(C2DMatrix().Translate(5, 6));
    CBlur blur;
    blur.enabled = true;
    source->SetBlur(blur);
    source->SetFillStyle(CFillStyleSolid::New(CColour(1, 2, 3, 200)));
    // The base flags here are set opposite to what a fresh shape reports; otherwise a copied flag
    // could not be told from one left at its default.
    source->SetIndependOnScreenScale(true);
    source->SetAsUI(true)->SetInteractive(false);
    source->SetMergeMask(true);
    source->ShowMasked(false);
    source->CloseLast(false);
    source->Smooth(false);
    CManyPointsShape::SetOnePoint(source->GetPoints(), CPointF(7, 8), 2);

    const auto copy = std::dynamic_pointer_cast<CPolyLine>(source->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(CPointF(5, 6), copy->GetMatrix() * CPointF(0, 0));
    EXPECT_FALSE(copy->GetBlur().enabled);
    // Like the blur, this flag is not carried over: the source had it on, the copy is back at the
    // default.
    EXPECT_FALSE(copy->IsIndependOnScreenScale());
    EXPECT_TRUE(copy->IsAsUI());
    EXPECT_FALSE(copy->IsInteractive());
    EXPECT_TRUE(copy->GetMergeMask());
    EXPECT_FALSE(copy->GetShowMasked());
    EXPECT_FALSE(copy->IsClosedLast());
    EXPECT_TRUE(copy->IsStrip());
    EXPECT_FALSE(copy->IsSmooth());
    EXPECT_EQ(item, copy->GetItem());
    // ASSERT, because the next line indexes the first point.
    ASSERT_EQ(1u, copy->GetPoints().size());
    EXPECT_EQ(source->GetPoints()[0], copy->GetPoints()[0]);  // the point objects are shared

    ASSERT_TRUE(copy->GetFillStyle());
    EXPECT_NE(source->GetFillStyle(), copy->GetFillStyle());
    *copy->GetFillStyle() *= 0.5;
    // Halving the copy's fill in place takes its alpha from 200 to 100. Were the fill object
    // shared, the source would read 100 as well.
    EXPECT_EQ(CColour(1, 2, 3, 100), copy->GetSolidColour());
    EXPECT_EQ(CColour(1, 2, 3, 200), source->GetSolidColour());

    // Outlines have no fill style: copying one must work too.
    const auto bare = Shape();
    const auto bareCopy = std::dynamic_pointer_cast<CBasicShape>(bare->Clone());
    ASSERT_TRUE(bareCopy);
    EXPECT_FALSE(bareCopy->GetFillStyle());

    // Every kind copies as itself.
    const std::shared_ptr<CPrimitive> kinds[] = {CNullPrimitive::New(),
                                                 std::make_shared<COval>(nullptr, nullptr),
                                                 Shape(),
                                                 std::make_shared<CQStrip>(nullptr, nullptr),
                                                 std::make_shared<CTriangleFan>(nullptr, nullptr),
                                                 std::make_shared<CLineStrip>(nullptr, nullptr),
                                                 std::make_shared<CBezierStrip>(nullptr, nullptr),
                                                 std::make_shared<CLineList>(nullptr, nullptr),
                                                 CEndOfMask::New(Shape())};
    for (const auto& kind : kinds) {
        const auto clone = kind->Clone();
        // Has to stop the test on null, as typeid of a dereferenced null pointer throws.
        ASSERT_TRUE(clone);
        EXPECT_NE(kind, clone);
        // typeid of the dereferenced pointers compares the dynamic types, so a class that merely
        // inherited its base's Clone would be caught here.
        EXPECT_EQ(typeid(*kind), typeid(*clone));
    }
}

TEST(CPrimitive, KnowsItsItemOnlyWhileItLives)
{
    // The item is on no page, so this variable is its one lasting owner. After the reset the shape
    // answers null, which shows that a shape does not keep its item alive.
    auto item = Rect();
    const auto shape = std::make_shared<CConvexPolygon>(item, nullptr);
    EXPECT_EQ(item, shape->GetItem());
    item.reset();
    EXPECT_FALSE(shape->GetItem());
    EXPECT_FALSE(CNullPrimitive::New()->GetItem());
}

TEST(CEndOfMask, IsMadeOnlyForABasicShape)
{
    // New answers null instead of making a marker that closes nothing.
    EXPECT_FALSE(CEndOfMask::New(CNullPrimitive::New()));
    EXPECT_FALSE(CEndOfMask::New(nullptr));
    const auto polygon = Shape();
    const auto marker = std::dynamic_pointer_cast<CEndOfMask>(CEndOfMask::New(polygon));
    ASSERT_TRUE(marker);
    EXPECT_EQ(polygon, marker->GetShape());
    EXPECT_FALSE(marker->GetItem());
    const auto copy = std::dynamic_pointer_cast<CEndOfMask>(marker->Clone());
    ASSERT_TRUE(copy);
    // The cloned marker still names the original polygon. Code that copies a whole list therefore
    // has to point its markers at the copied shapes itself, as CopyPrimitives does.
    EXPECT_EQ(polygon, copy->GetShape());
}

TEST(CPolygonLikeShape, NamesTheHeadOfItsMaskRun)
{
    const CPageFixture doc;
    const auto mask = Rect();
    const auto plain = Rect();
    mask->SetMaskDepth(1);
    doc.page->PushBackItem(mask);
    doc.page->PushBackItem(plain);
    // Precondition for the checks below: a mask depth of 1 makes the item a mask, while plain
    // keeps its default depth.
    ASSERT_TRUE(mask->IsMask());

    // The head is found when the shape has an item, that item is a mask and the info leads to the
    // page holding it. Each line below takes away one of these and gets null.
    EXPECT_EQ(mask, CConvexPolygon(mask, &doc.info).GetHeadOfMask());
    EXPECT_FALSE(CConvexPolygon(mask, nullptr).GetHeadOfMask());
    EXPECT_FALSE(CConvexPolygon(plain, &doc.info).GetHeadOfMask());
    EXPECT_FALSE(CConvexPolygon(nullptr, &doc.info).GetHeadOfMask());
    // A mask on another owner is not found on this page.
    const auto stranger = Rect();
    stranger->SetMaskDepth(1);
    EXPECT_FALSE(CConvexPolygon(stranger, &doc.info).GetHeadOfMask());
    // Outlines never join a mask run.
    CPolyLine outline(mask, &doc.info);
    // The setter is accepted but has no effect on an outline, even for a mask that is on the page.
    outline.SetHeadOfMask(mask);
    EXPECT_FALSE(outline.GetHeadOfMask());
}

TEST(CBasicShape, FillStyleComesFromTheItemColourScaledByItsAlpha)
{
    const CPageFixture doc;
    const auto item = Rect(127.5);                              // alpha 0.5
    item->SetColorAt(0, Solid(static_cast<int>(0x80FF0000u)));  // blue, alpha 128
    auto linear = CLuColorGradL::New();
    linear->SetColor(static_cast<int>(0xC8000000u), static_cast<int>(0x640000FFu), 90);  // alphas 200, 100
    item->SetColorAt(1, linear);

    auto shape = Shape();
    shape->SetFillStyle(item, &doc.info, 0);
    // The colour's alpha and the item's multiply: 128 x 0.5 = 64.
    EXPECT_EQ(CColour(0, 0, 255, 64), SolidOf(shape->GetFillStyle()));

    shape->SetFillStyle(item, &doc.info, 1, 3.5);
    const auto grad = std::dynamic_pointer_cast<CFillStyleGradL>(shape->GetFillStyle());
    ASSERT_TRUE(grad);
    // Every stop is scaled by the item's 0.5, so 200 and 100 become 100 and 50. The angle is given
    // to the colour in degrees and held by the fill in radians: 90 becomes pi / 2.
    EXPECT_EQ(100, grad->GetStops()[0].second.GetA());
    EXPECT_EQ(50, grad->GetStops()[1].second.GetA());
    EXPECT_DOUBLE_EQ(M_PI / 2, grad->GetAngle());
    EXPECT_EQ(3.5, grad->GetThickness());

    auto circular = CLuColorGradC::New();
    circular->SetColor(static_cast<int>(0xFF0000FFu), static_cast<int>(0xFF00FF00u));
    // CreateFillStyleFor takes the colour object itself and returns a fill without needing a
    // shape.
    EXPECT_TRUE(std::dynamic_pointer_cast<CFillStyleGradC>(CBasicShape::CreateFillStyleFor(item, &doc.info, circular)));

    // No colour at the index: white × alpha; an item without colours: opaque black.
    shape->SetFillStyle(item, &doc.info, 7);
    // 255 x 0.5 is 127.5, which rounds up to 128. Index -1 below is treated like the missing index
    // 7.
    EXPECT_EQ(CColour(255, 255, 255, 128), SolidOf(shape->GetFillStyle()));
    shape->SetFillStyle(item, &doc.info, -1, 2.0);
    EXPECT_EQ(CColour(255, 255, 255, 128), SolidOf(shape->GetFillStyle()));
    EXPECT_EQ(2.0, shape->GetFillStyle()->GetThickness());
    const auto group = CLuTiedItem::New();
    shape->SetFillStyle(group, &doc.info, 0, 6.0);
    EXPECT_EQ(CColour(0, 0, 0, 255), SolidOf(shape->GetFillStyle()));
    // The thickness passed in reaches the fill even when the colour is a fallback.
    EXPECT_EQ(6.0, shape->GetFillStyle()->GetThickness());
    // A fill made without a thickness gets 5.
    EXPECT_EQ(5.0, CBasicShape::CreateFillStyleFor(item, &doc.info, Solid(0))->GetThickness());
}

TEST(CBasicShape, AMaskIsPaintedOpaqueBlackButItsEdgeAndLineKeepTheirColours)
{
    const CPageFixture doc;
    // Alpha 0.2 and the half-transparent colours below would show up in any fill that was not
    // replaced by opaque black.
    const auto mask = Rect(51);
    mask->SetColorAt(0, Solid(0x7F00FF00));
    mask->SetColorAt(1, Solid(0x7F0000FF));
    mask->SetMaskDepth(1);
    ASSERT_TRUE(mask->IsMask());

    const auto outer = std::dynamic_pointer_cast<CBasicShape>(CConvexPolygon::RectOuter(mask, &doc.info));
    ASSERT_TRUE(outer);
    EXPECT_EQ(CColour(0, 0, 0, 255), SolidOf(outer->GetFillStyle()));
    auto shape = Shape();
    // This overload takes a colour and the later one an index; for a mask both end in black.
    shape->SetFillStyle(mask, &doc.info, mask->GetColorAt(1));
    EXPECT_EQ(CColour(0, 0, 0, 255), SolidOf(shape->GetFillStyle()));
    shape->SetFillStyle(mask, &doc.info, 0, 4.0);
    EXPECT_EQ(CColour(0, 0, 0, 255), SolidOf(shape->GetFillStyle()));
    EXPECT_EQ(4.0, shape->GetFillStyle()->GetThickness());

    // The edge band asks for its colour directly and so keeps it (and the item's alpha).
    mask->Set(ip_Thickness, 4.0);
    const auto edge = std::dynamic_pointer_cast<CBasicShape>(CQStrip::RectEdge(mask, &doc.info));
    ASSERT_TRUE(edge);
    // Red with alpha 127 from colour index 1, times the item's 0.2: 25.4, held as 25.
    EXPECT_EQ(CColour(255, 0, 0, 25), SolidOf(edge->GetFillStyle()));
}
