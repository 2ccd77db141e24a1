// The preview window on the display: a published movie played by the player movie through the
// preview's own scheme in Ruffle, the About movie alone, a second preview after it, its close keys.

#include "PreviewPageKit.h"
#include "publish/preview/PlayerView.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/preview/SwfViewDlg.h"
#include "publish/preview/SwfViewer.h"
#include "resources/embedded/OtherFileResource.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "swfplayer/HandMadeMovies.h"
#include "widgets/DialogPositioner.h"

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/webview.h>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

struct SSeen {
    wxString state;          // the last player state read
    wxString urlAfterLinks;  // the page's address after it tried to leave
    wxSize viewSize;         // the web view's size as the window has it
    wxString title;
    bool probeSeen = false;
    wxString diagnosis;  // where the page stood when the movie was not seen
    std::vector<wxString> screenshots;
};

// Waits until the player has read its movie (or failed), and gives its last state.
wxString WaitForPlayer(wxWebView* view)
{
    wxString state;
    WaitWhileThePageProgresses(view, [&] {
        state = PlayerState(view);
        return state.StartsWith("error") || HasReadItsMovie(state);
    });
    return state;
}

bool NearColour(const wxImage& image, int x, int y, unsigned char r, unsigned char g, unsigned char b)
{
    if (!image.IsOk() || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    return std::abs(image.GetRed(x, y) - r) <= 8 && std::abs(image.GetGreen(x, y) - g) <= 8 &&
           std::abs(image.GetBlue(x, y) - b) <= 8;
}

class SwfViewerGui : public CPreviewWindowTest {
protected:
    SwfViewerGui() : CPreviewWindowTest("quillo-swfviewer") {}

    // Runs a preview of the 400 x 300 test movie (a blue box from (100, 50) to (300, 200) on a
    // red stage) on a green page, and looks at what the window shows.
    SSeen PreviewTestMovie(const std::string& screenshot)
    {
        const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
        SSeen seen;
        CWhileModal answer(
            [&](wxDialog* dialog) {
                auto* view = dynamic_cast<CSwfViewDlg*>(dialog);
                ASSERT_NE(view, nullptr);
                seen.title = dialog->GetTitle();
                if (!WaitForTheFirstFrame(view))
                    ADD_FAILURE() << "no first frame: " << view->GetFailure();
                seen.viewSize = view->GetWebView()->GetSize();
                seen.state = WaitForPlayer(view->GetWebView());
                // The player shows the movie once it and its skins have arrived.
                WaitWhileThePageProgresses(view->GetWebView(), [&] {
                    if (SaveScreenshot(view->GetWebView(), screenshot)) {
                        wxImage shot(wxString::FromUTF8(ScreenshotPath(screenshot)), wxBITMAP_TYPE_PNG);
                        seen.probeSeen = NearColour(shot, 200, 125, 0, 0, 255) && NearColour(shot, 40, 20, 0, 255, 0);
                    }
                    return seen.probeSeen;
                });
                if (!seen.probeSeen)
                    seen.diagnosis = PageDiagnosis(view->GetWebView());
                SaveScreenshot(dialog, "preview-window-" + screenshot);
                // Addresses the page opens: the web ones go to the browser, the rest nowhere.
                wxWebView* web = view->GetWebView();
                for (const char* script :
                     {"location.href = 'https://example.com/page'", "location.href = 'file:///etc/passwd'",
                      "location.href = 'filex:/etc/passwd'", "window.open('mailto:someone@example.com')",
                      "location.href = 'data:text/html,<b>gone</b>'"}) {
                    web->RunScript(script);
                    PumpEvents(300);
                }
                // The two web addresses reach the browser once the page has asked to leave.
                WaitWhileThePageProgresses(web, [&] { return browsed.size() >= 2; });
                seen.urlAfterLinks = web->GetCurrentURL();
                dialog->EndModal(wxID_OK);
            },
            55000);
        CSwfViewer viewer;
        EXPECT_TRUE(viewer.PreviewWithPlayer(frame, movie, wxSize(400, 300), 12.0f, 0x00FF00, true));
        return seen;
    }
};

TEST_F(SwfViewerGui, APublishedMovieIsPlayedByThePlayerMovieThroughThePreviewScheme)
{
    const SSeen seen = PreviewTestMovie("preview-400x300.png");
    // The player movie's stage; the published movie shows inside it at full size.
    EXPECT_EQ(seen.state, "800x600 en-US") << seen.diagnosis;
    EXPECT_TRUE(seen.probeSeen) << "no blue box on the green page in " << ScreenshotPath("preview-400x300.png") << "; "
                                << seen.diagnosis;
    EXPECT_EQ(seen.viewSize, wxSize(480, 347));
    EXPECT_EQ(seen.title, "Preview window");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(browsed, (std::vector<wxString>{"https://example.com/page", "mailto:someone@example.com"}));
    EXPECT_TRUE(seen.urlAfterLinks.StartsWith("quillo-preview://local/quillo-preview-published/preview.html"))
        << seen.urlAfterLinks;
    // The preview folder went with the window; the published movie is the caller's.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"published.swf"});
}

TEST_F(SwfViewerGui, TheAboutBoxPlaysTheAboutMovieAloneAndALaterPreviewStillLoads)
{
    const NOtherFileResource::SFileBytes about = NOtherFileResource::GetAboutSwf();
    const wxString aboutPath = WriteMovie("about.swf", std::vector<uint8_t>(about.bytes, about.bytes + about.length));
    wxString state, title;
    {
        CWhileModal answer(
            [&](wxDialog* dialog) {
                auto* view = dynamic_cast<CAboutSwfViewDlg*>(dialog);
                ASSERT_NE(view, nullptr);
                title = dialog->GetTitle();
                // The screenshot once the player has drawn.
                if (!WaitForTheFirstFrame(view))
                    ADD_FAILURE() << "no first frame: " << view->GetFailure();
                state = WaitForPlayer(view->GetWebView());
                SaveScreenshot(dialog, "about-box.png");
                dialog->EndModal(wxID_OK);
            },
            40000);
        CSwfViewer viewer;
        EXPECT_TRUE(viewer.PreviewAboutBox(frame, aboutPath, NOtherFileResource::GetAboutSwfSize(), wxString()));
    }
    EXPECT_EQ(state, "480x270 en-US");
    EXPECT_EQ(title, "About Quillo3");

    const SSeen second = PreviewTestMovie("preview-after-about.png");
    EXPECT_EQ(second.state, "800x600 en-US") << second.diagnosis;
    EXPECT_TRUE(second.probeSeen) << second.diagnosis;
}

// Looks at a dialog as its modal loop begins, before any message of its page can come in.
class CAsItOpens : public wxModalDialogHook {
public:
    explicit CAsItOpens(std::function<void(wxDialog*)> look) : m_look(std::move(look)) { Register(); }
    ~CAsItOpens() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_look(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxDialog*)> m_look;
};

// The preview window and the About box say "Loading…" over the view until the page reports
// that its player has drawn; the text goes then, and only then. A kept player may draw before
// the window has been on screen for long, so the text is looked at as the window opens.
TEST_F(SwfViewerGui, TheLoadingTextStandsUntilThePlayerHasDrawnItsFirstFrame)
{
    const NOtherFileResource::SFileBytes about = NOtherFileResource::GetAboutSwf();
    const wxString aboutPath = WriteMovie("about.swf", std::vector<uint8_t>(about.bytes, about.bytes + about.length));
    const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
    const struct {
        const char* window;
        std::function<void(CSwfViewer&)> show;
    } cases[] = {
        {"preview", [&](CSwfViewer& v) { v.PreviewWithPlayer(frame, movie, wxSize(400, 300), 12.0f, 0x00FF00, true); }},
        {"about",
         [&](CSwfViewer& v) { v.PreviewAboutBox(frame, aboutPath, NOtherFileResource::GetAboutSwfSize(), {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        bool shownFirst = false, hiddenLater = false;
        wxString text, stateWhenHidden;
        wxRect notice, view;
        const CAsItOpens opening([&](wxDialog* dialog) {
            if (auto* viewer = dynamic_cast<CSwfViewDlg*>(dialog); viewer && viewer->GetLoadingNotice())
                shownFirst = viewer->GetLoadingNotice()->IsShown();
        });
        CWhileModal answer(
            [&](wxDialog* dialog) {
                auto* viewer = dynamic_cast<CSwfViewDlg*>(dialog);
                ASSERT_NE(viewer, nullptr);
                wxWindow* loading = viewer->GetLoadingNotice();
                ASSERT_NE(loading, nullptr);
                for (wxWindow* child : loading->GetChildren())
                    if (auto* label = dynamic_cast<wxStaticText*>(child))
                        text = label->GetLabel();
                notice = loading->GetRect();
                view = viewer->GetWebView()->GetRect();
                SaveScreenshot(dialog, std::string(c.window) + "-loading.png");
                if (!WaitForTheFirstFrame(viewer))
                    ADD_FAILURE() << "no first frame: " << viewer->GetFailure();
                hiddenLater = !loading->IsShown();
                stateWhenHidden = PlayerState(viewer->GetWebView());
                SaveScreenshot(dialog, std::string(c.window) + "-loaded.png");
                dialog->EndModal(wxID_OK);
            },
            55000);
        CSwfViewer viewer;
        c.show(viewer);
        EXPECT_TRUE(shownFirst);
        EXPECT_EQ(text, wxString::FromUTF8("Loading\xE2\x80\xA6"));
        EXPECT_TRUE(view.Contains(notice)) << "over the view";
        EXPECT_TRUE(hiddenLater);
        // The player had its movie when the text went.
        EXPECT_NE(stateWhenHidden, "none");
        EXPECT_NE(stateWhenHidden, "loading");
        EXPECT_FALSE(stateWhenHidden.StartsWith("error")) << stateWhenHidden;
    }
}

// Records how each dialog's modal loop ended and how many close requests it had on the way.
class CHowItEnds : public wxModalDialogHook {
public:
    CHowItEnds() { Register(); }
    ~CHowItEnds() override { Unregister(); }

    int code = wxID_NONE;
    int closeRequests = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++closeRequests;
            event.Skip();
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { code = dialog->GetReturnCode(); }
};

// Esc and Ctrl+W close the preview window through its close request, as the close box does,
// also while the page has the keyboard; another key goes on to the page.
TEST_F(SwfViewerGui, EscAndCtrlWCloseThePreviewAsItsCloseBoxDoesWhileOtherKeysReachThePage)
{
    const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
    for (const char* key : {"Escape", "ctrl+w"}) {
        SCOPED_TRACE(key);
        wxString pageKeys;
        const CHowItEnds ends;
        CWhileModal answer(
            [&](wxDialog* dialog) {
                auto* viewer = dynamic_cast<CSwfViewDlg*>(dialog);
                ASSERT_NE(viewer, nullptr);
                ASSERT_TRUE(WaitForTheFirstFrame(viewer)) << viewer->GetFailure();
                wxWebView* web = viewer->GetWebView();
                web->RunScript(
                    "window.quilloKeys = ''; document.addEventListener('keydown', "
                    "function (e) { window.quilloKeys += e.key + ' '; }, true); 'ok'");
                ASSERT_TRUE(FocusTopLevel(dialog));
                // A click on the movie gives the page the keyboard.
                const wxRect area = web->GetScreenRect();
                std::system(("xdotool mousemove " + std::to_string(area.x + 50) + " " + std::to_string(area.y + 30) +
                             " click 1 >/dev/null 2>&1")
                                .c_str());
                PumpEvents(100);
                std::system("xdotool key w >/dev/null 2>&1");
                EXPECT_TRUE(PumpEventsUntil(
                    [&] { return ReadScript(web, "window.quilloKeys", &pageKeys) && pageKeys.Contains("w"); }, 20000))
                    << "the page got the key; it has: " << pageKeys;
                SaveScreenshot(dialog, std::string("preview-before-") + key + ".png");
                EXPECT_TRUE(dialog->IsModal()) << "a plain key leaves the window open";
                std::system(("xdotool key " + std::string(key) + " >/dev/null 2>&1").c_str());
            },
            55000);
        CSwfViewer viewer;
        EXPECT_TRUE(viewer.PreviewWithPlayer(frame, movie, wxSize(400, 300), 12.0f, 0x00FF00, true));
        EXPECT_EQ(ends.code, wxID_CANCEL) << "closed by the key, not by the test's guard";
        EXPECT_EQ(ends.closeRequests, 1);
    }
}

// Found fault: Esc pressed to close the player's right-click menu closed the whole preview. Esc
// while the menu is open closes only the menu; the next Esc closes the window.
TEST_F(SwfViewerGui, EscClosesThePlayersMenuWhileItIsOpenAndThenThePreview)
{
    // Whether a player's menu is open in the page.
    const char* const menuOpen =
        "Array.from(document.querySelectorAll('ruffle-object, ruffle-embed')).some(function (p) {"
        "  var o = p.shadowRoot && p.shadowRoot.getElementById('context-menu-overlay');"
        "  return o && !o.classList.contains('hidden'); })";
    // Waits until the page has drawn two more frames: the screenshot shows what it now holds.
    const auto drawn = [](wxWebView* web) {
        web->RunScript(
            "window.quilloDrawn = false; requestAnimationFrame(function () {"
            " requestAnimationFrame(function () { window.quilloDrawn = true; }); }); 'asked'");
        wxString done;
        return WaitWhileThePageProgresses(
            web, [&] { return ReadScript(web, "window.quilloDrawn", &done) && done == "true"; });
    };
    const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
    bool opened = false, closed = false, openAfterEsc = true;
    const CHowItEnds ends;
    CWhileModal answer(
        [&](wxDialog* dialog) {
            auto* viewer = dynamic_cast<CSwfViewDlg*>(dialog);
            ASSERT_NE(viewer, nullptr);
            ASSERT_TRUE(WaitForTheFirstFrame(viewer)) << viewer->GetFailure();
            wxWebView* web = viewer->GetWebView();
            ASSERT_TRUE(FocusTopLevel(dialog));
            const wxRect area = web->GetScreenRect();
            const std::string at = std::to_string(area.x + 150) + " " + std::to_string(area.y + 100);
            wxString open;
            std::system(("xdotool mousemove " + at + " click 3 >/dev/null 2>&1").c_str());
            opened =
                WaitWhileThePageProgresses(web, [&] { return ReadScript(web, menuOpen, &open) && open == "true"; });
            drawn(web);
            SaveScreenshot(dialog, "preview-menu-open.png");
            ASSERT_TRUE(opened) << "no menu: " << PageDiagnosis(web);
            std::system("xdotool key Escape >/dev/null 2>&1");
            closed = WaitWhileThePageProgresses(
                web, [&] { return !dialog->IsModal() || (ReadScript(web, menuOpen, &open) && open == "false"); });
            openAfterEsc = dialog->IsModal();
            if (openAfterEsc)
                drawn(web);
            SaveScreenshot(dialog, "preview-menu-closed.png");
            std::system("xdotool key Escape >/dev/null 2>&1");
        },
        55000);
    CSwfViewer viewer;
    EXPECT_TRUE(viewer.PreviewWithPlayer(frame, movie, wxSize(400, 300), 12.0f, 0x00FF00, true));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(openAfterEsc) << "the first Esc closed the window with the menu";
    EXPECT_EQ(ends.code, wxID_CANCEL) << "closed by the second Esc, not by the test's guard";
    EXPECT_EQ(ends.closeRequests, 1);
}

TEST_F(SwfViewerGui, TheScaleNoticeStaysAwayForTheRestOfTheRunOnceItsBoxIsTicked)
{
    ResetScalingPrompt();
    int shown = 0;
    bool tick = false;
    wxString text;
    CWhileModal answer([&](wxDialog* dialog) {
        ++shown;
        for (wxWindow* child : dialog->GetChildren()) {
            if (auto* box = dynamic_cast<wxCheckBox*>(child))
                box->SetValue(tick);
            else if (auto* label = dynamic_cast<wxStaticText*>(child); label && text.empty())
                text = label->GetLabel();
        }
        if (shown == 1)
            SaveScreenshot(dialog, "scale-notice.png");
        PressButton(dialog, wxID_OK);
    });
    PromptScaling(frame, 25);
    EXPECT_EQ(text, "Movie cannot be accommodated on the screen with the same magnification. Reducing to 25%.");
    PromptScaling(frame, 25);  // not ticked: asked again
    tick = true;
    PromptScaling(frame, 50);
    PromptScaling(frame, 10);
    PromptScaling(frame, 5);
    EXPECT_EQ(shown, 3);
    ResetScalingPrompt();  // a new run
    PromptScaling(frame, 25);
    EXPECT_EQ(shown, 4);
    ResetScalingPrompt();
}

TEST_F(SwfViewerGui, AMovieTooLargeForTheDisplayIsPreviewedScaledWithTheScaleInTheTitle)
{
    ResetScalingPrompt();
    const wxString movie = WriteMovie("large.swf", handmade::RedStageBlueBox());
    wxString title;
    wxSize size;
    std::vector<wxString> dialogs;
    CWhileModal answer([&](wxDialog* dialog) {
        dialogs.push_back(dialog->GetClassInfo()->GetClassName());
        if (auto* view = dynamic_cast<CSwfViewDlg*>(dialog)) {
            title = dialog->GetTitle();
            size = view->GetWebView()->GetSize();
        }
        dialog->EndModal(wxID_OK);
    });
    CSwfViewer viewer;
    EXPECT_TRUE(viewer.PreviewWithPlayer(frame, movie, wxSize(2000, 1500), 24.0f, 0, false));
    ASSERT_EQ(dialogs.size(), 2u);  // the notice, then the window
    EXPECT_EQ(title, "Preview window ( 25% )");
    EXPECT_EQ(size, wxSize(500, 422));
    ResetScalingPrompt();
}

TEST_F(SwfViewerGui, MissingRuffleFilesShowAMessageAndNoWindow)
{
    const NPreviewScheme::CScopedRuffleFolder noRuffle(wxString::FromUTF8((folder / "no-ruffle").string()));
    const wxString movie = WriteMovie("published.swf", handmade::RedStageBlueBox());
    CWhileModal answer([](wxDialog* dialog) { dialog->EndModal(wxID_ABORT); });
    CSwfViewer viewer;
    EXPECT_TRUE(viewer.PreviewWithPlayer(frame, movie, wxSize(400, 300), 12.0f, 0, false));
    EXPECT_TRUE(answer.opened.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("no-ruffle"), wxString::npos) << messages[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
