// A user fills a movie in the Quillo program itself, through its menus, dialogs and the GTK file
// chooser, driven by xdotool: a picture, a tune, a flip animation holding a pasted rectangle;
// then the document is saved, read back, published, listed by the independent tag lister and
// played in Ruffle. Screenshots after each step are kept for a person to look at.

#include "document/QuilloDocument.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSoundItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/GuiTestKit.h"
#include "support/UserFiles.h"
#include "support/QuilloLaunch.h"
#include "swfplayer/RuffleBatch.h"
#include "swfplayer/SwfTagList.h"
#include "swfwriters/SwfWriters.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace fill_a_movie_end_to_end_gui_test {

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

std::vector<uint8_t> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

template <class T>
std::shared_ptr<T> FirstOf(const std::shared_ptr<CLuPage>& page)
{
    for (int i = 0; page && i < page->GetItemCount(); ++i)
        if (auto item = std::dynamic_pointer_cast<T>(page->GetItemAt(i)))
            return item;
    return nullptr;
}

class FillAMovie : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        StartSwfWriters();  // the sound readers, for the lengths read back
        dir = folders.home;
        // The document: one 320 x 240 page at 12 frames a second, published for Flash Player 9.
        CQuilloDocument doc;
        doc.GetDocRoot()->SetSize(luwx::geom::CSizeI(320, 240));
        doc.GetDocRoot()->Set(NPropId::ip_FramePerSec, 12.0);
        document = dir + "/fill.qlo";
        wxFileOutputStream out(wxString::FromUTF8(document));
        doc.WriteRoot(out);
        // A 4 x 4 red PNG and a 2.5 s WAV.
        wxImage png(4, 4);
        png.SetRGB(wxRect(0, 0, 4, 4), 230, 20, 20);
        picture = dir + "/red.png";
        png.SaveFile(picture, wxBITMAP_TYPE_PNG);
        tune = dir + "/TUNE.WAV";
        std::ofstream(tune, std::ios::binary) << quillo_test::WavBytes(2.5);
    }

    void Screenshot(const std::string& name)
    {
        program->WaitIdle();
        quillo_test::SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), name);
    }
    // Confirms a dialog with Return and waits until it is gone, at most the time given. A file
    // chooser answers its Return after an asynchronous look at the typed file, the program idle
    // meanwhile; the next step's keys, sent to the document window then, would go to the
    // chooser or, once it closes, move the focus through the panes, where the arrow keys of a
    // menu walk can step a property's field.
    bool Confirm(unsigned long dialog, const std::string& title, int milliseconds = kProgramWaitMilliseconds)
    {
        program->Keys(dialog, "Return");
        const bool gone = quillo_test::PumpEventsUntil([&] { return !program->HasWindow(title); }, milliseconds);
        program->WaitIdle();
        return gone;
    }
    // Walks the menu to an entry that opens the GTK file chooser of that title, types the path
    // into it and confirms it. On a loaded machine a key of the walk can reach the program
    // before its menu is open and be lost, so the chooser never comes: the open menus are
    // closed and the walk is sent once more. The path goes into the chooser's location field,
    // opened with Ctrl+L and emptied first, as a user would, rather than left to the leading
    // slash to open while the rest of the path is being typed; a chooser still open long after
    // its Return gets the path once more.
    bool ChooseFile(unsigned long window, const std::string& menuKeys, const std::string& title,
                    const std::string& path)
    {
        unsigned long chooser = 0;
        for (int attempt = 0; attempt < 2 && !chooser; ++attempt) {
            if (attempt > 0)
                program->Keys(window, "Escape Escape Escape");
            program->WalkMenu(window, menuKeys);
            chooser = program->WaitWindow(title);
        }
        if (!chooser)
            return false;
        program->WaitIdle();
        for (int attempt = 0; attempt < 2; ++attempt) {
            program->Keys(chooser, "ctrl+l ctrl+a");
            program->Type(chooser, path);
            if (Confirm(chooser, title, attempt == 0 ? kProgramWaitMilliseconds / 3 : kProgramWaitMilliseconds))
                return true;
        }
        Screenshot("fill_chooser_left_open.png");
        return false;
    }

    SLaunchFolders folders;
    std::string dir, document, picture, tune;
    std::unique_ptr<CQuilloLaunch> program;
};

TEST_F(FillAMovie, PictureTuneAndFlipAnimationAreSavedPublishedAndPlayed)
{
    program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
    ASSERT_TRUE(program->Start({document}));
    const unsigned long window = program->WaitWindow(DocumentWindowTitle("fill"));
    ASSERT_TRUE(window);
    program->WaitIdle();
    Screenshot("fill_0_opened.png");

    // 1. Items > New > Image (the ninth entry), the path typed into the file chooser.
    ASSERT_TRUE(ChooseFile(window, "Right Right Right Right Down Right Down Down Down Down Down Down Down Down Return",
                           "^Select Image$", picture))
        << program->Stderr();
    Screenshot("fill_1_image.png");

    // 2. Items > New > Sound (the tenth entry).
    ASSERT_TRUE(ChooseFile(window,
                           "Right Right Right Right Down Right Down Down Down Down Down Down Down Down Down Return",
                           "^Select Sound$", tune))
        << program->Stderr();
    Screenshot("fill_2_sound.png");

    // A rectangle (Items > New > Rectangle, the first entry), copied while it is selected.
    program->WalkMenu(window, "Right Right Right Right Down Right Return");
    program->Keys(window, "ctrl+c");
    Screenshot("fill_3_rectangle.png");

    // Library > Flip Animation > New Flip Animation: 3 frames, 200 x 100.
    program->WalkMenu(window, "Right Right Down Down Down Right Return");
    const unsigned long flip = program->WaitWindow("^New Flip Animation$");
    ASSERT_TRUE(flip);
    program->WaitIdle();
    // The dialog opens with no field focused: the first Tab reaches the title.
    program->Keys(flip, "Tab Tab ctrl+a");
    program->Type(flip, "3");
    program->Keys(flip, "Tab ctrl+a");
    program->Type(flip, "200");
    program->Keys(flip, "Tab ctrl+a");
    program->Type(flip, "100");
    Screenshot("fill_4_flip_dialog.png");
    ASSERT_TRUE(Confirm(flip, "^New Flip Animation$"));
    Screenshot("fill_5_flip_made.png");

    // The new flip animation is the one edited now: the copied rectangle goes into its page.
    program->Keys(window, "ctrl+v");
    Screenshot("fill_6_pasted.png");

    // 3. Saved over the opened file, then read back.
    program->Keys(window, "ctrl+s");
    const auto root = quillo_test::ReadDocumentFile(document);
    ASSERT_TRUE(root);
    root->NotifyDocRoot();
    const auto page = root->GetPageAt(0);
    const auto image = FirstOf<CLuImageItem>(page);
    ASSERT_TRUE(image) << "the picture on the document's page";
    EXPECT_EQ(image->GetSize(), luwx::geom::CSizeF(4, 4));
    const auto sound = FirstOf<CLuSoundItem>(page);
    ASSERT_TRUE(sound) << "the tune on the document's page";
    EXPECT_EQ(sound->GetFrameCount(), 30);
    ASSERT_EQ(root->GetLibraryItemCount(), 1);
    const auto flipbook = std::dynamic_pointer_cast<CLuDrawingPad>(root->GetLibraryItemAt(0));
    ASSERT_TRUE(flipbook);
    EXPECT_FALSE(flipbook->IsDrawingPad());
    EXPECT_EQ(flipbook->Get(NPropId::ip_SceneLifeTime), 3);
    EXPECT_EQ(flipbook->GetSize(), luwx::geom::CSizeI(200, 100));
    EXPECT_TRUE(FirstOf<CLuRectItem>(page)) << "the copied rectangle";
    const auto pasted = FirstOf<CLuRectItem>(flipbook->GetPageAt(0));
    EXPECT_TRUE(pasted) << "the pasted rectangle";

    // 4. File > Publish..., into the home folder: the eighth entry the keys reach, since Save is
    // off in a saved document and the menu passes over it.
    program->WalkMenu(window, "Down Down Down Down Down Down Down Down");
    Screenshot("fill_7_publish_menu.png");
    program->Keys(window, "Return");
    const std::string movie = dir + "/fill.swf";
    const unsigned long save = program->WaitWindow("^Create SWF File$");
    ASSERT_TRUE(save);
    program->WaitIdle();
    program->Keys(save, "ctrl+a");
    program->Type(save, movie);
    program->Keys(save, "Return");
    const bool published = quillo_test::PumpEventsUntil([&] { return fs::exists(movie); }, kProgramWaitMilliseconds);
    program->WaitIdle();
    Screenshot("fill_8_published.png");
    ASSERT_TRUE(published);

    const std::vector<uint8_t> bytes = Bytes(movie);
    const auto list = quillo_test::CSwfTagList::Read(bytes);
    EXPECT_TRUE(list.Ok()) << list.ProblemText();
    bool soundRecords = false, bitmap = false;
    for (const auto& tag : list.Tags()) {
        soundRecords |= tag.code == 14 || tag.code == 15 || tag.code == 18 || tag.code == 19 || tag.code == 45;
        bitmap |= tag.code == 20 || tag.code == 36 || tag.code == 21 || tag.code == 35 || tag.code == 6;
    }
    EXPECT_TRUE(soundRecords) << list.Text();
    EXPECT_TRUE(bitmap) << list.Text();

    quillo_test::CRuffleBatch batch;
    batch.Add({"filled movie", bytes});
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].Ok()) << results[0].Report();
    results[0].frame.SavePng(quillo_test::ScreenshotPath("fill_9_played_in_ruffle.png"));

    // The saved document opens again in a new start of the program (the first one is ended:
    // all it had is saved), showing its page with the picture and the rectangle.
    program->Kill();
    program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
    ASSERT_TRUE(program->Start({document}));
    const unsigned long reopened = program->WaitWindow(DocumentWindowTitle("fill"));
    ASSERT_TRUE(reopened) << program->Stderr();
    Screenshot("fill_10_reopened.png");
    program->Keys(reopened, "ctrl+q");
    EXPECT_EQ(program->WaitExit(kProgramWaitMilliseconds), 0);
}

}  // namespace

}  // namespace fill_a_movie_end_to_end_gui_test
