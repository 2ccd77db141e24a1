// Folder items and groups: panel ids, masks, copies, searches through members and archives.

#include "model/items/LuGroupItems.h"
#include "model/store/LuObjFactory.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuTextItem.h"
#include "model/items/LuVideoItem.h"
#include "ArchiveBytes.h"
#include "PanelIds.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

namespace lu_group_items_test {

using namespace NPropId;
using quillo_test::CBytes;
using quillo_test::Has;
using quillo_test::UITags;

// Works on one folder item all through: the number and the flag set early are still in place when
// the panel ids are gathered and when the copy is made.
TEST(LuFolderItem, PanelAccessTextAndSharedData)
{
    const auto folder = CLuFolderItem::New();
    folder->SetSelfFolderNumber(4);
    EXPECT_EQ(folder->Get(ip_FolderSelfNumber), 4);
    EXPECT_EQ(folder->TypeText(), "Folder");
    EXPECT_EQ(folder->TagAccess(ip_StartFrame.Id()), ILuObj::ta_Read);
    EXPECT_EQ(folder->TagAccess(ip_LifeTime.Id()), ILuObj::ta_Read);
    EXPECT_EQ(folder->TagAccess(ip_Title.Id()), ILuObj::ta_Read | ILuObj::ta_Write);

    folder->Set(ip_DieAtEndOfPage, true);  // no adjustment for living to the end
    // The ids are gathered after the flag was set to true, so its absence below can't be put down
    // to the flag being unset.
    const auto ids = UITags(*folder);
    // The properties are cast to their common base because a braced list in a range-for needs a
    // single element type.
    for (const auto* hidden :
         {static_cast<const CTagBase*>(&ip_LockedEdit), static_cast<const CTagBase*>(&ip_DieAtEndOfPage),
          static_cast<const CTagBase*>(&ip_FolderSelfOpened), static_cast<const CTagBase*>(&ip_FolderSelfNumber),
          static_cast<const CTagBase*>(&ip_FolderNumber), static_cast<const CTagBase*>(&ip_FolderDepth),
          static_cast<const CTagBase*>(&ip_ShowInTL)})
        EXPECT_FALSE(Has(ids, *hidden)) << hidden->Id();
    EXPECT_TRUE(Has(ids, ip_LifeTime));
    EXPECT_TRUE(Has(ids, ip_Title));

    folder->SetData("ab", 2);
    const auto copy = LuCreateCopy(folder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetBinaryData(), folder->GetBinaryData());
    EXPECT_EQ(copy->Get(ip_FolderSelfNumber), 4);
}

// Writes the folder to bytes and reads them into a second item. The factory checks at the end
// matter for reading too, since archives store a type number for each member object.
TEST(LuFolderItem, ArchiveKeepsNumberAndData)
{
    const auto folder = CLuFolderItem::New();
    folder->SetSelfFolderNumber(2);
    folder->Set(ip_FolderSelfOpened, true);
    folder->SetData("xyz", 3);
    // Number, opened flag and data are not set on this item, so the values checked below must come
    // from the archive.
    const auto read = CLuFolderItem::New();
    ASSERT_EQ(quillo_test::ReadFailure(quillo_test::WriteArchive(*folder), *read), quillo_test::kNoFailure);
    EXPECT_EQ(read->Get(ip_FolderSelfNumber), 2);
    EXPECT_TRUE(read->Get(ip_FolderSelfOpened));
    EXPECT_EQ(read->GetDataSize(), 3);
    // The cast gives null for an object of another class, so this checks the class made for the
    // number and not just that something was made.
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuFolderItem>(CreateNewLuObj(18567)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuTiedItem>(CreateNewLuObj(520)));
}

namespace {

// Members are appended in the order given, so the first one listed is GetItemAt(0). A group is
// itself an item, so calls can be nested to build deeper trees.
std::shared_ptr<CLuTiedItem> GroupOf(std::initializer_list<std::shared_ptr<CLuItem>> members)
{
    auto group = CLuTiedItem::New();
    for (const auto& member : members)
        group->PushBackItem(member);
    return group;
}

// The non-zero depth is what turns the oval into a mask; an oval without it is accepted as a
// member in the cases below.
std::shared_ptr<CLuOvalItem> MaskOval()
{
    auto oval = CLuOvalItem::New();
    oval->Set(ip_MaskDepth, 2);
    return oval;
}

}  // namespace

TEST(LuTiedItem, CanBeAMaskWhenEveryMemberCan)
{
    struct Case {
        const char* name;
        std::shared_ptr<CLuItem> extra;
        bool canBeMask;
    } cases[] = {
        {"nothing more", nullptr, true},
        {"a text", CLuTextItem::New(), false},
        {"a member that is a mask", MaskOval(), false},
        {"a sound", CLuSoundItem::New(), false},
        {"a group of an oval", GroupOf({CLuOvalItem::New()}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh oval and rectangle. That pair alone can be a mask, as the
        // first case shows, so a false answer is due to the extra member.
        const auto group = GroupOf({CLuOvalItem::New(), CLuRectItem::New()});
        if (c.extra)
            group->PushBackItem(c.extra);
        EXPECT_EQ(group->CanBeMask(), c.canBeMask);
    }
    // With no members there is nothing to forbid it, so an empty group can be a mask.
    EXPECT_TRUE(CLuTiedItem::New()->CanBeMask());
    EXPECT_EQ(CLuTiedItem::New()->TypeText(), "Group");
}

TEST(LuTiedItem, PanelNeverShowsMaskIdsAndAMaskGroupNoOpacity)
{
    const auto group = GroupOf({CLuOvalItem::New()});
    auto ids = UITags(*group);
    EXPECT_FALSE(Has(ids, ip_MaskDepth));
    EXPECT_FALSE(Has(ids, ip_MaskFriendWithFollowing));
    // Opacity is offered while the group is no mask, which ties its absence further down to the
    // mask depth.
    EXPECT_TRUE(Has(ids, ip_AlphaUI));

    group->Set(ip_MaskDepth, 3);
    ASSERT_TRUE(group->IsMask());
    // The earlier ids were taken before the depth changed, so they have to be gathered again.
    ids = UITags(*group);
    EXPECT_FALSE(Has(ids, ip_MaskDepth));
    EXPECT_FALSE(Has(ids, ip_MaskFriendWithFollowing));
    EXPECT_FALSE(Has(ids, ip_Alpha));
    EXPECT_FALSE(Has(ids, ip_AlphaUI));
}

TEST(LuTiedItem, CopyOwnsCopiesOfTheMembers)
{
    const auto oval = CLuOvalItem::New();
    oval->Set(ip_Title, "Ball");
    const auto group = GroupOf({oval, CLuRectItem::New()});
    group->Set(ip_Title, "Pair");

    const auto copy = LuCreateCopy(group);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Get(ip_Title), "Pair");
    ASSERT_EQ(copy->GetItemCount(), 2);
    // The oval in the copy must be another object; the title change below then shows that writing
    // to it leaves the original at "Ball".
    EXPECT_NE(copy->GetItemAt(0), oval);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuRectItem>(copy->GetItemAt(1)));
    copy->GetItemAt(0)->Set(ip_Title, "Other");
    EXPECT_EQ(oval->Get(ip_Title), "Ball");
}

TEST(LuTiedItem, SearchesGoThroughTheMembers)
{
    const auto video = CLuVideoItem::New();
    // The video lies one group deeper, so finding it takes a descent from the outer group through
    // the inner one.
    const auto group = GroupOf({CLuOvalItem::New(), GroupOf({video})});
    ILuVideoHolder::Visited visited;
    EXPECT_EQ(group->FindFirstVideoItem(visited), video);
    // The same record is passed to each search, so it is emptied in between to keep one search
    // from influencing the next.
    visited.clear();
    EXPECT_EQ(CLuTiedItem::New()->FindFirstVideoItem(visited), nullptr);

    // A group is a holder twice over; its members' list answers for it.
    const std::shared_ptr<ILuObj> asObject = group;
    ILuVideoHolder* holder = ILuVideoHolder::GetPtr(asObject);
    // The cast goes through CLuItemOwner because the group reaches the holder interface along two
    // base paths, and a direct cast would be ambiguous. Comparing addresses shows which of the two
    // was picked.
    EXPECT_EQ(holder, static_cast<ILuVideoHolder*>(static_cast<CLuItemOwner*>(group.get())));
    EXPECT_EQ(ILuMovieClipHolder::GetPtr(asObject),
              static_cast<ILuMovieClipHolder*>(static_cast<CLuItemOwner*>(group.get())));
    EXPECT_EQ(ILuDrawingPadHolder::GetPtr(asObject),
              static_cast<ILuDrawingPadHolder*>(static_cast<CLuItemOwner*>(group.get())));
    visited.clear();
    EXPECT_EQ(holder->FindFirstVideoItem(visited), video);

    const auto sound = CLuSoundItem::New();
    // A sound has a single path to this interface, so a plain cast is enough.
    EXPECT_EQ(ILuMovieClipHolder::GetPtr(sound), static_cast<ILuMovieClipHolder*>(sound.get()));
    EXPECT_EQ(ILuMovieClipHolder::GetPtr(nullptr), nullptr);
}

// The counter goes up on Bury and down on Revive, so 1 and then 0 means that each call reached the
// nested member exactly once. A second visit would give 2.
TEST(LuTiedItem, BuryingTheGroupBuriesItsMembers)
{
    class CCountingItem : public quillo_test::CTestItem {
    public:
        void Bury() override { ++buried; }
        void Revive() override { --buried; }
        int buried = 0;
    };
    const auto member = LuNew<CCountingItem>();
    const auto group = GroupOf({GroupOf({member})});
    group->Bury();
    EXPECT_EQ(member->buried, 1);
    group->Revive();
    EXPECT_EQ(member->buried, 0);
}

// The members include a nested group, so reading has to restore a tree and not just a flat list.
TEST(LuTiedItem, ArchiveKeepsPropertiesUnitsAndMembers)
{
    const auto oval = CLuOvalItem::New();
    oval->Set(ip_Title, "Ball");
    const auto group = GroupOf({oval, GroupOf({CLuRectItem::New()})});
    group->Set(ip_Title, "Pair");
    // This property is the width that GetOrgSize reports after reading.
    group->Set(ip_OrgSizeF_X, 30.0);

    const auto read = CLuTiedItem::New();
    ASSERT_EQ(quillo_test::ReadFailure(quillo_test::WriteArchive(*group), *read), quillo_test::kNoFailure);
    EXPECT_EQ(read->Get(ip_Title), "Pair");
    EXPECT_EQ(read->GetOrgSize().width(), 30.0);
    ASSERT_EQ(read->GetItemCount(), 2);
    EXPECT_EQ(read->GetItemAt(0)->Get(ip_Title), "Ball");
    const auto inner = std::dynamic_pointer_cast<CLuTiedItem>(read->GetItemAt(1));
    // Stops the test here if the second member is no group, since the next line dereferences it.
    ASSERT_TRUE(inner);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuRectItem>(inner->GetItemAt(0)));
}

TEST(LuTiedItem, OldFilesHoldAPlainStoreAndTheMembers)
{
    // A file of version 0x63D00, whose stores hold the two maps only: the group's store (one
    // int: ip_StartFrame = 5), then its members: one group, itself a plain store with no
    // members.
    const CBytes bytes = CBytes()
                             .Int(0x63D00)
                             .Int(0)  // byte map
                             .Int(1)
                             .Int(ip_StartFrame.Id())
                             .Int(5)  // int map
                             .Int(1)  // one member:
                             .Int(0x1000)
                             .Int(CLuTiedItem::TypeId)  // a group
                             .Int(0)
                             .Int(0)   // with empty maps
                             .Int(0);  // without members
    const auto group = CLuTiedItem::New();
    // Starts at a value other than the expected one, so the 0 below shows that the read set it and
    // that no bytes were left over.
    size_t rest = 99;
    ASSERT_EQ(quillo_test::ReadFailure(bytes, *group, &rest), quillo_test::kNoFailure);
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(group->Get(ip_StartFrame), 5);
    ASSERT_EQ(group->GetItemCount(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuTiedItem>(group->GetItemAt(0)));
    // This layout has no place for move units, so the group must end up with none.
    EXPECT_EQ(group->GetMoveUnitCount(), 0);
}

// The first 0x1000 is followed by a type id and introduces the group; the second stands alone and
// refers back to it while its members are still being read.
TEST(LuTiedItem, ArchiveRefusesAGroupThatHoldsItself)
{
    // Version, then a list of one group whose member is that same group (number 0x1000).
    const CBytes bytes = CBytes()
                             .Int(0x63D00)
                             .Int(1)
                             .Int(0x1000)
                             .Int(CLuTiedItem::TypeId)
                             .Int(0)
                             .Int(0)  // the group's maps
                             .Int(1)
                             .Int(0x1000);
    // Declared before the top object because the lambda keeps a reference to it.
    LuItemDeque list;
    quillo_test::CTopObj top([&list](CLuArchive& ar) { ar.Serialize(&list); });
    EXPECT_EQ(quillo_test::ReadFailure(bytes, top), CLuArchive::fa_WrongClass);
    // After the refusal the list must hold nothing, not even the group whose reading had begun.
    EXPECT_TRUE(list.empty());
}

}  // namespace lu_group_items_test
