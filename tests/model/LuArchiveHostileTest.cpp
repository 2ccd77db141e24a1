// Damaged and hostile archives: every failure code from a crafted stream, cut-off files,
// claims of more data than the file holds, deep nesting, objects that would own themselves
// and pictures that do not decode. Each must fail through the archive's code, never crash.

#include "model/archive/LuArchive.h"

#include "ArchiveBytes.h"
#include "TestObjects.h"
#include "model/items/LuGroupItems.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/store/LuNullObject.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuPartOfDoc.h"
#include "model/items/LuSymbolItems.h"
#include "model/store/LuTagSets.h"
#include "support/PeakMemory.h"
#include "support/PngSideChunks.h"

#include <atomic>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <unistd.h>
#include <new>

// The largest single allocation while a test watches: this program's operator new, over
// malloc and free (which the compiler cannot pair with new and delete, hence the pragma, which
// ends with this file). The replacement operators stay in the global namespace, where the
// language wants them; the rest of the file has a namespace of its own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> g_watchAllocations{false};
std::atomic<size_t> g_largestAllocation{0};
}  // namespace

void* operator new(std::size_t size)
{
    if (g_watchAllocations.load(std::memory_order_relaxed)) {
        size_t seen = g_largestAllocation.load();
        while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace lu_archive_hostile_test {

using namespace NPropId;
using quillo_test::CBytes;
using quillo_test::CTestObj;
using quillo_test::CTopObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;
using quillo_test::WriteFailure;

namespace {

constexpr int kVersion = CLuArchive::kCurrentVersion;

class CWatchAllocations {
public:
    CWatchAllocations()
    {
        g_largestAllocation = 0;
        g_watchAllocations = true;
    }
    ~CWatchAllocations() { g_watchAllocations = false; }
    size_t Largest() const { return g_largestAllocation; }
};

// A new null object (number n) and a new bag (number n) holding the objects that follow.
CBytes& NewNull(CBytes& b, int number)
{
    return b.Int(number).Int(CLuNullObject::TypeId).EmptyStore();
}
CBytes& NewBag(CBytes& b, int number, int count)
{
    return b.Int(number).Int(CLuPartOfDoc::TypeId).EmptyStore().Int(count);
}

// Small files whose every field a cut can hit, each with the reader that reads it whole: a
// store with a value of each kind and both lists, a bag sharing an object, and a picture
// between two ints.
struct SSmallFile {
    std::string bytes;
    std::function<int(const std::string&)> read;
};

std::vector<SSmallFile> SmallFiles()
{
    static const std::set<int> tags = NDeclaredTags::Make({&ip_Title, &ip_LifeTime});
    const auto store = CTestObj::New(tags);
    store->Set(ip_Title, "x");
    store->Set(ip_LifeTime, 9);
    store->SetPointInList(1, 2, true);
    store->SetBezierPoints({0, 0}, true, {1, 1}, true, {2, 2}, false, 1);

    const auto bag = CLuPartOfDoc::New();
    const std::shared_ptr<ILuObj> inner = CLuNullObject::New();
    const LuObjVector objects{inner, inner};
    bag->Add(&objects);

    wxImage picture(2, 2);
    picture.SetRGB(1, 1, 200, 100, 50);
    CTopObj withPicture([&picture](CLuArchive& ar) {
        int before = 1, after = 2;
        // clang-format off
        ar & before & picture & after;
        // clang-format on
    });

    return {
        {WriteArchive(*store), [](const std::string& b) { return ReadFailure(b, *CTestObj::New(tags)); }},
        {WriteArchive(*bag), [](const std::string& b) { return ReadFailure(b, *CLuPartOfDoc::New()); }},
        {WriteArchive(withPicture),
         [](const std::string& b) {
             CTopObj reader([](CLuArchive& ar) {
                 int before, after;
                 wxImage read;
                 // clang-format off
                 ar & before & read & after;
                 // clang-format on
             });
             return ReadFailure(b, reader);
         }},
    };
}

// The archive of the top object [int, picture, int] and where its PNG file starts.
std::string PictureFile(size_t* pngAt)
{
    wxImage picture(4, 3);
    picture.SetRGB(2, 1, 1, 2, 3);
    CTopObj top([&picture](CLuArchive& ar) {
        int before = 1, after = 2;
        // clang-format off
        ar & before & picture & after;
        // clang-format on
    });
    *pngAt = 12;  // version, the int, the picture's number
    return WriteArchive(top);
}

void PutBigEndian(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

}  // namespace

TEST(LuArchiveFailure, NewerHeaderFailsWithCode0)
{
    CLuPartOfDoc bag;
    for (const int version : {kVersion + 1, 0x000B0000, 0x7FFFFFFF}) {
        CBytes bytes;
        bytes.Int(version).EmptyStore().Int(0);
        EXPECT_EQ(ReadFailure(bytes, bag), CLuArchive::fa_NewerVersion) << version;
    }
    CBytes current;
    current.Int(kVersion).EmptyStore().Int(0);
    EXPECT_EQ(ReadFailure(current, bag), kNoFailure);
}

TEST(LuArchiveFailure, OwnedListOfOneClassRefusesAnotherClassWithCode1)
{
    std::vector<std::shared_ptr<CLuPartOfDoc>> bags;
    std::deque<std::shared_ptr<CLuNullObject>> nulls;
    std::shared_ptr<CLuPartOfDoc> optionalBag;
    struct Case {
        const char* what;
        CTopObj::Body body;
        bool nullInside;  // the stream holds a null object where the list wants a bag
    };
    const Case cases[] = {
        {"vector of bags", [&](CLuArchive& ar) { ar.Serialize(&bags); }, true},
        {"deque of null objects", [&](CLuArchive& ar) { ar.Serialize(&nulls); }, false},
        {"optional bag", [&](CLuArchive& ar) { ar.SerializeSharedPtr(&optionalBag); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CBytes bytes;
        bytes.Int(kVersion).Int(1);
        if (c.nullInside)
            NewNull(bytes, 0x1000);
        else
            NewBag(bytes, 0x1000, 0);
        CTopObj top(c.body);
        EXPECT_EQ(ReadFailure(bytes, top), CLuArchive::fa_WrongClass);
    }

    // The right class, and an empty optional object, are read.
    std::shared_ptr<CLuPartOfDoc> first, second = CLuPartOfDoc::New();
    CBytes ok;
    NewBag(ok.Int(kVersion).Int(1), 0x1000, 0).Int(0);
    CTopObj top([&](CLuArchive& ar) {
        ar.SerializeSharedPtr(&first);
        ar.SerializeSharedPtr(&second);
    });
    ASSERT_EQ(ReadFailure(ok, top), kNoFailure);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(WriteArchive(top), ok.Str());
}

// Counts and lengths beyond their limits, read as unsigned so that negative ones fail too.
TEST(LuArchiveFailure, CountsBeyondTheirLimitsFailWithCode2)
{
    std::vector<std::shared_ptr<CLuObj>> typed;
    CTopObj typedTop([&](CLuArchive& ar) { ar.Serialize(&typed); });
    CLuPartOfDoc bag;
    static const std::set<int> tags = NDeclaredTags::Make({&ip_Title});
    const auto store = CTestObj::New(tags);
    struct Case {
        const char* what;
        CBytes bytes;
        ILuObj& top;
    };
    const Case cases[] = {
        {"owned list of 65537", CBytes().Int(kVersion).Int(0x10001), typedTop},
        {"owned list of -1", CBytes().Int(kVersion).Int(-1), typedTop},
        {"byte map of -1", CBytes().Int(kVersion).Int(-1), *store},
        {"integer map of -1", CBytes().Int(kVersion).Int(0).Int(-1), *store},
        {"byte block beyond 1 GiB", CBytes().Int(kVersion).Int(1).Int(0x2000).Int(0x40000001), *store},
        {"byte block of -1", CBytes().Int(kVersion).Int(1).Int(0x2000).Int(-1), *store},
        {"point list of -1", CBytes().Int(kVersion).Int(0).Int(0).Int(-1), *store},
        {"Bézier list of -1", CBytes().Int(kVersion).Int(0).Int(0).Int(0).Int(-1), *store},
        {"untyped vector beyond the limit", CBytes().Int(kVersion).EmptyStore().Int(0x40000001), bag},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFailure(c.bytes, c.top), CLuArchive::fa_TooLarge) << c.what;
}

TEST(LuArchiveFailure, LimitsThemselvesAreAccepted)
{
    // 65536 objects in an owned list, 65537 in a bag: one object, then its number again.
    CBytes typedBytes;
    NewNull(typedBytes.Int(kVersion).Int(0x10000), 0x1000);
    for (int i = 1; i < 0x10000; ++i)
        typedBytes.Int(0x1000);
    std::vector<std::shared_ptr<CLuObj>> typed;
    CTopObj typedTop([&](CLuArchive& ar) { ar.Serialize(&typed); });
    ASSERT_EQ(ReadFailure(typedBytes, typedTop), kNoFailure);
    EXPECT_EQ(typed.size(), 0x10000u);

    CBytes untypedBytes;
    NewNull(untypedBytes.Int(kVersion).EmptyStore().Int(0x10001), 0x1000);
    for (int i = 1; i < 0x10001; ++i)
        untypedBytes.Int(0x1000);
    CLuPartOfDoc bag;
    ASSERT_EQ(ReadFailure(untypedBytes, bag), kNoFailure);
    EXPECT_EQ(bag.GetObjects()->size(), 0x10001u);
    EXPECT_EQ(bag.GetObjects()->front(), bag.GetObjects()->back());

    // A writer refuses what a reader would refuse.
    typed.assign(0x10001, CLuNullObject::New());
    EXPECT_EQ(WriteFailure(typedTop), CLuArchive::fa_TooLarge);
}

// One object's integer map holds at most 65535 ids; entries that repeat an id replace it.
TEST(LuArchiveFailure, MapOfMoreIdsThanAnObjectCanHoldFailsWithCode2)
{
    static const std::set<int> tags = NDeclaredTags::Make({&ip_Title});
    const auto map = [](int entries, bool distinct) {
        CBytes bytes;
        bytes.Int(kVersion).Int(0).Int(entries);
        for (int i = 0; i < entries; ++i)
            bytes.Int(distinct ? i : 7).Int(i);
        return bytes.Int(0).Int(0);
    };
    EXPECT_EQ(ReadFailure(map(0xFFFF, true), *CTestObj::New(tags)), kNoFailure);
    EXPECT_EQ(ReadFailure(map(0x10000, false), *CTestObj::New(tags)), kNoFailure);
    EXPECT_EQ(ReadFailure(map(0x10000, true), *CTestObj::New(tags)), CLuArchive::fa_TooLarge);
}

TEST(LuArchiveFailure, UnknownTypeIdsAndConfusedNumbersFailWithCode3)
{
    CLuPartOfDoc bag;
    // 13498 is the virtual sound of a publish run, never stored.
    for (const int typeId : {13498, 0, -1, 1, 7331, 0x7FFFFFFF}) {
        const auto bytes = CBytes().Int(kVersion).EmptyStore().Int(1).Int(0x1000).Int(typeId).EmptyStore();
        EXPECT_EQ(ReadFailure(bytes, bag), CLuArchive::fa_UnknownType) << typeId;
    }

    // A picture's number where an object is expected, and an object's where a picture is.
    wxImage picture(1, 1);
    std::shared_ptr<ILuObj> object = CLuNullObject::New();
    // clang-format off
    CTopObj pictureThenObject([&](CLuArchive& ar) { ar & picture & object; });
    CTopObj objectThenPicture([&](CLuArchive& ar) { ar & object & picture; });
    // clang-format on
    std::string bytes = WriteArchive(pictureThenObject);  // ... 0x1001, type id, empty store
    const size_t objectAt = bytes.size() - 24;
    ASSERT_EQ(bytes.substr(objectAt, 4), CBytes().Int(0x1001).Str());
    bytes.replace(objectAt, 4, CBytes().Int(0x1000).Str());
    EXPECT_EQ(ReadFailure(bytes, pictureThenObject), CLuArchive::fa_UnknownType);
    const auto objectFirst = CBytes().Int(kVersion).Int(0x1000).Int(CLuNullObject::TypeId).EmptyStore().Int(0x1000);
    EXPECT_EQ(ReadFailure(objectFirst, objectThenPicture), CLuArchive::fa_UnknownType);

    // A writer refuses an object that no reader could make again.
    auto unstored = CTestObj::New(std::set<int>());
    const LuObjVector objects{unstored};
    bag.Add(&objects);
    EXPECT_EQ(WriteFailure(bag), CLuArchive::fa_UnknownType);
}

TEST(LuArchiveFailure, StreamCutAtAnyFieldFailsWithCode4)
{
    for (const SSmallFile& file : SmallFiles()) {
        SCOPED_TRACE(file.bytes.size());
        ASSERT_EQ(file.read(file.bytes), kNoFailure);
        for (size_t length = 0; length < file.bytes.size(); ++length)
            EXPECT_EQ(file.read(file.bytes.substr(0, length)), CLuArchive::fa_StreamError) << "cut at " << length;
    }
}

TEST(LuArchiveFailure, ClaimsOfMoreDataThanTheFileHoldsFailWithoutAllocatingThem)
{
    static const std::set<int> tags = NDeclaredTags::Make({&ip_Title});
    const auto store = CTestObj::New(tags);
    CLuPartOfDoc bag;
    struct Case {
        const char* what;
        CBytes bytes;
        ILuObj& top;
    };
    const Case cases[] = {
        {"a gigabyte block", CBytes().Int(kVersion).Int(1).Int(0x2000).Int(0x40000000).Raw("0123456789"), *store},
        {"a gigabyte of entries", CBytes().Int(kVersion).Int(0).Int(0x40000000).Int(0x2000).Int(1), *store},
        {"a gigabyte of points", CBytes().Int(kVersion).Int(0).Int(0).Int(0x40000000).Double(1), *store},
        {"a gigabyte of objects", CBytes().Int(kVersion).EmptyStore().Int(0x40000000).Int(0x1000), bag},
    };
    for (const auto& c : cases) {
        CWatchAllocations watch;
        EXPECT_EQ(ReadFailure(c.bytes, c.top), CLuArchive::fa_StreamError) << c.what;
        EXPECT_LT(watch.Largest(), size_t(4) << 20) << c.what;
    }
}

// Bags inside bags: the top is one level, each nested bag one more.
TEST(LuArchiveFailure, NestingBeyondTheDepthLimitFailsWithCode2)
{
    const auto nested = [](int levels) {
        CBytes bytes;
        bytes.Int(kVersion).EmptyStore().Int(levels > 0 ? 1 : 0);
        for (int i = 0; i < levels; ++i)
            NewBag(bytes, 0x1000 + i, i + 1 < levels ? 1 : 0);
        return bytes;
    };
    CLuPartOfDoc top;
    EXPECT_EQ(ReadFailure(nested(CLuArchive::kMaxDepth - 1), top), kNoFailure);
    EXPECT_EQ(ReadFailure(nested(CLuArchive::kMaxDepth), top), CLuArchive::fa_TooLarge);
    EXPECT_EQ(ReadFailure(nested(100000), top), CLuArchive::fa_TooLarge);

    const auto chain = [](int levels) {
        auto first = CLuPartOfDoc::New();
        auto last = first;
        for (int i = 0; i < levels; ++i) {
            auto next = CLuPartOfDoc::New();
            const LuObjVector one{next};
            last->Add(&one);
            last = next;
        }
        return first;
    };
    EXPECT_EQ(WriteFailure(*chain(CLuArchive::kMaxDepth - 1)), kNoFailure);
    EXPECT_EQ(WriteFailure(*chain(CLuArchive::kMaxDepth)), CLuArchive::fa_TooLarge);
}

// An owned list cannot receive an object whose body is still in progress: that object would
// own itself. Finished objects are shared freely, and plain references may name an object
// from inside its own body.
TEST(LuArchiveFailure, ObjectsOwningThemselvesFailWithCode1)
{
    // Reading: a bag whose list names the bag itself.
    CBytes selfOwning;
    NewBag(selfOwning.Int(kVersion).EmptyStore().Int(1), 0x1000, 1).Int(0x1000);
    CLuPartOfDoc top;
    EXPECT_EQ(ReadFailure(selfOwning, top), CLuArchive::fa_WrongClass);

    // Writing: a nested bag, and the top bag, holding themselves.
    const auto inner = CLuPartOfDoc::New();
    const LuObjVector self{inner};
    inner->Add(&self);
    const auto outer = CLuPartOfDoc::New();
    outer->Add(&self);
    EXPECT_EQ(WriteFailure(*outer), CLuArchive::fa_WrongClass);
    EXPECT_EQ(WriteFailure(*inner), CLuArchive::fa_WrongClass);
    inner->GetObjects()->clear();  // no cycle left behind

    // A finished object named again in another owned list (a symbol first written inside a
    // page, then listed in the library) is shared, not refused.
    CBytes shared;
    NewBag(shared.Int(kVersion).EmptyStore().Int(2), 0x1000, 1);
    NewNull(shared, 0x1001).Int(0x1001);
    CLuPartOfDoc sharing;
    ASSERT_EQ(ReadFailure(shared, sharing), kNoFailure);
    const auto& objects = *sharing.GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    const auto innerBag = std::dynamic_pointer_cast<CLuPartOfDoc>(objects[0]);
    ASSERT_NE(innerBag, nullptr);
    EXPECT_EQ(innerBag->GetObjects()->at(0), objects[1]);
}

TEST(LuArchiveFailure, PlainReferenceMayNameItsOwnerButAnOwnedListMayNot)
{
    // A movie clip shown on its own page: the item's plain reference names the clip from
    // inside the clip's body and comes back as the clip itself.
    const auto clip = CLuMovieClip::New();
    clip->PushBackPage(CLuPage::New());
    const auto shows = CLuMovieClipItem::New();
    shows->SetMovieClip(clip);
    clip->GetPageAt(0)->PushBackItem(shows);
    auto bag = CLuPartOfDoc::New();
    const LuObjVector objects{clip};
    bag->Add(&objects);
    const std::string bytes = WriteArchive(*bag);
    shows->SetMovieClip(nullptr);  // no cycle left behind

    CLuPartOfDoc read;
    ASSERT_EQ(ReadFailure(bytes, read), kNoFailure);
    const auto readClip = std::dynamic_pointer_cast<CLuMovieClip>(read.GetObjects()->at(0));
    ASSERT_NE(readClip, nullptr);
    const auto readShows = std::dynamic_pointer_cast<CLuMovieClipItem>(readClip->GetPageAt(0)->GetItemAt(0));
    ASSERT_NE(readShows, nullptr);
    EXPECT_EQ(readShows->GetMovieClip(), readClip);
    readShows->SetMovieClip(nullptr);

    // A group among its own members is refused (reading such a list is refused by the
    // self-owning bag above).
    const auto group = CLuTiedItem::New();
    clip->GetPageAt(0)->PushBackItem(group);
    group->GetItemDeque()->push_back(group);
    EXPECT_EQ(WriteFailure(*bag), CLuArchive::fa_WrongClass);
    group->GetItemDeque()->clear();
}

TEST(LuArchiveFailure, PicturesThatDoNotDecodeFail)
{
    size_t pngAt = 0;
    const std::string good = PictureFile(&pngAt);
    wxImage picture;
    CTopObj reader([&picture](CLuArchive& ar) {
        int before, after;
        // clang-format off
        ar & before & picture & after;
        // clang-format on
    });
    ASSERT_EQ(ReadFailure(good, reader), kNoFailure);
    ASSERT_EQ(good.substr(pngAt + 12, 4), "IHDR");
    const size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);

    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        int code;
    };
    const Case cases[] = {
        {"a flipped byte in the pixel data", [&](std::string& b) { b[idat + 6] ^= 0x20; }, CLuArchive::fa_StreamError},
        // The decoder does not stop at the end of its input: before the chunks were walked,
        // this one kept it inflating made-up data for minutes.
        {"an image data chunk claiming 1.7 GB", [&](std::string& b) { PutBigEndian(b, idat - 4, 0x67000000); },
         CLuArchive::fa_StreamError},
        {"the file cut inside the image data", [&](std::string& b) { b.resize(idat + 10); },
         CLuArchive::fa_StreamError},
        {"a chunk length over 2^31 - 1", [&](std::string& b) { PutBigEndian(b, idat - 4, 0x80000000u); },
         CLuArchive::fa_StreamError},
        {"no PNG signature", [&](std::string& b) { b[pngAt + 1] = 'X'; }, CLuArchive::fa_StreamError},
        {"no header chunk first", [&](std::string& b) { b[pngAt + 12] = 'X'; }, CLuArchive::fa_StreamError},
        {"zero width", [&](std::string& b) { PutBigEndian(b, pngAt + 16, 0); }, CLuArchive::fa_StreamError},
        {"100000 x 100000 pixels",
         [&](std::string& b) {
             PutBigEndian(b, pngAt + 16, 100000);
             PutBigEndian(b, pngAt + 20, 100000);
         },
         CLuArchive::fa_TooLarge},
        {"height too large for the width",
         [&](std::string& b) {
             PutBigEndian(b, pngAt + 16, 0x10000);
             PutBigEndian(b, pngAt + 20, 0x1001);
         },
         CLuArchive::fa_TooLarge},
    };
    for (const auto& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        EXPECT_EQ(ReadFailure(bytes, reader), c.code) << c.what;
    }

    // An image without data has no PNG form: refused instead of written as a bare number.
    wxImage empty;
    // clang-format off
    CTopObj writer([&empty](CLuArchive& ar) { ar & empty; });
    // clang-format on
    EXPECT_EQ(WriteFailure(writer), CLuArchive::fa_StreamError);
}

// A document's picture whose PNG carries compressed text chunks, 7.9 MB each once inflated (the
// same bytes as the reproducer's picture opened at 2 GB): the picture is read, and the peak
// memory of the read stays within a few megabytes of what the process held.
TEST(LuArchivePictures, AStoredPicturesTextChunksAreNeitherInflatedNorKept)
{
    size_t pngAt = 0;
    const std::string plain = PictureFile(&pngAt);
    std::string chunks;
    for (int i = 0; i < 16; ++i)
        chunks += quillo_test::CompressedTextChunk(i % 2 ? "zTXt" : "iTXt", size_t(7900000));
    const std::string stored = plain.substr(0, pngAt) + quillo_test::WithSideChunks(plain.substr(pngAt), chunks);
    wxImage picture;
    int after = 0;
    CTopObj reader([&picture, &after](CLuArchive& ar) {
        int before;
        // clang-format off
        ar & before & picture & after;
        // clang-format on
    });
    const quillo_test::CPeakSince work(::getpid());
    if (!work.Reset())
        GTEST_SKIP() << work.Why();
    ASSERT_EQ(ReadFailure(stored, reader), kNoFailure);
    const uint64_t peak = work.PeakKibibytes() * 1024, before = work.HeldKibibytes() * 1024;
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), wxSize(4, 3));
    EXPECT_EQ(picture.GetRed(2, 1), 1);
    EXPECT_EQ(after, 2) << "the stream goes on after the picture";
    EXPECT_LT(peak - before, uint64_t(16) << 20) << "peak " << peak / 1024 << " kB, before " << before / 1024;
}

}  // namespace lu_archive_hostile_test

#pragma GCC diagnostic pop
