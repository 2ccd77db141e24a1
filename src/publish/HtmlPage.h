#pragma once
// The HTML page written beside a published movie: an OBJECT element for the ActiveX player
// holding an EMBED element for the plug-in, in the document's colour and page size.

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

// Writes the page beside the movie (same folder and name, extension "html") through a
// temporary file renamed into place, and answers the page's path whether or not it could be
// written. A page that cannot be written leaves no file and is reported through warn with a
// text that names the page's path.
wxString CreateHTML(const CLuDocRoot& root, const wxString& moviePath,
                    const std::function<void(const wxString&)>& warn);

// Text made safe for HTML content and quoted attributes: & < > " and ' as entities.
std::string EscapeHtml(const std::string& utf8);
// Every byte of the UTF-8 text outside the unreserved characters of an address as %XX.
std::string PercentEncode(const std::string& utf8);
