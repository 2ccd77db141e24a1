// The stage's drop target with filled payloads: a library object of this document is placed at
// the stage point under the drop; one of another document or instance, an unknown type, an id
// past the library, a damaged payload and a drop without a selected page add nothing; every
// file of another program's file list is taken, and a missing file is reported; a
// picture file past the picture budget is refused from its header, before it is decoded.

#include "canvas/StageTestKit.h"
#include "support/CountedDecodes.h"
#include "support/TestPaths.h"
#include "toolbox/WxFormat.h"

#include "app/MainCanvasDropTarget.h"
#include "document/QuilloDocument.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuSymbolItems.h"
#include "panes/LibraryPane.h"
#include "resources/LocDependString.h"
#include "widgets/vocabulary/MyFileDataObject.h"

#include <cmath>
#include <filesystem>
#include <set>

using namespace quillo_test;

namespace {

// The bytes of a payload as the private format delivers them to a drop.
std::unique_ptr<CMyFileDataObject> Delivered(const std::vector<uint8_t>& bytes)
{
    auto received = std::make_unique<CMyFileDataObject>();
    received->SetData(wxDataFormat(CMyFileDataObject::PrivateFormatName()), bytes.size(), bytes.data());
    return received;
}

// Another program's file list, in the standard file-name format.
std::unique_ptr<CMyFileDataObject> ForeignFiles(const std::vector<std::string>& paths)
{
    std::string list;
    for (const std::string& path : paths)
        list += "file://" + path + "\r\n";
    auto received = std::make_unique<CMyFileDataObject>();
    received->SetData(wxDataFormat(wxDF_FILENAME), list.size(), list.data());
    return received;
}

class DropTargetTest : public TStageGuiTest<CMainCanvas> {
protected:
    void SetUp() override
    {
        TStageGuiTest<CMainCanvas>::SetUp();
        OpenStage("drop target test", {});
        ASSERT_TRUE(stage);
        clip = NewSymbol<CLuMovieClip>({"A"});
        clip->SetSize(luwx::geom::CSizeI(120, 80));
        root->PushBackLibraryItem(clip);
        view->SetPrompts(&prompts);
        view->RebuildMainCanvas(true);
        PumpEvents(100);
        target = std::make_unique<CMainCanvasDropTarget>(stage);
        folder = std::filesystem::temp_directory_path() / ("quillo-drop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        view->SetPrompts(nullptr);
        target.reset();
        std::filesystem::remove_all(folder);
        TStageGuiTest<CMainCanvas>::TearDown();
    }
    size_t ItemCount() const { return root->GetPageAt(0)->GetItemCount(); }
    size_t History() const { return doc->GetCommandProcessor()->GetCommands().size(); }
    // A PNG of that size in the test's folder.
    std::string Png(const std::string& name, int w, int h) const
    {
        const std::string path = (folder / name).string();
        wxImage image(w, h);
        image.SaveFile(path, wxBITMAP_TYPE_PNG);
        return path;
    }
    // The stage point the drop at the client point lands on.
    wxPoint StagePoint(const wxPoint& client) const
    {
        const wxRealPoint p = stage->GetLogicalPosition(client);
        return wxPoint(static_cast<int>(std::trunc(p.x)), static_cast<int>(std::trunc(p.y)));
    }

    std::shared_ptr<CLuMovieClip> clip;
    CAnsweringPrompts prompts;
    std::unique_ptr<CMainCanvasDropTarget> target;
    std::filesystem::path folder;
};

}  // namespace

TEST_F(DropTargetTest, ALibraryObjectOfThisDocumentIsPlacedAtTheStagePointUnderTheDrop)
{
    const wxSize client = stage->GetClientSize();
    for (const wxPoint& at : {wxPoint(client.x / 2, client.y / 2), wxPoint(100, 90)}) {
        const auto page = root->GetPageAt(0);
        page->RemoveAllItems();
        const auto data = Delivered(CLibraryCanvas::NewDragData(doc, 0)->GetPayload());
        ASSERT_TRUE(data->ReceivedPrivateFormat());
        EXPECT_EQ(target->Drop(*data, at.x, at.y, wxDragCopy), wxDragCopy);
        ASSERT_EQ(page->GetItemCount(), 1);
        const auto item = std::dynamic_pointer_cast<CLuMovieClipItem>(page->GetItemAt(0));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetMovieClip(), clip);
        // Measured from the client's centre in whole pixels (the stage's own positions take
        // the centre between pixels): within one unit of the stage point under the pixel.
        const wxPoint expected = StagePoint(at);
        EXPECT_NEAR(item->GetPos().x, expected.x, 1.0) << at.x;
        EXPECT_NEAR(item->GetPos().y, expected.y, 1.0) << at.y;
        EXPECT_EQ(item->GetSize().width(), 120);
        EXPECT_EQ(doc->GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Paste Item");
    }
    // The centre of the client shows the middle of the 550 x 400 page (within the pixel).
    const wxPoint middle = StagePoint(wxPoint(client.x / 2, client.y / 2));
    EXPECT_NEAR(middle.x, 275, 1);
    EXPECT_NEAR(middle.y, 200, 1);
    EXPECT_EQ(prompts.bells, 0);
}

TEST_F(DropTargetTest, PayloadsThatNameNoEntryOfThisDocumentAddNothing)
{
    CViewedDocument other(m.manager);
    auto unknownType = std::make_unique<CMyFileDataObject>();
    unknownType->SetDataType(static_cast<CMyFileDataObject::EDataType>(3));
    std::vector<uint8_t> damaged = CLibraryCanvas::NewDragData(doc, 0)->GetPayload();
    damaged.resize(10);
    struct Case {
        const char* what;
        std::unique_ptr<CMyFileDataObject> data;
    } cases[] = {
        {"another document's entry", Delivered(CLibraryCanvas::NewDragData(other.doc, 0)->GetPayload())},
        {"another running instance's entry",
         Delivered(
             CLibraryCanvas::NewDragData(doc, 0)->SetSource("00000000-0000-0000-0000-000000000000", 1).GetPayload())},
        {"a data type 3", std::move(unknownType)},
        {"a library id past the end", Delivered(CLibraryCanvas::NewDragData(doc, 1)->GetPayload())},
        {"a negative library id", Delivered(CLibraryCanvas::NewDragData(doc, -1)->GetPayload())},
        {"a damaged private payload", Delivered(damaged)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(target->Drop(*c.data, 100, 100, wxDragCopy), wxDragNone) << c.what;
        EXPECT_EQ(ItemCount(), 0u) << c.what;
    }
    EXPECT_EQ(History(), 0u);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DropTargetTest, AnotherProgramsFileListGivesEveryFile)
{
    const auto data = ForeignFiles({Png("first.png", 30, 20), Png("second.png", 40, 40), Png("third.png", 50, 50)});
    ASSERT_FALSE(data->ReceivedPrivateFormat());
    EXPECT_EQ(data->GetDataType(), CMyFileDataObject::dt_Files);
    EXPECT_EQ(target->Drop(*data, 100, 100, wxDragCopy), wxDragCopy);
    ASSERT_EQ(ItemCount(), 3u);
    std::multiset<int> widths;
    for (int i = 0; i < 3; ++i) {
        const auto image = std::dynamic_pointer_cast<CLuImageItem>(root->GetPageAt(0)->GetItemAt(i));
        ASSERT_TRUE(image);
        widths.insert(int(image->GetSize().width()));
    }
    EXPECT_EQ(widths, (std::multiset<int>{30, 40, 50}));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DropTargetTest, AMissingOrUnsupportedFileIsReportedAndAddsNothing)
{
    const std::string text = (folder / "notes.txt").string();
    std::ofstream(text) << "not a picture";
    for (const std::string& path : {(folder / "gone.png").string(), text}) {
        prompts.messages.clear();
        target->Drop(*ForeignFiles({path}), 100, 100, wxDragCopy);
        EXPECT_EQ(ItemCount(), 0u) << path;
        ASSERT_EQ(prompts.messages.size(), 1u) << path;
        EXPECT_NE(prompts.messages[0].find(path), std::string::npos) << prompts.messages[0];
    }
    // Still usable: a good file after the bad ones.
    target->Drop(*ForeignFiles({Png("good.png", 10, 10)}), 100, 100, wxDragCopy);
    EXPECT_EQ(ItemCount(), 1u);
}

TEST_F(DropTargetTest, WithoutASelectedPageTheDropRingsWarnsAndAddsNothing)
{
    view->_GetSelection_PageOwner()->clear();
    const auto data = Delivered(CLibraryCanvas::NewDragData(doc, 0)->GetPayload());
    EXPECT_EQ(target->Drop(*data, 100, 100, wxDragCopy), wxDragNone);
    EXPECT_EQ(prompts.bells, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], NLocDependString::msg_e_you_must_select_page.utf8_string());
    EXPECT_EQ(ItemCount(), 0u);
    EXPECT_EQ(History(), 0u);
}

// The reproducer of the import (a PNG of 20000 x 20000 grey and alpha in 778 KB, 3.2 GB once
// decoded) dropped from another program: refused with the budget's message and no decode;
// the same drop of a small picture is decoded once and added.
TEST_F(DropTargetTest, APictureFilePastTheBudgetIsRefusedBeforeItIsDecoded)
{
    CCountedDecodes decodes;
    const std::string reproducer = (SourceDir() / "tests/view/data/import-png-20000x20000-grey-alpha.png").string();
    EXPECT_EQ(target->Drop(*ForeignFiles({reproducer}), 100, 100, wxDragCopy), wxDragCopy);
    EXPECT_EQ(decodes.count, 0);
    EXPECT_EQ(ItemCount(), 0u);
    EXPECT_EQ(History(), 0u);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], lulib::wx_format(NLocDependString::msg_e_failed_to_open_file,
                                                    CQuilloDocument::PicturesNotAddedText(), reproducer)
                                       .utf8_string());

    decodes.allowed = true;
    prompts.messages.clear();
    target->Drop(*ForeignFiles({Png("small.png", 12, 8)}), 100, 100, wxDragCopy);
    EXPECT_EQ(decodes.count, 1);
    EXPECT_EQ(ItemCount(), 1u);
    EXPECT_TRUE(prompts.messages.empty());
}
