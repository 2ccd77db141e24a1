// Which objects a file may name more than once, where a file ends, which versions read, and how
// many pixels the pictures of one read or write may hold together.

#include "model/archive/LuArchive.h"

#include "ArchiveBytes.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/LuPartOfDoc.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "support/ItemKit.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/mstream.h>

namespace lu_archive_sharing_test {

using quillo_test::CBytes;
using quillo_test::CTopObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::SolidRect;
using quillo_test::WriteArchive;
using quillo_test::WriteFailure;

namespace {

constexpr int kVersion = CLuArchive::kCurrentVersion;

using Root = std::shared_ptr<CLuDocRoot>;
using Item = std::shared_ptr<CLuItem>;

// A document whose first page holds the items, in order.
Root PageOf(const std::vector<Item>& items)
{
    auto root = CLuDocRoot::New();
    root->Init();
    for (const auto& item : items)
        root->GetPageAt(0)->PushBackItem(item);
    return root;
}

// A group of the members.
std::shared_ptr<CLuTiedItem> Group(const std::vector<Item>& members)
{
    auto group = CLuTiedItem::New();
    for (const auto& member : members)
        group->GetItemDeque()->push_back(member);
    return group;
}

Item Rect()
{
    return SolidRect(10, 10, 20, 20, 0xFF0000FF);
}

// Reads the bytes into a new root; the failure code (or kNoFailure) and the objects the reader
// made on the way.
struct SRead {
    int code;
    size_t objects;
    Root root;
};
SRead ReadRoot(const std::string& bytes)
{
    size_t objects = 0;
    CLuArchive::CScopedReadObserver watch(
        [&objects](const CLuArchive::SReadCounts& counts) { objects = counts.objects; });
    auto root = CLuDocRoot::New();
    const int code = ReadFailure(bytes, *root);
    return {code, objects, root};
}

}  // namespace

// Every way a file could reach one item, page or unit from two owners: the reader refuses it at
// the second naming, having made no more objects than the file's bytes hold (eight a head).
TEST(LuArchiveSharing, ItemsPagesAndUnitsNamedByASecondOwnerAreRefused)
{
    const struct {
        const char* what;
        std::function<Root()> make;
    } cases[] = {
        {"two pages list one item",
         [] {
             const Item shared = Rect();
             auto root = PageOf({shared});
             auto second = CLuPage::New();
             second->PushBackItem(shared);
             root->PushBackPage(second);
             return root;
         }},
        {"a page lists one item twice",
         [] {
             const Item shared = Rect();
             return PageOf({shared, Rect(), shared});
         }},
        {"a group lists one rectangle twice",
         [] {
             const Item shared = Rect();
             return PageOf({Group({shared, shared})});
         }},
        {"a group is placed on a page twice",
         [] {
             const Item group = Group({Rect()});
             return PageOf({group, group});
         }},
        {"groups three levels deep share a rectangle",
         [] {
             const Item shared = Rect();
             return PageOf({Group({Group({Group({shared})}), Group({Group({Rect(), shared})})})});
         }},
        {"the page list names one page twice",
         [] {
             auto root = PageOf({Rect()});
             root->PushBackPage(root->GetPageAt(0));
             return root;
         }},
        {"a movie clip lists a page of the document",
         [] {
             auto root = PageOf({Rect()});
             auto clip = CLuMovieClip::New();
             clip->PushBackPage(root->GetPageAt(0));
             root->PushBackLibraryItem(clip);
             return root;
         }},
        {"two items share a motion",
         [] {
             auto first = std::static_pointer_cast<CLuRectItem>(Rect());
             auto second = std::static_pointer_cast<CLuRectItem>(Rect());
             second->GetMoveUnitVector()->push_back(first->AppendNewMoveUnit(10));
             return PageOf({first, second});
         }},
        {"two items share a fade",
         [] {
             auto first = std::static_pointer_cast<CLuRectItem>(Rect());
             auto second = std::static_pointer_cast<CLuRectItem>(Rect());
             second->GetAlphaUnitVector()->push_back(first->AppendNewAlphaUnit(10, true));
             return PageOf({first, second});
         }},
    };
    for (const auto& c : cases) {
        const std::string bytes = WriteArchive(*c.make());
        const SRead read = ReadRoot(bytes);
        EXPECT_EQ(read.code, CLuArchive::fa_WrongClass) << c.what;
        EXPECT_LE(read.objects, bytes.size() / 8) << c.what;
        EXPECT_GT(read.objects, 0u) << c.what;
    }
}

// What the program itself shares reads back shared, and writes the same bytes again.
TEST(LuArchiveSharing, TheObjectsTheProgramSharesReadBackShared)
{
    const struct {
        const char* what;
        std::function<Root()> make;
        std::function<bool(const CLuDocRoot&)> shared;
    } cases[] = {
        {"an item lists its fade twice",
         [] {
             auto rect = std::static_pointer_cast<CLuRectItem>(Rect());
             rect->AppendNewAlphaUnit(10, false);
             return PageOf({rect});
         },
         [](const CLuDocRoot& root) {
             auto rect = std::dynamic_pointer_cast<CLuRectItem>(root.GetPageAt(0)->GetItemAt(0));
             return rect && rect->GetAlphaUnitCount() == 1 && rect->GetAlphaUnitAt(0)->GetOwner() == rect;
         }},
        {"two items recoloured with one fill",
         [] {
             auto first = std::static_pointer_cast<CLuRectItem>(Rect());
             auto second = std::static_pointer_cast<CLuRectItem>(Rect());
             auto fill = CLuColorSolid::New();
             first->SetColorAt(0, fill);
             second->SetColorAt(0, fill);
             return PageOf({first, second});
         },
         [](const CLuDocRoot& root) {
             auto first = std::dynamic_pointer_cast<CLuRectItem>(root.GetPageAt(0)->GetItemAt(0));
             auto second = std::dynamic_pointer_cast<CLuRectItem>(root.GetPageAt(0)->GetItemAt(1));
             return first && second && first != second && first->GetColorAt(0) == second->GetColorAt(0);
         }},
        {"a page and its copy show one background",
         [] {
             auto root = PageOf({Rect()});
             root->GetPageAt(0)->SetBackground(std::static_pointer_cast<CLuGeometryItem>(Rect()));
             root->PushBackPage(LuCreateCopy(root->GetPageAt(0)));
             return root;
         },
         [](const CLuDocRoot& root) {
             return root.GetPageCount() == 2 && root.GetPageAt(0)->GetBackground() &&
                    root.GetPageAt(0)->GetBackground() == root.GetPageAt(1)->GetBackground() &&
                    root.GetPageAt(0)->GetItemAt(0) != root.GetPageAt(1)->GetItemAt(0);
         }},
        {"items show one movie clip",
         [] {
             auto clip = CLuMovieClip::New();
             clip->PushBackPage(CLuPage::New());
             auto first = CLuMovieClipItem::New();
             auto second = CLuMovieClipItem::New();
             first->SetMovieClip(clip);
             second->SetMovieClip(clip);
             auto root = PageOf({first, second});
             root->PushBackLibraryItem(clip);
             return root;
         },
         [](const CLuDocRoot& root) {
             auto first = std::dynamic_pointer_cast<CLuMovieClipItem>(root.GetPageAt(0)->GetItemAt(0));
             auto second = std::dynamic_pointer_cast<CLuMovieClipItem>(root.GetPageAt(0)->GetItemAt(1));
             return first && second && first->GetMovieClip() == second->GetMovieClip();
         }},
    };
    for (const auto& c : cases) {
        const std::string bytes = WriteArchive(*c.make());
        const SRead read = ReadRoot(bytes);
        ASSERT_EQ(read.code, kNoFailure) << c.what;
        EXPECT_TRUE(c.shared(*read.root)) << c.what;
        EXPECT_EQ(WriteArchive(*read.root), bytes) << c.what;
    }
}

// A file holds a version and one body; nothing follows, and no version is 0 or below.
TEST(LuArchiveSharing, AFileEndsWithItsBodyAndHasAVersionAboveZero)
{
    // A bag with nothing in it: the version, an empty store, an empty list.
    const auto bag = [](int version) { return CBytes().Int(version).EmptyStore().Int(0).Str(); };
    const std::string good = bag(kVersion);
    const struct {
        const char* what;
        std::string bytes;
        int code;
    } cases[] = {
        {"the body alone", good, kNoFailure},
        // Version 1 stores no point or Bézier lists.
        {"version 1", CBytes().Int(1).Int(0).Int(0).Int(0).Str(), kNoFailure},
        {"one byte after the body", good + std::string(1, '\0'), CLuArchive::fa_StreamError},
        {"a second body after the body", good + good.substr(4), CLuArchive::fa_StreamError},
        {"version 0", bag(0), CLuArchive::fa_StreamError},
        {"version -1", bag(-1), CLuArchive::fa_StreamError},
        {"the current version with its top bit set", bag(int(0x800A5E00u)), CLuArchive::fa_StreamError},
        {"the lowest int", bag(INT_MIN), CLuArchive::fa_StreamError},
        {"one above the current version", bag(kVersion + 1), CLuArchive::fa_NewerVersion},
    };
    for (const auto& c : cases) {
        int code = kNoFailure;
        wxMemoryInputStream in(c.bytes.data(), c.bytes.size());
        try {
            CLuPartOfDoc read;
            CLuArchive::ReadFile(in, read);
        } catch (CLuArchive::failed_to_archive failure) {
            code = failure;
        }
        EXPECT_EQ(code, c.code) << c.what;
    }
}

// The pictures of one read decode to at most as many pixels as one picture at its limit: a
// small one followed by one at the limit is refused by its header alone, before its pixels are
// made; a picture named again by its number costs nothing more.
TEST(LuArchiveSharing, ThePicturesOfOneReadShareABudgetOfOnePictureAtTheLimit)
{
    wxImage small(2, 2);
    small.SetRGB(1, 1, 9, 8, 7);
    // clang-format off
    CTopObj twice([&small](CLuArchive& ar) { ar & small & small; });
    // clang-format on
    const std::string bytes = WriteArchive(twice);
    // The version, the picture's number, then its PNG file; then the number alone.
    ASSERT_EQ(bytes.substr(8, 4), "\x89PNG");
    ASSERT_EQ(bytes.substr(bytes.size() - 4), CBytes().Int(0x1000).Str());
    const std::string png = bytes.substr(8, bytes.size() - 12);

    // The same PNG file again under a new number, its header claiming 16384 x 16384 pixels.
    std::string large = png;
    for (const size_t at : {size_t(16), size_t(20)})
        large.replace(at, 4, std::string("\x00\x00\x40\x00", 4));
    const struct {
        const char* what;
        std::string bytes;
        int code;
        uint64_t pixels;
    } cases[] = {
        {"one picture named twice", bytes, kNoFailure, 4},
        {"two pictures", CBytes().Int(kVersion).Int(0x1000).Raw(png).Int(0x1001).Raw(png).Str(), kNoFailure, 8},
        {"a picture and one at the limit", CBytes().Int(kVersion).Int(0x1000).Raw(png).Int(0x1001).Raw(large).Str(),
         CLuArchive::fa_TooLarge, 4},
    };
    for (const auto& c : cases) {
        uint64_t pixels = 0;
        CLuArchive::CScopedReadObserver watch(
            [&pixels](const CLuArchive::SReadCounts& counts) { pixels = counts.pixels; });
        wxImage first, second;
        // clang-format off
        CTopObj reader([&](CLuArchive& ar) { ar & first & second; });
        // clang-format on
        EXPECT_EQ(ReadFailure(c.bytes, reader), c.code) << c.what;
        EXPECT_EQ(pixels, c.pixels) << c.what;
    }
}

// Writing keeps the same budget, so that what is saved opens again: a picture beside one at the
// limit is refused before the second is encoded (its pixels are never touched).
TEST(LuArchiveSharing, AWriteRefusesPicturesBeyondTheBudgetOfOneRead)
{
    wxImage small(2, 2);
    wxImage atLimit(16384, 16384, false);
    ASSERT_TRUE(atLimit.IsOk());
    // clang-format off
    CTopObj both([&](CLuArchive& ar) { ar & small & atLimit; });
    // clang-format on
    EXPECT_EQ(WriteFailure(both), CLuArchive::fa_TooLarge);
    // clang-format off
    CTopObj sameTwice([&](CLuArchive& ar) { ar & small & small; });
    // clang-format on
    EXPECT_EQ(WriteFailure(sameTwice), kNoFailure);
}

// A component bag names its pages as a document's page lists do, once in the whole file with
// the pages of the movie clips it carries, and may name its symbols again as a library does.
TEST(LuArchiveSharing, ABagNamesEachPageOnceWithThePagesOfItsClipsAndMayShareItsSymbols)
{
    const auto clipOfOnePage = [] {
        auto clip = CLuMovieClip::New();
        clip->PushBackPage(CLuPage::New());
        clip->GetPageAt(0)->PushBackItem(Rect());
        return clip;
    };
    const struct {
        const char* what;
        std::function<LuObjVector()> objects;
        int code;
    } cases[] = {
        {"one page twice",
         [] {
             auto page = CLuPage::New();
             return LuObjVector{page, CLuPage::New(), page};
         },
         CLuArchive::fa_WrongClass},
        {"a movie clip, then one of its pages",
         [&] {
             auto clip = clipOfOnePage();
             return LuObjVector{clip, clip->GetPageAt(0)};
         },
         CLuArchive::fa_WrongClass},
        {"a page, then a movie clip holding it",
         [&] {
             auto clip = clipOfOnePage();
             return LuObjVector{clip->GetPageAt(0), clip};
         },
         CLuArchive::fa_WrongClass},
        {"an item that a page of the bag lists",
         [] {
             auto page = CLuPage::New();
             page->PushBackItem(Rect());
             return LuObjVector{page, page->GetItemAt(0)};
         },
         CLuArchive::fa_WrongClass},
        {"one movie clip twice",
         [&] {
             auto clip = clipOfOnePage();
             return LuObjVector{clip, clip};
         },
         kNoFailure},
        {"a movie clip and a page showing it",
         [&] {
             auto clip = clipOfOnePage();
             auto page = CLuPage::New();
             auto shown = CLuMovieClipItem::New();
             shown->SetMovieClip(clip);
             page->PushBackItem(shown);
             return LuObjVector{clip, page};
         },
         kNoFailure},
    };
    for (const auto& c : cases) {
        auto bag = CLuPartOfDoc::New();
        const LuObjVector objects = c.objects();
        bag->Add(&objects);
        const std::string bytes = WriteArchive(*bag);
        auto read = CLuPartOfDoc::New();
        EXPECT_EQ(ReadFailure(bytes, *read), c.code) << c.what;
        if (c.code == kNoFailure) {
            EXPECT_EQ(WriteArchive(*read), bytes) << c.what;
        }
    }
}

}  // namespace lu_archive_sharing_test
