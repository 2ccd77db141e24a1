#pragma once
// How the preview window's web view reaches its files: a scheme of our own, served from the
// temporary folder that holds the published movie, and what happens to every address the page
// or the movie tries to open. The web engine fetches no WebAssembly from file addresses, so the
// player's page, its movie, its info text and skins, and Ruffle's own files all come through
// this scheme; nothing outside them is handed out.

#include "toolbox/Seam.h"

#include <wx/string.h>

#include <string>

class wxWebView;

namespace NPreviewScheme {

inline constexpr const char kScheme[] = "quillo-preview";
inline constexpr const char kHost[] = "local";
// The page the kept player view holds between previews (see PlayerView.h): the scheme's root,
// which no preview's file can be.
inline constexpr const char kPlayerPageAddress[] = "quillo-preview://local/";

// What one preview serves. Paths are absolute and without a trailing separator.
struct SServing {
    wxString root;           // the temporary folder holding the published movie
    wxString previewFolder;  // the preview folder's name inside root (empty: none)
    wxString movieName;      // the published movie's file name inside root (empty: none)
    wxString ruffleFolder;   // the folder of Ruffle's files, served under "/ruffle/"
};

// A request's answer: the file to send and its type, or an empty path when refused.
struct SServedFile {
    wxString path;
    wxString mimeType;
    bool Ok() const { return !path.empty(); }
};

// The address of a path relative to the served root ("preview-1/preview.html"), each segment
// percent-encoded.
wxString AddressOf(const wxString& relativePath);

// Resolves a request address of the scheme. Ruffle's files are served with or without a
// preview (an empty root serves them alone). Refused: another scheme or host, ".." or "." in any
// spelling (percent-encoded too), empty segments, backslashes and NULs, a file that is not in
// the preview folder, not the movie and not one of Ruffle's files, a link leading outside them,
// a missing file, and a type outside the short list of the page's own (html, js, wasm, swf,
// txt, jpg, png).
SServedFile ResolveRequest(const SServing& serving, const wxString& address);

// Ruffle's files as the build copies them beside the executable: the "ruffle" folder of the
// program's folder, unless SetRuffleFolder named another. Present when its ruffle.js is there.
wxString RuffleFolder();
wxString SetRuffleFolder(wxString folder);  // empty: back to the program's folder; answers the one replaced
using CScopedRuffleFolder = lulib::TScopedSeam<wxString, &SetRuffleFolder>;
bool RuffleFilesPresent(const wxString& folder);

// What to do with an address the web view is about to open, by its scheme (parsed, not a text
// prefix): the preview's own scheme (and the empty page) loads; http, https and mailto go to the
// system's browser; everything else is blocked.
enum class ENavigation { Load, Browser, Block };
ENavigation ClassifyNavigation(const wxString& address);

// Makes the scheme serve this preview from now on (the last call wins; one preview window is
// open at a time, modally). Ruffle's files are served from RuffleFolder() where the serving
// names no folder of its own, also between previews.
void Serve(const SServing& serving);

// Makes the scheme serve the kept player view's rehearsal (PlayerView.h) as well, from the
// serving's root, wherever the preview's own serving does not answer (empty: no longer).
// Beside a preview's folder: the rehearsal goes on while a preview starts.
void ServeRehearsal(const SServing& serving);

// The page answered at kPlayerPageAddress. Answers the page it replaced.
std::string SetPlayerPage(std::string html);
using CScopedPlayerPage = lulib::TScopedSeam<std::string, &SetPlayerPage>;

// Gets a newly created web view ready for the scheme. Once per process: registers the scheme's
// handler with the web engine, marks the scheme secure and CORS-enabled on the web context
// shared by every web view, and gives that context the user's preferred languages (from the
// locale settings; English when they name none, as under LANG=C). Every view also gets a small
// script that makes navigator.language name a real language.
void PrepareWebView(wxWebView* view);

// The languages handed to the web engine for the given locale text ("de_DE.UTF-8" -> "de-DE");
// "en-US" for "C", "POSIX" and empty texts.
wxString LanguageTagOf(const wxString& locale);

}  // namespace NPreviewScheme
