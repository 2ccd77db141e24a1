// The buttons' pictures on a real display: every four-look button in one window, one row a
// button, its looks side by side, each shown exactly as its picture over the window's colour.
#include "resources/embedded/PngFileResource.h"
#include "support/GuiTestKit.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace N = NPngFileResource;
using quillo_test::PumpEvents;

namespace {

struct SButtonLooks {
    const char* name;
    wxImage (*looks[4])();  // Disable, Normal, Over, Push
};

const std::vector<SButtonLooks> kButtons = {
#define QPNG_LOOKS(set, w, h, icon) \
    {#set, {&N::GetPng##set##Disable, &N::GetPng##set##Normal, &N::GetPng##set##Over, &N::GetPng##set##Push}},
#define QPNG_ONE(name, w, h, icon)
#define QPNG_LIST(set, w, h, icon)
#define QPNG_SET(name, n, w, h, icon)
#define QPNG_SET4(name, w0, h0, w1, h1, w2, h2, w3, h3, icon)
#define QPNG_SET3(name, w0, h0, w1, h1, w2, h2, icon)
#include "resources/embedded/PictureTable.inc"
};

// The picture's pixel as it should appear over the background colour.
wxColour Over(const wxImage& image, int x, int y, const wxColour& back)
{
    const double a = image.HasAlpha() ? image.GetAlpha(x, y) / 255.0 : 1.0;
    const auto mix = [&](unsigned char c, unsigned char b) {
        return static_cast<unsigned char>(c * a + b * (1 - a) + 0.5);
    };
    return wxColour(mix(image.GetRed(x, y), back.Red()), mix(image.GetGreen(x, y), back.Green()),
                    mix(image.GetBlue(x, y), back.Blue()));
}

}  // namespace

class ButtonPictures : public quillo_test::CGuiTest {};

TEST_F(ButtonPictures, EveryFourLookButtonShowsAsItsPictures)
{
    const wxColour back(128, 128, 128);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "button pictures", wxPoint(0, 0));
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(back);
    // Three columns of rows, a button's four looks side by side in a row: the narrow buttons
    // shared by the first two columns, the wide ones in the third.
    wxBoxSizer* columns[3] = {new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL)};
    struct SShown {
        wxStaticBitmap* window;
        wxImage picture;
        std::string name;
    };
    std::vector<SShown> shown;
    int narrow = 0;
    for (const SButtonLooks& button : kButtons) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        bool wide = false;
        for (int look = 0; look < 4; ++look) {
            const wxImage picture = button.looks[look]();
            ASSERT_TRUE(picture.IsOk()) << button.name;
            wide = picture.GetWidth() > 72;
            auto* bitmap = new wxStaticBitmap(panel, wxID_ANY, wxBitmap(picture));
            row->Add(bitmap, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
            shown.push_back({bitmap, picture, std::string(button.name) + " look " + std::to_string(look)});
        }
        columns[wide ? 2 : (narrow++ % 2)]->Add(row, 0, wxBOTTOM, 4);
    }
    auto* grid = new wxBoxSizer(wxHORIZONTAL);
    for (wxBoxSizer* column : columns)
        grid->Add(column, 0, wxRIGHT, 16);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 0, wxALL, 8);
    panel->SetSizer(outer);
    outer->SetSizeHints(frame);
    frame->Show();
    PumpEvents(300);
    ASSERT_TRUE(quillo_test::SaveScreenshot(frame, "resources-button-pictures.png"));

    const wxImage shot(quillo_test::ScreenshotPath("resources-button-pictures.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shot.IsOk());
    const wxPoint origin = frame->GetScreenPosition();
    for (const SShown& s : shown) {
        const wxPoint at = s.window->GetScreenPosition() - origin;
        const wxSize size = s.picture.GetSize();
        // A few points of every picture: its centre and the middle of each quarter.
        for (const wxPoint& p :
             {wxPoint(size.x / 2, size.y / 2), wxPoint(size.x / 4, size.y / 4), wxPoint(3 * size.x / 4, size.y / 4),
              wxPoint(size.x / 4, 3 * size.y / 4), wxPoint(3 * size.x / 4, 3 * size.y / 4)}) {
            const wxColour want = Over(s.picture, p.x, p.y, back);
            const int x = at.x + p.x, y = at.y + p.y;
            ASSERT_TRUE(x < shot.GetWidth() && y < shot.GetHeight()) << s.name;
            const int diff = std::abs(shot.GetRed(x, y) - want.Red()) + std::abs(shot.GetGreen(x, y) - want.Green()) +
                             std::abs(shot.GetBlue(x, y) - want.Blue());
            EXPECT_LE(diff, 9) << s.name << " at " << p.x << "," << p.y;
        }
    }
    frame->Destroy();
    PumpEvents(30);
}
