// The Quillo program started on small documents whose many items share one part (a gradient of
// many stops, a sound, a letter) or hold large letters: each opens to an idle window, and the
// process stays within its bound of memory.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuPage.h"
#include "support/GuiTestKit.h"
#include "support/ItemKit.h"
#include "support/QuilloLaunch.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/wfstream.h>

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::kDocumentWindowTitle;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

class SharedPartsProgram : public quillo_test::CGuiTest {};

// 8192 pages naming one background group of 4000 small rectangles (under 1 MB).
void WriteSharedBackgroundDocument(const std::string& path)
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    const auto group = quillo_test::RectangleGrid(4000);
    for (int p = 0; p < 8192; ++p) {
        if (p == root->GetPageCount()) {
            auto page = CLuPage::New();
            page->Init();
            root->PushBackPage(page);
        }
        root->GetPageAt(p)->SetBackground(group);
    }
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

// One text naming one letter 65,536 times, the most a list holds: the kept document of 16,384
// uses with its letter named again until there are that many.
void WriteSharedLetterDocument(const std::string& path)
{
    CQuilloDocument doc;
    {
        wxFileInputStream in(wxString::FromUTF8(
            (quillo_test::SourceDir() / "tests/document/data/doc-letters-16384-shared.qlo").string()));
        doc.ReadRoot(in);
    }
    const auto text = std::dynamic_pointer_cast<CLuTextItem>(doc.GetDocRoot()->GetPageAt(0)->GetItemAt(0));
    ASSERT_TRUE(text);
    const auto letter = text->GetLetterAt(0);
    while (text->GetLetterCount() < 65536)
        text->PushBackLetter(letter);
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

}  // namespace

// Each document once took gigabytes or minutes: a copy of the gradient's stops for every shape,
// the whole sound resampled for every item's length, a texture for every letter on the stage,
// the background group drawn again for every page icon and the stage drawn again at every
// step of the toolkit's style transitions; a picture as tall as the letter for every one
// of 256 different letters 1,600 high; for 65,536 uses of one letter, a copy of its tiles,
// their vertices and a display list for every use on the stage and in the page icon; and for
// 4,096 different letters 1,600 high, the most a page may show, a picture of a tile each.
TEST_F(SharedPartsProgram, ADocumentWhoseItemsShareOnePartOpensToAnIdleWindowInLittleMemory)
{
    const struct {
        const char* file;
        const char* screenshot;
        void (*write)(const std::string& path);  // null: kept beside the document tests
        long boundMiB;                           // the peak resident memory allowed
    } cases[] = {
        {"doc-stops-1000-rects-shared-gradient-16384.qlo", "SharedPartsGradient.png", nullptr, 500},
        {"doc-sounds-1000-shared-wav.qlo", "SharedPartsSounds.png", nullptr, 500},
        {"doc-letters-16384-shared.qlo", "SharedPartsLetters.png", nullptr, 500},
        {"doc-background-8192-pages-shared.qlo", "SharedPartsBackground.png", WriteSharedBackgroundDocument, 500},
        {"doc-letters-256-distinct-height-1600.qlo", "SharedPartsLargeLetters.png", nullptr, 500},
        {"doc-letters-65536-shared.qlo", "SharedPartsManyLetters.png", WriteSharedLetterDocument, 500},
        {"doc-letters-4096-distinct-height-1600.qlo", "SharedPartsLettersAtTheBound.png", nullptr, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SLaunchFolders where;
        const std::string path = where.home + "/" + c.file;
        if (c.write)
            c.write(path);
        else
            fs::copy_file(quillo_test::SourceDir() / "tests/document/data" / c.file, path);
        ASSERT_TRUE(fs::exists(path));
        EXPECT_LT(fs::file_size(path), 1024u * 1024u);

        CQuilloLaunch program(kQuilloProgram, where);
        ASSERT_TRUE(program.Start({path}));
        // The window counts once the program is idle with it (titled after the document's
        // title and file).
        EXPECT_TRUE(program.WaitWindow(kDocumentWindowTitle));
        quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), c.screenshot);
        const long peak = quillo_test::PeakKibibytes(program.Pid());
        EXPECT_GT(peak, 0);
        EXPECT_LT(peak, c.boundMiB * 1024) << "KiB";
        std::cout << c.file << ": peak " << peak / 1024 << " MiB\n";
        EXPECT_TRUE(program.Running());
    }
}
