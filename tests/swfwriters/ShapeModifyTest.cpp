// The placement record's equality (what keeps a track unchanged from frame to frame) and its
// matrix operations.

#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfShape.h"
#include "swfwriters/SwfText.h"

#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace NPropId;

namespace {

// Checks a placement record on its own, without a movie: equality over its compared fields, the
// order of matrix operations, the kind tests, and the handing over of names and model items. The
// equality and naming tests are tables whose rows each apply a function to freshly built
// placements, so no state passes from row to row. The helper below returns a new script unit on
// each call, which lets two placements hold equal scripts without sharing an object. Placements
// are built with a null shape where the drawn object plays no part.
std::shared_ptr<CLuScriptUnit> Script(int trigger, const wxString& url)
{
    auto unit = CLuScriptUnit::New();
    unit->Set(ip_ScriptTrigger, trigger);
    unit->Set(ip_ScriptType, 5);
    unit->Set(ip_ScriptParamS, url);
    return unit;
}

// Each row changes b alone and leaves a as built. The last row marks what lies outside the
// comparison: name, depth and isMask may differ and the placements still count as equal.
TEST(ShapeModify, PlacementsAreEqualOnlyWhenEveryComparedFieldIs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* change;
        std::function<void(CShapeModify&)> apply;
        bool equal;
    } cases[] = {
        {"nothing", [](CShapeModify&) {}, true},
        {"scale x", [](CShapeModify& p) { p.matrix[0] = 2; }, false},
        {"skew", [](CShapeModify& p) { p.matrix[3] = 0.5f; }, false},
        {"translate y", [](CShapeModify& p) { p.matrix[5] = 20; }, false},
        {"bottom row", [](CShapeModify& p) { p.matrix[8] = 2; }, false},
        {"alpha", [](CShapeModify& p) { p.alpha = 254; }, false},
        {"masked", [](CShapeModify& p) { p.masked = true; }, false},
        {"blur enabled", [](CShapeModify& p) { p.blur.enabled = true; }, false},
        {"blur x", [](CShapeModify& p) { p.blur.blurX = 1; }, false},
        {"blur y", [](CShapeModify& p) { p.blur.blurY = 1; }, false},
        {"blur passes", [](CShapeModify& p) { p.blur.passes = 3; }, false},
        {"one script more", [](CShapeModify& p) { p.scriptUnits->push_back(Script(1, "b")); }, false},
        {"a script's trigger", [](CShapeModify& p) { (*p.scriptUnits)[0]->Set(ip_ScriptTrigger, 2); }, false},
        {"a script's text", [](CShapeModify& p) { (*p.scriptUnits)[0]->Set(ip_ScriptParamS, "c"); }, false},
        {"no scripts vector", [](CShapeModify& p) { p.scriptUnits.reset(); }, false},
        {"name, depth and mask role", [](CShapeModify& p) { p.SetName("n"), p.depth = 9, p.isMask = true; }, true},
    };
    for (const auto& c : cases) {
        CShapeModify a(nullptr), b(nullptr);
        // Each side gets its own unit with the same trigger and text, so the "nothing" row passes
        // only if scripts are compared by content and not by pointer.
        a.scriptUnits->push_back(Script(1, "a"));
        b.scriptUnits->push_back(Script(1, "a"));
        c.apply(b);
        // Both directions are asked, because a comparison that walks only one side's scripts could
        // miss the extra one when that side is the shorter.
        EXPECT_EQ(a == b, c.equal) << c.change;
        EXPECT_EQ(b == a, c.equal) << c.change;
    }
    CShapeModify withNan(nullptr);
    // NaN is unequal to itself, so a placement holding one is unequal even to itself. A shortcut
    // for equal addresses or a bytewise comparison of the matrix would break this.
    withNan.matrix[1] = nan;
    EXPECT_FALSE(withNan == withNan);
    CShapeModify none(nullptr), alsoNone(nullptr);
    // Two missing vectors are equal, whereas the "no scripts vector" row sets a missing one
    // against a filled one and must give a difference.
    none.scriptUnits.reset();
    alsoNone.scriptUnits.reset();
    EXPECT_TRUE(none == alsoNone);
}

TEST(ShapeModify, CompositeAppliesTheGivenMatrixFirst)
{
    CShapeModify p(nullptr);
    const float scale[9] = {2, 0, 0, 0, 3, 0, 0, 0, 1};
    p.Composite(scale);
    // The offsets pass through the scale already in the matrix: 2 × 10 = 20 and 3 × 20 = 60.
    // Applied the other way round, the centre would stay at (10, 20).
    p.Translate(10, 20);  // moved in the scaled space: (20, 60)
    EXPECT_EQ(p.GetCenterPoint(), luwx::geom::CPointF(20, 60));
    // The matrix is stored row by row, with the translation in elements 2 and 5, and CopyMatrix
    // has to carry over all nine elements.
    const float expected[9] = {2, 0, 20, 0, 3, 60, 0, 0, 1};
    CShapeModify copy(nullptr);
    copy.CopyMatrix(p);
    EXPECT_TRUE(std::equal(expected, expected + 9, copy.matrix));
}

// An object that answers a given kind, as the clip, pad and video writers answer theirs.
class CKindOf : public luSwfShape {
public:
    // The unit box is a filler, since only the kind matters here, and the two write methods are
    // empty because the object is never put into a movie.
    explicit CKindOf(EKind kind) : luSwfShape(0, 0, 1, 1), m_kind(kind) {}
    EKind GetKind() const override { return m_kind; }
    void WriteDefine(TSwfRecords&, luSwfMovie&, int) override {}
    void AddToObjectList(TSwfRecords&, luSwfMovie&, int) override {}

private:
    EKind m_kind;
};

TEST(ShapeModify, KindTestsNameTheKindOfThePlacedObject)
{
    using K = luSwfShape::EKind;
    const struct {
        const char* what;
        std::shared_ptr<luSwfShape> shape;
        bool clip, pad, video, text;
    } cases[] = {
        {"a rectangle", std::make_shared<luSwfRectangle>(0, 0, 20, 20), false, false, false, false},
        {"a text field", std::make_shared<luSwfDynamicText>(0, 0, 20, 20, nullptr), false, false, false, true},
        {"a movie clip", std::make_shared<CKindOf>(K::movieClip), true, false, false, false},
        {"a drawing pad", std::make_shared<CKindOf>(K::drawingPad), false, true, false, false},
        {"a video", std::make_shared<CKindOf>(K::video), false, false, true, false},
        {"no object", nullptr, false, false, false, false},
    };
    for (const auto& c : cases) {
        // A row has at most one true answer. The placement without an object must answer false to
        // all four questions and must not reach through the null pointer.
        const CShapeModify p(c.shape);
        EXPECT_EQ(p.IsClipShape(), c.clip) << c.what;
        EXPECT_EQ(p.IsDrawingPadShape(), c.pad) << c.what;
        EXPECT_EQ(p.IsVideoShape(), c.video) << c.what;
        EXPECT_EQ(p.IsDynamicTextShape(), c.text) << c.what;
    }
}

TEST(ShapeModify, AnObjectAttachedLaterTakesTheNameAsIfItHadBeenThereWhenTheNameWasGiven)
{
    const struct {
        const char* what;
        std::function<void(CShapeModify&)> name;
    } cases[] = {
        {"no name given", [](CShapeModify&) {}},
        {"an empty name", [](CShapeModify& p) { p.SetName(""); }},
        {"a name", [](CShapeModify& p) { p.SetName("ball"); }},
        {"two names",
         [](CShapeModify& p) {
             p.SetName("ball");
             p.SetName("wheel");
         }},
    };
    for (const auto& c : cases) {
        const auto early = std::make_shared<luSwfRectangle>(0, 0, 20, 20);
        const auto late = std::make_shared<luSwfRectangle>(0, 0, 20, 20);
        // Both objects start with a name, so the first two rows can tell a name never given from
        // an empty name given: only the second is a call that the later attachment has to
        // reproduce.
        early->SetName("old");
        late->SetName("old");
        CShapeModify withObject(early), attached(nullptr);
        c.name(withObject);
        c.name(attached);
        // The name was given while there was no object to receive it, so the placement has to
        // remember it until this call.
        attached.AttachShape(late);
        EXPECT_EQ(late->GetName(), early->GetName()) << c.what;
        EXPECT_EQ(attached.GetName(), withObject.GetName()) << c.what;
        EXPECT_EQ(attached.shape, late) << c.what;
    }
}

TEST(ShapeModify, PlacementsOfTheSameItemAreTheSameItemWhateverElseDiffers)
{
    const std::shared_ptr<CLuObj> item = CLuRectItem::New();
    const std::shared_ptr<CLuObj> other = CLuRectItem::New();
    CShapeModify a(nullptr), sameItem(nullptr), otherItem(nullptr), noItem(nullptr), alsoNoItem(nullptr);
    a.SetPrimitive(nullptr, item);
    sameItem.SetPrimitive(nullptr, item);
    // A moved placement of the same item still counts as that item, unlike in the equality test,
    // where a matrix change makes a difference.
    sameItem.matrix[2] = 100;
    otherItem.SetPrimitive(nullptr, other);
    EXPECT_TRUE(a.IsSameLuItem(sameItem));
    EXPECT_FALSE(a.IsSameLuItem(otherItem));
    EXPECT_FALSE(a.IsSameLuItem(noItem));
    // Two placements without an item count as the same, while one with and one without do not.
    EXPECT_TRUE(noItem.IsSameLuItem(alsoNoItem));
}

}  // namespace
