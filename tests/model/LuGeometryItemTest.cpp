// Geometry items: the panel's angle, masks, counting and listing animation units, the two
// kinds of size, the ids the panel shows, and the archive body with its unit lists by format
// version.

#include "model/items/LuGeometryItem.h"

#include "ArchiveBytes.h"
#include "TestGeometryItems.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuSfxUnit.h"

#include <gtest/gtest.h>

namespace lu_geometry_item_test {

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using quillo_test::CBytes;
using quillo_test::CTestPicture;
using quillo_test::CTestShape;
using quillo_test::CTopObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;

namespace {

std::set<int> UITags(const ILuObj& obj)
{
    std::set<int> ids;
    obj.GetUITags(&ids);
    return ids;
}

bool Has(const std::set<int>& ids, const CTagBase& tag)
{
    return ids.count(tag.Id()) != 0;
}

// An item with two moves, an effect and three fades.
std::shared_ptr<CTestShape> ItemWithUnits(bool canBeMask = false)
{
    auto item = CTestShape::New(0, canBeMask);
    for (int i = 0; i < 2; ++i)
        item->InsertMoveUnitAt(i, CLuMoveUnit::New());
    item->InsertSfxUnitAt(0, CLuSfxUnit::New());
    for (int i = 0; i < 3; ++i)
        item->InsertAlphaUnitAt(i, CLuAlphaUnit::New());
    return item;
}

}  // namespace

TEST(LuGeometryItem, PanelAngleIsTheStoredRotation)
{
    auto item = CTestShape::New();
    item->Set(ip_ItemAngleUI, 30.0);
    EXPECT_DOUBLE_EQ(30, item->Get(ip_Rotation));
    EXPECT_DOUBLE_EQ(30, item->Get(ip_ItemAngleUI));
    EXPECT_EQ(0u, item->GetIntMap().count(ip_ItemAngleUI.Id()));
    EXPECT_DOUBLE_EQ(M_PI / 6, item->GetRotation());

    // Every geometry id is declared: a size write is kept.
    item->SetSize(CSizeF(640, 480));
    EXPECT_EQ(CSizeF(640, 480), item->GetSize());
    item->Set(ip_AlphaUI, 40);
    EXPECT_DOUBLE_EQ(102, item->Get(ip_Alpha));
}

TEST(LuGeometryItem, MaskDepth)
{
    struct Case {
        bool canBeMask;
        int set;
        int depth;
        bool isMask;
        bool stored;
    };
    const Case cases[] = {
        {true, 3, 3, true, true},
        {true, -4, 0, false, true},
        {true, 0, 0, false, true},
        {false, 3, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canBeMask << " " << c.set);
        auto item = CTestShape::New(0, c.canBeMask);
        item->SetMaskDepth(c.set);
        EXPECT_EQ(c.depth, item->GetMaskDepth());
        EXPECT_EQ(c.isMask, item->IsMask());
        EXPECT_EQ(c.stored, item->GetIntMap().count(ip_MaskDepth.Id()) == 1);
    }
}

// Flags: 1 alpha units, 2 move units, 4 effect units. A mask counts no fades, and nothing is
// counted while the item's units are switched off.
TEST(LuGeometryItem, AnimationCountToShow)
{
    struct Case {
        int flags;
        int plain, mask, switchedOff;
    };
    const Case cases[] = {
        {1, 3, 0, 0}, {2, 2, 2, 0}, {4, 1, 1, 0}, {6, 3, 3, 0}, {7, 6, 3, 0}, {0, 0, 0, 0},
    };
    auto plain = ItemWithUnits();
    auto mask = ItemWithUnits(true);
    mask->SetMaskDepth(1);
    auto switchedOff = ItemWithUnits();
    switchedOff->Set(ip_ShowMoves, false);
    for (const Case& c : cases) {
        EXPECT_EQ(c.plain, plain->GetAnimationCountToShow(c.flags)) << c.flags;
        EXPECT_EQ(c.mask, mask->GetAnimationCountToShow(c.flags)) << c.flags;
        EXPECT_EQ(c.switchedOff, switchedOff->GetAnimationCountToShow(c.flags)) << c.flags;
    }
}

// Fades first, then moves, then effects, each in list order.
TEST(LuGeometryItem, AnimationUnitsInOrder)
{
    auto item = ItemWithUnits();
    const LuAnimationUnitVector expected = {
        item->GetAlphaUnitAt(0), item->GetAlphaUnitAt(1), item->GetAlphaUnitAt(2),
        item->GetMoveUnitAt(0),  item->GetMoveUnitAt(1),  item->GetSfxUnitAt(0),
    };
    EXPECT_EQ(expected, *item->GetAnimationUnits(true));
    item->Set(ip_ShowMoves, false);
    EXPECT_TRUE(item->GetAnimationUnits(true)->empty());
    EXPECT_EQ(expected, *item->GetAnimationUnits(false));

    auto picture = CTestPicture::New();
    EXPECT_TRUE(picture->GetAnimationUnits(false)->empty());
}

TEST(LuGeometryItem, LastGeometryIsTheLastMove)
{
    auto item = CTestShape::New();
    EXPECT_EQ(static_cast<const ILuGeometry*>(item.get()), item->GetLastGeometry());
    item->InsertMoveUnitAt(0, CLuMoveUnit::New());
    const auto last = CLuMoveUnit::New();
    item->InsertMoveUnitAt(1, last);
    EXPECT_EQ(static_cast<const ILuGeometry*>(last.get()), item->GetLastGeometry());
}

TEST(LuGeometryItem, FixedAndVariableSize)
{
    auto picture = CTestPicture::New();
    EXPECT_TRUE(picture->IsFixedSize());
    EXPECT_EQ(CSizeF(100, 100), picture->GetOrgSize());
    picture->SetSize(CSizeF(200, 100));
    picture->SetFlip(true);
    EXPECT_EQ(CPointF(2, -1), picture->GetScale());
    picture->SetOrgSize(CSizeF(400, 50));
    EXPECT_EQ(CSizeF(400, 50), picture->GetOrgSize());
    EXPECT_EQ(CPointF(0.5, -2), picture->GetScale());

    auto shape = CTestShape::New();
    EXPECT_FALSE(shape->IsFixedSize());
    shape->SetSize(CSizeF(30, 60));
    EXPECT_EQ(CSizeF(30, 60), shape->GetOrgSize());
    EXPECT_EQ(CPointF(1, 1), shape->GetScale());
    shape->SetFlip(true);
    EXPECT_EQ(CPointF(1, -1), shape->GetScale());
    EXPECT_EQ(CSizeF(30, -60), shape->GetFlippedSize());

    // A picture's matrix scales its original box to its size.
    picture->SetMatrix(luwx::geom::C2DMatrix().Scale(0.25, 4));
    EXPECT_EQ(CSizeF(100, 200), picture->GetSize());
    EXPECT_FALSE(picture->GetFlip());
}

// The panel offers the angle for the rotation and the percentage for the opacity, the
// following-mask switch only on masks, and never the mask depth or a picture's original size.
TEST(LuGeometryItem, PanelIds)
{
    auto shape = CTestShape::New(0, true);
    auto ids = UITags(*shape);
    EXPECT_TRUE(Has(ids, ip_ItemAngleUI));
    EXPECT_FALSE(Has(ids, ip_Rotation));
    EXPECT_TRUE(Has(ids, ip_AlphaUI));
    EXPECT_FALSE(Has(ids, ip_Alpha));
    EXPECT_FALSE(Has(ids, ip_MaskDepth));
    EXPECT_FALSE(Has(ids, ip_MaskFriendWithFollowing));
    EXPECT_TRUE(Has(ids, ip_LifeTime));
    EXPECT_FALSE(Has(ids, ip_ShowInTL));
    EXPECT_TRUE(Has(ids, ip_SizeF_X));

    shape->SetMaskDepth(1);
    shape->Set(ip_DieAtEndOfPage, true);
    ids = UITags(*shape);
    EXPECT_TRUE(Has(ids, ip_MaskFriendWithFollowing));
    EXPECT_FALSE(Has(ids, ip_MaskDepth));
    EXPECT_FALSE(Has(ids, ip_LifeTime));

    ids = UITags(*CTestPicture::New());
    EXPECT_FALSE(Has(ids, ip_OrgSizeF_X));
    EXPECT_FALSE(Has(ids, ip_OrgSizeF_Y));
    EXPECT_TRUE(Has(ids, ip_AlphaUI));
    EXPECT_TRUE(Has(ids, ip_ItemAngleUI));
}

// An item with two moves, an effect and a fade written and read back: the same properties,
// the units equal and linked to the item that read them, and the same bytes written again.
TEST(LuGeometryItem, ArchiveRoundTripWithTwoMoves)
{
    auto item = CTestShape::New();
    item->Set(ip_Title, "Ball");
    item->Set(ip_StartFrame, 12);
    item->Set(ip_LifeTime, 40);
    item->SetPos(CPointF(-20.5, 33.25));
    item->SetSize(CSizeF(64, 48));
    item->Set(ip_Rotation, 375.5);
    item->SetFlip(true);
    const auto first = item->AppendNewMoveUnit(10);
    first->SetPos(CPointF(200, 100));
    first->SetAccType(true, 0);
    first->SetSpecialMoveId(CLuMoveUnit::sm_Wavy);
    const auto second = item->AppendNewMoveUnit(6);
    second->SetPos(CPointF(300, 150));
    second->Set(ip_Rotation, -90.0);
    auto effect = CLuSfxUnit::New();
    effect->SetSfxID(0x10203);
    item->InsertSfxUnitAt(0, effect);
    auto fade = CLuAlphaUnit::New();
    fade->Set(ip_FadeIn, false);
    item->InsertAlphaUnitAt(0, fade);

    const std::string bytes = WriteArchive(*item);
    const auto read = CTestShape::New();
    size_t rest = 99;
    ASSERT_EQ(kNoFailure, ReadFailure(bytes, *read, &rest));
    EXPECT_EQ(0u, rest);
    EXPECT_EQ(item->GetIntMap(), read->GetIntMap());
    EXPECT_EQ(item->GetByteMap(), read->GetByteMap());
    ASSERT_EQ(2, read->GetMoveUnitCount());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(item->GetMoveUnitAt(i)->GetIntMap(), read->GetMoveUnitAt(i)->GetIntMap()) << i;
        EXPECT_EQ(read, read->GetMoveUnitAt(i)->GetOwner()) << i;
    }
    EXPECT_EQ(CPointF(300, 150), read->GetMoveUnitAt(1)->GetPos());
    EXPECT_EQ(12 + 11, read->GetMoveUnitAt(1)->GetAbsStart());  // right after the first move
    EXPECT_EQ(CLuMoveUnit::sm_Wavy, read->GetMoveUnitAt(0)->GetSpecialMoveId());
    ASSERT_EQ(1, read->GetSfxUnitCount());
    EXPECT_EQ(0x10203, read->GetSfxUnitAt(0)->GetSfxID());
    EXPECT_EQ(read, read->GetSfxUnitAt(0)->GetOwner());
    ASSERT_EQ(1, read->GetAlphaUnitCount());
    EXPECT_TRUE(read->GetAlphaUnitAt(0)->IsFadeOut());
    EXPECT_EQ(read, read->GetAlphaUnitAt(0)->GetOwner());
    EXPECT_EQ(bytes, WriteArchive(*read));
}

// The item's body in each format version: the store (start frame 5), script units (all these
// versions have them, none here), deform units after 0x64BFF (none), one move unit (life
// time 4), one effect unit (effect id 77) after 0x639FF, then the fade (ip_FadeIn stored
// false): after 0x65C7F first as the linked list and then again as the plain list, which
// names the same object by its number alone; before, only in the plain list. A sentinel
// follows. Objects are numbered from 0x1000 as they first appear; a new one is written as
// its number, its type id and its body.
TEST(LuGeometryItem, ArchiveUnitListsByVersion)
{
    struct Case {
        int version;
        bool deforms, effects, linkedFades;
    };
    const Case cases[] = {
        {0x000639FF, false, false, false}, {0x00063A00, false, true, false}, {0x00065C7F, true, true, false},
        {0x00065C80, true, true, true},    {0x000A5E00, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version);
        // A store body: no texts, one number, then the lists the version has.
        const auto store = [&](CBytes& bytes, const CTagBase& tag, int value) {
            bytes.Int(0).Int(1).Int(tag.Id()).Int(value);
            if (c.version > 0x0009417F)
                bytes.Int(0);  // points
            if (c.version > 0x000A5DFF)
                bytes.Int(0);  // Bézier nodes
        };
        CBytes bytes;
        bytes.Int(c.version);
        store(bytes, ip_StartFrame, 5);
        bytes.Int(0);  // script units
        if (c.deforms)
            bytes.Int(0);
        bytes.Int(1).Int(0x1000).Int(CLuMoveUnit::TypeId);  // 0x1796
        store(bytes, ip_LifeTime, 4);
        int fadeNumber = 0x1001;
        if (c.effects) {
            bytes.Int(1).Int(0x1001).Int(CLuSfxUnit::TypeId);  // 0x8B62
            store(bytes, ip_SfxID, 77);
            fadeNumber = 0x1002;
        }
        bytes.Int(1).Int(fadeNumber).Int(CLuAlphaUnit::TypeId);  // 0x2517
        store(bytes, ip_FadeIn, 0);
        if (c.linkedFades)
            bytes.Int(1).Int(fadeNumber);
        bytes.Int(0x5EA1);

        auto item = CTestShape::New();
        int sentinel = 0;
        CTopObj top([&](CLuArchive& ar) {
            item->Serialize(ar);
            ar >> sentinel;
        });
        size_t rest = 99;
        ASSERT_EQ(kNoFailure, ReadFailure(bytes, top, &rest));
        EXPECT_EQ(0x5EA1, sentinel);
        EXPECT_EQ(0u, rest);
        EXPECT_EQ(5, item->GetStart());
        ASSERT_EQ(1, item->GetMoveUnitCount());
        EXPECT_EQ(4, item->GetMoveUnitAt(0)->GetFrameCount());
        EXPECT_EQ(c.effects ? 1 : 0, item->GetSfxUnitCount());
        ASSERT_EQ(1, item->GetAlphaUnitCount());
        EXPECT_TRUE(item->GetAlphaUnitAt(0)->IsFadeOut());
        // Linked whichever list brought it, so it counts its frames from the item's start.
        EXPECT_EQ(item, item->GetAlphaUnitAt(0)->GetOwner());
        EXPECT_EQ(5, item->GetAlphaUnitAt(0)->GetAbsStart());

        // Writing always uses the current version, so only its bytes come back.
        if (c.version == CLuArchive::kCurrentVersion) {
            item->InsertSfxUnitAt(0, nullptr);  // ignored
            EXPECT_EQ(bytes.Str().substr(0, bytes.Str().size() - 4), WriteArchive(*item));
        }
    }
}

}  // namespace lu_geometry_item_test
