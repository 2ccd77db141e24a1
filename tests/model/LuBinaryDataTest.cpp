// The file bytes of media items: reading and replacing them, their digest, sharing between
// copies, and the archive form in which shared bytes are written once.

#include "model/store/LuBinaryData.h"

#include "ArchiveBytes.h"
#include "model/store/LuObjFactory.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuVideoItem.h"

#include <gtest/gtest.h>
#include <string>

using namespace NPropId;
using quillo_test::CBytes;
using quillo_test::CTopObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;

namespace {

std::string DataOf(ILuBinaryDataOwner& owner)
{
    const unsigned char* bytes = owner.GetData();
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), owner.GetDataSize()) : std::string();
}

void SetText(ILuBinaryDataOwner& owner, const std::string& text)
{
    owner.SetData(text.data(), static_cast<int>(text.size()));
}

// SHA-256 of "abc" (FIPS 180-2, appendix B.1).
const char* const kAbcDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

}  // namespace

TEST(LuBinaryData, HoldsOneBlobAndIsMadeByItsTypeId)
{
    const auto data = std::dynamic_pointer_cast<CLuBinaryData>(CreateNewLuObj(26941));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Tags(), std::set<int>{ip_BinaryData.Id()});
    EXPECT_EQ(data->VNew()->GetTypeId(), 26941);
}

TEST(LuBinaryDataOwner, NoBytesMeansNullZeroAndNoDigest)
{
    auto sound = CLuSoundItem::New();
    auto video = CLuVideoItem::New();
    for (ILuBinaryDataOwner* owner :
         {static_cast<ILuBinaryDataOwner*>(sound.get()), static_cast<ILuBinaryDataOwner*>(video.get())}) {
        ASSERT_TRUE(owner->GetBinaryData());
        EXPECT_EQ(owner->GetData(), nullptr);
        EXPECT_EQ(owner->GetDataSize(), 0);
        EXPECT_FALSE(owner->GetDataHash());
        // Zero bytes are no bytes either.
        owner->SetData("", 0);
        EXPECT_EQ(owner->GetData(), nullptr);
        EXPECT_FALSE(owner->GetDataHash());
    }
}

TEST(LuBinaryDataOwner, DigestOfTheBytesComputedOncePerChange)
{
    auto sound = CLuSoundItem::New();
    SetText(*sound, "abc");
    EXPECT_EQ(DataOf(*sound), "abc");
    const auto digest = sound->GetDataHash();
    ASSERT_TRUE(digest);
    EXPECT_EQ(*digest, kAbcDigest);
    EXPECT_EQ(sound->GetDataHash(), digest);  // the same cached string

    // Equal bytes, equal digests, whichever owner holds them.
    auto video = CLuVideoItem::New();
    SetText(*video, "abc");
    EXPECT_EQ(*video->GetDataHash(), kAbcDigest);

    SetText(*sound, "abd");
    ASSERT_TRUE(sound->GetDataHash());
    EXPECT_NE(*sound->GetDataHash(), kAbcDigest);
    EXPECT_EQ(sound->GetDataHash()->length(), 64u);
}

TEST(LuBinaryDataOwner, CopiesShareTheBytesUntilOneTakesNewOnes)
{
    auto original = CLuSoundItem::New();
    SetText(*original, "abc");
    const auto originalData = original->GetBinaryData();
    const auto originalDigest = original->GetDataHash();

    auto copy = LuCreateCopy(original);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetBinaryData(), originalData);  // one object, not a copy of the bytes

    SetText(*copy, "xyz");
    EXPECT_EQ(DataOf(*original), "abc");
    EXPECT_EQ(original->GetBinaryData(), originalData);
    EXPECT_EQ(original->GetDataHash(), originalDigest);
    EXPECT_EQ(DataOf(*copy), "xyz");
    EXPECT_NE(*copy->GetDataHash(), kAbcDigest);

    auto video = CLuVideoItem::New();
    SetText(*video, "FLV");
    EXPECT_EQ(LuCreateCopy(video)->GetBinaryData(), video->GetBinaryData());
}

TEST(LuBinaryDataOwner, ArchiveFormAfterTheItemBody)
{
    // A sound item with the bytes "abc" and nothing else, as the top object:
    const auto bytes = CBytes()
                           .Int(0x000A5E00)  // version
                           .EmptyStore()     // the item's store
                           .Int(0)           // script units
                           .Int(0)           // deform units
                           .Int(0x1000)      // the data object: its number,
                           .Int(26941)       // its type id,
                           .Int(1)           // and its store: one blob,
                           .Int(0x8800)      //   ip_BinaryData,
                           .Int(3)           //   of three bytes
                           .Raw("abc")
                           .Int(0)   // no ints,
                           .Int(0)   // no points,
                           .Int(0);  // no Bézier nodes
    auto sound = CLuSoundItem::New();
    SetText(*sound, "abc");
    EXPECT_EQ(WriteArchive(*sound), bytes.Str());

    auto read = CLuSoundItem::New();
    size_t rest = 1;
    ASSERT_EQ(ReadFailure(bytes, *read, &rest), kNoFailure);
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(DataOf(*read), "abc");
    EXPECT_EQ(*read->GetDataHash(), kAbcDigest);
}

TEST(LuBinaryDataOwner, SharedBytesAreWrittenOnceAndReadBackShared)
{
    auto first = CLuSoundItem::New();
    SetText(*first, "shared sound bytes");
    auto second = LuCreateCopy(first);
    auto video = CLuVideoItem::New();
    SetText(*video, "shared sound bytes");  // equal bytes, but an object of its own

    LuObjVector objects = {first, second, video};
    CTopObj top([&objects](CLuArchive& ar) { ar.SerializeSimple(&objects); });
    const std::string bytes = WriteArchive(top);
    size_t copies = 0;
    for (size_t at = bytes.find("shared sound bytes"); at != std::string::npos;
         at = bytes.find("shared sound bytes", at + 1))
        ++copies;
    EXPECT_EQ(copies, 2u);

    objects.clear();
    ASSERT_EQ(ReadFailure(bytes, top), kNoFailure);
    ASSERT_EQ(objects.size(), 3u);
    const auto a = std::dynamic_pointer_cast<CLuSoundItem>(objects[0]);
    const auto b = std::dynamic_pointer_cast<CLuSoundItem>(objects[1]);
    const auto c = std::dynamic_pointer_cast<CLuVideoItem>(objects[2]);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->GetBinaryData(), b->GetBinaryData());
    EXPECT_NE(a->GetBinaryData(), c->GetBinaryData());
    EXPECT_EQ(DataOf(*c), "shared sound bytes");
}

TEST(LuBinaryDataOwner, ReferenceToAnotherClassReadsAsEmptyData)
{
    // Where the data object belongs, a file names a variable (type id 0x3820).
    const auto bytes = CBytes().Int(0x000A5E00).EmptyStore().Int(0).Int(0).Int(0x1000).Int(0x3820).EmptyStore();
    auto read = CLuSoundItem::New();
    SetText(*read, "old");
    read->GetDataHash();
    ASSERT_EQ(ReadFailure(bytes, *read), kNoFailure);
    ASSERT_TRUE(std::dynamic_pointer_cast<CLuBinaryData>(read->GetBinaryData()));
    EXPECT_EQ(read->GetData(), nullptr);
    EXPECT_FALSE(read->GetDataHash());
}
