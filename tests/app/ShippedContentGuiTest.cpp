// What ships beside the program, used as a user meets it in this process: the material panel of
// a document window filled from the real "material" folder, one material of each kind inserted
// onto the page; every real template chosen in the template chooser and opened as a new
// document; and Help's message when the manual is missing or nothing opens it.

#include "app/AppShell.h"
#include "app/DocShellKit.h"
#include "app/MainFrame.h"
#include "app/StartupDialog.h"
#include "app/TemplateDialog.h"
#include "document/QuilloDocument.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuSymbolItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/StrConv.h"
#include "toolbox/WxFormat.h"
#include "view/MainView.h"
#include "view/material/MaterialListView.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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

class ShippedContent : public quillo_test::CGuiTest {
protected:
    void TearDown() override
    {
        NAppShell::ResetSeams();
        shell.reset();
        CGuiTest::TearDown();
    }
    CQuilloDocument* OnlyDocument()
    {
        const auto docs = shell->manager->GetDocumentsVector();
        return docs.size() == 1 ? dynamic_cast<CQuilloDocument*>(docs[0]) : nullptr;
    }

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

// The chooser lists the four templates by name; each opens as a new document whose items lie
// on the page (their boxes inside it) and live longer than a frame, with an animation on the
// page.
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
    ASSERT_FALSE(fs::exists(fs::path(wxFileName(luwx::GetFullModuleName()).GetPath().utf8_string()) /
                            "Quillo_manual.pdf"));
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
        NAppShell::ResetSeams();
        if (c.launcher >= 0)
            NAppShell::Seams().launch = [&](const wxString& target, bool) {
                launched.push_back(target);
                return c.launcher == 1;
            };
        // A desktop opener that finds nothing for the file, as xdg-open says it (exit 3).
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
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
