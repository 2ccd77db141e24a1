// The photo wizard: thumbnails fitted and padded, adding in plain order, removing, the arrow
// rules, the chooser opening in the pictures folder, the template list following the chosen
// type, one full-size photo at a time, a photo past the budget refused before it is decoded,
// an animated GIF costing its first frame only, a damaged photo refused as damaged, the
// instruction naming its button, and a finished slide show becoming a new modified document.

#include "app/DigiCamAlbumCreator.h"
#include "app/DocManager.h"
#include "app/DocShellKit.h"
#include "app/PhotoWizard.h"
#include "app/PhotoFixtures.h"
#include "app/PhotoReader.h"
#include "app/QuilloApp.h"
#include "document/QuilloDocument.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuImageItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "support/CountedDecodes.h"
#include "support/GifFrames.h"
#include "support/GuiTestKit.h"
#include "support/PictureFaults.h"
#include "support/PeakMemory.h"
#include "support/TestPaths.h"
#include "support/TestPictures.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/PictureHeader.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stattext.h>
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

// Stands in for the photo decoder: every photo comes out at full size, 800 x 600, larger than
// any place or thumbnail, and the stand-in keeps a handle on each so that it can tell, at each
// decode, how many of the earlier ones someone else still holds.
struct SFullSizeDecoder {
    std::vector<wxImage> decoded;
    int mostAlive = 0;  // full-size photos held at once, counting the one being decoded

    int HeldElsewhere() const
    {
        return int(std::count_if(decoded.begin(), decoded.end(),
                                 [](const wxImage& image) { return image.GetRefData()->GetRefCount() > 1; }));
    }
    wxImage operator()(std::vector<char>&, const NPictureHeader::SPictureSize&, const wxSize&)
    {
        mostAlive = std::max(mostAlive, HeldElsewhere() + 1);
        wxImage full(800, 600);
        full.SetRGB(wxRect(0, 0, 800, 600), 200, 120, 40);
        decoded.push_back(full);
        return full;
    }
};

// The photo list and the album it makes read one photo at a time: whatever the number of
// photos, no full-size photo is still held when the next is decoded, and none is kept once the
// list is filled or the album made; the album holds each photo at the size of its place.
TEST_F(PhotoWizard, TheListAndTheAlbumHoldOneFullSizePhotoAtATime)
{
    const wxString gridAlbum = wxFileName(QUILLO_EXECUTABLE).GetPath() + "/digicam/album/doc/Grid Album.qlod";
    for (const int count : {1, 3, 12}) {
        SCOPED_TRACE(std::to_string(count) + " photos");
        wxArrayString paths;
        for (int k = 0; k < count; ++k)
            paths.Add(Photo(scratch.Path(), "photo" + std::to_string(100 + k) + ".png", 100));
        SFullSizeDecoder list;
        {
            const NPhotoReader::CScopedDecoder stand([&](auto& bytes, auto& m, auto& b) { return list(bytes, m, b); });
            wizard->PhotoPage()->AddPhotos(paths);
        }
        EXPECT_EQ(List().GetItemCount(), count);
        EXPECT_EQ(int(list.decoded.size()), count);
        EXPECT_EQ(list.mostAlive, 1);
        EXPECT_EQ(list.HeldElsewhere(), 0) << "the list keeps thumbnails only";

        SFullSizeDecoder album;
        std::shared_ptr<CLuDocRoot> root;
        {
            const NPhotoReader::CScopedDecoder stand([&](auto& bytes, auto& m, auto& b) { return album(bytes, m, b); });
            wxArrayString files;
            wizard->PhotoPage()->GetPhotoFiles(files);
            root = CDigiCamAlbumCreator().CreateAlbum(gridAlbum, files, S::di_choice_type_album);
        }
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(int(album.decoded.size()), count) << "each photo decoded once";
        EXPECT_EQ(album.mostAlive, 1);
        EXPECT_EQ(album.HeldElsewhere(), 0) << "the album keeps its photos at the size it shows them";
        for (int p = 0; p < root->GetPageCount(); ++p) {
            const auto page = root->GetPageAt(p);
            for (int i = 0; i < page->GetItemCount(); ++i)
                if (auto image = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(i));
                    image && image->Get(ip_Title).StartsWith(S::rs_digicam_image)) {
                    EXPECT_LE(image->GetTrueImage().GetWidth(), int(image->Get(ip_SizeF_X)) + 1) << "page " << p;
                    EXPECT_LE(image->GetTrueImage().GetHeight(), int(image->Get(ip_SizeF_Y)) + 1) << "page " << p;
                }
        }
        for (long i = List().GetItemCount() - 1; i >= 0; --i)
            List().DeletePhoto(i);
    }
}

// A photo whose header says it alone holds more pixels than the picture budget is refused with
// the budget's message, naming the file, before it is decoded, in the list and in the album; two
// such photos of one choice give a box each, told apart by their names; the other photos of the
// same choice still come in.
TEST_F(PhotoWizard, APhotoPastThePictureBudgetIsRefusedWithItsMessageBeforeItIsDecoded)
{
    // Room for the album template's own pictures, not for the large photos.
    const CLuArchive::CScopedPictureBudget budget(800 * 800);
    const std::string small = Photo(scratch.Path(), "small.png", 100, 90, 60);
    const std::string large = Photo(scratch.Path(), "large.png", 100, 1000, 1000);
    const std::string wide = Photo(scratch.Path(), "wide.png", 100, 1600, 500);
    int decodes = 0;
    const NPhotoReader::CScopedDecoder counting([&](auto& bytes, auto& measured, auto& largest) {
        ++decodes;
        return NPictureHeader::Decode(bytes, measured, largest);
    });
    const auto refusal = [](const std::string& path) {
        return lulib::wx_format(S::msg_e_failed_to_open_file, CQuilloDocument::PicturesNotAddedText(), path);
    };
    wxArrayString paths;
    paths.Add(large);
    paths.Add(small);
    paths.Add(wide);
    {
        quillo_test::CMessageBoxAnswerer ok(wxID_OK);
        wizard->PhotoPage()->AddPhotos(paths);
        ASSERT_EQ(ok.messages.size(), 2u);
        EXPECT_EQ(ok.messages[0], refusal(large));
        EXPECT_EQ(ok.messages[1], refusal(wide));
        EXPECT_NE(ok.messages[0], ok.messages[1]);
    }
    EXPECT_EQ(decodes, 1) << "only the small photo is decoded";
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_EQ(List().GetItemDataString(0), wxString(small));

    decodes = 0;
    const wxString gridAlbum = wxFileName(QUILLO_EXECUTABLE).GetPath() + "/digicam/album/doc/Grid Album.qlod";
    quillo_test::CMessageBoxAnswerer ok(wxID_OK);
    const auto root = CDigiCamAlbumCreator().CreateAlbum(gridAlbum, paths, S::di_choice_type_album);
    ASSERT_NE(root, nullptr) << "the small photo makes the album";
    EXPECT_EQ(root->GetPageCount(), 2);
    EXPECT_EQ(decodes, 1);
    ASSERT_EQ(ok.messages.size(), 1u);
    EXPECT_EQ(ok.messages[0], refusal(large));
}

// An animated GIF of 400 frames of 1000 x 1000 costs the list and the album its first frame: the
// toolkit's own decoder is asked once for the list and once for the album, and the process's peak
// memory stays within 100 MB of what it held before (the decoder holds a byte a pixel of every
// frame it decodes: 400 MB for them all).
TEST_F(PhotoWizard, AnAnimatedGifCostsTheListAndTheAlbumItsFirstFrameOnly)
{
    constexpr int kFrames = 400;
    wxImage frame(1000, 1000);
    frame.SetRGB(wxRect(0, 0, 1000, 1000), 30, 140, 200);
    const std::string gif = quillo_test::GifFrames({frame}, kFrames);
    ASSERT_FALSE(gif.empty());
    const wxString path = (scratch / "animated.gif").string();
    std::ofstream(path.ToStdString(), std::ios::binary) << gif;
    const quillo_test::CPeakSince listAndAlbum(::getpid());
    if (!listAndAlbum.Reset())
        GTEST_SKIP() << listAndAlbum.Why();

    quillo_test::CCountedDecodes decodes;
    decodes.allowed = true;
    quillo_test::CMessageBoxAnswerer ok(wxID_OK);
    wizard->PhotoPage()->AddPhotos(wxArrayString(1, &path));
    EXPECT_TRUE(ok.messages.empty()) << ok.messages[0];
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_EQ(decodes.count, 1);

    const wxString gridAlbum = wxFileName(QUILLO_EXECUTABLE).GetPath() + "/digicam/album/doc/Grid Album.qlod";
    wxArrayString files;
    wizard->PhotoPage()->GetPhotoFiles(files);
    const auto root = CDigiCamAlbumCreator().CreateAlbum(gridAlbum, files, S::di_choice_type_album);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(ok.messages.empty()) << ok.messages[0];
    EXPECT_EQ(decodes.count, 2);
    const uint64_t growth = listAndAlbum.GrowthKibibytes();
    EXPECT_LT(growth, uint64_t(100) * 1024);
    std::cout << "peak resident memory: " << listAndAlbum.PeakKibibytes() << " kB (" << growth << " kB above the "
              << listAndAlbum.HeldKibibytes() << " kB held before)" << std::endl;
}

// A PNG, JPEG or GIF whose header is good but whose data are cut or damaged (a JPEG's scan data
// with bytes turned, which its decoder only warns of, among them) is refused in the list and in
// the album with the message that it is damaged, naming it, and a JPEG of far more scans than
// its size warrants with the message that reading it would take minutes; the good photo beside
// it still makes the album.
TEST_F(PhotoWizard, ADamagedPhotoIsRefusedWithTheMessageThatItIsDamaged)
{
    const wxImage noisy = quillo_test::NoisyPicture(160, 120);
    const std::string png = quillo_test::PictureFile(noisy, wxBITMAP_TYPE_PNG);
    const std::string jpeg = quillo_test::PictureFile(noisy, wxBITMAP_TYPE_JPEG);
    const std::string gif = quillo_test::NoisyGif(160, 120);
    ASSERT_FALSE(gif.empty());
    const struct {
        const char* name;
        std::string bytes;
        wxString (*reason)(const wxString&);
    } cases[] = {
        {"cut.png", png.substr(0, png.size() / 2), NPictureHeader::DamagedText},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), NPictureHeader::DamagedText},
        {"turned.jpg", quillo_test::ScanDamagedJpeg(320, 240, 400), NPictureHeader::DamagedText},
        {"cut.gif", gif.substr(0, gif.size() / 2), NPictureHeader::DamagedText},
        {"scans.jpg", quillo_test::ManyScansJpeg(2048, 1100), NPictureHeader::TooCostlyText},
    };
    const std::string good = Photo(scratch.Path(), "good.png", 100);
    const wxString gridAlbum = wxFileName(QUILLO_EXECUTABLE).GetPath() + "/digicam/album/doc/Grid Album.qlod";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = (scratch / c.name).string();
        std::ofstream(path.ToStdString(), std::ios::binary) << c.bytes;
        const wxString expected = c.reason(path);
        EXPECT_NE(expected.find(c.name), wxString::npos) << expected;
        {
            quillo_test::CMessageBoxAnswerer ok(wxID_OK);
            wizard->PhotoPage()->AddPhotos(wxArrayString(1, &path));
            ASSERT_EQ(ok.messages.size(), 1u);
            EXPECT_EQ(ok.messages[0], expected);
            EXPECT_EQ(List().GetItemCount(), 0);
        }
        quillo_test::CMessageBoxAnswerer ok(wxID_OK);
        wxArrayString paths;
        paths.Add(path);
        paths.Add(good);
        const auto root = CDigiCamAlbumCreator().CreateAlbum(gridAlbum, paths, S::di_choice_type_album);
        EXPECT_NE(root, nullptr) << "the good photo makes the album";
        ASSERT_EQ(ok.messages.size(), 1u);
        EXPECT_EQ(ok.messages[0], expected);
    }
}

// The photo page's instruction names the button that finishes the wizard as that button shows.
TEST_F(PhotoWizard, ThePhotoPageNamesTheButtonItShows)
{
    wxString instruction, button;
    quillo_test::CWhileModal act([&](wxDialog*) {
        wizard->ShowPage(wizard->PhotoPage(), true);
        wizard->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        PumpEvents(50);
        button = wizard->FindWindow(wxID_FORWARD)->GetLabel();
        for (wxWindow* child : wizard->PhotoPage()->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                instruction = text->GetLabel();
        wizard->EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(wizard->RunIt());
    EXPECT_EQ(button, S::dt_digicam_done);
    EXPECT_TRUE(instruction.EndsWith("click " + button)) << instruction << " above " << button;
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
