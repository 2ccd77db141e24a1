// The paint bucket in the Quillo program itself, started through the launch helper and driven
// by xdotool on its stage and its drawing-tool options; checked in the document it saves.

#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "ProgramScreenKit.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <wx/wfstream.h>

namespace stage_program_gui_test {

using quillo_test::CentreOfColourBelow;
using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;
using quillo_test::StageTop;
using quillo_test::ToolColumnLeft;
using quillo_test::WhitePageAround;

namespace {

// A 550 x 400 page with a black outline of width 2 around a transparent inside, 200 x 100
// centred at (275, 200). (Colour values are alpha, blue, green, red from the top byte down.)
void WriteOutlineDocument(const std::string& path)
{
    CQuilloDocument doc;
    doc.GetDocRoot()->SetSize(luwx::geom::CSizeI(550, 400));
    auto item = CLuRectItem::New();
    item->Set(NPropId::ip_SizeF_X, 200.0);
    item->Set(NPropId::ip_SizeF_Y, 100.0);
    item->Set(NPropId::ip_PositionF_X, 275.0);
    item->Set(NPropId::ip_PositionF_Y, 200.0);
    item->Set(NPropId::ip_Thickness, 2.0);
    auto inside = CLuColorSolid::New();
    inside->Set(NPropId::ip_ColorValue, int(0x00FFFFFFu));
    auto edge = CLuColorSolid::New();
    edge->Set(NPropId::ip_ColorValue, int(0xFF000000u));
    item->SetColorAt(0, inside);
    item->SetColorAt(1, edge);
    doc.GetDocRoot()->GetPageAt(0)->PushBackItem(item);
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

std::shared_ptr<CLuImageItem> FindImage(const std::shared_ptr<CLuPage>& page)
{
    for (int i = 0; page && i < page->GetItemCount(); ++i)
        if (auto image = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(i)))
            return image;
    return nullptr;
}

bool Transparent(const wxImage& image, int x, int y)
{
    if (image.HasAlpha())
        return image.GetAlpha(x, y) == 0;
    return image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() &&
           image.GetGreen(x, y) == image.GetMaskGreen() && image.GetBlue(x, y) == image.GetMaskBlue();
}

constexpr int kWidth = 1000, kHeight = 900;
const wxRect kWindowArea(0, 0, kWidth, kHeight);

class StageProgram : public quillo_test::CGuiTest {
protected:
    SLaunchFolders folders;
};

}  // namespace

TEST_F(StageProgram, BucketFillsTheOutlineAsOneUndoStepAndTheSavedFileHoldsThePictureWhereTheRulesPutIt)
{
    const std::string path = folders.home + "/bucket.qlo";
    WriteOutlineDocument(path);
    CQuilloLaunch program(kQuilloProgram, folders);
    ASSERT_TRUE(program.Start({path}));
    const unsigned long window = program.WaitWindow(DocumentWindowTitle("bucket"));
    ASSERT_TRUE(window) << program.Stderr();
    // Tall enough for the bucket's options under the tool buttons, wide enough for a page of
    // more than 300 pixels at the Fit zoom.
    program.Xdotool("windowsize " + std::to_string(window) + " " + std::to_string(kWidth) + " " +
                    std::to_string(kHeight));

    const std::string original = quillo_test::FileBytes(path);

    // The tool column starts level with the stage: the first row of the stage's grey.
    ASSERT_TRUE(quillo_test::SaveScreenArea(kWindowArea, "program-bucket-layout.png"));
    const int top = StageTop("program-bucket-layout.png", 400);
    ASSERT_GT(top, 0);
    const int bucketX = ToolColumnLeft("program-bucket-layout.png", top) + 53;

    // The bucket tool, then blue from the colour button's palette (fifth row, sixth column).
    program.Click(window, bucketX, top + 172);
    // The colour button shows the default bucket colour in the options below the tools.
    ASSERT_TRUE(quillo_test::SaveScreenArea(kWindowArea, "program-bucket-options.png"));
    const wxPoint swatch =
        CentreOfColourBelow("program-bucket-options.png", wxColour(125, 158, 192), bucketX + 86, top + 200);
    ASSERT_NE(swatch, wxDefaultPosition) << "the bucket's colour button";
    program.Click(window, swatch.x, swatch.y);
    // The palette that opens under it: the cell of pure blue.
    ASSERT_TRUE(quillo_test::SaveScreenArea(kWindowArea, "program-bucket-palette.png"));
    const wxPoint blue = CentreOfColourBelow("program-bucket-palette.png", wxColour(0, 0, 255), kWidth, swatch.y);
    ASSERT_NE(blue, wxDefaultPosition) << "the palette's blue";
    program.Click(window, blue.x, blue.y);

    // The page as shown (fit to the window): its white area around the stage's middle.
    ASSERT_TRUE(quillo_test::SaveScreenArea(kWindowArea, "program-bucket-before.png"));
    const wxRect page = WhitePageAround("program-bucket-before.png", wxPoint(380, top + 120));
    ASSERT_GT(page.width, 300) << page.x << "," << page.y << " " << page.width << "x" << page.height;
    const double scale = page.width / 550.0;
    auto screen = [&](double x, double y) {
        return wxPoint(page.x + static_cast<int>(x * scale), page.y + static_cast<int>(y * scale));
    };

    // A click inside the outline, away from its middle.
    const wxPoint inside = screen(230, 180);
    program.Click(window, inside.x, inside.y);
    EXPECT_TRUE(quillo_test::SaveScreenArea(kWindowArea, "program-bucket-filled.png"));
    program.Keys(window, "ctrl+s");
    const std::string filled = quillo_test::FileBytes(path);
    ASSERT_NE(filled, original);
    {
        CQuilloDocument opened;
        ASSERT_TRUE(opened.OnOpenDocument(wxString::FromUTF8(path)));
        const auto pageModel = opened.GetDocRoot()->GetPageAt(0);
        ASSERT_EQ(pageModel->GetItemCount(), 2);
        const auto item = FindImage(pageModel);
        ASSERT_TRUE(item);
        const wxImage picture = item->GetTrueImage();
        // The inside of the outline as the page renders is columns 176 … 373 and rows
        // 151 … 248: w = 197, h = 97, so 199 x 99 pixels with the spare column and row, centred
        // at (176 + 197 div 2 + 1, 151 + 97 div 2 + 1) = (275, 200).
        ASSERT_EQ(picture.GetSize(), wxSize(199, 99));
        int wrong = 0;
        for (int y = 0; y < 99; ++y)
            for (int x = 0; x < 199; ++x) {
                const bool edge = x == 198 || y == 98;
                if (Transparent(picture, x, y) != edge ||
                    (!edge &&
                     (picture.GetRed(x, y) != 0 || picture.GetGreen(x, y) != 0 || picture.GetBlue(x, y) != 255)))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(item->Get(NPropId::ip_PositionF_X), 275.0);
        EXPECT_EQ(item->Get(NPropId::ip_PositionF_Y), 200.0);
    }

    // The same place again, with the bucket again: nothing changes, the save writes the same.
    program.Click(window, bucketX, top + 172);
    program.Click(window, inside.x, inside.y);
    // A click on the grey stage left of the page: the area runs off the work area.
    program.Click(window, bucketX, top + 172);
    program.Click(window, page.x - 15, page.y + page.height / 2);
    program.Keys(window, "ctrl+s");
    EXPECT_TRUE(quillo_test::FileBytes(path) == filled);

    // Undo: the picture goes, and the file is again the one the program started with.
    program.Keys(window, "ctrl+z");
    program.Keys(window, "ctrl+s");
    EXPECT_TRUE(quillo_test::FileBytes(path) == original);
    program.Keys(window, "ctrl+q");
    EXPECT_TRUE(program.WaitExit(kProgramWaitMilliseconds).has_value());
}

}  // namespace stage_program_gui_test
