// The preview window takes a click where it draws the movie: a movie narrower than the window,
// one wider than its least width and one shown scaled, before and after the window is made larger.

#include "PageTurnMovie.h"
#include "PreviewPageKit.h"
#include "publish/preview/SwfViewDlg.h"
#include "publish/preview/SwfViewer.h"
#include "support/GuiTestKit.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <wx/image.h>
#include <wx/webview.h>

using namespace quillo_test;

namespace {

bool Near(const wxImage& image, const wxPoint& at, const uint8_t rgb[3])
{
    if (!image.IsOk() || at.x < 0 || at.y < 0 || at.x >= image.GetWidth() || at.y >= image.GetHeight())
        return false;
    return std::abs(image.GetRed(at.x, at.y) - rgb[0]) <= 12 && std::abs(image.GetGreen(at.x, at.y) - rgb[1]) <= 12 &&
           std::abs(image.GetBlue(at.x, at.y) - rgb[2]) <= 12;
}

// What the web view shows, read from the display.
wxImage Shown(wxWebView* view, const std::string& name)
{
    if (!SaveScreenshot(view, name))
        return wxImage();
    return wxImage(wxString::FromUTF8(ScreenshotPath(name)), wxBITMAP_TYPE_PNG);
}

// A real pointer click at the point of the view, from the display server.
void ClickAt(wxWebView* view, const wxPoint& at)
{
    const wxPoint screen = view->GetScreenPosition() + at;
    std::system(
        ("xdotool mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click 1 >/dev/null 2>&1")
            .c_str());
}

class PreviewClicks : public CPreviewWindowTest {
protected:
    PreviewClicks() : CPreviewWindowTest("quillo-previewclicks") {}
};

TEST_F(PreviewClicks, AButtonActsWhereTheMovieDrawsIt)
{
    struct SCase {
        const char* name;
        int width, height;
        bool previewRelease;  // the release form a movie written for the preview has
        bool resized;
        int scale;  // the percentage the preview shows the movie at on the 1280 x 800 display
    };
    const SCase cases[] = {
        {"240x320 button", 240, 320, false, false, 100},
        {"240x320", 240, 320, true, false, 100},
        {"240x320 resized", 240, 320, true, true, 100},
        {"800x600 button", 800, 600, false, false, 100},
        {"800x600", 800, 600, true, false, 100},
        {"800x600 resized", 800, 600, true, true, 100},
        {"1600x1200 at half its size", 1600, 1200, true, false, 50},
    };
    ResetScalingPrompt();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The button stands in the movie's right half, so that a click that lands half the
        // window's spare width off its place misses it.
        SPageTurnMovie shape;
        shape.width = c.width;
        shape.height = c.height;
        shape.buttonWidth = c.width / 4;
        shape.buttonHeight = c.height / 4;
        shape.buttonX = c.width / 2 + c.width / 8;
        shape.buttonY = c.height / 2;
        shape.previewRelease = c.previewRelease;
        const wxString movie = WriteMovie("turn.swf", PageTurnMovie(shape));
        // The player lays a movie narrower than its 480-pixel bar in the bar's middle.
        const auto shown = [&](int length) { return length * c.scale / 100; };
        const int left = std::max(0, (480 - shown(c.width)) / 2);
        const wxPoint button(left + shown(shape.buttonX + shape.buttonWidth / 2),
                             shown(shape.buttonY + shape.buttonHeight / 2));
        const wxPoint beside(left + shown(shape.buttonX) - 20, shown(shape.buttonY + shape.buttonHeight / 2));
        std::string shot = std::string("preview-") + c.name;
        std::replace(shot.begin(), shot.end(), ' ', '-');
        bool drawn = false, turned = false;
        wxImage last;
        CWhileModal answer(
            [&](wxDialog* dialog) {
                auto* viewer = dynamic_cast<CSwfViewDlg*>(dialog);
                if (!viewer) {
                    dialog->EndModal(wxID_OK);  // the notice of a scaled preview
                    return;
                }
                ASSERT_TRUE(WaitForTheFirstFrame(viewer)) << viewer->GetFailure();
                wxWebView* web = viewer->GetWebView();
                if (c.resized) {
                    const wxSize before = dialog->GetSize();
                    dialog->SetSize(wxSize(before.x + 300, before.y + 120));
                    ASSERT_TRUE(PumpEventsUntil([&] { return web->GetSize().x >= before.x + 250; }, 20000));
                }
                // The player shows the movie's first page once it has arrived.
                drawn = WaitWhileThePageProgresses(web, [&] {
                    last = Shown(web, shot + "-before.png");
                    return Near(last, button, kButtonUp) && Near(last, beside, kFirstPage);
                });
                if (!drawn)
                    return;
                ClickAt(web, button);
                turned = WaitWhileThePageProgresses(web, [&] {
                    last = Shown(web, shot + "-after.png");
                    return Near(last, button, kSecondPage);
                });
                SaveScreenshot(dialog, shot + "-window.png");
                dialog->EndModal(wxID_OK);
            },
            55000);
        CSwfViewer viewer;
        // A loaded movie draws no background of its own: the player's stage takes its colour
        // (red in the lowest byte).
        const int colour = kFirstPage[0] | kFirstPage[1] << 8 | kFirstPage[2] << 16;
        EXPECT_TRUE(viewer.PreviewWithPlayer(frame, movie, wxSize(c.width, c.height), 24.0f, colour, true));
        ResetScalingPrompt();
        EXPECT_TRUE(drawn) << "the movie was not drawn at its place: " << ScreenshotPath(shot + "-before.png");
        EXPECT_TRUE(turned) << "the click on the button did not turn the page: " << ScreenshotPath(shot + "-after.png");
    }
}

}  // namespace
