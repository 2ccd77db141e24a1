// The archive's stream form: hand-worked bytes of a component bag and of an object's store,
// the version gates of the store's lists, shared objects, pictures and both kinds of stream.

#include "model/archive/LuArchive.h"

#include "ArchiveBytes.h"
#include "TestObjects.h"
#include "model/store/LuNullObject.h"
#include "model/store/LuPartOfDoc.h"
#include "model/store/LuTagSets.h"
#include "model/owners/LuVariable.h"
#include "support/TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/wfstream.h>

using namespace NPropId;
using luwx::geom::CPointF;
using quillo_test::CBytes;
using quillo_test::CTestObj;
using quillo_test::CTopObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;

namespace {

// A bag holding one null object twice, and the bytes it must give:
//   00 5E 0A 00               version 0x000A5E00
//   00000000 x4               the bag's own store: byte map, integer map, points, Béziers
//   02 00 00 00               its objects: count 2
//   00 10 00 00 6F 35 00 00   first: a new number, 0x1000, and type id 13679 (0x356F)
//   00000000 x4               the null object's (empty) store
//   00 10 00 00               second: the same number, nothing more
std::shared_ptr<CLuPartOfDoc> BagWithOneObjectTwice()
{
    auto bag = CLuPartOfDoc::New();
    const std::shared_ptr<ILuObj> shared = CLuNullObject::New();
    const LuObjVector objects{shared, shared};
    bag->Add(&objects);
    return bag;
}

const std::string& BagWithOneObjectTwiceBytes()
{
    static const std::string bytes = CBytes()
                                         .Raw({0x00, 0x5E, 0x0A, 0x00})
                                         .Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                                         .Raw({0x02, 0x00, 0x00, 0x00})
                                         .Raw({0x00, 0x10, 0x00, 0x00, 0x6F, 0x35, 0x00, 0x00})
                                         .Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                                         .Raw({0x00, 0x10, 0x00, 0x00})
                                         .Str();
    return bytes;
}

// A bag holding one variable twice (name "n", initial value -1.5, id 7), and its bytes:
//   00 5E 0A 00               version 0x000A5E00
//   00000000 x4               the bag's own store: byte map, integer map, points, Béziers
//   02 00 00 00               its objects: count 2
//   00 10 00 00 20 38 00 00   first: a new number, 0x1000, and type id 0x3820
//   the variable's store:
//     01 00 00 00             byte map: one entry
//     00 81 00 00 05 00 00 00 id 0x8100 (the name), 5 bytes:
//     6E 00 00 00 00          "n" and four zero bytes
//     02 00 00 00             integer map: two entries by increasing id
//     01 81 00 00 00 80 FE FF 0x8101 initial value: -1.5 * 65536 = -98304 = 0xFFFE8000
//     02 81 00 00 07 00 00 00 0x8102 id: 7
//     00000000 x2             no points, no Béziers
//   00 10 00 00               second: the same number, nothing more
std::shared_ptr<CLuPartOfDoc> BagWithOneVariableTwice()
{
    auto variable = CLuVariable::New();
    variable->Set(ip_VariableName, "n");
    variable->Set(ip_VariableDefaultValue, -1.5);
    variable->Set(ip_VariableId, 7);
    auto bag = CLuPartOfDoc::New();
    const LuObjVector objects{variable, variable};
    bag->Add(&objects);
    return bag;
}

const std::string& BagWithOneVariableTwiceBytes()
{
    static const std::string bytes = CBytes()
                                         .Raw({0x00, 0x5E, 0x0A, 0x00})
                                         .Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                                         .Raw({0x02, 0x00, 0x00, 0x00})
                                         .Raw({0x00, 0x10, 0x00, 0x00, 0x20, 0x38, 0x00, 0x00})
                                         .Raw({0x01, 0x00, 0x00, 0x00})
                                         .Raw({0x00, 0x81, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00})
                                         .Raw({0x6E, 0x00, 0x00, 0x00, 0x00})
                                         .Raw({0x02, 0x00, 0x00, 0x00})
                                         .Raw({0x01, 0x81, 0x00, 0x00, 0x00, 0x80, 0xFE, 0xFF})
                                         .Raw({0x02, 0x81, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00})
                                         .Raw({0, 0, 0, 0, 0, 0, 0, 0})
                                         .Raw({0x00, 0x10, 0x00, 0x00})
                                         .Str();
    return bytes;
}

const std::set<int>& StoreTags()
{
    static const std::set<int> ids = NDeclaredTags::Make({&ip_Title, &ip_ShowInView, &ip_Rotation, &ip_LifeTime});
    return ids;
}

// An object with a text, three numbers, a point and a Bézier node, and its store's bytes:
std::shared_ptr<CTestObj> FilledStore()
{
    auto obj = CTestObj::New(StoreTags());
    obj->Set(ip_Title, "Ab");
    obj->Set(ip_LifeTime, 120);
    obj->Set(ip_ShowInView, false);
    obj->Set(ip_Rotation, 30.5);
    obj->SetPointInList(1.5, -2, true);
    obj->SetBezierPoints(CPointF(0, 0), true, CPointF(1, 1), false, CPointF(2.5, -0.5), true, 7);
    return obj;
}

const std::string& FilledStoreBytes()
{
    static const std::string bytes =
        CBytes()
            .Raw({0x00, 0x5E, 0x0A, 0x00})  // version
            // byte map: one entry, id 0x2000 (the title), 6 bytes: "Ab" and four zero bytes
            .Raw({0x01, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00})
            .Raw({0x41, 0x62, 0x00, 0x00, 0x00, 0x00})
            // integer map: three entries by increasing id, though 0x3001 was set first
            .Raw({0x03, 0x00, 0x00, 0x00})
            .Raw({0x10, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})  // 0x2010 shown: false = 0
            .Raw({0x20, 0x21, 0x00, 0x00, 0x00, 0x80, 0x1E, 0x00})  // 0x2120 rotation: 30.5 * 65536
            .Raw({0x01, 0x30, 0x00, 0x00, 0x78, 0x00, 0x00, 0x00})  // 0x3001 life time: 120
            // point list: one point in hundredths, x 150.0, y -200.0, flag 1
            .Raw({0x01, 0x00, 0x00, 0x00})
            .Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x62, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x69, 0xC0})
            .Raw({0x01, 0x00, 0x00, 0x00})
            // Bézier list: one node: (0, 0, 1), (100.0, 100.0, 0), (250.0, -50.0, 1), code 7
            .Raw({0x01, 0x00, 0x00, 0x00})
            .Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0x00})
            .Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x40})
            .Raw({0x00, 0x00, 0x00, 0x00})
            .Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x6F, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0xC0})
            .Raw({0x01, 0x00, 0x00, 0x00})
            .Raw({0x07, 0x00, 0x00, 0x00})
            .Str();
    return bytes;
}

void ExpectSamePoint(const ListPoint& a, const ListPoint& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.flag, b.flag);
}

void ExpectSameStore(const CLuObj& a, const CLuObj& b)
{
    EXPECT_EQ(a.GetByteMap(), b.GetByteMap());
    EXPECT_EQ(a.GetIntMap(), b.GetIntMap());
    for (int i = 1; a.GetOnePointFromList(i) || b.GetOnePointFromList(i); ++i) {
        const auto p = a.GetOnePointFromList(i), q = b.GetOnePointFromList(i);
        ASSERT_TRUE(p && q) << i;
        ExpectSamePoint(*p, *q);
    }
    for (int i = 1; a.GetOneBezierPoint(i) || b.GetOneBezierPoint(i); ++i) {
        const auto p = a.GetOneBezierPoint(i), q = b.GetOneBezierPoint(i);
        ASSERT_TRUE(p && q) << i;
        ExpectSamePoint(p->p1, q->p1);
        ExpectSamePoint(p->p2, q->p2);
        ExpectSamePoint(p->p3, q->p3);
        EXPECT_EQ(p->code, q->code);
    }
}

// A small picture with every kind of pixel: opaque, half and fully transparent.
wxImage TestPicture()
{
    wxImage image(3, 2);
    image.SetAlpha();
    const unsigned char pixels[6][4] = {{255, 0, 0, 255},  {0, 255, 0, 128},   {0, 0, 255, 0},
                                        {10, 20, 30, 255}, {255, 255, 255, 1}, {0, 0, 0, 254}};
    for (int i = 0; i < 6; ++i) {
        image.SetRGB(i % 3, i / 3, pixels[i][0], pixels[i][1], pixels[i][2]);
        image.SetAlpha(i % 3, i / 3, pixels[i][3]);
    }
    return image;
}

void ExpectSamePixels(const wxImage& a, const wxImage& b)
{
    ASSERT_TRUE(a.IsOk());
    ASSERT_TRUE(b.IsOk());
    ASSERT_EQ(a.GetSize(), b.GetSize());
    ASSERT_EQ(a.HasAlpha(), b.HasAlpha());
    const size_t n = size_t(a.GetWidth()) * a.GetHeight();
    EXPECT_EQ(std::memcmp(a.GetData(), b.GetData(), n * 3), 0);
    if (a.HasAlpha()) {
        EXPECT_EQ(std::memcmp(a.GetAlpha(), b.GetAlpha(), n), 0);
    }
}

int IntAt(const std::string& bytes, size_t at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
    return static_cast<int>(u);
}

// The length of the PNG file that starts at the position: up to the end of its IEND chunk.
size_t PngLengthAt(const std::string& bytes, size_t at)
{
    const size_t iend = bytes.find("IEND", at);
    return iend == std::string::npos ? 0 : iend + 8 - at;
}

}  // namespace

TEST(LuArchiveGolden, BagWritesASharedObjectOnceAndReadsItBackShared)
{
    auto bag = BagWithOneObjectTwice();
    EXPECT_EQ(WriteArchive(*bag), BagWithOneObjectTwiceBytes());

    const auto read = CLuPartOfDoc::New();
    size_t rest = 99;
    ASSERT_EQ(ReadFailure(BagWithOneObjectTwiceBytes(), *read, &rest), kNoFailure);
    EXPECT_EQ(rest, 0u);  // the file ends where the bag's body ends
    const auto& objects = *read->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<CLuNullObject>(objects[0]), nullptr);
    EXPECT_EQ(objects[0], objects[1]);  // one object, not a copy
}

// Two archives written at the same time number the shared object each on their own, and an
// archive written afterwards starts afresh.
TEST(LuArchiveGolden, ArchivesWrittenAtOnceNumberSharedObjectsEachOnTheirOwn)
{
    const auto bag = BagWithOneObjectTwice();
    const std::string golden = BagWithOneObjectTwiceBytes();
    const auto bytes = [](wxMemoryOutputStream& out) {
        std::string s(out.GetLength(), '\0');
        out.CopyTo(s.data(), s.size());
        return s;
    };
    wxMemoryOutputStream outer, inner;
    {
        CLuArchive first(outer);
        first&* bag;
        {
            CLuArchive second(inner);
            second&* bag;
        }
        first&* bag;  // the objects again: their numbers only
    }
    EXPECT_EQ(bytes(inner), golden);
    const std::string both = bytes(outer);
    ASSERT_GT(both.size(), golden.size());
    EXPECT_EQ(both.substr(0, golden.size()), golden);
    // The bag's body once more: its empty store, and the object's number twice.
    EXPECT_EQ(both.size() - golden.size(), 4u * 4 + 4 + 2 * 4);
    EXPECT_EQ(IntAt(both, both.size() - 4), CLuArchive::kFirstNumber);
    EXPECT_EQ(WriteArchive(*bag), golden);
}

TEST(LuArchiveGolden, BagWritesASharedVariableOnceAndReadsItBackShared)
{
    auto bag = BagWithOneVariableTwice();
    EXPECT_EQ(WriteArchive(*bag), BagWithOneVariableTwiceBytes());

    const auto read = CLuPartOfDoc::New();
    size_t rest = 99;
    ASSERT_EQ(ReadFailure(BagWithOneVariableTwiceBytes(), *read, &rest), kNoFailure);
    EXPECT_EQ(rest, 0u);
    const auto& objects = *read->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], objects[1]);  // one object, not a copy
    const auto variable = std::dynamic_pointer_cast<CLuVariable>(objects[0]);
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->Get(ip_VariableName), "n");
    EXPECT_EQ(variable->Get(ip_VariableDefaultValue), -1.5);
    EXPECT_EQ(variable->Get(ip_VariableId), 7);
}

TEST(LuArchiveGolden, StoreBodyByIncreasingIdWithPointsAndBeziers)
{
    const auto obj = FilledStore();
    EXPECT_EQ(WriteArchive(*obj), FilledStoreBytes());

    const auto read = CTestObj::New(StoreTags());
    ASSERT_EQ(ReadFailure(FilledStoreBytes(), *read), kNoFailure);
    ExpectSameStore(*obj, *read);
    EXPECT_EQ(read->Get(ip_Title), "Ab");
    EXPECT_EQ(read->Get(ip_Rotation), 30.5);
}

TEST(LuArchiveGolden, ReadingMergesIntoTheTopObjectsMapsAndAppendsToTheBag)
{
    // The top object may already hold values (a new document's root): entries from the file
    // replace those with the same id and leave the others.
    const auto obj = CTestObj::New(StoreTags());
    obj->Set(ip_LifeTime, 5);
    obj->Set(ip_StartFrame, 0);  // not declared: ignored
    obj->Set(ip_Rotation, 1);
    obj->Set(ip_Title, "old");
    ASSERT_EQ(ReadFailure(FilledStoreBytes(), *obj), kNoFailure);
    EXPECT_EQ(obj->Get(ip_LifeTime), 120);
    EXPECT_EQ(obj->Get(ip_Rotation), 30.5);
    EXPECT_EQ(obj->Get(ip_Title), "Ab");

    auto bag = CLuPartOfDoc::New();
    const LuObjVector before{CLuNullObject::New()};
    bag->Add(&before);
    ASSERT_EQ(ReadFailure(BagWithOneObjectTwiceBytes(), *bag), kNoFailure);
    EXPECT_EQ(bag->GetObjects()->size(), 3u);
}

// The point list exists in files after 0x9417F, as int pairs without a flag up to 0xA5DFF;
// the Bézier list and points as doubles with a flag come after 0xA5DFF. Each fixture is a
// store with life time 120 and, where the version has them, one point (150, -200); a sentinel
// int follows the body to show that the reader took exactly the body.
TEST(LuArchiveVersionGates, StoreListsByVersion)
{
    struct Case {
        int version;
        bool points;
        bool intPoints;
        bool beziers;
    };
    const Case cases[] = {
        {0x00063000, false, false, false}, {0x0009417F, false, false, false}, {0x00094180, true, true, false},
        {0x000A5DFF, true, true, false},   {0x000A5E00, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CBytes bytes;
        bytes.Int(c.version).Int(0).Int(1).Int(0x3001).Int(120);
        if (c.points) {
            bytes.Int(1);
            if (c.intPoints)
                bytes.Int(150).Int(-200);
            else
                bytes.Double(150).Double(-200).Int(1);
        }
        if (c.beziers)
            bytes.Int(1).Double(0).Double(0).Int(0).Double(1).Double(1).Int(1).Double(2).Double(2).Int(0).Int(3);
        bytes.Int(0x5EA1);

        const auto obj = CTestObj::New(StoreTags());
        int sentinel = 0;
        CTopObj top([&](CLuArchive& ar) {
            EXPECT_EQ(ar.GetVersion(), c.version);
            EXPECT_FALSE(ar.IsSaving());
            obj->Serialize(ar);
            ar >> sentinel;
        });
        size_t rest = 99;
        ASSERT_EQ(ReadFailure(bytes, top, &rest), kNoFailure);
        EXPECT_EQ(sentinel, 0x5EA1);
        EXPECT_EQ(rest, 0u);
        EXPECT_EQ(obj->Get(ip_LifeTime), 120);
        const auto point = obj->GetOnePointFromList(1);
        ASSERT_EQ(point != nullptr, c.points);
        if (point) {
            EXPECT_EQ(point->x, 150);
            EXPECT_EQ(point->y, -200);
            EXPECT_EQ(point->flag, !c.intPoints);  // int pairs read with the flag false
        }
        EXPECT_EQ(obj->GetOneBezierPoint(1) != nullptr, c.beziers);
        if (c.beziers) {
            EXPECT_EQ(obj->GetOneBezierPoint(1)->p2.flag, true);
            EXPECT_EQ(obj->GetOneBezierPoint(1)->code, 3);
        }
    }
}

TEST(LuArchiveVersionGates, WritingUsesTheCurrentVersionAndAnyNonZeroFlagReadsTrue)
{
    EXPECT_EQ(CLuArchive::GetCurrentDocVersion(), 679424.0);
    CTopObj top([](CLuArchive& ar) {
        EXPECT_TRUE(ar.IsSaving());
        EXPECT_EQ(ar.GetVersion(), 0x000A5E00);
    });
    EXPECT_EQ(WriteArchive(top), CBytes().Int(0x000A5E00).Str());

    const auto obj = CTestObj::New(StoreTags());
    const auto bytes = CBytes().Int(0x000A5E00).Int(0).Int(0).Int(1).Double(1).Double(2).Int(-7).Int(0);
    ASSERT_EQ(ReadFailure(bytes, *obj), kNoFailure);
    EXPECT_TRUE(obj->GetOnePointFromList(1)->flag);
}

// Numbers count objects and pictures together; a picture shared by two images is written
// once, and the reader leaves the stream right after each PNG file.
TEST(LuArchivePictures, SharedPictureWrittenOnceAndNumberedWithTheObjects)
{
    const wxImage picture = TestPicture();
    const wxImage sameData = picture;  // shares the data
    auto bag = CLuPartOfDoc::New();
    CTopObj writer([&](CLuArchive& ar) {
        wxImage a = picture, b = sameData;
        std::shared_ptr<ILuObj> object = bag;
        int sentinel = 0x5EA1;
        // clang-format off
        ar & a & object & b & sentinel;
        // clang-format on
    });
    const std::string bytes = WriteArchive(writer);

    // version; 0x1000 and the PNG file; 0x1001, the bag's type id, its store and an empty
    // vector; 0x1000 again; the sentinel.
    EXPECT_EQ(IntAt(bytes, 4), 0x1000);
    EXPECT_EQ(bytes.substr(8, 4), "\x89PNG");
    const size_t png = PngLengthAt(bytes, 8);
    ASSERT_GT(png, 0u);
    size_t at = 8 + png;
    EXPECT_EQ(IntAt(bytes, at), 0x1001);
    EXPECT_EQ(IntAt(bytes, at + 4), CLuPartOfDoc::TypeId);
    at += 8 + 16 + 4;
    EXPECT_EQ(IntAt(bytes, at), 0x1000);
    EXPECT_EQ(IntAt(bytes, at + 4), 0x5EA1);
    EXPECT_EQ(bytes.size(), at + 8);

    wxImage a, b;
    std::shared_ptr<ILuObj> object;
    int sentinel = 0;
    // clang-format off
    CTopObj reader([&](CLuArchive& ar) { ar & a & object & b & sentinel; });
    // clang-format on
    ASSERT_EQ(ReadFailure(bytes, reader), kNoFailure);
    EXPECT_EQ(sentinel, 0x5EA1);
    ExpectSamePixels(a, picture);
    EXPECT_EQ(a.GetRefData(), b.GetRefData());  // one picture, shared
    EXPECT_NE(std::dynamic_pointer_cast<CLuPartOfDoc>(object), nullptr);
}

TEST(LuArchivePictures, OpaquePictureRoundTripsAndEachDistinctPictureGetsOneShare)
{
    wxImage opaque(5, 4);
    for (int i = 0; i < 20; ++i)
        opaque.SetRGB(i % 5, i / 5, i * 12, 255 - i, i * 7);
    const wxImage alpha = TestPicture();

    // Stands for the shared picture cache of image items.
    struct SShare {
        wxImage image;
    };
    const std::function<wxImage(const SShare&)> picture = [](const SShare& s) { return s.image; };
    int made = 0;
    const std::function<std::shared_ptr<SShare>(const wxImage&)> make = [&made](const wxImage& image) {
        ++made;
        return std::make_shared<SShare>(SShare{image});
    };

    std::shared_ptr<SShare> s1 = std::make_shared<SShare>(SShare{opaque});
    std::shared_ptr<SShare> s2 = std::make_shared<SShare>(SShare{opaque});  // other holder, same data
    std::shared_ptr<SShare> s3 = std::make_shared<SShare>(SShare{alpha});
    CTopObj writer([&](CLuArchive& ar) {
        ar.SerializeImageShare(&s1, picture, make);
        ar.SerializeImageShare(&s2, picture, make);
        ar.SerializeImageShare(&s3, picture, make);
    });
    const std::string bytes = WriteArchive(writer);
    EXPECT_EQ(made, 0);

    std::shared_ptr<SShare> r1, r2, r3;
    CTopObj reader([&](CLuArchive& ar) {
        ar.SerializeImageShare(&r1, picture, make);
        ar.SerializeImageShare(&r2, picture, make);
        ar.SerializeImageShare(&r3, picture, make);
    });
    size_t rest = 99;
    ASSERT_EQ(ReadFailure(bytes, reader, &rest), kNoFailure);
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(r1, r2);
    EXPECT_NE(r1, r3);
    ExpectSamePixels(r1->image, opaque);
    ExpectSamePixels(r3->image, alpha);
    EXPECT_FALSE(r1->image.HasAlpha());
}

// The document framework hands standard streams; the document saves through toolkit file
// streams. Both give the same bytes.
TEST(LuArchiveStreams, StandardAndToolkitStreamsGiveTheSameFile)
{
    auto bag = BagWithOneObjectTwice();
    std::ostringstream out;
    {
        CLuArchive ar(out);
        // clang-format off
        ar & *bag;
        // clang-format on
    }
    EXPECT_EQ(out.str(), BagWithOneObjectTwiceBytes());

    std::istringstream in(BagWithOneObjectTwiceBytes());
    const auto read = CLuPartOfDoc::New();
    {
        CLuArchive ar(in);
        // clang-format off
        ar & *read;
        // clang-format on
    }
    ASSERT_EQ(read->GetObjects()->size(), 2u);
    EXPECT_EQ(read->GetObjects()->at(0), read->GetObjects()->at(1));

    // A picture through a file: the decoder must not read past the PNG's end on a real file.
    quillo_test::CScratchDir dir;
    const auto path = (dir / "picture.qloc").string();
    const wxImage picture = TestPicture();
    {
        wxFileOutputStream file(path);
        ASSERT_TRUE(file.IsOk());
        CLuArchive ar(file);
        wxImage a = picture;
        int sentinel = 77;
        // clang-format off
        ar & a & sentinel;
        // clang-format on
    }
    std::ifstream file(path, std::ios::binary);
    CLuArchive ar(file);
    wxImage a;
    int sentinel = 0;
    // clang-format off
    ar & a & sentinel;
    // clang-format on
    EXPECT_EQ(sentinel, 77);
    ExpectSamePixels(a, picture);
    EXPECT_EQ(file.peek(), std::char_traits<char>::eof());
}

TEST(LuArchiveStreams, FailingStandardStreamsFailWithTheStreamCode)
{
    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    EXPECT_THROW(CLuArchive ar(broken), CLuArchive::failed_to_archive);

    std::istringstream empty;
    try {
        CLuArchive ar(empty);
        FAIL() << "an empty stream has no header";
    } catch (CLuArchive::failed_to_archive code) {
        EXPECT_EQ(code, CLuArchive::fa_StreamError);
    }
}
