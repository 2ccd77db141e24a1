// The tool strip in a real frame: its buttons in order, a click reaching the frame's handler,
// and background strips that keep their picture through many resizes.

#include "ShellTestKit.h"
#include "app/ToolPanelCreator.h"
#include "resources/CommandIds.h"
#include "resources/embedded/PngFileResource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <wx/sizer.h>

using namespace shell_test;
using namespace NToolPanelCreator;

namespace {

// Puts real controls into the fixture's frame through a sizer, shows it, and reads back what was
// laid out or drawn. The first test checks the strip by where its buttons ended up, then clicks
// one. The second gives two controls the same picture, resizes one many times and the other once,
// and compares their pixels.
class ToolPanel : public CShellFrameTest {};

std::vector<CMyBitmapButton*> ButtonsLeftToRight(wxWindow* panel)
{
    std::vector<CMyBitmapButton*> buttons;
    for (wxWindow* child : panel->GetChildren()) {
        if (auto* button = wxDynamicCast(child, CMyBitmapButton))
            buttons.push_back(button);
    }
    // Child windows are listed in the order they were added, so only their x shows the order on
    // screen.
    std::sort(buttons.begin(), buttons.end(),
              [](const wxWindow* a, const wxWindow* b) { return a->GetPosition().x < b->GetPosition().x; });
    return buttons;
}

}  // namespace

TEST_F(ToolPanel, ButtonsSitInTheListedOrderWithTheWindowButtonsAtTheRightEnd)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxPanel* strip = CreateTopPanel(frame);
    sizer->Add(strip, 0, wxEXPAND);
    frame->SetSizer(sizer);
    Show();

    std::vector<int> ids;
    const std::vector<CMyBitmapButton*> buttons = ButtonsLeftToRight(strip);
    for (const CMyBitmapButton* button : buttons)
        ids.push_back(button->GetId());
    EXPECT_EQ(ids,
              (std::vector<int>{cid_doc_new, 5000, 5003, 5031, 5032, 5033, 5007, 5008, cid_swf_preview, cid_swf_publish,
                                cid_item_de, cid_sharvo, cid_main_panel_normal, cid_main_panel_large}));
    // Stops here on a wrong count, since back() and buttons[0] below need a filled vector.
    ASSERT_EQ(buttons.size(), 14u);
    // GetRight() is the last pixel inside the button: in a strip 500 wide it must be 499.
    EXPECT_EQ(buttons.back()->GetRect().GetRight(), strip->GetClientSize().x - 1) << "Enlarged sits at the right end";
    EXPECT_EQ(buttons[0]->GetPosition().x, 8);
    EXPECT_EQ(buttons[0]->GetSize(), wxSize(NPngFileResource::GetPngNewNormal().GetSize()));
    EXPECT_EQ(buttons[0]->GetToolTipText(), "New");
    EXPECT_TRUE(quillo_test::SaveScreenshot(strip, "app-tool-strip.png"));

    Click(buttons[0]);
    EXPECT_EQ(commands, std::vector<int>{cid_doc_new});
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Create new file");
}

TEST_F(ToolPanel, BackgroundStripsScaleFromTheirPictureEveryTime)
{
    // A picture with sharp detail, so any blur shows.
    wxImage picture(6, 12);
    // Red flips between 10 and 250 from pixel to pixel, while green (up to 220) and blue (up to
    // 200) still fit a byte.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x)
            picture.SetRGB(x, y, (x + y) % 2 ? 250 : 10, y * 20, x * 40);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    frame->SetSizer(sizer);
    CExpandBitmap* many = AddToolExpandImage(sizer, frame, picture, false, -1, false, -1);
    CExpandBitmap* once = AddToolExpandImage(sizer, frame, picture, false, -1, false, -1);
    Show();
    const wxSize sizes[] = {{31, 17}, {3, 40}, {77, 5},  {12, 12}, {50, 50},
                            {1, 1},   {64, 9}, {20, 33}, {9, 70},  {40, 24}};
    // The last size is the one the other control gets in a single step; pumping events lets each
    // resize be handled before the next.
    for (const wxSize& size : sizes) {
        many->SetSize(size);
        PumpEvents(10);
    }
    many->SetSize(0, 24);  // a size without area changes nothing
    PumpEvents(10);
    once->SetSize(40, 24);
    PumpEvents(30);
    const wxImage a = many->GetBitmap().ConvertToImage(), b = once->GetBitmap().ConvertToImage();
    ASSERT_EQ(a.GetSize(), wxSize(40, 24));
    ASSERT_EQ(b.GetSize(), wxSize(40, 24));
    // Three bytes a pixel, 2880 in all; the size assertions above keep the comparison inside both
    // buffers.
    EXPECT_TRUE(std::equal(a.GetData(), a.GetData() + 40 * 24 * 3, b.GetData()))
        << "the picture blurred with each resize";
}
