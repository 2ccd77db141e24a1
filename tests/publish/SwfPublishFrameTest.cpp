// The regrouping of one frame's placements before they are tracked: scripted shapes become
// buttons or clips by target, a centred group keeps its left edge, dynamic text is wrapped by
// target, equal groups are pooled per page, merged masks join one clip, and a merge flag on a
// placement that is no mask leaves it as it is.

#include "publish/movie/SwfPublish.h"

#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfButton.h"
#include "swfwriters/SwfClip.h"
#include "swfwriters/SwfShape.h"
#include "swfwriters/SwfText.h"

#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<CShapeModify> Placement(int x1 = 0, int x2 = 400)
{
    return std::make_shared<CShapeModify>(std::make_shared<luSwfRectangle>(x1, 0, x2, 200));
}

std::shared_ptr<CShapeModify> Scripted(const std::shared_ptr<CShapeModify>& placement)
{
    auto unit = CLuScriptUnit::New();
    unit->Set(NPropId::ip_ScriptTrigger, 0x10);
    unit->Set(NPropId::ip_ScriptParamS, wxString("trace(1);"));
    placement->scriptUnits->push_back(unit);
    return placement;
}

TFramePlacements Frame(std::initializer_list<std::shared_ptr<CShapeModify>> placements)
{
    return TFramePlacements(placements);
}

TEST(PublishFrame, AScriptedShapeIsAButtonBelowFiftyAndAClipFromFifty)
{
    struct SCase {
        int target;
        bool deform;
        bool button;
    };
    for (const SCase c : {SCase{11, false, true}, SCase{20, false, true}, SCase{21, false, true},
                          SCase{80, false, false}, SCase{11, true, false}, SCase{90, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.target << " " << c.deform);
        CSwfPublish publish(-1, -1, nullptr);
        auto shape = Scripted(Placement(100, 500));  // 400 twips wide
        shape->deform = c.deform;
        shape->Translate(1000, 2000);
        TFramePlacements frame = Frame({shape});
        publish.CreateTempClip(frame, c.target);
        ASSERT_EQ(frame.size(), 1u);
        const auto& out = frame.front();
        EXPECT_NE(out, shape);
        EXPECT_EQ(out->scriptUnits, shape->scriptUnits);
        if (c.button) {
            ASSERT_TRUE(std::dynamic_pointer_cast<luSwfActionButton>(out->shape));
        } else {
            ASSERT_TRUE(out->IsOneFrameClipShape());
        }
        if (c.deform) {
            // The clip stands where the shape stood, less half its width; inside it the shape
            // moved by half its width from the origin: the clip's origin is its left edge.
            EXPECT_FLOAT_EQ(out->matrix[2], 1000 - 200);
            EXPECT_FLOAT_EQ(out->matrix[5], 2000);
            EXPECT_FLOAT_EQ(shape->matrix[2], 200);
            EXPECT_FLOAT_EQ(shape->matrix[5], 0);
        }
    }
}

TEST(PublishFrame, DynamicTextIsWrappedFromSixtyOne)
{
    for (int target : {21, 70}) {
        CSwfPublish publish(-1, -1, nullptr);
        auto text = std::make_shared<CShapeModify>(std::make_shared<luSwfDynamicText>(0, 0, 400, 200, nullptr));
        TFramePlacements frame = Frame({text});
        publish.CreateTempClip(frame, target);
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_EQ(frame.front() == text, target == 21) << target;
        if (target == 70) {
            EXPECT_TRUE(std::dynamic_pointer_cast<luSwfOneFrameDynClip>(frame.front()->shape));
        }
    }
}

TEST(PublishFrame, EqualGroupsOnOnePageShareOneClip)
{
    CSwfPublish publish(-1, -1, nullptr);
    auto shape = std::make_shared<luSwfRectangle>(0, 0, 400, 200);
    TFramePlacements first, second;
    for (TFramePlacements* frame : {&first, &second}) {
        auto placement = Scripted(std::make_shared<CShapeModify>(shape));
        placement->SetName("knob");
        frame->push_back(placement);
        publish.CreateTempClip(*frame, 80);
    }
    ASSERT_TRUE(first.front()->IsOneFrameClipShape());
    EXPECT_EQ(first.front()->shape, second.front()->shape);
    EXPECT_EQ(first.front()->GetName(), "knob");
}

TEST(PublishFrame, MergedMasksJoinTheMaskBeforeThemInOneClip)
{
    CSwfPublish publish(-1, -1, nullptr);
    auto covered = Placement();
    auto mask = Placement();
    mask->isMask = true;
    mask->rangeEnd = covered;
    auto merged = Placement();
    merged->isMask = true;
    merged->mergeMask = true;
    TFramePlacements frame = Frame({mask, merged, covered});
    publish.CreateTempClip(frame, 80);
    ASSERT_EQ(frame.size(), 2u);
    const auto& clip = frame.front();
    ASSERT_TRUE(clip->IsOneFrameClipShape());
    EXPECT_TRUE(clip->isMask);
    EXPECT_EQ(clip->rangeEnd.lock(), covered);
    EXPECT_EQ(clip->shape->GetClipPlacements()->size(), 2u);
    EXPECT_EQ(frame.back(), covered);
}

TEST(PublishFrame, AMergeFlagOnAPlacementThatIsNoMaskLeavesItAsItIs)
{
    CSwfPublish publish(-1, -1, nullptr);
    auto odd = Placement();
    odd->mergeMask = true;
    auto plain = Placement();
    TFramePlacements frame = Frame({odd, plain});
    publish.CreateTempClip(frame, 80);
    EXPECT_EQ(frame, Frame({odd, plain}));
}

}  // namespace
