// Image items and their shared picture cache: the size of the reduced picture for the editing
// view, which items count for it, sharing between copies and across an archive, and tiled
// image items.

#include "model/items/LuImageItem.h"

#include "ArchiveBytes.h"
#include "model/units/LuMoveUnit.h"
#include "model/store/LuObjFactory.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using quillo_test::CTopObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;
using quillo_test::WriteFailure;

namespace {

// A picture whose pixels tell where they are, so that a scaled copy can be told from the
// original and a shared one from a copy.
wxImage Picture(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, x % 256, y % 256, (x + y) % 256);
    return image;
}

bool SharesData(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && a.GetRefData() == b.GetRefData();
}

// An item showing the picture that counts for its cache, as one living in a document does.
std::shared_ptr<CLuImageItem> LivingItem(const wxImage& picture)
{
    auto item = CLuImageItem::New();
    item->SetImageAndSize(picture);
    item->Revive();
    return item;
}

std::shared_ptr<CLuImageItem> CopyOf(const std::shared_ptr<CLuImageItem>& item)
{
    return LuCreateCopy(item);
}

// A top object whose body is a bag of objects.
struct SBag {
    LuObjVector objects;
    CTopObj top{[this](CLuArchive& ar) { ar.SerializeSimple(&objects); }};
};

size_t CountPngFiles(const std::string& bytes)
{
    size_t count = 0;
    for (size_t at = bytes.find("\x89PNG"); at != std::string::npos; at = bytes.find("\x89PNG", at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(LuCachedResizeImage, SizeOfTheReducedPicture)
{
    struct Case {
        const char* name;
        wxSize picture;
        CSizeF shown;                    // the living item's size
        std::optional<CSizeF> moveSize;  // a move unit of that item
        bool living;
        wxSize expected;
    };
    const Case cases[] = {
        {"small picture ignores the items", {200, 100}, {5000, 5000}, std::nullopt, true, {200, 100}},
        {"small sides on both counts", {256, 256}, {900, 900}, std::nullopt, true, {256, 256}},
        {"largest of item and move, per side", {2000, 500}, {300, 80}, CSizeF(600, 90), true, {600, 256}},
        {"no living client", {2000, 500}, {300, 80}, CSizeF(600, 90), false, {256, 256}},
        {"at most 1024", {2000, 500}, {5000, 5000}, std::nullopt, true, {1024, 1024}},
        {"a narrow side starts from itself", {2000, 100}, {50, 40}, std::nullopt, true, {256, 100}},
        {"fractions are cut", {300, 300}, {400.9, 299.99}, std::nullopt, true, {400, 299}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = CLuImageItem::New();
        item->SetImage(Picture(c.picture.x, c.picture.y));
        item->SetSize(c.shown);
        if (c.moveSize) {
            const auto move = CLuMoveUnit::New();
            item->InsertMoveUnitAt(0, move);
            move->SetSize(*c.moveSize);
        }
        if (c.living)
            item->Revive();
        EXPECT_EQ(item->GetImageCache()->GetUISize(), c.expected);
        EXPECT_EQ(item->GetUIImage().GetSize(), c.expected);
    }
}

TEST(LuCachedResizeImage, MissingPictureGivesOneClearedPixel)
{
    CLuCachedResizeImage empty;
    EXPECT_EQ(empty.GetUISize(), wxSize(1, 1));
    const wxImage reduced = empty.GetResizedImage();
    ASSERT_TRUE(reduced.IsOk());
    EXPECT_EQ(reduced.GetSize(), wxSize(1, 1));
    EXPECT_EQ(reduced.GetRed(0, 0) + reduced.GetGreen(0, 0) + reduced.GetBlue(0, 0), 0);
    EXPECT_FALSE(empty.GetTrueImage().IsOk());

    // An item given no picture, or an unreadable one, is sized as that one pixel.
    auto item = CLuImageItem::New();
    item->SetImageAndSize(wxImage());
    EXPECT_EQ(item->GetOrgSize(), CSizeF(1, 1));
    EXPECT_EQ(item->GetSize(), CSizeF(1, 1));
    EXPECT_EQ(item->GetUIImage().GetSize(), wxSize(1, 1));
}

TEST(LuCachedResizeImage, ReducedPictureIsRebuiltOnlyWhenItsSizeChanges)
{
    const wxImage picture = Picture(1000, 400);
    auto item = LivingItem(picture);
    item->SetSize(CSizeF(300, 120));

    const wxImage first = item->GetUIImage();
    EXPECT_EQ(first.GetSize(), wxSize(300, 256));
    EXPECT_TRUE(SharesData(first, item->GetUIImage()));
    // Scaled from the picture: the pixel at the far right comes from the far right.
    EXPECT_GE(first.GetRed(299, 0), 200);

    // Zooming the item takes effect at the next request.
    item->SetSize(CSizeF(500, 120));
    const wxImage second = item->GetUIImage();
    EXPECT_EQ(second.GetSize(), wxSize(500, 256));
    EXPECT_FALSE(SharesData(first, second));

    // The picture itself is never touched, and one kept at its own size is not copied.
    EXPECT_TRUE(SharesData(item->GetTrueImage(), picture));
    EXPECT_TRUE(SharesData(item->GetImage(true), picture));
    const wxImage small = Picture(100, 50);
    item->SetImage(small);
    EXPECT_TRUE(SharesData(item->GetImage(false), small));
}

TEST(LuCachedResizeImage, ClientsAreTheLivingItemsOfTheCache)
{
    auto item = CLuImageItem::New();
    item->SetImage(Picture(2000, 2000));
    // A new item, or one with a new picture, does not count until it lives in the document.
    EXPECT_FALSE(item->IsLiving());
    item->Revive();
    EXPECT_TRUE(item->IsLiving());

    // A copy shares the cache and registers itself.
    auto copy = CopyOf(item);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetImageCache(), item->GetImageCache());
    EXPECT_TRUE(copy->IsLiving());
    const auto cache = item->GetImageCache();

    copy->SetSize(CSizeF(700, 800));
    EXPECT_EQ(cache->GetUISize(), wxSize(700, 800));
    copy->Bury();
    EXPECT_FALSE(copy->IsLiving());
    EXPECT_EQ(cache->GetUISize(), wxSize(256, 256));
    copy->Revive();
    EXPECT_EQ(cache->GetUISize(), wxSize(700, 800));

    // An item that died or moved to another cache stops counting, and the next registration
    // forgets it.
    copy.reset();
    EXPECT_EQ(cache->GetUISize(), wxSize(256, 256));
    auto moved = CopyOf(item);
    moved->SetSize(CSizeF(900, 900));
    EXPECT_EQ(cache->GetUISize(), wxSize(900, 900));
    moved->SetImage(Picture(10, 10));
    EXPECT_EQ(cache->GetUISize(), wxSize(256, 256));
    EXPECT_TRUE(cache->IsClient(moved));
    cache->SetClient(item);
    EXPECT_FALSE(cache->IsClient(moved));
    EXPECT_TRUE(cache->IsClient(item));

    // Only image items of this very cache are taken.
    EXPECT_FALSE(cache->GetAsClient(std::shared_ptr<ILuObj>(moved)));
    cache->SetClient(CLuMoveUnit::New());
    EXPECT_EQ(cache->GetUISize(), wxSize(256, 256));
    EXPECT_FALSE(cache->GetAsClient(std::weak_ptr<ILuObj>()));
}

TEST(LuImageItem, NewPictureLeavesTheSharersWithTheOldOne)
{
    const wxImage oldPicture = Picture(40, 30);
    auto item = LivingItem(oldPicture);
    auto copy = CopyOf(item);
    copy->SetSize(CSizeF(80, 60));

    const wxImage newPicture = Picture(64, 48);
    item->SetImage(newPicture);
    EXPECT_TRUE(SharesData(item->GetTrueImage(), newPicture));
    EXPECT_EQ(item->GetOrgSize(), CSizeF(64, 48));
    EXPECT_EQ(item->GetSize(), CSizeF(40, 30));  // SetImage keeps the shown size
    EXPECT_TRUE(SharesData(copy->GetTrueImage(), oldPicture));
    EXPECT_EQ(copy->GetOrgSize(), CSizeF(40, 30));
    EXPECT_NE(item->GetImageCache(), copy->GetImageCache());
    EXPECT_FALSE(item->IsLiving());

    item->SetImageAndSize(oldPicture);
    EXPECT_EQ(item->GetSize(), CSizeF(40, 30));
    EXPECT_EQ(item->TypeText(), "Image");
    EXPECT_FALSE(item->CanBeMask());
}

TEST(LuImageItem, ArchiveWritesEachPictureOnceAndSharesItAgainOnReading)
{
    const wxImage shared = Picture(300, 200);
    auto first = LivingItem(shared);
    first->SetPos(CPointF(10, 20));
    auto second = CopyOf(first);
    second->SetSize(CSizeF(600, 100));
    auto other = LivingItem(Picture(5, 7));

    SBag written;
    written.objects = {first, second, other};
    const std::string bytes = WriteArchive(written.top);
    EXPECT_EQ(CountPngFiles(bytes), 2u);

    SBag read;
    ASSERT_EQ(ReadFailure(bytes, read.top), kNoFailure);
    ASSERT_EQ(read.objects.size(), 3u);
    const auto a = std::dynamic_pointer_cast<CLuImageItem>(read.objects[0]);
    const auto b = std::dynamic_pointer_cast<CLuImageItem>(read.objects[1]);
    const auto c = std::dynamic_pointer_cast<CLuImageItem>(read.objects[2]);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->GetImageCache(), b->GetImageCache());
    EXPECT_NE(a->GetImageCache(), c->GetImageCache());
    for (const auto& item : {a, b, c})
        EXPECT_TRUE(item->IsLiving());
    EXPECT_EQ(a->GetPos(), CPointF(10, 20));
    EXPECT_EQ(a->GetOrgSize(), CSizeF(300, 200));
    EXPECT_EQ(c->GetTrueImage().GetSize(), wxSize(5, 7));
    const wxImage pixels = a->GetTrueImage();
    EXPECT_EQ(pixels.GetRed(299, 0), shared.GetRed(299, 0));
    EXPECT_EQ(pixels.GetGreen(0, 199), shared.GetGreen(0, 199));
    // The reduced size follows the loaded items.
    EXPECT_EQ(a->GetUIImage().GetSize(), wxSize(600, 200));
}

TEST(LuImageItem, ItemsWithoutAPictureCannotBeWritten)
{
    // A picture has no stored form until there is one; the write fails as a whole rather
    // than leaving a file that cannot be read.
    for (const std::shared_ptr<ILuObj>& item :
         {std::shared_ptr<ILuObj>(CLuImageItem::New()), std::shared_ptr<ILuObj>(CLuTileImageItem::New())}) {
        SBag bag;
        bag.objects = {item};
        EXPECT_EQ(WriteFailure(bag.top), CLuArchive::fa_StreamError);
    }
}

TEST(LuImageItem, FactoryMakesBothKinds)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuImageItem>(CreateNewLuObj(40767)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuTileImageItem>(CreateNewLuObj(42289)));
    EXPECT_EQ(CLuImageItem::New()->VNew()->GetTypeId(), 40767);
    EXPECT_EQ(CLuTileImageItem::New()->VNew()->GetTypeId(), 42289);
}

TEST(LuTileImageItem, PictureIsSharedAndTheAreaKeepsItsSize)
{
    auto tile = CLuTileImageItem::New();
    EXPECT_FALSE(tile->GetImage().IsOk());
    tile->SetSize(CSizeF(500, 50));
    const wxImage picture = Picture(16, 8);
    tile->SetImage(picture);
    EXPECT_TRUE(SharesData(tile->GetImage(), picture));
    EXPECT_EQ(tile->GetSize(), CSizeF(500, 50));
    EXPECT_EQ(tile->GetOrgSize(), CSizeF(500, 50));
    EXPECT_FALSE(tile->IsDeclared(ip_OrgSizeF_X.Id()));
    EXPECT_EQ(tile->TypeText(), "Image");
    EXPECT_FALSE(tile->CanBeMask());

    const auto copy = LuCreateCopy(tile);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(SharesData(copy->GetImage(), picture));
    EXPECT_EQ(copy->GetSize(), CSizeF(500, 50));

    // Two tiles of one picture: written once, read back sharing one picture.
    SBag written;
    written.objects = {tile, copy};
    const std::string bytes = WriteArchive(written.top);
    EXPECT_EQ(CountPngFiles(bytes), 1u);
    SBag read;
    ASSERT_EQ(ReadFailure(bytes, read.top), kNoFailure);
    const auto a = std::dynamic_pointer_cast<CLuTileImageItem>(read.objects.at(0));
    const auto b = std::dynamic_pointer_cast<CLuTileImageItem>(read.objects.at(1));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(SharesData(a->GetImage(), b->GetImage()));
    EXPECT_EQ(a->GetImage().GetSize(), wxSize(16, 8));
    EXPECT_EQ(a->GetImage().GetBlue(15, 7), picture.GetBlue(15, 7));
    EXPECT_EQ(a->GetSize(), CSizeF(500, 50));
}
