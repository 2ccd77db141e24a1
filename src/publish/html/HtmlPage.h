#pragma once
// The HTML page written beside a published movie: an OBJECT element for the ActiveX player
// holding an EMBED element for the plug-in, in the document's colour and page size, and Ruffle
// (the web player the preview uses) loaded from the folder "ruffle" beside the page, whose
// polyfill plays the movie in browsers without the plug-in. Browsers run Ruffle's WebAssembly
// only for pages served over http(s), not for a page opened as a file.

#include <wx/string.h>

#include <functional>
#include <string>

class CLuDocRoot;

// What the page takes from the document.
struct SHtmlPageLook {
    int red = 0, green = 0, blue = 0;  // the background colour
    int width = 0, height = 0;         // the page size in pixels
    bool transparent = false;          // a transparent window for the movie

    static SHtmlPageLook FromRoot(const CLuDocRoot& root);
};

// The page's text for a movie of the given bare name (everything the document puts into it is
// escaped; the name in the movie's address is percent-encoded first).
std::string BuildHtmlPage(const SHtmlPageLook& look, const wxString& movieName);

// The page's two script elements that load Ruffle from "ruffle/ruffle.js" beside it and let
// the movie play at once.
std::string RuffleLoader();

// Ruffle's files as the program has them (see NPreviewScheme::RuffleFolder) in folder/ruffle:
// each one that is missing there or older than the program's is copied, the way every file of
// the program is written (CSafeFileOutput: whole or not at all, through links). False when the
// program has none or one could not be written; in the second case why (when given) receives
// the file and the reason.
bool WriteRuffleBeside(const wxString& folder, wxString* why = nullptr);

// Writes the page beside the movie (same folder and name, extension "html") through a
// temporary file renamed into place (a link at that name is written through), then Ruffle's
// files beside it (WriteRuffleBeside), and answers the page's path whether or not it could be
// written. A page that cannot be written leaves no file and is reported through warn with a
// text that names the page's path and the reason; Ruffle's files that cannot be written are
// reported with the file and the reason.
wxString CreateHTML(const CLuDocRoot& root, const wxString& moviePath,
                    const std::function<void(const wxString&)>& warn);

// Text made safe for HTML content and quoted attributes: & < > " and ' as entities.
std::string EscapeHtml(const std::string& utf8);
// Every byte of the UTF-8 text outside the unreserved characters of an address as %XX.
std::string PercentEncode(const std::string& utf8);
