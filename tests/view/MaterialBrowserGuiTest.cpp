// The material and template browser on a temporary folder tree: thumbnails mapped to their
// files, title files in any encoding, the big-category tabs, and what activating or dragging
// a material sends, driven in a real window.

#include "support/GuiTestKit.h"
#include "view/material/MaterialListView.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

namespace fs = std::filesystem;
using quillo_test::PumpEvents;

namespace {

// The folders are made first because a stream does not create them. Binary mode keeps line ends
// and zero bytes as given, and the temporary stream closes at the end of the statement, so the
// file is complete on return.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void WritePng(const fs::path& path, int width, int height)
{
    fs::create_directories(path.parent_path());
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    ASSERT_TRUE(image.SaveFile(path.string(), wxBITMAP_TYPE_PNG));
}

wxString Str(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

class MaterialBrowser : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        root = fs::temp_directory_path() / ("quillo-material-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, so each test starts
        // without a material folder.
        fs::remove_all(root);
        // The old value is read before it is replaced. A variable that was not set is remembered
        // as an empty string, which TearDown takes as the sign to remove it again.
        previousModuleDir = std::getenv("QUILLO_MODULE_DIR") ? std::getenv("QUILLO_MODULE_DIR") : "";
        setenv("QUILLO_MODULE_DIR", root.string().c_str(), 1);
        frame = new wxFrame(nullptr, wxID_ANY, "material browser", wxPoint(0, 0), wxSize(500, 400));
        // Command events travel up from a list to its parent window, so the frame receives the
        // insert command. Path and type go into two lists that share an index.
        frame->Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& e) {
                sentPaths.push_back(e.GetString());
                sentTypes.push_back(e.GetExtraLong());
            },
            NMaterialListView::kInsertPartsCommand);
    }
    void TearDown() override
    {
        // The frame takes its child windows with it, and the pumping lets that finish before the
        // environment and the folder are removed.
        frame->Destroy();
        PumpEvents(20);
        if (previousModuleDir.empty())
            unsetenv("QUILLO_MODULE_DIR");
        else
            setenv("QUILLO_MODULE_DIR", previousModuleDir.c_str(), 1);
        fs::remove_all(root);
        CGuiTest::TearDown();
    }

    // material/<big>/<category>/thumbnail/<files>; big categories titled by `titles` (empty:
    // no title file).
    void MakeTree()
    {
        const fs::path material = root / "material";
        // The first line is the title shown on the tab, and the second marks the category as
        // background. The two plain folders have no such file, so their tabs get counted names.
        WriteBytes(material / "BigTitled" / "title.txt", "Backdrops\r\nBACKGROUND\r\n");
        WriteBytes(material / "BigTitled" / "Sky" / "title.txt", "Skies\n");
        WritePng(material / "BigTitled" / "Sky" / "thumbnail" / "blue.png", 100, 50);
        fs::create_directories(material / "BigPlainA" / "Sample");
        WritePng(material / "BigPlainA" / "Sample" / "thumbnail" / "a.png", 100, 50);
        // Even a big category without any content gets a tab, which is why the tab test expects
        // three.
        fs::create_directories(material / "BigPlainB");
    }

    fs::path root;
    std::string previousModuleDir;
    wxFrame* frame = nullptr;
    std::vector<wxString> sentPaths;
    std::vector<long> sentTypes;
};

}  // namespace

TEST_F(MaterialBrowser, ThumbnailsStandForTheFilesBesideThem)
{
    // These lists are local objects and also children of the frame. They are destroyed at the end
    // of the test and leave their parent then, before TearDown destroys the frame, so none is
    // deleted twice.
    CMaterialListView materials(wxSize(-1, -1), frame, wxID_ANY);
    CTemplateListView templates(wxSize(88, 88), frame, wxID_ANY);
    CDigicamTemplateListView albums(wxSize(88, 88), frame, wxID_ANY);
    const fs::path m = root / "material" / "Big";
    // Materials go from "thumbnail" to "image" and keep their extension, unless the category
    // folder ends in _Movie in any letter case, which gives .qloc. Templates and albums go to
    // "doc", with .qlot and .qlod.
    const struct {
        const CFileThumbListView& list;
        fs::path thumbnail, expected;
    } cases[] = {
        {materials, m / "Sample_Movie" / "thumbnail" / "a.png", m / "Sample_Movie" / "image" / "a.qloc"},
        {materials, m / "intro_MOVIE" / "thumbnail" / "b.gif", m / "intro_MOVIE" / "image" / "b.qloc"},
        {materials, m / "Sample" / "thumbnail" / "a.png", m / "Sample" / "image" / "a.png"},
        {templates, root / "template" / "thumbnail" / "t.jpg", root / "template" / "doc" / "t.qlot"},
        {albums, root / "digicam" / "album" / "thumbnail" / "x.bmp", root / "digicam" / "album" / "doc" / "x.qlod"},
    };
    // None of these files exist, so the mapping has to work on the path alone.
    for (const auto& c : cases)
        EXPECT_EQ(c.list.convertThumbToActualityPath(Str(c.thumbnail)), Str(c.expected)) << c.thumbnail;
    // The size of -1 x -1 given above is not usable, so the list falls back to 48 x 48.
    EXPECT_EQ(materials.GetThumbnailSize(), wxSize(48, 48));
}

TEST_F(MaterialBrowser, OnlyImagesBecomeEntriesAndEntriesKeepTheirImages)
{
    const fs::path category = root / "material" / "Big" / "Sample";
    WritePng(category / "thumbnail" / "a.png", 100, 50);
    WriteBytes(category / "thumbnail" / "notes.txt", "not a picture");
    // The extension is right but the content is not, so the file must be refused by decoding it.
    // Of the four files, two become entries.
    WriteBytes(category / "thumbnail" / "fake.png", "no PNG at all");
    WritePng(category / "thumbnail" / "b.png", 30, 60);
    CMaterialListView list(wxSize(0, -3), frame, wxID_ANY);
    list.ModifyView(Str(category), true);
    ASSERT_EQ(list.GetItemCount(), 2);
    ASSERT_NE(list.GetThumbnails(), nullptr);
    EXPECT_EQ(list.GetThumbnails()->GetImageCount(), 2);
    int width = 0, height = 0;
    list.GetThumbnails()->GetSize(0, width, height);
    EXPECT_EQ(wxSize(width, height), wxSize(48, 48));  // 100 x 50 stretched
    std::set<wxString> labels;
    for (long i = 0; i < 2; ++i) {
        wxListItem item;
        item.SetId(i);
        item.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_TEXT);
        ASSERT_TRUE(list.GetItem(item));
        // Image number and row agree, so refused files leave no gaps in the image list.
        EXPECT_EQ(item.GetImage(), i);
        labels.insert(item.GetText());
        const auto path = list.GetItemDataString(i);
        ASSERT_TRUE(path.has_value());
        // The data of an entry is the path of the full picture in "image", not that of the
        // thumbnail it was read from.
        EXPECT_EQ(*path, Str(category / "image" / (item.GetText().utf8_string() + ".png")));
    }
    // Compared as a set, because the order in which a folder lists its files is not fixed.
    EXPECT_EQ(labels, (std::set<wxString>{"a", "b"}));
    EXPECT_FALSE(list.GetItemDataString(2).has_value());
    // No thumbnail folder: an empty list.
    list.ModifyView(Str(root / "nowhere"), true);
    // Refilling replaces the old content: the two entries from before are gone, not kept.
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(MaterialBrowser, TitleFilesAreReadInTheirEncodingAndBadOnesAreRefused)
{
    const std::string longLine(300, 'x');
    // Texts with zero bytes are built with an explicit length, as they would otherwise end at the
    // first zero. In the UTF-16 rows the 8 bytes are a mark of 2 and three characters of 2; in the
    // UTF-32 row, a mark of 4 and one character of 4.
    const struct {
        const char* what;
        std::string bytes;
        std::optional<std::vector<wxString>> expected;
    } cases[] = {
        {"plain UTF-8", "Caf\xC3\xA9\nbackground",
         std::vector<wxString>{wxString::FromUTF8("Caf\xC3\xA9"), "background"}},
        {"UTF-8 mark", "\xEF\xBB\xBFSky\r\n", std::vector<wxString>{"Sky", ""}},
        {"UTF-16 LE mark", std::string("\xFF\xFES\0k\0y\0", 8), std::vector<wxString>{"Sky"}},
        {"UTF-16 BE mark", std::string("\xFE\xFF\0S\0k\0y", 8), std::vector<wxString>{"Sky"}},
        {"UTF-32 BE mark", std::string("\0\0\xFE\xFF\0\0\0S", 8), std::vector<wxString>{"S"}},
        {"not UTF-8", "Caf\xE9 au lait", std::nullopt},
        {"binary", std::string("PK\3\4\0\0\0\0", 8), std::nullopt},
        {"huge line", longLine, std::vector<wxString>{wxString(longLine.substr(0, 256))}},
    };
    // Line ends are cut off with their \r, and a final one leaves an empty last line, so "Sky\r\n"
    // gives two entries. A lone \xE9 is not valid UTF-8 and refuses the whole file. The line of
    // 300 characters is cut to 256.
    for (const auto& c : cases) {
        const fs::path file = root / "titles" / "title.txt";
        WriteBytes(file, c.bytes);
        EXPECT_EQ(NMaterialListView::ReadTitleFile(Str(file)), c.expected) << c.what;
    }
    // A missing file gives the same result as a refused one, so callers cannot tell the two apart.
    EXPECT_EQ(NMaterialListView::ReadTitleFile(Str(root / "titles" / "missing.txt")), std::nullopt);
}

TEST_F(MaterialBrowser, TabsNameTheBigCategoriesAndATabClickRefillsTheLists)
{
    MakeTree();
    // Made with new and given the frame as parent, so the frame deletes both windows. The tab
    // control also gets the material list, which it fills when a tab is chosen.
    auto* materials = new CMaterialListView(wxSize(-1, -1), frame, wxID_ANY, wxPoint(0, 200), wxSize(500, 200));
    auto* tabs = new CMaterialBigCategoryTab(materials, frame, 10002, wxPoint(0, 0), wxSize(500, 200));
    frame->Show();
    PumpEvents(100);

    // Titles in folder order: the untitled ones counted apart from the titled one.
    const auto& infos = tabs->GetCategories();
    ASSERT_EQ(infos.size(), 3u);
    // Counts just the folders without a title. If the titled one comes second, the names are
    // Category0, Backdrops, Category1, with no number skipped.
    int untitled = 0;
    size_t titledTab = 0;
    for (size_t i = 0; i < infos.size(); ++i) {
        if (infos[i].folder.EndsWith("BigTitled")) {
            EXPECT_EQ(tabs->GetTitles()[i], "Backdrops");
            EXPECT_TRUE(infos[i].background);
            titledTab = i;
        } else {
            EXPECT_EQ(tabs->GetTitles()[i], wxString::Format("Category%d", untitled++));
            EXPECT_FALSE(infos[i].background);
        }
    }

    // A real click on the titled tab fills the category and material lists from it.
    wxNotebook* book = tabs->GetTabs();
    // Tab positions depend on the theme and the font, so the strip is searched in steps of 4
    // pixels until a point hits the wanted tab. The -1 means not found yet and ends both loops
    // once it is replaced.
    wxPoint tabPoint(-1, -1);
    for (int x = 2; x < book->GetSize().x && tabPoint.x < 0; x += 4)
        for (int y = 2; y < 40 && tabPoint.x < 0; y += 4)
            if (book->HitTest(wxPoint(x, y)) == int(titledTab))
                tabPoint = wxPoint(x, y);
    // Clicking the tab that is already selected changes no page, and the test would then pass
    // without the click having refilled anything.
    if (book->GetSelection() == int(titledTab)) {
        // Already showing it: go to another tab first.
        book->SetSelection(titledTab == 0 ? 1 : 0);
        PumpEvents(50);
    }
    ASSERT_GE(tabPoint.x, 0) << "tab not found on screen";
    wxUIActionSimulator sim;
    // The simulator moves the real pointer and needs screen coordinates, while the hit test worked
    // in those of the notebook.
    const wxPoint screen = book->ClientToScreen(tabPoint);
    sim.MouseMove(screen);
    PumpEvents(50);
    sim.MouseClick();
    PumpEvents(200);
    EXPECT_EQ(book->GetSelection(), int(titledTab));
    CMaterialCategoryListView* categories = tabs->GetCategoryList();
    ASSERT_EQ(categories->GetItemCount(), 1);
    EXPECT_EQ(categories->GetItemText(0), "Skies");
    ASSERT_EQ(materials->GetItemCount(), 1);
    // The parts type follows the background flag of the chosen tab, and the insert command below
    // carries it on.
    EXPECT_EQ(materials->GetPartsType(), NMaterialListView::pt_Background);
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "material_browser.png"));

    // A double-click on the material sends the insert command with the path and the type.
    wxRect itemRect;
    ASSERT_TRUE(materials->GetItemRect(0, itemRect));
    sim.MouseMove(materials->ClientToScreen(itemRect.GetPosition() + wxPoint(itemRect.width / 2, itemRect.height / 3)));
    PumpEvents(50);
    sim.MouseDblClick();
    PumpEvents(200);
    // Exactly one command for the double-click, and asserted because the lines below read the
    // first entry.
    ASSERT_EQ(sentPaths.size(), 1u);
    const wxString expected = Str(root / "material" / "BigTitled" / "Sky" / "image" / "blue.png");
    EXPECT_EQ(sentPaths[0], expected);
    EXPECT_EQ(sentTypes[0], NMaterialListView::pt_Background);
    // The path is the event's own: refilling the list leaves it as it was.
    materials->ModifyView(Str(root / "nowhere"), false);
    EXPECT_EQ(sentPaths[0], expected);

    // The drag of a material carries its one path, data type 1 and the parts type.
    materials->ModifyView(Str(root / "material" / "BigTitled" / "Sky"), false);
    materials->SetPartsType(NMaterialListView::pt_Background);
    const auto drag = materials->NewDragData(0);
    ASSERT_NE(drag, nullptr);
    ASSERT_EQ(drag->GetFilenames().size(), 1u);
    EXPECT_EQ(drag->GetFilenames()[0], expected);
    EXPECT_EQ(drag->GetDataType(), CMyFileDataObject::dt_Parts);
    EXPECT_EQ(drag->GetPartsType(), NMaterialListView::pt_Background);
    // The list has one entry, so index 5 gives no drag data at all, where an empty object might be
    // taken for a real drag.
    EXPECT_EQ(materials->NewDragData(5), nullptr);

    // With Space held, activation inserts nothing.
    {
        // The query replaces the keyboard check as long as it lives, and the inner block ends it
        // before the next one is set.
        const NMaterialListView::CScopedSpaceHeldQuery spaceHeld([] { return true; });
        materials->ActivateEntry(0);
        EXPECT_EQ(sentPaths.size(), 1u);
    }
    // Space is declared released instead of read from the display's keyboard, so the result does
    // not depend on real keys. The count goes from 1 to 2.
    const NMaterialListView::CScopedSpaceHeldQuery spaceUp([] { return false; });
    materials->ActivateEntry(0);
    EXPECT_EQ(sentPaths.size(), 2u);
}

TEST_F(MaterialBrowser, NoMaterialFolderGivesEmptyListsWithoutAMessage)
{
    auto* materials = new CMaterialListView(wxSize(-1, -1), frame, wxID_ANY);
    auto* tabs = new CMaterialBigCategoryTab(materials, frame, 10002, wxPoint(0, 0), wxSize(300, 200));
    // MakeTree is not called here and SetUp removed the root, so there is no folder to find. The
    // path is empty, and the windows must cope with that while they are being built.
    EXPECT_EQ(GetMaterialFolderPath(), "");
    EXPECT_EQ(tabs->GetTabs()->GetPageCount(), 0u);
    EXPECT_EQ(tabs->GetCategoryList()->GetItemCount(), 0);
    EXPECT_EQ(materials->GetItemCount(), 0);
}
