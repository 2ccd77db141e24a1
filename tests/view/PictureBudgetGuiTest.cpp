// The picture budget where pictures come in through the view: a document whose pictures fill it
// refuses the next picture at each entry with the message that says why, changes nothing, and
// still saves and opens again.

#include "ViewTestKit.h"

#include "commands/PartialLoad.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuImageItem.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/WxFormat.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

// Prompts that choose the files the test sets in the image dialog.
class CImageFilePrompts : public CAnsweringPrompts {
public:
    wxArrayString SelectFiles(wxWindow*, const wxString&, const wxString&) override { return files; }
    wxArrayString files;
};

std::string RootBytes(const CQuilloDocument& doc)
{
    wxMemoryOutputStream out;
    doc.WriteRoot(out);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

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

class PictureBudgetTest : public CViewTest {
protected:
    void SetUp() override
    {
        CViewTest::SetUp();
        if (HasFatalFailure())
            return;
        d.view->SetPrompts(&chooser);
        d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
    }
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

    CImageFilePrompts chooser;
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

}  // namespace
