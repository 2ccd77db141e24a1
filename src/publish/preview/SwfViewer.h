#pragma once
// The preview of a freshly published movie in the program's own window: a throw-away folder
// beside the movie holding the player movie, its info text, its skins and a page that plays it
// with Ruffle, shown in the preview window, scaled down in fixed steps when the movie does not
// fit on the display. The About box plays the About movie the same way.
//
// Failures of writing the folder's files show in the window (the player reports what it could
// not read); when Ruffle's files are missing a message box says so and no window opens.

#include "publish/preview/PreviewScheme.h"
#include "toolbox/Seam.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

class CSwfViewer {
public:
    virtual ~CSwfViewer() = default;

    // The renderer every preview's player asks for: Ruffle's own WebGL renderer. Its renderer
    // over the WebGPU layer emulated on WebGL panicked now and then while making its pipelines on
    // a software-rendered display, and the preview then stayed on its loading text.
    static constexpr const char kPreviewRenderer[] = "webgl";

    // Nothing to set up; true.
    bool Init() { return true; }

    // Builds the preview folder beside the movie, shows the preview window modally over the
    // parent and removes the folder again. True once the window has closed, or when the
    // player's files are missing (the message has been shown then).
    bool PreviewWithPlayer(wxWindow* parent, const wxString& moviePath, const wxSize& movieSize, float frameRate,
                           int backColour, bool loop);
    // Shows the page (a file inside a folder that lies beside the movie of that name) modally
    // in the preview window of the size and title (empty: "Preview window"); true once closed.
    bool Preview(wxWindow* parent, const wxString& pagePath, const wxSize& size, const wxString& title,
                 const wxString& movieName);
    // Plays the movie alone at its size in the About window of that title (empty: "About
    // Quillo3"); true once closed.
    bool PreviewAboutBox(wxWindow* parent, const wxString& moviePath, const wxSize& size, const wxString& title);

    // The rehearsal the kept player view plays, hidden, before the first preview (PlayerView.h):
    // the preview of the About movie, written as a preview's folder is into a new folder of the
    // temporary folder. Answers that folder (empty: it could not be written), what to serve and
    // the page's address.
    static wxString WriteRehearsal(NPreviewScheme::SServing* serving, wxString* address);
    // Removes the folder WriteRehearsal answered, with everything in it.
    static void RemoveRehearsal(const wxString& folder);

    // Writes the bytes to folder/name and answers that path; empty when it could not be
    // written completely.
    static wxString CreateSwfViewFile(const unsigned char* bytes, int length, const wxString& folder,
                                      const wxString& name);
    // Rewrites the movie uncompressed with the frame rate (8.8 fixed point; 12.5 is stored as
    // the bytes 128, 12). A compressed movie is inflated first. False, the file untouched, when
    // it is no movie, its body does not inflate to the length its header claims, or it cannot
    // be written.
    static bool ChangeViewerFramerate(const wxString& moviePath, float frameRate);
    // The preview page: the movie at the address (relative to the page) in a player of the
    // size, on the colour (packed as the model keeps it). False when it could not be written.
    static bool CreateHTML(const wxString& pagePath, const wxSize& size, int backColour,
                           const wxString& movieAddress = wxString());
    static std::string PreviewPage(const wxSize& size, int backColour, const wxString& movieAddress);
    // The info text's one line for the player.
    static std::string InfoText(const wxString& movieFileName, const wxSize& movieSize, int backColour, int scale,
                                bool loop);
};

// The player's control bar under the movie.
inline constexpr int kPreviewBarHeight = 47;

// The preview window's web view size for a movie at the scale: at least 480 wide, the
// movie's scaled height plus the control bar.
wxSize PreviewDialogSize(const wxSize& movieSize, int scale);

// The largest of the scales 100, 50, 25, 20, 10, 5, 4, 2, 1 at which the movie and the window's
// title bar and control bar fit on the display that holds the parent's centre (a display below
// 640 x 480 counts as that size); 1 when none fits.
int CalcSwpPreviewScale(const wxSize& movieSize, wxWindow* parent);
int CalcSwpPreviewScale(const wxSize& movieSize, const wxRect& display, int captionHeight);

// The title bar's height the scale allows for: the system's, or a usual height where the
// system tells none. Tests set their own (a negative value restores the system's); the setter
// answers the height it replaced.
int PreviewCaptionHeight();
int SetPreviewCaptionHeight(int height);
using CScopedPreviewCaptionHeight = lulib::TScopedSeam<int, &SetPreviewCaptionHeight>;

// Tells the user that the preview is shown at the scale, unless they ticked "Do not display
// this message until next startup" earlier in this run.
void PromptScaling(wxWindow* parent, int percent);
// Forgets that tick (as a new run would).
void ResetScalingPrompt();

// What the preview shows its failures with and opens web addresses with: the application's
// message box and the system's browser unless tests set their own (empty: back to those). Each
// setter answers the one it replaced.
using TPreviewMessageBox = std::function<void(const wxString& text)>;
using TPreviewBrowser = std::function<void(const wxString& address)>;
TPreviewMessageBox SetPreviewMessageBox(TPreviewMessageBox show);
TPreviewBrowser SetPreviewBrowser(TPreviewBrowser open);
using CScopedPreviewMessageBox = lulib::TScopedSeam<TPreviewMessageBox, &SetPreviewMessageBox>;
using CScopedPreviewBrowser = lulib::TScopedSeam<TPreviewBrowser, &SetPreviewBrowser>;
void ShowPreviewMessage(const wxString& text);
void OpenInBrowser(const wxString& address);
