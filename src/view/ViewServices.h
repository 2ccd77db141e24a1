#pragma once
// The services of lower folders that the main view calls for page pictures, previews, video
// export and the sharing site, as one process-wide table of functions. The table starts with
// the program's own services (each entry says which); tests install their own.

#include "publish/movie/SwfPublishCommand.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class CLuDocRoot;
class CQuilloDocument;
class CLuPage;
class CLuPageOwner;
class wxWindow;

struct SMovieParams {
    wxSize pageSize;
    float frameRate = 0;
    int backColour = 0;  // packed as the model keeps it
    bool loop = false;
    int bitRate = 0;  // video export only
};

struct SViewServices {
    // The page composed at frame 0 and drawn off screen on the document's background into an
    // image of the size, the page at origin. Invalid for an empty size. Default: the
    // composer's page image.
    std::function<wxImage(const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<CLuPageOwner>& owner,
                          const std::shared_ptr<CLuPage>& page, const wxSize& size, const wxPoint& origin,
                          bool readBack)>
        getPageImage;
    // Renders the page into its own icon image when it holds no valid one. Default: the
    // composer's page icon.
    std::function<void(const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<CLuPageOwner>& owner,
                       const std::shared_ptr<CLuPage>& page, const wxSize& renderSize, bool readBack)>
        updatePageIcon;

    // Publishes the owner into an SWF file at path with the mode flags (1 preview, 2 library
    // object alone) and, when given, only the listed pages: whether the file was written, and
    // when not, why (empty when nothing said). Default: the publish run, with its progress
    // dialog over the parent.
    std::function<SPublishOutcome(wxWindow* parent, const wxString& path, const std::shared_ptr<CLuDocRoot>& root,
                                  const std::shared_ptr<CLuPageOwner>& owner, int swfVersion, int mode,
                                  const std::vector<int>* pages)>
        publishSwf;
    // Plays an SWF file modally in the preview window. Default: the program's preview.
    std::function<void(wxWindow* parent, const wxString& path, const SMovieParams& movie)> previewSwf;

    // Asks for the video file and bit rate, starting from the document's remembered path, and
    // remembers the answer; false when cancelled. Default: the Export Video dialog.
    std::function<bool(wxWindow* parent, CQuilloDocument* document, wxString* path, int* bitRate)> askVideoExport;
    // The video export run: draws the owner's frames and writes path only when complete;
    // shows its own failures. Default: the document's export drawn by the composer's
    // renderer; fails for an owner that is not a document.
    std::function<bool(wxWindow* parent, const std::shared_ptr<CLuPageOwner>& owner, const wxString& path, int bitRate)>
        exportVideo;

    // Asks for the sharing site's sign-in and opens its page. Default: the program's sign-in
    // with the desktop's secret store and browser.
    std::function<void(wxWindow* parent, const wxString& file)> uploadToSharvo;
};

// The table in use; starts with the defaults.
SViewServices& ViewServices();
// Puts the defaults back (tests).
void ResetViewServices();
