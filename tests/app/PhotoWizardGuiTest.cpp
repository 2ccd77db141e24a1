// The photo wizard: thumbnails fitted and padded, adding in plain order, removing, the arrow
// rules, the chooser opening in the pictures folder, the template list following the chosen
// type, and a finished slide show becoming a new modified document.

#include "app/DigiCamAlbumCreator.h"
#include "app/DocManager.h"
#include "app/DocShellKit.h"
#include "app/PhotoWizard.h"
#include "app/PhotoFixtures.h"
#include "app/QuilloApp.h"
#include "document/QuilloDocument.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuImageItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/FrameWindowDisabler.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace S = NLocDependString;
namespace fs = std::filesystem;
using namespace NPropId;
using quillo_test::PumpEvents;

namespace {

using photo_test::Photo;
using photo_test::SlideShowTemplate;

class PhotoWizard : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        wizard = new CDigiCamAlbumWizard(nullptr, wxID_ANY, "Photo Wizard");
    }
    void TearDown() override
    {
        wizard->Destroy();
        PumpEvents(30);
        wxUnsetEnv("QUILLO_MODULE_DIR");
        CGuiTest::TearDown();
    }
    CDigicamFileListView& List() { return *wizard->PhotoPage()->GetList(); }
    void Select(std::initializer_list<long> indices)
    {
        for (long i = 0; i < List().GetItemCount(); ++i)
            List().SetItemState(i, 0, wxLIST_STATE_SELECTED);
        for (long i : indices)
            List().SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    quillo_test::CScratchDir scratch;
    CDigiCamAlbumWizard* wizard = nullptr;
};

}  // namespace

TEST(PhotoThumbnail, FitsIntoTheBoxAndPadsWithTheBackground)
{
    const wxColour back(10, 20, 30);
    const struct {
        wxSize photo;
        wxPoint inside, outside;
    } cases[] = {
        {{300, 600}, {44, 44}, {10, 44}},  // 44 x 88, 22 columns of background each side
        {{600, 300}, {44, 44}, {44, 10}},  // 88 x 44, 22 rows above and below
    };
    for (const auto& c : cases) {
        wxImage photo(c.photo.x, c.photo.y);
        photo.SetRGB(wxRect(wxPoint(0, 0), c.photo), 250, 0, 0);
        const wxImage thumb = NPhotoWizard::FitThumbnail(photo, 88, 88, back);
        ASSERT_EQ(thumb.GetSize(), wxSize(88, 88));
        EXPECT_EQ(thumb.GetRed(c.inside.x, c.inside.y), 250);
        EXPECT_EQ(thumb.GetRed(c.outside.x, c.outside.y), 10);
        // The edges of the padding: 22 pixels, then the picture.
        const bool portrait = c.photo.y > c.photo.x;
        EXPECT_EQ(thumb.GetRed(portrait ? 21 : 44, portrait ? 44 : 21), 10);
        EXPECT_EQ(thumb.GetRed(portrait ? 22 : 44, portrait ? 44 : 22), 250);
        EXPECT_EQ(thumb.GetRed(portrait ? 65 : 44, portrait ? 44 : 65), 250);
        EXPECT_EQ(thumb.GetRed(portrait ? 66 : 44, portrait ? 44 : 66), 10);
    }
}

TEST_F(PhotoWizard, AddsInPlainOrderAndRemovingTheFirstKeepsTheOthersWithTheirPictures)
{
    wxArrayString paths;
    for (const char* name : {"b.png", "a.png", "C.png"})
        paths.Add(Photo(scratch.Path(), name, 100));
    wizard->PhotoPage()->AddPhotos(paths);
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(List().GetItemText(0), "C");
    EXPECT_EQ(List().GetItemText(1), "a");
    EXPECT_EQ(List().GetItemText(2), "b");

    List().DeletePhoto(0);
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(List().GetImageIndex(0), 0);
    EXPECT_EQ(List().GetImageIndex(1), 1);
    EXPECT_EQ(List().GetItemDataString(0), wxString((scratch / "a.png").string()));
    EXPECT_EQ(List().GetItemDataString(1), wxString((scratch / "b.png").string()));
    EXPECT_EQ(List().GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 2);
}

TEST_F(PhotoWizard, TheArrowsAndRemoveFollowTheSelection)
{
    wxArrayString paths;
    for (const char* name : {"1.png", "2.png", "3.png"})
        paths.Add(Photo(scratch.Path(), name, 100));
    wizard->PhotoPage()->AddPhotos(paths);
    using P = CSelectDigicamAlbumFilesPage;
    const struct {
        std::initializer_list<long> selected;
        bool remove, left, right;
    } cases[] = {
        {{}, false, false, false}, {{0}, true, false, true},     {{1}, true, true, true},
        {{2}, true, true, false},  {{0, 1}, true, false, false},
    };
    for (const auto& c : cases) {
        Select(c.selected);
        EXPECT_EQ(wizard->PhotoPage()->IsButtonEnabled(P::idRemove), c.remove);
        EXPECT_EQ(wizard->PhotoPage()->IsButtonEnabled(P::idLeft), c.left);
        EXPECT_EQ(wizard->PhotoPage()->IsButtonEnabled(P::idRight), c.right);
    }
    // "->" on the first moves it one place on, still selected.
    Select({0});
    wxCommandEvent right(wxEVT_BUTTON, P::idRight);
    wizard->PhotoPage()->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(List().GetItemText(0), "2");
    EXPECT_EQ(List().GetItemText(1), "1");
    EXPECT_EQ(List().GetItemDataString(1), wxString((scratch / "1.png").string()));
    EXPECT_EQ(List().GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
}

// "Add to List" opens its chooser in the pictures folder that the desktop's user-dirs.dirs
// names when that folder is there, else in the home folder; never where the program started.
TEST_F(PhotoWizard, AddToListOpensInThePicturesFolderOrElseAtHome)
{
    const fs::path home = scratch / "home", config = scratch / "config";
    fs::create_directories(home / "Fotos");
    fs::create_directories(config);
    quillo_test::CScopedEnvironment homeVariable("HOME", home.string());
    quillo_test::CScopedEnvironment configVariable("XDG_CONFIG_HOME", config.string());
    const struct {
        const char* what;
        std::optional<std::string> picturesLine;
        fs::path opened;
    } cases[] = {
        {"the named folder is there", "XDG_PICTURES_DIR=\"$HOME/Fotos\"", home / "Fotos"},
        {"the named folder is missing", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", home},
        {"the desktop names no folders", std::nullopt, home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(config / "user-dirs.dirs");
        if (c.picturesLine)
            std::ofstream(config / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                     << *c.picturesLine << "\n";
        wxString opened;
        int choosers = 0;
        quillo_test::CWhileModal act([&](wxDialog* dialog) {
            if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) {
                ++choosers;
                opened = chooser->GetDirectory();
                if (c.picturesLine && c.opened != home)
                    quillo_test::SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "PhotoWizardChooser.png");
            }
            dialog->EndModal(wxID_CANCEL);
        });
        wxCommandEvent add(wxEVT_BUTTON, CSelectDigicamAlbumFilesPage::idAdd);
        wizard->PhotoPage()->GetEventHandler()->ProcessEvent(add);
        EXPECT_EQ(choosers, 1);
        EXPECT_EQ(fs::path(opened.utf8_string()), c.opened);
        EXPECT_EQ(List().GetItemCount(), 0) << "a cancelled chooser adds nothing";
    }
}

TEST_F(PhotoWizard, GoingBackToAnotherTypeRefillsTheTemplatesAndTheMode)
{
    const fs::path digicam = scratch / "data" / "digicam";
    SlideShowTemplate(digicam / "slideshow", "show");
    SlideShowTemplate(digicam / "album_m", "mobile1");
    SlideShowTemplate(digicam / "album_m", "mobile2");
    wxSetEnv("QUILLO_MODULE_DIR", (scratch / "data").string());
    std::vector<int> counts;
    quillo_test::CWhileModal act([&](wxDialog*) {
        wizard->TypePage()->Choose(S::di_choice_type_slideshow);
        wizard->ShowPage(wizard->TemplatePage(), true);
        counts.push_back(wizard->TemplatePage()->GetList()->GetItemCount());
        wizard->ShowPage(wizard->TypePage(), false);
        wizard->TypePage()->Choose(S::di_choice_type_mobile_album);
        wizard->ShowPage(wizard->TemplatePage(), true);
        counts.push_back(wizard->TemplatePage()->GetList()->GetItemCount());
        wizard->EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(wizard->RunIt());
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(wizard->GetAlbumType(), S::di_choice_type_mobile_album);
    EXPECT_TRUE(wizard->TemplatePage()->GetFolder().EndsWith("album_m"));
    EXPECT_FALSE(CDigiCamAlbumCreator::IsSlideShow(wizard->GetAlbumType()));
}

TEST(PhotoWizardRun, AFinishedSlideShowBecomesANewModifiedDocument)
{
    quillo_test::CScratchDir scratch;
    SlideShowTemplate(scratch / "data" / "digicam" / "slideshow", "show");
    wxSetEnv("QUILLO_MODULE_DIR", (scratch / "data").string());
    // A configuration of the test's own whose preference asks for no HTML page beside a movie.
    struct SOwnConfig {
        explicit SOwnConfig(const std::string& path)
        {
            delete wxConfigBase::Set(new wxFileConfig("QuilloTest", "", path, "", wxCONFIG_USE_LOCAL_FILE));
            wxConfigBase::Get()->Write("/Preferences/publish with html", false);
        }
        ~SOwnConfig() { delete wxConfigBase::Set(nullptr); }
    } config((scratch / "q.conf").string());
    shell_test::CDocShell shell;
    wxArrayString photos;
    for (int k = 0; k < 3; ++k)
        photos.Add(Photo(scratch.Path(), "p" + std::to_string(k) + ".png", static_cast<unsigned char>(40 * k + 20)));

    bool forwardDisabledWithoutPhotos = false;
    quillo_test::CWhileModal act([&](wxDialog* dialog) {
        auto* wizard = dynamic_cast<CDigiCamAlbumWizard*>(dialog);
        if (!wizard)
            return;
        wizard->TypePage()->Choose(S::di_choice_type_slideshow);
        wizard->ShowPage(wizard->TemplatePage(), true);
        wizard->TemplatePage()->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wizard->ShowPage(wizard->PhotoPage(), true);
        wizard->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        forwardDisabledWithoutPhotos = !wizard->FindWindow(wxID_FORWARD)->IsEnabled();
        wizard->PhotoPage()->AddPhotos(photos);
        wizard->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        PumpEvents(100);
        quillo_test::SaveScreenshot(wizard, "PhotoWizardPhotos.png");
        quillo_test::PressButton(wizard, wxID_FORWARD);
    });
    ASSERT_TRUE(NPhotoWizard::CreateDigiCamAlbum(nullptr));
    EXPECT_TRUE(forwardDisabledWithoutPhotos);
    const auto docs = shell.manager->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 1u);
    auto* doc = dynamic_cast<CQuilloDocument*>(docs[0]);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsModified());
    const auto page = doc->GetDocRoot()->GetPageAt(0);
    ASSERT_EQ(page->GetItemCount(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(page->GetItemAt(2 - c)->GetStart(), 30 * c) << c;
    EXPECT_FALSE(doc->GetDocRoot()->Get(ip_CreateHTML));
    wxUnsetEnv("QUILLO_MODULE_DIR");
}
