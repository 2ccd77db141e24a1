// What ships beside the program, used as a user meets it in this process: the material panel of
// a document window filled from the real "material" folder, one material of each kind inserted
// onto the page; every real template chosen in the template chooser and opened as a new
// document; every material and template previewed and its first frame played in Ruffle beside
// its thumbnail; and Help's message when the manual is missing or nothing opens it.

#include "app/AppShell.h"
#include "app/DocShellKit.h"
#include "app/MainFrame.h"
#include "app/StartupDialog.h"
#include "app/TemplateDialog.h"
#include "document/QuilloDocument.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "support/UserFiles.h"
#include "swfplayer/RuffleBatch.h"
#include "toolbox/ColourMath.h"
#include "toolbox/StrConv.h"
#include "toolbox/WxFormat.h"
#include "view/MainView.h"
#include "view/ViewServices.h"
#include "view/material/MaterialListView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

namespace fs = std::filesystem;
namespace S = NLocDependString;
using namespace NPropId;
using quillo_test::PumpEvents;

namespace {

// The folder of the built program, where the build writes what ships with it.
const std::string kProgramDir = fs::path(QUILLO_EXECUTABLE).parent_path().string();

// Sets an environment variable for its lifetime and puts the earlier value back.
class CScopedEnv {
public:
    CScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~CScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

template <class T>
T* FindChild(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (auto* deeper = FindChild<T>(child))
            return deeper;
    }
    return nullptr;
}

// How a first frame from the player compares with a thumbnail laid over the stage rectangle it
// stands for: the thumbnail's pixels that differ clearly from the page colour, and of those the
// ones over whose stretch of the stage the frame shows something other than the page colour.
struct SShownAsThumbnail {
    int drawn = 0;
    int shown = 0;
};

int ColourDistance(int r, int g, int b, const wxColour& page)
{
    return std::max({std::abs(r - page.Red()), std::abs(g - page.Green()), std::abs(b - page.Blue())});
}

SShownAsThumbnail CompareWithThumbnail(const wxImage& thumbnail, const wxRect& onStage, const wxColour& page,
                                       const quillo_test::CFrameImage& frame)
{
    SShownAsThumbnail result;
    const double sx = double(onStage.width) / thumbnail.GetWidth(), sy = double(onStage.height) / thumbnail.GetHeight();
    for (int ty = 0; ty < thumbnail.GetHeight(); ++ty)
        for (int tx = 0; tx < thumbnail.GetWidth(); ++tx) {
            if (thumbnail.HasAlpha() && thumbnail.GetAlpha(tx, ty) < 128)
                continue;
            if (ColourDistance(thumbnail.GetRed(tx, ty), thumbnail.GetGreen(tx, ty), thumbnail.GetBlue(tx, ty), page) <
                48)
                continue;
            ++result.drawn;
            // The thumbnail's pixel stands for a block of the stage; any pixel of it will do.
            const int x0 = onStage.x + int(tx * sx), x1 = onStage.x + int(std::ceil((tx + 1) * sx));
            const int y0 = onStage.y + int(ty * sy), y1 = onStage.y + int(std::ceil((ty + 1) * sy));
            bool shown = false;
            for (int y = std::max(0, y0); y < std::min(y1, frame.Height()) && !shown; ++y)
                for (int x = std::max(0, x0); x < std::min(x1, frame.Width()) && !shown; ++x) {
                    const auto c = frame.At(x, y);
                    shown = ColourDistance(c.r, c.g, c.b, page) > 24;
                }
            result.shown += shown;
        }
    return result;
}

std::vector<uint8_t> ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A previewed movie with the thumbnail that stands for what was previewed and the stage
// rectangle that the thumbnail covers.
struct SPreviewed {
    std::string name;
    std::vector<uint8_t> movie;
    wxString thumbnail;
    wxRect onStage;
    wxColour page;
};

// Plays the first frame of every movie (movie clips held at their own first frame too), keeps
// it for a person to look at, and expects it to show something other than the page colour over
// at least half of what its thumbnail draws.
void ExpectShownAsThumbnails(const std::vector<SPreviewed>& previewed)
{
    quillo_test::CRuffleBatch batch;
    for (const SPreviewed& p : previewed) {
        quillo_test::SMovieRequest request{p.name, p.movie, 0};
        request.holdClips = true;
        batch.Add(request);
    }
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), previewed.size());
    for (size_t i = 0; i < results.size(); ++i) {
        const SPreviewed& p = previewed[i];
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(results[i].Ok()) << results[i].Report();
        results[i].frame.SavePng(quillo_test::ScreenshotPath("ShippedPreview " + p.name + ".png"));
        wxImage thumbnail;
        ASSERT_TRUE(thumbnail.LoadFile(p.thumbnail, wxBITMAP_TYPE_PNG)) << p.thumbnail;
        const SShownAsThumbnail compared = CompareWithThumbnail(thumbnail, p.onStage, p.page, results[i].frame);
        EXPECT_GT(compared.drawn, 0) << "the thumbnail draws something";
        EXPECT_GE(compared.shown * 2, compared.drawn)
            << compared.shown << " of the thumbnail's " << compared.drawn << " drawn pixels show in the first frame";
    }
}

class ShippedContent : public quillo_test::CGuiTest {
protected:
    void TearDown() override
    {
        ResetViewServices();
        shellSeams.reset();
        shell.reset();
        CGuiTest::TearDown();
    }
    CQuilloDocument* OnlyDocument()
    {
        const auto docs = shell->manager->GetDocumentsVector();
        return docs.size() == 1 ? dynamic_cast<CQuilloDocument*>(docs[0]) : nullptr;
    }

    // The document's preview run as the user starts it, the movie it would play kept.
    std::vector<uint8_t> Preview(CQuilloDocument* doc)
    {
        std::vector<uint8_t> movie;
        ViewServices().previewSwf = [&movie](wxWindow*, const wxString& path, const SMovieParams&) {
            movie = ReadBytes(path);
        };
        wxCommandEvent event(wxEVT_MENU, cid_swf_preview);
        doc->GetViewsVector().back()->ProcessEvent(event);
        PumpEvents(40);
        ResetViewServices();
        return movie;
    }

    // The shell's seams as they were before the program set its own.
    std::optional<NAppShell::CScopedShellSeams> shellSeams{std::in_place, NAppShell::Seams()};
    std::unique_ptr<shell_test::CDocShell> shell = std::make_unique<shell_test::CDocShell>();
};

// Each category of the panel, one material of each inserted: parts become items at the middle
// of the page, pictures of the background category the page's background picture, moving
// backgrounds its background movie clip.
TEST_F(ShippedContent, TheMaterialPanelListsEveryCategoryAndInsertsOneMaterialOfEachKind)
{
    CScopedEnv modules("QUILLO_MODULE_DIR", kProgramDir);
    shell->manager->askNewDocSize = [](wxWindow*, int* index) {
        *index = 0;
        return std::optional<wxSize>(wxSize(640, 480));
    };
    ASSERT_TRUE(shell->manager->DoNewDocument(nullptr));
    auto* doc = dynamic_cast<CQuilloDocument*>(shell->manager->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<CMainFrame*>(doc->GetViewsVector().back()->GetFrame());
    ASSERT_NE(frame, nullptr);
    frame->SetSize(wxRect(0, 0, 1000, 760));
    PumpEvents(150);
    auto* tabs = FindChild<CMaterialBigCategoryTab>(frame);
    auto* materials = FindChild<CMaterialListView>(frame);
    ASSERT_TRUE(tabs && materials);
    CMaterialCategoryListView* categories = tabs->GetCategoryList();
    wxNotebook* book = tabs->GetTabs();
    const auto page = doc->GetDocRoot()->GetPageAt(0);

    // Title, background flag of its big category, and the kind of what it inserts.
    enum class EKind { item, backgroundPicture, backgroundClip };
    std::map<std::string, std::pair<std::string, EKind>> seen;
    std::vector<std::string> tabTitles;
    for (size_t t = 0; t < tabs->GetTitles().size(); ++t) {
        book->SetSelection(t);
        PumpEvents(40);
        tabTitles.push_back(tabs->GetTitles()[t].utf8_string());
        ASSERT_GE(categories->GetItemCount(), 1) << tabTitles.back();
        for (int c = 0; c < categories->GetItemCount(); ++c) {
            categories->Select(c);
            PumpEvents(40);
            const std::string category = categories->GetItemText(c).utf8_string();
            SCOPED_TRACE(category);
            EXPECT_GE(materials->GetItemCount(), 3) << "three pieces at least in each category";
            ASSERT_GE(materials->GetItemCount(), 1);
            const wxString path = materials->GetItemDataString(0).value_or(wxString());
            EXPECT_TRUE(wxFileName::FileExists(path)) << path;

            const int itemsBefore = page->GetItemCount();
            const auto backgroundBefore = page->GetBackground();
            materials->Select(0);
            materials->ActivateEntry(0);
            PumpEvents(60);

            const auto background = page->GetBackground();
            if (page->GetItemCount() == itemsBefore + 1) {
                const auto item = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(page->GetItemCount() - 1));
                ASSERT_NE(item, nullptr) << "a part is a picture item";
                EXPECT_DOUBLE_EQ(item->Get(ip_PositionF_X), 320.0) << "at the middle of the page";
                EXPECT_DOUBLE_EQ(item->Get(ip_PositionF_Y), 240.0);
                seen[category] = {tabTitles.back(), EKind::item};
            } else if (background && background != backgroundBefore) {
                EXPECT_EQ(page->GetItemCount(), itemsBefore);
                if (std::dynamic_pointer_cast<CLuMovieClipItem>(background)) {
                    EXPECT_TRUE(path.EndsWith(".qloc")) << path;
                    seen[category] = {tabTitles.back(), EKind::backgroundClip};
                } else {
                    EXPECT_NE(std::dynamic_pointer_cast<CLuImageItem>(background), nullptr);
                    seen[category] = {tabTitles.back(), EKind::backgroundPicture};
                }
            } else {
                ADD_FAILURE() << "nothing was inserted from " << path;
            }
        }
    }
    book->SetSelection(1);
    PumpEvents(40);
    categories->Select(0);
    PumpEvents(40);
    materials->Select(1);
    PumpEvents(100);
    quillo_test::SaveScreenshot(frame, "ShippedMaterialPanel.png");

    // Big categories come in the order the file system lists their folders.
    std::sort(tabTitles.begin(), tabTitles.end());
    EXPECT_EQ(tabTitles, (std::vector<std::string>{"Backgrounds", "Parts"}));
    const std::map<std::string, std::pair<std::string, EKind>> expected = {
        {"Landscapes", {"Backgrounds", EKind::backgroundPicture}},
        {"Moving backgrounds", {"Backgrounds", EKind::backgroundClip}},
        {"Frames", {"Parts", EKind::item}},
        {"Arrows", {"Parts", EKind::item}},
        {"Speech bubbles", {"Parts", EKind::item}},
    };
    EXPECT_EQ(seen, expected);
}

// The chooser lists the four templates by name; each opens as a new document whose pages are
// named by their place, whose items lie on the page (their boxes inside it) and live longer
// than a frame, whose texts each have a place of their own on the page (the page shows every
// item at once, whenever it lives), with an animation on the page.
TEST_F(ShippedContent, EveryTemplateOpensWithItsItemsOnThePageAndLongerThanAFrame)
{
    CScopedEnv modules("QUILLO_MODULE_DIR", kProgramDir);
    std::vector<wxString> names, paths;
    {
        quillo_test::CWhileModal act([&](wxDialog* shown) {
            auto* chooser = dynamic_cast<CSelectTemplateDialog*>(shown);
            if (!chooser)
                return;
            auto* list = FindChild<wxListCtrl>(chooser);
            ASSERT_NE(list, nullptr);
            for (long i = 0; i < list->GetItemCount(); ++i)
                names.push_back(list->GetItemText(i));
            list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            PumpEvents(80);
            quillo_test::SaveScreenshot(chooser, "ShippedTemplateChooser.png");
            chooser->EndModal(wxID_CANCEL);
        });
        CStartupDialog::ChooseTemplate()(nullptr);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<wxString>{"Framed Stage", "Next Button", "Photo Slideshow", "Title Page"}));

    auto* startup = shell->hidden->GetStartupDialog();
    const auto savedChooser = CStartupDialog::ChooseTemplate();
    for (const wxString& name : names) {
        SCOPED_TRACE(name.utf8_string());
        const wxString path = wxString::FromUTF8(kProgramDir) + "/template/doc/" + name + ".qlot";
        CStartupDialog::ChooseTemplate() = [&](wxWindow*) { return path; };
        ASSERT_TRUE(startup->RunAction(CStartupDialog::btnNewTemplate));
        PumpEvents(60);
        CQuilloDocument* doc = OnlyDocument();
        ASSERT_NE(doc, nullptr);
        if (auto* window = doc->GetViewsVector().back()->GetFrame()) {
            window->SetSize(wxRect(0, 0, 1000, 760));
            PumpEvents(150);
            quillo_test::SaveScreenshot(window, "ShippedTemplate " + name.utf8_string() + ".png");
        }
        const auto root = doc->GetDocRoot();
        const double w = root->GetSize().x, h = root->GetSize().y;
        int animated = 0;
        for (int p = 0; p < root->GetPageCount(); ++p) {
            const auto page = root->GetPageAt(p);
            ASSERT_GE(page->GetItemCount(), 1);
            EXPECT_GT(page->GetFrameCount(), 1);
            EXPECT_EQ(page->Get(ip_Title).utf8_string(),
                      lulib::wx_format(S::rs_new_obj_name, S::rs_objtype_page, p + 1).utf8_string());
            std::vector<std::pair<std::string, decltype(std::declval<CLuGeometryItem>().GetBoundingRect())>> texts;
            for (int i = 0; i < page->GetItemCount(); ++i) {
                const auto item = page->GetItemAt(i);
                const auto geometry = std::dynamic_pointer_cast<CLuGeometryItem>(item);
                ASSERT_NE(geometry, nullptr);
                const auto box = geometry->GetBoundingRect();
                const std::string what = item->Get(ip_Title).utf8_string() + " on page " + std::to_string(p);
                EXPECT_GE(box.Left(), -0.5) << what;
                EXPECT_GE(box.Top(), -0.5) << what;
                EXPECT_LE(box.Right(), w + 0.5) << what;
                EXPECT_LE(box.Bottom(), h + 0.5) << what;
                EXPECT_GT(item->Get(ip_LifeTime), 1) << what;
                if (std::dynamic_pointer_cast<CLuTextItem>(item)) {
                    for (const auto& [other, otherBox] : texts)
                        EXPECT_TRUE(box.Right() <= otherBox.Left() || otherBox.Right() <= box.Left() ||
                                    box.Bottom() <= otherBox.Top() || otherBox.Bottom() <= box.Top())
                            << what << " lies over " << other;
                    texts.emplace_back(what, box);
                }
                animated += geometry->GetMoveUnitCount();
                if (const auto fading = std::dynamic_pointer_cast<CLuGeometryItemWithAlpha>(item))
                    animated += fading->GetAlphaUnitCount();
            }
        }
        EXPECT_GE(animated, 1) << "an animation unit at least";
        if (name == "Framed Stage") {
            const auto page = root->GetPageAt(0);
            EXPECT_EQ(page->GetItemAt(0)->Get(ip_LifeTime), page->GetFrameCount()) << "the frame lasts the page";
        }
        doc->Modify(false);
        shell->manager->CloseDocuments(true);
        PumpEvents(60);
    }
    CStartupDialog::ChooseTemplate() = savedChooser;
}

// Every material of every category, inserted on the page of a new document of the default size
// and previewed: the first frame shows it where its thumbnail draws something, whatever the
// thumbnail's own backdrop.
TEST_F(ShippedContent, EveryMaterialInsertedOnANewPageShowsInThePreviewWhereItsThumbnailDoes)
{
    CScopedEnv modules("QUILLO_MODULE_DIR", kProgramDir);
    shell->manager->askNewDocSize = [](wxWindow*, int* index) {
        *index = 0;
        return std::optional<wxSize>(wxSize(640, 480));
    };
    struct SPanel {
        CQuilloDocument* doc = nullptr;
        CMaterialBigCategoryTab* tabs = nullptr;
        CMaterialListView* materials = nullptr;
    };
    const auto newDocument = [&]() {
        SPanel panel;
        if (!shell->manager->DoNewDocument(nullptr))
            return panel;
        panel.doc = dynamic_cast<CQuilloDocument*>(shell->manager->GetCurrentDocument());
        if (!panel.doc)
            return panel;
        wxWindow* frame = panel.doc->GetViewsVector().back()->GetFrame();
        frame->SetSize(wxRect(0, 0, 1000, 760));
        PumpEvents(100);
        panel.tabs = FindChild<CMaterialBigCategoryTab>(frame);
        panel.materials = FindChild<CMaterialListView>(frame);
        return panel;
    };
    const auto closeDocuments = [&] {
        for (wxDocument* open : shell->manager->GetDocumentsVector())
            open->Modify(false);
        shell->manager->CloseDocuments(true);
        PumpEvents(40);
    };

    // The panel's tabs, categories and entries, counted in a first window.
    std::vector<std::vector<int>> entries;
    {
        const SPanel panel = newDocument();
        ASSERT_TRUE(panel.doc && panel.tabs && panel.materials);
        for (size_t t = 0; t < panel.tabs->GetTitles().size(); ++t) {
            panel.tabs->GetTabs()->SetSelection(t);
            PumpEvents(40);
            entries.emplace_back();
            CMaterialCategoryListView* categories = panel.tabs->GetCategoryList();
            for (int c = 0; c < categories->GetItemCount(); ++c) {
                categories->Select(c);
                PumpEvents(40);
                entries.back().push_back(panel.materials->GetItemCount());
            }
        }
        closeDocuments();
    }

    std::vector<SPreviewed> previewed;
    for (size_t t = 0; t < entries.size(); ++t)
        for (size_t c = 0; c < entries[t].size(); ++c)
            for (int i = 0; i < entries[t][c]; ++i) {
                const SPanel panel = newDocument();
                ASSERT_TRUE(panel.doc && panel.tabs && panel.materials);
                panel.tabs->GetTabs()->SetSelection(t);
                PumpEvents(40);
                panel.tabs->GetCategoryList()->Select(c);
                PumpEvents(40);
                const wxFileName file(panel.materials->GetItemDataString(i).value_or(wxString()));
                SCOPED_TRACE(file.GetFullPath().utf8_string());
                const auto root = panel.doc->GetDocRoot();
                const auto page = root->GetPageAt(0);
                const int itemsBefore = page->GetItemCount();
                panel.materials->Select(i);
                panel.materials->ActivateEntry(i);
                PumpEvents(60);

                // A background covers the page; a part stands where its item lies.
                wxRect onStage(0, 0, root->GetSize().x, root->GetSize().y);
                if (page->GetItemCount() == itemsBefore + 1) {
                    const auto item = std::dynamic_pointer_cast<CLuGeometryItem>(page->GetItemAt(itemsBefore));
                    ASSERT_NE(item, nullptr);
                    const auto box = item->GetBoundingRect();
                    onStage = wxRect(int(std::lround(box.Left())), int(std::lround(box.Top())),
                                     int(std::lround(box.Width())), int(std::lround(box.Height())));
                } else {
                    ASSERT_NE(page->GetBackground(), nullptr) << "nothing was inserted";
                }
                wxFileName thumbnail(file);
                thumbnail.RemoveLastDir();
                thumbnail.AppendDir("thumbnail");
                thumbnail.SetExt("png");
                const wxArrayString dirs = file.GetDirs();
                const wxString category = dirs.size() >= 2 ? dirs[dirs.size() - 2] : wxString();
                previewed.push_back({(category + " " + file.GetName()).utf8_string(), Preview(panel.doc),
                                     thumbnail.GetFullPath(), onStage, luwx::WxColourFromInt(root->Get(ip_BackColor))});
                ASSERT_FALSE(previewed.back().movie.empty()) << "the preview was published";
                closeDocuments();
            }
    EXPECT_GE(previewed.size(), 15u) << "three of each category";
    ExpectShownAsThumbnails(previewed);
}

// Every template opened as a new document and previewed: the first frame shows the template
// where its thumbnail draws something other than the page colour.
TEST_F(ShippedContent, EveryTemplatePreviewedShowsItsFirstFrameWhereItsThumbnailDoes)
{
    CScopedEnv modules("QUILLO_MODULE_DIR", kProgramDir);
    auto* startup = shell->hidden->GetStartupDialog();
    const auto savedChooser = CStartupDialog::ChooseTemplate();
    std::vector<SPreviewed> previewed;
    for (const wxString name : {"Framed Stage", "Next Button", "Photo Slideshow", "Title Page"}) {
        SCOPED_TRACE(name.utf8_string());
        const wxString folder = wxString::FromUTF8(kProgramDir) + "/template/";
        CStartupDialog::ChooseTemplate() = [&](wxWindow*) { return folder + "doc/" + name + ".qlot"; };
        ASSERT_TRUE(startup->RunAction(CStartupDialog::btnNewTemplate));
        PumpEvents(60);
        CQuilloDocument* doc = OnlyDocument();
        ASSERT_NE(doc, nullptr);
        const auto root = doc->GetDocRoot();
        previewed.push_back({name.utf8_string(), Preview(doc), folder + "thumbnail/" + name + ".png",
                             wxRect(0, 0, root->GetSize().x, root->GetSize().y),
                             luwx::WxColourFromInt(root->Get(ip_BackColor))});
        ASSERT_FALSE(previewed.back().movie.empty()) << "the preview was published";
        doc->Modify(false);
        shell->manager->CloseDocuments(true);
        PumpEvents(60);
    }
    CStartupDialog::ChooseTemplate() = savedChooser;
    ExpectShownAsThumbnails(previewed);
}

// The photo-album templates, like the document templates, name their pages by their place.
TEST_F(ShippedContent, EveryAlbumTemplateNamesItsPagesByTheirPlace)
{
    for (const char* type : {"album", "album_m", "slideshow", "slideshow_m"}) {
        const fs::path folder = fs::path(kProgramDir) / "digicam" / type / "doc";
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const auto root = quillo_test::ReadDocumentFile(entry.path().string());
            ASSERT_NE(root, nullptr);
            for (int p = 0; p < root->GetPageCount(); ++p)
                EXPECT_EQ(root->GetPageAt(p)->Get(ip_Title).utf8_string(),
                          lulib::wx_format(S::rs_new_obj_name, S::rs_objtype_page, p + 1).utf8_string());
        }
    }
}

// Help's two files through the launch seam: found and opened, missing, refused by the launcher,
// and opened by a desktop opener that finds no program for the type (its failure arrives when
// it ends).
TEST_F(ShippedContent, HelpSaysWhenItsFileIsMissingOrNothingOpensIt)
{
    quillo_test::CScratchDir scratch;
    const fs::path data = scratch / "data";
    const fs::path bin = scratch / "bin";
    fs::create_directories(data);
    fs::create_directories(bin);
    std::ofstream(data / "readme.html") << "<html></html>";
    const std::string readme = (data / "readme.html").string();
    // This test program's own folder holds no manual, so only the data folder may have one.
    ASSERT_FALSE(
        fs::exists(fs::path(wxFileName(luwx::GetFullModuleName()).GetPath().utf8_string()) / "Quillo_manual.pdf"));
    CScopedEnv modules("QUILLO_MODULE_DIR", data.string());

    const wxString missing = lulib::wx_format(S::msg_e_shipped_file_missing, S::rs_help_file_name);
    const wxString noProgram = lulib::wx_format(S::msg_e_no_program_for_file, wxString::FromUTF8(readme));
    struct SCase {
        const char* what;
        wxString name;
        int launcher;  // 1 opens, 0 refuses, -1 the program's own desktop opener
        std::vector<wxString> messages;
        std::vector<wxString> launched;
    };
    const SCase cases[] = {
        {"readme opened", S::rs_readme_file_name, 1, {}, {wxString::FromUTF8(readme)}},
        {"manual missing", S::rs_help_file_name, 1, {missing}, {}},
        {"launcher refuses", S::rs_readme_file_name, 0, {noProgram}, {wxString::FromUTF8(readme)}},
        {"no program for the type", S::rs_readme_file_name, -1, {noProgram}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<wxString> launched;
        NAppShell::SShellSeams seams = NAppShell::DefaultSeams();
        if (c.launcher >= 0)
            seams.launch = [&](const wxString& target, bool) {
                launched.push_back(target);
                return c.launcher == 1;
            };
        const NAppShell::CScopedShellSeams launcher(std::move(seams));
        // A desktop opener that finds nothing for the file, as xdg-open says it (exit 3).
        std::ofstream(bin / "xdg-open")
            << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
        ::chmod((bin / "xdg-open").c_str(), 0755);
        const char* path = std::getenv("PATH");
        CScopedEnv opener("PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin"));

        quillo_test::CMessageBoxAnswerer answer;
        NAppShell::OpenShippedFile(c.name);
        // The desktop opener's answer comes when it ends.
        for (int i = 0; i < 200 && answer.messages.size() < c.messages.size(); ++i)
            PumpEvents(50);
        EXPECT_EQ(answer.messages, c.messages);
        EXPECT_EQ(launched, c.launched);
    }
}

}  // namespace
