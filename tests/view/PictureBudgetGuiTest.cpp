// The picture budget where pictures come in through the view: a document whose pictures fill it
// refuses the next picture at each entry with the message that says why, changes nothing, and
// still saves and opens again; a picture file or pasted picture past it is refused from its
// header, before any decode.

#include "ViewTestKit.h"

#include "commands/PartialLoad.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuImageItem.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "support/CountedDecodes.h"
#include "support/DocumentBytes.h"
#include "support/GuiTestKit.h"
#include "support/LinkedNames.h"
#include "support/PngSideChunks.h"
#include "support/PeakMemory.h"
#include "support/TestPaths.h"
#include "toolbox/WxFormat.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>
#include <iostream>
#include <string>
#include <vector>
#include <unistd.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/mstream.h>
#include <wx/quantize.h>
#include <wx/wfstream.h>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

// A picture of one colour.
wxImage Picture(int width, int height, unsigned char grey)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), grey, grey, grey);
    return image;
}

std::shared_ptr<CLuImageItem> ImageItem(const wxImage& image, const char* title)
{
    auto item = CLuImageItem::New();
    item->SetImageAndSize(image);
    item->Set(NPropId::ip_Title, title);
    return item;
}

void PutOnClipboard(wxDataObject* data)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
}

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// Headers worked out by hand, each claiming more pixels than the budget holds, with no picture
// data after them: a decoder that got them would make room for the whole picture first.
// A PNG signature and IHDR of the given side (big-endian), RGBA 8 bits, CRC not checked.
std::string PngHeader(uint32_t side)
{
    const int a = int(side >> 24), b = int(side >> 16 & 0xFF), c = int(side >> 8 & 0xFF), e = int(side & 0xFF);
    return Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 'I',  'H',  'D',  'R', a,
                  b,    c,   e,   a,   b,    c,    e,    0x08, 0x06, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78});
}
// SOI, SOF0 of length 17: 8 bits, height 0xFDE8 (65000), width 0xFFFF (65535), three
// components; EOI.
const std::string kJpegHeader = Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFD, 0xE8, 0xFF, 0xFF, 0x03,
                                       0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9});
// GIF89a, screen 65535 x 65535, no colour table, then an image descriptor of 65535 x 65535, a
// code size of 2 and one sub-block.
const std::string kGifHeader =
    Bytes({'G',  'I',  'F',  '8',  '9',  'a',  0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x2C, 0x00,
           0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
// "BM", file size, reserved, pixels at 54; an info header of 40 bytes: width 30000 (0x7530),
// height 30000, one plane, 24 bits, no compression.
const std::string kBmpHeader =
    Bytes({'B',  'M',  0x36, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00,
           0x00, 0x30, 0x75, 0x00, 0x00, 0x30, 0x75, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00});
// Little-endian TIFF, first directory at 8 with ImageWidth (0x0100) LONG 100000 (0x000186A0)
// and ImageLength (0x0101) LONG 50000 (0x0000C350).
const std::string kTiffHeader = Bytes({'I',  'I',  0x2A, 0x00, 0x08, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x04,
                                       0x00, 0x01, 0x00, 0x00, 0x00, 0xA0, 0x86, 0x01, 0x00, 0x01, 0x01, 0x04, 0x00,
                                       0x01, 0x00, 0x00, 0x00, 0x50, 0xC3, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});

class PictureBudgetTest : public CChoosingViewTest {
protected:
    void TearDown() override
    {
        // The clipboard lets go of the copies it parked.
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject(""));
            wxTheClipboard->Close();
        }
        CViewTest::TearDown();
    }
    size_t Commands() const { return d.doc->GetCommandProcessor()->GetCommands().size(); }

    CScratchDir dir;
};

// A budget of 64 x 64 pixels, filled by one picture that came in through Image…: every way a
// new picture comes in is refused with the message and leaves the document as it was, a copy
// of the picture it holds is taken, and the document saves and opens again with its pictures.
TEST_F(PictureBudgetTest, ADocumentAtTheBudgetRefusesTheNextPictureAtEachEntryAndSavesAndReopens)
{
    const CLuArchive::CScopedPictureBudget budget(64 * 64);
    const wxString full = (dir / "full.png").string();
    const wxString more = (dir / "more.png").string();
    ASSERT_TRUE(Picture(64, 64, 90).SaveFile(full, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(Picture(4, 4, 200).SaveFile(more, wxBITMAP_TYPE_PNG));
    chooser.files = wxArrayString(1, &full);
    SendMenu(*d.view, cid_item_newimage);
    ASSERT_EQ(page->GetItemCount(), 1);
    ASSERT_TRUE(chooser.messages.empty()) << chooser.messages[0];
    EXPECT_EQ(CLuArchive::PicturePixels(d.Root().get(), {}), 64u * 64u);
    const auto held = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(0));
    ASSERT_TRUE(held);

    // Another document's image item, copied there and pasted here.
    CViewedDocument other(m.manager);
    ASSERT_TRUE(other.view);
    other.view->SetPrompts(&chooser);
    other.Root()->GetPageAt(0)->PushBackItem(ImageItem(Picture(2, 2, 30), "theirs"));

    const wxString refusal = CQuilloDocument::PicturesNotAddedText();
    const struct {
        const char* what;
        std::function<void()> enter;
        // The message shown; empty: the picture is taken.
        wxString message;
    } cases[] = {
        {"a picture file chosen in Image…",
         [&] {
             chooser.files = wxArrayString(1, &more);
             SendMenu(*d.view, cid_item_newimage);
         },
         lulib::wx_format(NLocDependString::msg_e_failed_to_open_file, refusal, more)},
        {"a picture file dropped as a background",
         [&] { d.view->AddFilesObjectAsItem(page, wxPoint(0, 0), wxArrayString(1, &more), 1); },
         lulib::wx_format(NLocDependString::msg_e_failed_to_open_file, refusal, more)},
        {"a bitmap pasted from the clipboard",
         [&] {
             PutOnClipboard(new wxBitmapDataObject(wxBitmap(Picture(4, 4, 10))));
             SendMenu(*d.view, wxID_PASTE);
         },
         refusal},
        {"an image item of another document pasted",
         [&] {
             NSelection::ItemMap theirs;
             theirs[{0}];
             other.view->_GetSelectionMap() = {{{0}, {{{0}, theirs}}}};
             other.view->SetLastClickPane(2);
             SendMenu(*other.view, wxID_COPY);
             d.view->SetLastClickPane(2);
             SendMenu(*d.view, wxID_PASTE);
         },
         refusal},
        {"a page of another document pasted",
         [&] {
             other.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
             other.view->SetLastClickPane(1);
             SendMenu(*other.view, wxID_COPY);
             d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
             d.view->SetLastClickPane(1);
             SendMenu(*d.view, wxID_PASTE);
         },
         refusal},
        {"a movie clip of another document's library pasted",
         [&] {
             auto clip = NewSymbol<CLuMovieClip>({"C"});
             clip->GetPageAt(0)->PushBackItem(ImageItem(Picture(5, 5, 120), "clip's"));
             other.Root()->PushBackLibraryItem(clip);
             other.view->_GetSelectionMap() = {{{1}, {}}};
             other.view->SetLastClickPane(0);
             SendMenu(*other.view, wxID_COPY);
             d.view->SetLastClickPane(0);
             SendMenu(*d.view, wxID_PASTE);
         },
         refusal},
        {"a component's page holding a picture loaded",
         [&] {
             auto loaded = NewPage("loaded");
             loaded->PushBackItem(ImageItem(Picture(3, 3, 60), "component's"));
             d.view->Submit(new NLuCommand::CPartialLoad(d.doc, std::make_shared<LuObjVector>(LuObjVector{loaded}),
                                                         d.Root(), page));
         },
         refusal},
        {"a copy of the document's own picture pasted",
         [&] {
             SelectRows({{0}});
             SendMenu(*d.view, wxID_COPY);
             SendMenu(*d.view, wxID_PASTE);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = RootBytes(*d.doc);
        const size_t commands = Commands();
        const int items = page->GetItemCount();
        const bool modified = d.doc->IsModified();
        chooser.messages.clear();
        c.enter();
        if (c.message.empty()) {
            EXPECT_TRUE(chooser.messages.empty()) << chooser.messages[0];
            EXPECT_EQ(page->GetItemCount(), items + 1);
            EXPECT_EQ(Commands(), commands + 1);
            continue;
        }
        ASSERT_EQ(chooser.messages.size(), 1u);
        EXPECT_EQ(chooser.messages[0], c.message.utf8_string());
        EXPECT_EQ(RootBytes(*d.doc), before);
        EXPECT_EQ(page->GetItemCount(), items);
        EXPECT_EQ(Commands(), commands);
        EXPECT_EQ(d.doc->IsModified(), modified);
    }
    // The refusal says how large a document's pictures may be.
    EXPECT_NE(refusal.utf8_string().find("64 × 64 (4096 pixels)"), std::string::npos) << refusal;

    // The document at its budget saves and opens again, its picture shared by both items.
    const wxString path = (dir / "full.qlo").string();
    ASSERT_TRUE(d.doc->OnSaveDocument(path));
    CQuilloDocument reopened;
    {
        wxFileInputStream in(path);
        ASSERT_TRUE(in.IsOk());
        EXPECT_NO_THROW(reopened.ReadRoot(in));
    }
    EXPECT_EQ(RootBytes(reopened), RootBytes(*d.doc));
    EXPECT_EQ(reopened.GetDocRoot()->GetPageAt(0)->GetItemCount(), 2);
    EXPECT_EQ(CLuArchive::PicturePixels(reopened.GetDocRoot().get(), {}), 64u * 64u);
    other.doc->Modify(false);
}

// Today's budget: one picture of 16384 x 16384 fills it, and Image… then refuses a picture of
// 4 x 4 with the message naming that size. The large picture is never drawn nor encoded.
TEST_F(PictureBudgetTest, AtTodaysBudgetOnePictureOfTheLargestSizeLeavesRoomForNoOther)
{
    ASSERT_EQ(CLuArchive::PictureBudget(), uint64_t(16384) * 16384);
    auto large = CLuImageItem::New();
    large->SetImage(wxImage(16384, 16384, false));
    page->PushBackItem(large);
    const wxString small = (dir / "small.png").string();
    ASSERT_TRUE(Picture(4, 4, 200).SaveFile(small, wxBITMAP_TYPE_PNG));
    chooser.files = wxArrayString(1, &small);
    SendMenu(*d.view, cid_item_newimage);
    ASSERT_EQ(chooser.messages.size(), 1u);
    EXPECT_NE(chooser.messages[0].find("16384 × 16384 (268435456 pixels)"), std::string::npos) << chooser.messages[0];
    EXPECT_EQ(page->GetItemCount(), 1);

    // Without the large picture the small one is taken.
    page->RemoveItem(large);
    chooser.messages.clear();
    SendMenu(*d.view, cid_item_newimage);
    EXPECT_TRUE(chooser.messages.empty()) << chooser.messages[0];
    EXPECT_EQ(page->GetItemCount(), 1);
}

// Pictures whose headers claim more pixels than the budget holds are refused, with the
// budget's message, at each entry a picture file comes in by (Image…, a drop, a material part
// and a material background), before any reader decodes them and leaving the document as it
// was: the reproducer of the import (a PNG of 20000 x 20000 grey and alpha in 778 KB), a header
// of each format worked out by hand, and a picture that alone fits but not beside the one the
// document holds. A damaged header is no picture; a picture of each format that fits is
// decoded once and added.
TEST_F(PictureBudgetTest, PicturesPastTheBudgetAreRefusedFromTheirHeaderBeforeAnyDecode)
{
    ASSERT_EQ(CLuArchive::PictureBudget(), uint64_t(16384) * 16384);
    CCountedDecodes decodes;
    decodes.allowed = true;
    const wxString held = (dir / "held.png").string();
    ASSERT_TRUE(Picture(4, 4, 90).SaveFile(held, wxBITMAP_TYPE_PNG));
    chooser.files = wxArrayString(1, &held);
    SendMenu(*d.view, cid_item_newimage);
    ASSERT_TRUE(chooser.messages.empty()) << chooser.messages[0];
    ASSERT_EQ(page->GetItemCount(), 1);
    ASSERT_EQ(decodes.count, 1);
    decodes.allowed = false;

    const auto write = [&](const char* name, const std::string& bytes) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return wxString(path.string());
    };
    const wxString reproducer = (SourceDir() / "tests/view/data/import-png-20000x20000-grey-alpha.png").string();
    ASSERT_TRUE(fs::exists(reproducer.ToStdString()));
    std::string cutJpeg = kJpegHeader.substr(0, 8);
    const struct {
        const char* what;
        wxString path;
        // The reason of the message; empty: a picture that is decoded once and added.
        wxString reason;
    } files[] = {
        {"the import reproducer", reproducer, CQuilloDocument::PicturesNotAddedText()},
        // 70000 = 0x00011170.
        {"a PNG header of 70000 x 70000", write("huge.png", PngHeader(70000)), CQuilloDocument::PicturesNotAddedText()},
        {"a PNG header of the whole budget, beside the picture held", write("budget.png", PngHeader(16384)),
         CQuilloDocument::PicturesNotAddedText()},
        {"a JPEG header of 65535 x 65000", write("huge.jpg", kJpegHeader), CQuilloDocument::PicturesNotAddedText()},
        {"a GIF header of 65535 x 65535, named as a PNG", write("huge-gif.png", kGifHeader),
         CQuilloDocument::PicturesNotAddedText()},
        {"a BMP header of 30000 x 30000", write("huge.bmp", kBmpHeader), CQuilloDocument::PicturesNotAddedText()},
        {"a TIFF header of 100000 x 50000", write("huge.tif", kTiffHeader), CQuilloDocument::PicturesNotAddedText()},
        {"a PNG header of width 0", write("empty.png", PngHeader(0)), NLocDependString::msg_e_failed_to_file_unsupport},
        {"a JPEG cut inside its frame header", write("cut.jpg", cutJpeg),
         NLocDependString::msg_e_failed_to_file_unsupport},
    };
    const struct {
        const char* what;
        std::function<void(const wxString&)> enter;
    } entries[] = {
        {"Image…",
         [&](const wxString& path) {
             chooser.files = wxArrayString(1, &path);
             SendMenu(*d.view, cid_item_newimage);
         }},
        {"a drop on the stage",
         [&](const wxString& path) {
             d.view->AddFilesObjectAsItem(page, {3, 4}, wxArrayString(1, &path), 0);
         }},
        {"a material part",
         [&](const wxString& path) {
             wxCommandEvent insert(wxEVT_MENU, cid_insert_parts);
             insert.SetString(path);
             insert.SetExtraLong(0);
             d.view->ProcessEvent(insert);
         }},
        {"a material background",
         [&](const wxString& path) {
             wxCommandEvent insert(wxEVT_MENU, cid_insert_parts);
             insert.SetString(path);
             insert.SetExtraLong(1);
             d.view->ProcessEvent(insert);
         }},
    };
    for (const auto& entry : entries) {
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(entry.what) + ": " + file.what);
            const std::string before = RootBytes(*d.doc);
            const size_t commands = Commands();
            chooser.messages.clear();
            decodes.count = 0;
            entry.enter(file.path);
            ASSERT_EQ(chooser.messages.size(), 1u);
            EXPECT_EQ(
                chooser.messages[0],
                lulib::wx_format(NLocDependString::msg_e_failed_to_open_file, file.reason, file.path).utf8_string());
            EXPECT_EQ(decodes.count, 0);
            EXPECT_EQ(RootBytes(*d.doc), before);
            EXPECT_EQ(Commands(), commands);
        }
    }

    // A picture pasted: the clipboard hands over PNG bytes, measured as a file is; the refusal
    // says only why.
    const auto paste = [&](const std::string& png) {
        auto* data = new wxCustomDataObject(wxDataFormat(wxDF_BITMAP));
        data->SetData(png.size(), png.data());
        PutOnClipboard(data);
        d.view->SetLastClickPane(2);
        SendMenu(*d.view, wxID_PASTE);
    };
    const struct {
        const char* what;
        std::string png;
    } pasted[] = {
        {"the import reproducer pasted", FileBytes(reproducer.ToStdString())},
        {"a PNG header of 70000 x 70000 pasted", PngHeader(70000)},
    };
    for (const auto& p : pasted) {
        SCOPED_TRACE(p.what);
        const std::string before = RootBytes(*d.doc);
        chooser.messages.clear();
        decodes.count = 0;
        paste(p.png);
        ASSERT_EQ(chooser.messages.size(), 1u);
        EXPECT_EQ(chooser.messages[0], CQuilloDocument::PicturesNotAddedText().utf8_string());
        EXPECT_EQ(decodes.count, 0);
        EXPECT_EQ(RootBytes(*d.doc), before);
    }

    // A small picture of each format, named for another, is decoded once by its own reader and
    // added, through Image… and through a drop in turn.
    decodes.allowed = true;
    const struct {
        const char* name;
        wxBitmapType type;
    } fits[] = {{"fits-png.jpg", wxBITMAP_TYPE_PNG},
                {"fits-jpeg.png", wxBITMAP_TYPE_JPEG},
                {"fits-gif.bmp", wxBITMAP_TYPE_GIF},
                {"fits-bmp.tif", wxBITMAP_TYPE_BMP},
                {"fits-tiff.gif", wxBITMAP_TYPE_TIFF}};
    for (const auto& fit : fits) {
        SCOPED_TRACE(fit.name);
        const wxString path = (dir / fit.name).string();
        wxImage picture = Picture(6, 5, 128);
        // The GIF writer wants a picture with a palette.
        if (fit.type == wxBITMAP_TYPE_GIF) {
            ASSERT_TRUE(wxQuantize::Quantize(Picture(6, 5, 128), picture, 16));
        }
        ASSERT_TRUE(picture.SaveFile(path, fit.type));
        std::set<CLuItem*> before;
        for (int i = 0; i < page->GetItemCount(); ++i)
            before.insert(page->GetItemAt(i).get());
        chooser.messages.clear();
        decodes.count = 0;
        entries[(&fit - fits) % 2].enter(path);
        EXPECT_TRUE(chooser.messages.empty()) << chooser.messages[0];
        EXPECT_EQ(decodes.count, 1);
        ASSERT_EQ(page->GetItemCount(), int(before.size()) + 1);
        std::shared_ptr<CLuImageItem> added;
        for (int i = 0; i < page->GetItemCount(); ++i)
            if (!before.count(page->GetItemAt(i).get()))
                added = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(i));
        ASSERT_TRUE(added);
        EXPECT_EQ(added->GetSize(), luwx::geom::CSizeF(6, 5));
    }
    // And a small PNG pasted.
    const int items = page->GetItemCount();
    decodes.count = 0;
    chooser.messages.clear();
    paste(FileBytes((dir / "fits-png.jpg").string()));
    EXPECT_TRUE(chooser.messages.empty()) << chooser.messages[0];
    EXPECT_EQ(decodes.count, 1);
    EXPECT_EQ(page->GetItemCount(), items + 1);
    d.doc->Modify(false);
}

// Image… with the import reproducer: the refusal comes with the process's peak memory a few
// megabytes above what it held before (the file is 778 KB; its picture would take 3.2 GB).
TEST_F(PictureBudgetTest, ImageWithTheImportReproducerIsRefusedWithinAFewMegabytes)
{
    const CPeakSince refusal(::getpid());
    if (!refusal.Reset())
        GTEST_SKIP() << refusal.Why();
    CCountedDecodes decodes;
    const wxString reproducer = (SourceDir() / "tests/view/data/import-png-20000x20000-grey-alpha.png").string();
    chooser.files = wxArrayString(1, &reproducer);
    SendMenu(*d.view, cid_item_newimage);
    const uint64_t growth = refusal.GrowthKibibytes();
    ASSERT_EQ(chooser.messages.size(), 1u);
    EXPECT_NE(chooser.messages[0].find(CQuilloDocument::PicturesNotAddedText().utf8_string()), std::string::npos)
        << chooser.messages[0];
    EXPECT_EQ(decodes.count, 0);
    EXPECT_EQ(page->GetItemCount(), 0);
    EXPECT_LT(growth, uint64_t(16) * 1024);
    std::cout << "peak resident memory at the refusal: " << refusal.PeakKibibytes() << " kB (" << growth
              << " kB above the " << refusal.HeldKibibytes() << " kB held before)" << std::endl;
}

// A picture pasted from another program as a PNG of 3 × 2 whose compressed text chunks inflate
// to 7.9 MB each (as the reproducer's 250 do): added as the picture it is, with the process's
// peak memory a few megabytes above what it held (the toolkit's reader kept every chunk).
TEST_F(PictureBudgetTest, APastedPngWithTextChunksIsAddedWithinAFewMegabytes)
{
    wxMemoryOutputStream out;
    ASSERT_TRUE(Picture(3, 2, 77).SaveFile(out, wxBITMAP_TYPE_PNG));
    std::string png(out.GetSize(), '\0');
    out.CopyTo(png.data(), png.size());
    std::string chunks;
    for (int i = 0; i < 16; ++i)
        chunks += CompressedTextChunk("zTXt", size_t(7900000));
    const std::string pasted = WithSideChunks(png, chunks);
    auto* data = new wxCustomDataObject(wxDataFormat(wxDF_BITMAP));
    data->SetData(pasted.size(), pasted.data());
    PutOnClipboard(data);
    d.view->SetLastClickPane(2);
    const quillo_test::CPeakSince work(::getpid());
    if (!work.Reset())
        GTEST_SKIP() << work.Why();
    SendMenu(*d.view, wxID_PASTE);
    const uint64_t peak = work.PeakKibibytes() * 1024, before = work.HeldKibibytes() * 1024;
    EXPECT_TRUE(chooser.messages.empty()) << chooser.messages[0];
    ASSERT_EQ(page->GetItemCount(), 1);
    const auto added = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(0));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetSize(), luwx::geom::CSizeF(3, 2));
    EXPECT_LT(peak - before, uint64_t(24) << 20) << "peak " << peak / 1024 << " kB, before " << before / 1024;
    d.doc->Modify(false);
}

}  // namespace
