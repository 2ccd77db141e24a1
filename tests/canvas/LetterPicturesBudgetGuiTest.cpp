// The pictures of a page's letters on the stage, in the page icons and in video frames stay within
// one canvas's budget of bytes for a page of as many different large letters as a page may show.

#include "canvas/MainCanvasImpl.h"
#include "composer/PageImage.h"
#include "document/QuilloDocument.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "render3d/LU3DGLRasterOperator.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "support/GuiTestKit.h"
#include "support/LetterPages.h"
#include "support/TestPaths.h"
#include "view/MainView.h"

#include <wx/docview.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

using namespace NPropId;

namespace letter_pictures_budget_gui_test {

namespace {

constexpr std::size_t kBudget = wxLU3DCanvas::TextPictureBudget;
const char* const kReproducer = quillo_test::kLettersAtTheBound;

std::string DataPath(const char* file)
{
    return (quillo_test::SourceDir() / "tests/document/data" / file).string();
}

// The bytes of the pictures the pages keep as their own icons.
std::size_t PageIconBytes(const CLuDocRoot& root)
{
    std::size_t bytes = 0;
    for (int p = 0; p < root.GetPageCount(); ++p)
        if (const wxImage* icon = root.GetPageAt(p)->GetIcon())
            bytes += std::size_t(icon->GetWidth()) * std::size_t(icon->GetHeight()) * (icon->HasAlpha() ? 4 : 3);
    return bytes;
}

class LetterPicturesBudget : public quillo_test::CGuiTest {
protected:
    LetterPicturesBudget()
    {
        new wxDocTemplate(&m_manager, "Quillo Document", "*.qlo", "", "qlo", "CQuilloDocument", "CMainView",
                          wxCLASSINFO(CQuilloDocument), wxCLASSINFO(CMainView));
    }
    ~LetterPicturesBudget() override { m_manager.CloseDocuments(true); }

    // The document opened as the program opens it.
    CQuilloDocument* Open(const std::string& path)
    {
        return dynamic_cast<CQuilloDocument*>(m_manager.CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT));
    }

    wxDocManager m_manager;
};

// Every page shown in turn on a stage that compiles its display lists, as the window's does:
// the stage's letter pictures never pass the budget, and each page shows each of its letters.
void ShowEachPageOnAStage(CQuilloDocument& doc, std::size_t lettersOnAPage)
{
    auto* view = dynamic_cast<CMainView*>(doc.GetFirstView());
    ASSERT_TRUE(view);
    const auto root = doc.GetDocRoot();
    wxLU3DScrolledWindowCanvas canvas(new wxLU3DGLRasterOperator(wxSize(800, 600)), nullptr);
    canvas.ChangeViewSize(wxSize(800, 600));
    canvas.SetCompilesLists(true);
    auto stage = std::make_unique<CMainCanvas::CImpl>();
    for (int p = 0; p < root->GetPageCount(); ++p) {
        SCOPED_TRACE(p);
        stage->Rebuild(canvas, view, root, root->GetPageAt(p), 0, 32767, false);
        canvas.ModifyWorld();
        EXPECT_GE(stage->m_primitives.size(), lettersOnAPage);
        EXPECT_LE(canvas.GetTextPictureBytes(), kBudget);
        // The budget is spent: the first letters keep their large pictures.
        EXPECT_GT(canvas.GetTextPictureBytes(), kBudget / 2);
    }
    std::cout << "stage: " << canvas.GetTextPictureBytes() / 1024 << " KiB of letter pictures\n";
}

}  // namespace

// The kept page of 4,096 different letters 1,600 high took about 0.85 MB of pictures a letter.
TEST_F(LetterPicturesBudget, TheStagesLetterPicturesStayWithinTheBudgetForAPageAtTheLettersBound)
{
    wxLU3DCanvas::ResetMostTextPictureBytes();
    CQuilloDocument* doc = Open(DataPath(kReproducer));
    ASSERT_TRUE(doc);
    ShowEachPageOnAStage(*doc, 4096);
    EXPECT_LE(wxLU3DCanvas::GetMostTextPictureBytes(), kBudget);
}

// Sixteen such pages: the stage, each page's icon and frames of each page as the video export
// draws them hold no more than one budget of letter pictures on any canvas, an icon a fraction.
TEST_F(LetterPicturesBudget, SixteenPagesOfLargeLettersStayWithinTheBudgetOnTheStageInIconsAndInFrames)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quillo-letters-16-pages-" + std::to_string(::getpid()) + ".qlo"))
            .string();
    ASSERT_TRUE(quillo_test::WriteLetterPages(DataPath(kReproducer), path, 16));
    CQuilloDocument* doc = Open(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(doc);
    const auto root = doc->GetDocRoot();
    ASSERT_EQ(root->GetPageCount(), 16);

    wxLU3DCanvas::ResetMostTextPictureBytes();
    ShowEachPageOnAStage(*doc, 4000);
    EXPECT_LE(wxLU3DCanvas::GetMostTextPictureBytes(), kBudget);

    wxLU3DCanvas::ResetMostTextPictureBytes();
    for (int p = 0; p < root->GetPageCount(); ++p)
        NImageBuilder::ForceUpdatePageIcon(root, root, root->GetPageAt(p), luwx::geom::CSizeF(80, 60), false);
    for (int p = 0; p < root->GetPageCount(); ++p)
        EXPECT_TRUE(root->GetPageAt(p)->GetIcon()) << p;
    // An icon shows its letters small, and gets a small share of the budget.
    const std::size_t icons = wxLU3DCanvas::GetMostTextPictureBytes();
    EXPECT_GT(icons, 0u);
    EXPECT_LE(icons, kBudget / 4);

    wxLU3DCanvas::ResetMostTextPictureBytes();
    NImageBuilder::CFrameRenderer renderer;
    for (int p = 0; p < root->GetPageCount(); p += 5)
        for (int f = 0; f < 2; ++f)
            EXPECT_TRUE(renderer.RenderFrame(root, root, root->GetPageAt(p), f, wxSize(320, 240)).IsOk());
    const std::size_t frames = wxLU3DCanvas::GetMostTextPictureBytes();
    EXPECT_GT(frames, 0u);
    EXPECT_LE(frames, kBudget);
    std::cout << "most letter pictures on one canvas: icons " << icons / 1024 << " KiB, frames " << frames / 1024
              << " KiB\n";
}

// The page pane's icons of sixteen pages of letters, asked for as the pane paints them while
// each page is chosen in turn, twice round: each page keeps a thumbnail of the pane's size, so
// that once every page has been seen a switch adds nothing. Each page kept a picture of its
// whole size for a thumbnail 48 pixels wide, and a page of 2,880 × 2,880 took 24 MB of it.
TEST_F(LetterPicturesBudget, PageSwitchesAddNoPageIconsOnceEachPageHasBeenSeen)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quillo-letters-icons-" + std::to_string(::getpid()) + ".qlo"))
            .string();
    ASSERT_TRUE(quillo_test::WriteLetterPages(DataPath(kReproducer), path, 16));
    CQuilloDocument* doc = Open(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(doc);
    auto* view = dynamic_cast<CMainView*>(doc->GetFirstView());
    ASSERT_TRUE(view);
    const auto root = doc->GetDocRoot();
    const auto size = root->GetSize();
    const wxSize cell(48, 48);
    std::size_t seen = 0;
    for (int round = 0; round < 2; ++round) {
        for (int p = 0; p < root->GetPageCount(); ++p) {
            SCOPED_TRACE(p);
            view->SelectSinglePage(p, false);
            for (int q = 0; q < root->GetPageCount(); ++q) {
                const wxImage* icon =
                    view->GetIconCache(root, root->GetPageAt(q), wxSize(size.width(), size.height()), cell, false);
                ASSERT_TRUE(icon && icon->IsOk()) << q;
                EXPECT_LE(icon->GetWidth(), cell.x);
                EXPECT_LE(icon->GetHeight(), cell.y);
            }
            if (round == 1) {
                EXPECT_EQ(PageIconBytes(*root), seen);
            }
        }
        if (round == 0)
            seen = PageIconBytes(*root);
    }
    EXPECT_GT(seen, 0u);
    EXPECT_LE(seen, std::size_t(root->GetPageCount()) * 4u * std::size_t(cell.x * cell.y));
    std::cout << "page icons of " << root->GetPageCount() << " pages: " << seen / 1024 << " KiB\n";
}

// The icon of the page of 4,096 different letters is drawn at a quarter of its size each way, as its
// letters' pictures are smaller than that already: it has the size asked for and shows the page
// as a picture of the page at that size does, within a few levels a pixel on average.
TEST_F(LetterPicturesBudget, TheIconOfAPageAtTheLettersBoundShowsThePageAsItsFullPictureDoes)
{
    CQuilloDocument* doc = Open(DataPath(kReproducer));
    ASSERT_TRUE(doc);
    const auto root = doc->GetDocRoot();
    const auto page = root->GetPageAt(0);
    const luwx::geom::CSizeF size(320, 240);
    NImageBuilder::ForceUpdatePageIcon(root, root, page, size, false);
    ASSERT_TRUE(page->GetIcon() && page->GetIcon()->IsOk());
    const wxImage icon = *page->GetIcon();
    const wxImage whole = NImageBuilder::GetPageImage(root, root, page, size, wxRealPoint(0, 0), false);
    ASSERT_TRUE(whole.IsOk());
    ASSERT_EQ(icon.GetSize(), wxSize(320, 240));
    ASSERT_EQ(whole.GetSize(), icon.GetSize());
    double difference = 0, inked = 0;
    const std::size_t bytes = 3u * 320u * 240u;
    for (std::size_t i = 0; i < bytes; ++i) {
        difference += std::abs(int(icon.GetData()[i]) - int(whole.GetData()[i]));
        inked += 255 - whole.GetData()[i];
    }
    // The page is mostly inked, so a blank or misplaced icon differs by far more.
    EXPECT_GT(inked / double(bytes), 64.0);
    EXPECT_LT(difference / double(bytes), 12.0);
    std::cout << "icon against the page's picture: " << difference / double(bytes) << " levels a pixel on average, "
              << inked / double(bytes) << " inked\n";

    // The page pane asks for the icon at the page's own size: drawn at a quarter of it, its
    // letters get the share of a picture of that quarter, not a whole budget.
    wxLU3DCanvas::ResetMostTextPictureBytes();
    const auto pageSize = root->GetSize();
    ASSERT_GE(pageSize.width() * pageSize.height(), 640 * 480);
    NImageBuilder::ForceUpdatePageIcon(root, root, page, luwx::geom::CSizeF(pageSize.width(), pageSize.height()),
                                       false);
    ASSERT_TRUE(page->GetIcon() && page->GetIcon()->GetSize() == wxSize(pageSize.width(), pageSize.height()));
    EXPECT_LE(wxLU3DCanvas::GetMostTextPictureBytes(), kBudget / 4);
}

}  // namespace letter_pictures_budget_gui_test
