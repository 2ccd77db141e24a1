// Cut, copy, paste and delete of the view through the real clipboard of the toolkit: what
// each pane's selection copies, folders copied with their contents, effects pasted onto
// items, the refusals that keep a symbol from containing itself, and deleting symbols in use.

#include "ViewTestKit.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "support/TestPictures.h"

#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuSymbolItems.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/utils.h>

using namespace quillo_test;
using NSelection::ItemMap;

namespace {

class ClipboardTest : public CViewTest {
protected:
    std::shared_ptr<CLuRectItem> Rect(const char* title, int folder = 0, int depth = 0)
    {
        auto item = CLuRectItem::New();
        item->Set(NPropId::ip_Title, title);
        item->Set(NPropId::ip_FolderNumber, folder);
        item->Set(NPropId::ip_FolderDepth, depth);
        return item;
    }
};

TEST(CopyType, FollowsWhichItemsAndUnitsAreSelected)
{
    struct Case {
        std::vector<NSelection::Path> rows;
        int type;
    } cases[] = {
        {{}, 0},
        {{{2}, {5}}, 1},
        {{{2, 0, 0}, {2, 1, 0}}, 2},
        {{{2}, {5}, {2, 0, 0}}, 3},
        {{{2}, {5, 0, 0}}, 0},
        {{{2, 0, 0}, {5, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        ItemMap items;
        for (const auto& row : c.rows)
            items[row];
        EXPECT_EQ(CMainView::CalcCopyPasteTypeForItemOrEffect(items), c.type) << c.rows.size();
    }
}

TEST_F(ClipboardTest, AFolderAndAnotherItemCanBeNeitherCopiedNorCut)
{
    auto folder = CLuFolderItem::New();
    folder->SetSelfFolderNumber(1);
    page->PushBackItem(folder);
    page->PushBackItem(Rect("in", 1, 1));
    page->PushBackItem(Rect("out"));
    SelectRows({{0}, {2}});
    EXPECT_FALSE(Enabled(wxID_COPY));
    EXPECT_FALSE(Enabled(wxID_CUT));
    SendMenu(*d.view, wxID_CUT);
    EXPECT_EQ(page->GetItemCount(), 3);
    SelectRows({{2}});
    EXPECT_TRUE(Enabled(wxID_CUT));
}

TEST_F(ClipboardTest, AFolderHoldingAFolderCopiesBothWithTheirOwnNumbersAndPastesBackIntact)
{
    auto outer = CLuFolderItem::New();
    outer->Set(NPropId::ip_Title, "outer");
    outer->SetSelfFolderNumber(1);
    auto inner = CLuFolderItem::New();
    inner->Set(NPropId::ip_Title, "inner");
    inner->SetSelfFolderNumber(2);
    inner->Set(NPropId::ip_FolderNumber, 1);
    inner->Set(NPropId::ip_FolderDepth, 1);
    page->PushBackItem(outer);
    page->PushBackItem(inner);
    page->PushBackItem(Rect("a", 2, 2));
    page->PushBackItem(Rect("b", 1, 1));
    SelectRows({{0}});
    SendMenu(*d.view, wxID_COPY);

    auto target = NewPage("T");
    d.Root()->PushBackPage(target);
    d.view->_GetSelectionMap() = {{{0}, {{{1}, {}}}}};
    SendMenu(*d.view, wxID_PASTE);
    ASSERT_EQ(Titles(target), "outer,inner,a,b");
    const auto number = [&](int i) { return target->GetItemAt(i)->Get(NPropId::ip_FolderSelfNumber); };
    const auto parent = [&](int i) { return target->GetItemAt(i)->GetFolderNumber(); };
    EXPECT_NE(number(0), number(1));
    EXPECT_EQ(parent(1), number(0));
    EXPECT_EQ(parent(2), number(1));
    EXPECT_EQ(parent(3), number(0));
}

TEST_F(ClipboardTest, UnitsPasteOntoEveryGeometryItemInOneCommandAndASoundRefuses)
{
    auto source = NewItem();
    page->PushBackItem(source);
    for (const char* title : {"r1", "r2", "r3"})
        page->PushBackItem(Rect(title));
    SelectRows({{0, 0, 0}, {0, 1, 0}});
    SendMenu(*d.view, wxID_COPY);

    SelectRows({{1}, {2}, {3}});
    const size_t before = d.doc->GetCommandProcessor()->GetCommands().size();
    SendMenu(*d.view, wxID_PASTE);
    EXPECT_EQ(d.doc->GetCommandProcessor()->GetCommands().size(), before + 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(std::dynamic_pointer_cast<CLuRectItem>(page->GetItemAt(i))->GetMoveUnitCount(), 1) << i;

    page->PushBackItem(CLuSoundItem::New());
    SelectRows({{4}});
    SendMenu(*d.view, wxID_PASTE);
    EXPECT_EQ(prompts.bells, 1);
    EXPECT_EQ(d.doc->GetCommandProcessor()->GetCommands().size(), before + 1);
}

TEST_F(ClipboardTest, PastingAClipIntoItselfIsRefusedAndIntoTheDocumentAccepted)
{
    auto clip = NewSymbol<CLuMovieClip>({"M1"});
    clip->Set(NPropId::ip_Title, "M");
    d.Root()->PushBackLibraryItem(clip);
    auto placement = CLuMovieClipItem::New();
    placement->SetMovieClip(clip);
    page->PushBackItem(placement);
    SelectRows({{0}});
    SendMenu(*d.view, wxID_COPY);

    d.view->_GetSelectionMap() = {{{1}, {{{0}, {}}}}};
    SendMenu(*d.view, wxID_PASTE);
    EXPECT_EQ(clip->GetPageAt(0)->GetItemCount(), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].rfind("Failed to paste.", 0), 0u);

    d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
    SendMenu(*d.view, wxID_PASTE);
    EXPECT_EQ(page->GetItemCount(), 2);
}

TEST_F(ClipboardTest, ADrawingPadCopiedFromTheLibraryPastesBackAsADrawingPad)
{
    auto pad = NewSymbol<CLuDrawingPad>({"P"});
    pad->SetDrawingPad(true);
    d.Root()->PushBackLibraryItem(pad);
    d.view->_GetSelectionMap() = {{{1}, {}}};
    d.view->SetLastClickPane(0);
    EXPECT_TRUE(Enabled(wxID_COPY));
    SendMenu(*d.view, wxID_COPY);
    SendMenu(*d.view, wxID_PASTE);
    ASSERT_EQ(d.Root()->GetLibraryItemCount(), 2);
    auto copy = std::dynamic_pointer_cast<CLuDrawingPad>(d.Root()->GetLibraryItemAt(1));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetPageCount(), 1);
    EXPECT_EQ(TitleOf(copy->GetPageAt(0)), "P");
}

TEST_F(ClipboardTest, DeletingAClipInUseNamesWhereItIsUsedAndDeletingItsUserWithItWorks)
{
    auto a = NewSymbol<CLuMovieClip>({"A1"});
    a->Set(NPropId::ip_Title, "A");
    auto b = NewSymbol<CLuMovieClip>({"B1"});
    b->Set(NPropId::ip_Title, "B");
    d.Root()->PushBackLibraryItem(a);
    d.Root()->PushBackLibraryItem(b);
    auto inB = CLuMovieClipItem::New();
    inB->SetMovieClip(a);
    b->GetPageAt(0)->PushBackItem(inB);
    auto group = CLuTiedItem::New();
    group->Set(NPropId::ip_Title, "G");
    auto inGroup = CLuMovieClipItem::New();
    inGroup->SetMovieClip(a);
    group->PushBackItem(inGroup);
    page->Set(NPropId::ip_Title, "Start");
    page->PushBackItem(group);
    d.Root()->Set(NPropId::ip_Title, "Doc");

    // Only A: B uses it (the library is scanned first, from its last symbol).
    d.view->_GetSelectionMap() = {{{1}, {}}};
    d.view->SetLastClickPane(0);
    SendMenu(*d.view, cid_library_delete);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], "Movie clip 'A' could not be deleted.\nIt is used by " +
                                       inB->Get(NPropId::ip_Title).utf8_string() + " located at 1 : B1 within B.");
    EXPECT_EQ(d.Root()->GetLibraryItemCount(), 2);

    // Take the placement out of the group's document page: the document is named next.
    b->GetPageAt(0)->RemoveItem(inB);
    SendMenu(*d.view, cid_library_delete);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1],
              "Movie clip 'A' could not be deleted.\nIt is used by G located at 1 : Start within Document.");

    // A together with B, which uses it, goes once the document no longer does.
    page->RemoveItem(group);
    b->GetPageAt(0)->PushBackItem(inB);
    d.view->_GetSelectionMap() = {{{1}, {}}, {{2}, {}}};
    SendMenu(*d.view, cid_library_delete);
    EXPECT_EQ(d.Root()->GetLibraryItemCount(), 0);
}

TEST_F(ClipboardTest, ABitmapFromTheClipboardLandsAtThePageCorner)
{
    wxImage image(30, 20);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
    wxTheClipboard->Close();
    d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
    SendMenu(*d.view, wxID_PASTE);
    ASSERT_EQ(page->GetItemCount(), 1);
    auto item = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(0));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetPos(), luwx::geom::CPointF(15, 10));
}

// Has xclip, another program, serve the file's bytes on the clipboard as the target (until
// another program takes the clipboard, at most 20 s); true once it answers for them.
bool ServeFromAnotherProgram(const std::string& target, const std::string& file)
{
    if (std::system(
            ("timeout 20 xclip -quiet -selection clipboard -t '" + target + "' -i '" + file + "' >/dev/null 2>&1 &")
                .c_str()) != 0)
        return false;
    // Ready once it answers for its target. Until xclip has taken the clipboard, this process
    // may still own it and cannot answer while it waits here: each probe has a time limit.
    bool offered = false;
    for (int i = 0; i < 50 && !offered; ++i) {
        wxMilliSleep(100);
        offered =
            std::system(("timeout 2 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx '" + target + "'")
                            .c_str()) == 0;
    }
    quillo_test::PumpEvents(100);
    return offered;
}

TEST_F(ClipboardTest, ABitmapPutOnTheClipboardByAnotherProgramPastesAtThePageCorner)
{
    wxImage image(30, 20);
    image.SetRGB(wxRect(0, 0, 30, 20), 0, 160, 0);
    const std::string png =
        (std::filesystem::temp_directory_path() / ("quillo_clip_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(ServeFromAnotherProgram("image/png", png));

    d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
    SendMenu(*d.view, wxID_PASTE);
    ASSERT_EQ(page->GetItemCount(), 1);
    auto item = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(0));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetSize(), luwx::geom::CSizeF(30, 20));
    EXPECT_EQ(item->GetPos(), luwx::geom::CPointF(15, 10));

    // Taking the clipboard back ends xclip.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(""));
    wxTheClipboard->Close();
    std::filesystem::remove(png);
}

// A PNG served as image/png by another program whose data are cut or damaged behind a good
// header adds nothing and says the picture is damaged, where it added nothing without a word.
TEST_F(ClipboardTest, ADamagedPictureFromAnotherProgramSaysItIsDamaged)
{
    const std::string png = quillo_test::PictureFile(quillo_test::NoisyPicture(64, 48), wxBITMAP_TYPE_PNG);
    quillo_test::CScratchDir dir;
    const std::string damaged = NLocDependString::msg_e_pasted_picture_damaged.utf8_string();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a PNG cut in half", png.substr(0, png.size() / 2)},
        {"a PNG whose image data are damaged", quillo_test::WithDamagedPngData(png)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        const auto file = dir / "pasted.png";
        std::ofstream(file, std::ios::binary) << c.bytes;
        ASSERT_TRUE(ServeFromAnotherProgram("image/png", file.string()));
        d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
        SendMenu(*d.view, wxID_PASTE);
        EXPECT_EQ(page->GetItemCount(), 0);
        EXPECT_EQ(prompts.messages, std::vector<std::string>{damaged});
    }

    // Taking the clipboard back ends xclip.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(""));
    wxTheClipboard->Close();
}

// A picture file copied in a file manager, served by another program in each form file
// managers use: the picture is added where Image... adds one (the page's centre here, the
// stage telling no centre), as files dropped from another program are, every file of the list
// (it added the first only). A list naming no file of this computer, and a paste with no page
// selected, say why.
TEST_F(ClipboardTest, AFileCopiedInAFileManagerIsAddedAsADroppedFileIs)
{
    quillo_test::CScratchDir dir;
    // A name that must be escaped in an address: a space and a letter beyond ASCII.
    const std::string name = "copied picture \xC3\xA9.png";
    wxImage image(30, 20);
    image.SetRGB(wxRect(0, 0, 30, 20), 0, 160, 0);
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8((dir / name).string()), wxBITMAP_TYPE_PNG));
    // Two more copied beside it.
    for (const char* more : {"second.png", "third.png"})
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8((dir / more).string()), wxBITMAP_TYPE_PNG));
    std::string address = "file://";
    for (unsigned char c : (dir / name).string()) {
        static const char hex[] = "0123456789ABCDEF";
        if (std::isalnum(c) || std::strchr("/-._~", c))
            address += char(c);
        else
            address += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    const auto others = [&dir](const char* between) {
        return "file://" + (dir / "second.png").string() + between + "file://" + (dir / "third.png").string();
    };
    const std::string noPage = NLocDependString::msg_e_you_must_select_page.utf8_string();
    const std::string notLocal = NLocDependString::msg_e_pasted_files_not_local.utf8_string();
    const struct {
        const char* what;
        const char* target;
        std::string list;
        bool pageSelected;
        int added;
        std::string message;
    } cases[] = {
        {"a URI list", "text/uri-list", "# copied\r\n" + address + "\r\n", true, 1, ""},
        {"a URI list of three files", "text/uri-list", "# copied\r\n" + address + "\r\n" + others("\r\n") + "\r\n",
         true, 3, ""},
        {"GNOME's copied files", "x-special/gnome-copied-files", "copy\n" + address, true, 1, ""},
        {"three of GNOME's copied files", "x-special/gnome-copied-files", "copy\n" + address + "\n" + others("\n"),
         true, 3, ""},
        {"addresses of other computers", "text/uri-list", "http://example.com/a.png\r\nfile://server/a.png\r\n", true,
         0, notLocal},
        {"no page selected", "text/uri-list", address + "\r\n", false, 0, noPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (page->GetItemCount() > 0)
            page->RemoveItem(page->GetItemAt(0));
        prompts.messages.clear();
        const auto list = dir / "list";
        std::ofstream(list, std::ios::binary) << c.list;
        ASSERT_TRUE(ServeFromAnotherProgram(c.target, list.string()));
        d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
        if (!c.pageSelected)
            d.view->_GetSelectionMap() = {{{0}, {}}};
        SendMenu(*d.view, wxID_PASTE);
        ASSERT_EQ(page->GetItemCount(), c.added);
        for (int i = 0; i < c.added; ++i) {
            auto item = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(i));
            ASSERT_TRUE(item);
            EXPECT_EQ(item->GetSize(), luwx::geom::CSizeF(30, 20));
            const auto size = d.Root()->GetSize();
            EXPECT_EQ(item->GetPos(), luwx::geom::CPointF(size.x / 2, size.y / 2));
        }
        EXPECT_EQ(prompts.messages,
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }

    // Taking the clipboard back ends xclip.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(""));
    wxTheClipboard->Close();
}

TEST_F(ClipboardTest, DeletingAFolderFromTheTimelineTakesItsContentsAndALockedItemStaysEvenByAccelerator)
{
    auto folder = CLuFolderItem::New();
    folder->SetSelfFolderNumber(1);
    page->PushBackItem(folder);
    page->PushBackItem(Rect("in", 1, 1));
    page->PushBackItem(Rect("out"));
    SelectRows({{0}});
    SendMenu(*d.view, cid_item_delete);
    EXPECT_EQ(Titles(page), "out");

    page->GetItemAt(0)->Set(NPropId::ip_Locked, true);
    SelectRows({{0}});
    EXPECT_FALSE(Enabled(cid_item_delete));
    SendMenu(*d.view, cid_item_delete);
    SendMenu(*d.view, wxID_DELETE);
    EXPECT_EQ(Titles(page), "out");
}

}  // namespace
