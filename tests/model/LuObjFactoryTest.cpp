// Model objects made from their stored type ids: every built class round-trips its id, unknown
// ids give nothing, and copies are made only through the copy interface.

#include "model/store/LuObjFactory.h"

#include "TestObjects.h"
#include "model/store/LuNullObject.h"
#include "model/store/LuPartOfDoc.h"
#include "model/store/LuTagSets.h"

#include <gtest/gtest.h>

using namespace NPropId;

namespace {

// Every type id that archives hold.
const int kStoredTypeIds[] = {520,   2618,  2768,  6038,  6158,  7330,  8374,  9495,  12345, 13493, 13679, 14368, 14682,
                              16459, 18016, 18567, 22625, 25462, 26941, 27635, 32873, 34516, 35682, 37174, 40251, 40767,
                              42289, 44118, 47248, 50370, 55625, 57238, 57420, 57828, 60911, 63232, 63322};

}  // namespace

TEST(CreateNewLuObj, EveryBuiltClassRoundTripsItsTypeId)
{
    // An id whose class is not built yet gives null and is skipped, so the loop alone would pass
    // with nothing registered. This count, checked after the loop, prevents that.
    int built = 0;
    for (const int id : kStoredTypeIds) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsStoredLuObjTypeId(id));
        const auto obj = CreateNewLuObj(id);
        if (!obj)
            continue;  // a class still to come
        ++built;
        EXPECT_EQ(obj->GetTypeId(), id);
        // The cast turns the object's address into that of its ILuObj base, so the two pointers
        // can be compared even if the base lies at an offset.
        EXPECT_EQ(obj->SmartThis().get(), static_cast<ILuObj*>(obj.get()));
        // VNew has to give a second object of the same class, not another reference to this one.
        const auto again = obj->VNew();
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, obj);
        EXPECT_EQ(again->GetTypeId(), id);
    }
    EXPECT_GE(built, 2);
    EXPECT_NE(std::dynamic_pointer_cast<CLuNullObject>(CreateNewLuObj(13679)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CLuPartOfDoc>(CreateNewLuObj(7330)), nullptr);
}

TEST(CreateNewLuObj, UnknownIdsGiveNothing)
{
    for (const int id : {0, -1, 1, 13498, 65535, 0x7FFFFFFF}) {
        EXPECT_EQ(CreateNewLuObj(id), nullptr) << id;
        EXPECT_FALSE(IsStoredLuObjTypeId(id)) << id;
    }
}

TEST(CreateNewLuObj, RegistrationTakesStoredIdsOnce)
{
    // The maker builds a null object whatever id it is registered under. If the second
    // registration replaced the first, the object made for CLuPartOfDoc::TypeId would report the
    // null object's id, 13679.
    const LuObjMaker maker = [] { return std::shared_ptr<CLuObj>(CLuNullObject::New()); };
    EXPECT_FALSE(RegisterLuObjType(13498, maker));  // the virtual sound is never stored
    EXPECT_EQ(CreateNewLuObj(13498), nullptr);
    EXPECT_FALSE(RegisterLuObjType(CLuPartOfDoc::TypeId, maker));  // already taken
    EXPECT_EQ(CreateNewLuObj(CLuPartOfDoc::TypeId)->GetTypeId(), CLuPartOfDoc::TypeId);
    // 520 is a stored id, so unlike 13498 it is not refused for being unknown; the maker passed
    // here is null.
    EXPECT_FALSE(RegisterLuObjType(520, nullptr));
}

TEST(LuNullObject, KeepsNothing)
{
    const auto obj = CLuNullObject::New();
    obj->Set(ip_Title, "x");
    obj->Set(ip_LifeTime, 5);
    EXPECT_TRUE(obj->GetByteMap().empty());
    EXPECT_TRUE(obj->GetIntMap().empty());
    EXPECT_TRUE(obj->Tags().empty());
    // The 5 written above is gone, and the read gives the property's default of 1.
    EXPECT_EQ(obj->Get(ip_LifeTime), 1);
}

TEST(LuPartOfDoc, CarriesObjectsInOrder)
{
    const auto bag = CLuPartOfDoc::New();
    EXPECT_TRUE(bag->Tags().empty());
    const std::shared_ptr<ILuObj> a = CLuNullObject::New();
    const std::shared_ptr<ILuObj> b = CLuPartOfDoc::New();
    LuObjVector added{a, b};
    bag->Add(&added);
    // Source and destination are the same vector here, so Add must cope with the list growing
    // while it is read: {a, b} becomes {a, b, a, b}.
    bag->Add(bag->GetObjects().get());  // its own objects once more
    LuObjVector out{b};
    // CopyTo appends and keeps what the vector already holds, so the b put in beforehand stays in
    // front of the four copied pointers.
    bag->CopyTo(&out);
    EXPECT_EQ(out, (LuObjVector{b, a, b, a, b}));
}

TEST(LuCreateCopy, OnlyThroughTheCopyInterface)
{
    const std::set<int> tags = NDeclaredTags::Item();
    const auto copyable = quillo_test::CTestObj::New(tags);
    copyable->Set(ip_LifeTime, 8);
    const std::shared_ptr<ILuObj> none = CLuNullObject::New();
    EXPECT_EQ(LuCreateCopy(none), nullptr);

    // The copies keep the positions of their sources: an object without the copy interface and a
    // null entry each leave a null, so index i still refers to the same object in both lists.
    const auto objects = std::make_shared<LuObjVector>(LuObjVector{copyable, none, nullptr});
    const auto copies = LuCreateCopyV(objects);
    ASSERT_EQ(copies->size(), 3u);
    ASSERT_NE((*copies)[0], nullptr);
    EXPECT_NE((*copies)[0], (*objects)[0]);
    EXPECT_EQ(std::dynamic_pointer_cast<CLuObj>((*copies)[0])->Get(ip_LifeTime), 8);
    EXPECT_EQ((*copies)[1], nullptr);
    EXPECT_EQ((*copies)[2], nullptr);
}
