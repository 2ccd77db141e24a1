// The preview: its folder, page, info text, frame-rate rewrite and scaling.

#include "publish/preview/SwfViewer.h"

#include "publish/html/HtmlPage.h"
#include "publish/html/PlayerAddresses.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/preview/SwfViewDlg.h"
#include "resources/LocDependString.h"
#include "resources/embedded/OtherFileResource.h"
#include "toolbox/SafeFileOutput.h"
#include "toolbox/TempFileCreator.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"
#include "widgets/DialogPositioner.h"
#include "widgets/GenDialog.h"

#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace S = NLocDependString;

namespace {

// A title bar's height where the system tells none (GTK answers -1 without a window manager).
constexpr int kUsualCaptionHeight = 28;
// No movie body the preview rewrites is larger.
constexpr uint32_t kMaxMovieLength = 256u * 1024 * 1024;

// Lasts for the life of the process: set only when the scaling notice is closed with OK and its
// box ticked, cleared by ResetScalingPrompt.
bool s_nSkipThisPrompt = false;

// The seam lives inside a function, so it is built on first use and does not depend on the order
// in which static objects are initialised. The value -1 stands for "ask the system"; zero and
// above is used as the height itself.
lulib::TSeam<int>& CaptionHeight()
{
    static lulib::TSeam<int> seam(-1);
    return seam;
}

// Holds no function at first; ShowPreviewMessage takes an empty one as the sign to use the
// toolkit's own message box.
lulib::TSeam<TPreviewMessageBox>& MessageBoxSeam()
{
    static lulib::TSeam<TPreviewMessageBox> seam;
    return seam;
}

lulib::TSeam<TPreviewBrowser>& BrowserSeam()
{
    static lulib::TSeam<TPreviewBrowser> seam;
    return seam;
}

// Answers true only when the whole file was read; after a failed read the vector may already have
// been resized, so its contents count only on true.
bool ReadAll(const wxString& path, std::vector<unsigned char>* bytes)
{
    // Keeps wxWidgets from logging a message of its own when the file cannot be opened or read;
    // the caller learns of it from the result alone.
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    // A negative length is wxWidgets' error answer, and it has to be caught before the cast below
    // turns it into a huge size. The upper bound comes before the allocation.
    if (length < 0 || length > static_cast<wxFileOffset>(kMaxMovieLength))
        return false;
    bytes->resize(static_cast<size_t>(length));
    return file.Read(bytes->data(), bytes->size()) == bytes->size();
}

// The file written whole through a temporary file beside it, or left as it was.
bool WriteAll(const wxString& path, const unsigned char* bytes, size_t length)
{
    CSafeFileOutput file(path);
    if (!file.IsOk())
        return false;
    file.Stream().Write(bytes, length);
    // A short write ends the condition before Commit is reached, so a partly written file never
    // replaces the one at the path.
    return file.Stream().LastWrite() == length && file.Commit();
}

// The body after the 8-byte header, inflated to exactly the length the header claims.
bool Inflate(const std::vector<unsigned char>& movie, uint32_t bodyLength, std::vector<unsigned char>* body)
{
    // The buffer has the claimed size from the start and is never grown, so the output cannot run
    // past it whatever the compressed data holds. The movie must have at least 8 bytes, which the
    // caller checks; otherwise the size subtraction below would wrap.
    body->assign(bodyLength, 0);
    // The zeroed allocator fields make zlib use its default allocator.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    // zlib declares its input pointer without const but only reads through it.
    stream.next_in = const_cast<unsigned char*>(movie.data() + 8);
    stream.avail_in = static_cast<uInt>(movie.size() - 8);
    stream.next_out = body->data();
    stream.avail_out = bodyLength;
    const int result = inflate(&stream, Z_FINISH);
    // Both tests are needed. A body longer than claimed fills the buffer before the stream's end
    // is reached, and a shorter one reaches the end with a smaller total_out.
    const bool complete = result == Z_STREAM_END && stream.total_out == bodyLength;
    // Runs after success and failure alike, since inflateInit has allocated state that only this
    // call frees.
    inflateEnd(&stream);
    return complete;
}

// Removes the folder with everything in it (links are removed, never followed).
void RemoveFolder(const wxString& folder)
{
    // With an error code passed in, remove_all reports a file system error there instead of
    // throwing it; a folder that cannot be removed is left behind silently.
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::remove_all(std::filesystem::path(folder.utf8_string()), ignored);
}

// The colour's red, green and blue (red in the lowest byte, as the model keeps it).
void Rgb(int packed, int* red, int* green, int* blue)
{
    *red = packed & 0xFF;
    *green = (packed >> 8) & 0xFF;
    *blue = (packed >> 16) & 0xFF;
}

}  // namespace

// ---- files of the preview folder

wxString CSwfViewer::CreateSwfViewFile(const unsigned char* bytes, int length, const wxString& folder,
                                       const wxString& name)
{
    const wxString path = folder + "/" + name;
    // The length is tested for being negative before it is cast to size_t. An empty result means
    // that nothing was written at the path.
    if (!bytes || length < 0 || !WriteAll(path, bytes, static_cast<size_t>(length)))
        return wxString();
    return path;
}

// Loads the whole movie, unpacks it if needed, overwrites the two bytes of the frame rate and
// writes the result back uncompressed. WriteAll is the last step, so each failure before it leaves
// the movie file as it was.
bool CSwfViewer::ChangeViewerFramerate(const wxString& moviePath, float frameRate)
{
    std::vector<unsigned char> movie;
    if (!ReadAll(moviePath, &movie) || movie.size() < 9)
        return false;
    const bool compressed = movie[0] == 'C';
    if ((movie[0] != 'F' && !compressed) || movie[1] != 'W' || movie[2] != 'S')
        return false;
    // The length is little-endian and counts the 8 header bytes too: 10 27 00 00 (hex) gives
    // 10000. The top byte is made unsigned before the shift, because a value of 128 or more would
    // not fit a signed int.
    const uint32_t length = movie[4] | (movie[5] << 8) | (movie[6] << 16) | (static_cast<uint32_t>(movie[7]) << 24);
    // The lower bound keeps length - 8 from wrapping round below, and the upper one limits what
    // Inflate allocates.
    if (length < 8 || length > kMaxMovieLength)
        return false;
    // The header is never compressed, so it is copied as it stands and only the rest goes through
    // Inflate.
    std::vector<unsigned char> plain(movie.begin(), movie.begin() + 8);
    if (compressed) {
        std::vector<unsigned char> body;
        if (!Inflate(movie, length - 8, &body))
            return false;
        plain.insert(plain.end(), body.begin(), body.end());
    } else {
        plain = movie;
    }
    // Marks the movie as uncompressed to match its body now. The length field can stay, as it
    // gives the unpacked size in both forms.
    plain[0] = 'F';
    // The frame-size rectangle: 5 bits of field width, then four fields of that width.
    const int bits = 5 + 4 * (plain[8] >> 3);
    // The rate starts at the first whole byte after the rectangle. With a first byte of 0x78 the
    // field width is 15, the rectangle takes 5 + 4 * 15 = 65 bits, which round up to 9 bytes, and
    // the rate lies at 8 + 9 = 17.
    const size_t rate = 8 + static_cast<size_t>((bits + 7) / 8);
    // The rate's two bytes and the two of the frame count that follows them must be there.
    if (plain.size() < rate + 4)
        return false;
    // NaN and both infinities become 0: NaN would pass through the clamp below, and casting it to
    // a byte is undefined.
    const double requested = std::isfinite(frameRate) ? static_cast<double>(frameRate) : 0.0;
    // The rate is stored in 8.8 fixed point, fraction byte first, so the largest value is 255 +
    // 255/256. A rate of 29.97 gives the whole part 29 and the fraction floor(0.97 * 256) = 248,
    // written as the bytes 248, 29.
    const double clamped = std::min(std::max(requested, 0.0), 255.0 + 255.0 / 256.0);
    const double whole = std::floor(clamped);
    plain[rate] = static_cast<unsigned char>(std::floor((clamped - whole) * 256));
    plain[rate + 1] = static_cast<unsigned char>(whole);
    return WriteAll(moviePath, plain.data(), plain.size());
}

std::string CSwfViewer::PreviewPage(const wxSize& size, int backColour, const wxString& movieAddress)
{
    int red = 0, green = 0, blue = 0;
    Rgb(backColour, &red, &green, &blue);
    // Room for six digits and the terminating zero; Rgb masks each part to one byte, so none needs
    // more than two digits. A packed 0x0000FF, which is pure red, becomes FF0000.
    char colour[8];
    std::snprintf(colour, sizeof colour, "%02X%02X%02X", red, green, blue);
    char widthHeight[64];
    // The blanks at both ends let the text be joined directly to the attributes before and after
    // it in the OBJECT and EMBED tags.
    std::snprintf(widthHeight, sizeof widthHeight, " WIDTH='%d' HEIGHT='%d' ", size.x, size.y);
    // An empty address means the player movie lying beside the page. The name is escaped because
    // it is put into attribute values, in both the PARAM and the EMBED.
    const std::string movie =
        EscapeHtml(wxString(movieAddress.empty() ? "./" + S::rs_previewswfname : movieAddress).utf8_string());
    const std::string hex = std::string("#") + colour;

    std::string page;
    page += "<HTML>\n";
    page += "<HEAD>\n";
    page +=
        "<meta http-equiv=Content-Type content='text/html; charset=" + EscapeHtml(S::rs_encode.utf8_string()) + "'/>\n";
    // Ruffle plays the OBJECT below in place of the plug-in: at once, on the page's colour,
    // without its splash, unmute overlay or script access.
    page +=
        "<script>window.RufflePlayer = window.RufflePlayer || {}; window.RufflePlayer.config = {"
        "publicPath: '/ruffle/', autoplay: 'on', preferredRenderer: '" +
        std::string(kPreviewRenderer) + "', backgroundColor: '" + hex +
        "', letterbox: 'on', allowScriptAccess: false, splashScreen: false, unmuteOverlay: 'hidden', "
        "warnOnUnsupportedContent: false, showSwfDownload: false};</script>\n";
    // Once the player has loaded its movie and drawn two frames of the page, the window is told
    // (its loading text goes).
    page += std::string(
                "<script>document.addEventListener('loadeddata', function () { requestAnimationFrame("
                "function () { requestAnimationFrame(function () { var h = window.webkit && "
                "window.webkit.messageHandlers && window.webkit.messageHandlers['") +
            CSwfViewDlg::kScriptHandler + "']; if (h) h.postMessage('" + CSwfViewDlg::kFirstFrame +
            "'); }); }); }, {capture: true, once: true});</script>\n";
    // Has to come after the two scripts above: Ruffle takes its settings from
    // window.RufflePlayer.config, and the first-frame listener must be in place before a player
    // can load anything.
    page += "<script src='/ruffle/ruffle.js'></script>\n";
    page += "<base target='_self'>\n";
    page += "</HEAD>\n";
    page += "<BODY bgcolor='" + hex + "' STYLE='margin: 0px;'>\n";
    page += "<OBJECT classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000'\n";
    page += std::string("codebase='") + NPlayerAddress::kInstallerCabinet + "'\n";
    page += widthHeight + std::string("id='preview'>\n");
    page += "<PARAM NAME='movie' VALUE='" + movie + "'>\n";
    page += "<PARAM NAME='bgcolor' VALUE='" + hex + "'> \n";
    page += "<PARAM NAME='allowScriptAccess' VALUE='sameDomain'><EMBED src='" + movie + "'" + widthHeight +
            "NAME='preview'\n";
    page += "allowScriptAccess='sameDomain' bgcolor='#ffffff' \n";
    page +=
        std::string(" TYPE='application/x-shockwave-flash' PLUGINSPAGE='") + NPlayerAddress::kDownloadPage + "'/>\n";
    page += "</OBJECT>\n";
    page += "</BODY>\n";
    page += "</HTML>\n";
    return page;
}

// The path is replaced only once the page has been written in full, as WriteAll does it.
bool CSwfViewer::CreateHTML(const wxString& pagePath, const wxSize& size, int backColour, const wxString& movieAddress)
{
    const std::string page = PreviewPage(size, backColour, movieAddress);
    return WriteAll(pagePath, reinterpret_cast<const unsigned char*>(page.data()), page.size());
}

// The path starts with "../" because the text lies in the preview folder and the movie one level
// up. A looping film.swf of 550 by 400 on white at half size gives
// movie_path=../film.swf&w=550&h=400&bgcol=16777215&scale=50&loop=1.
std::string CSwfViewer::InfoText(const wxString& movieFileName, const wxSize& movieSize, int backColour, int scale,
                                 bool loop)
{
    // The player reads the line as URL-encoded fields: the name is encoded so that none of
    // its characters can end a field.
    return "movie_path=../" + PercentEncode(movieFileName.utf8_string()) + "&w=" + std::to_string(movieSize.x) +
           "&h=" + std::to_string(movieSize.y) + "&bgcol=" + std::to_string(backColour) +
           "&scale=" + std::to_string(scale) + "&loop=" + (loop ? "1" : "0");
}

// ---- scaling

wxSize PreviewDialogSize(const wxSize& movieSize, int scale)
{
    // Multiplied in 64 bits, so that a large movie size times the percentage does not overflow an
    // int.
    const long long width = static_cast<long long>(scale) * movieSize.x;
    const long long height = static_cast<long long>(scale) * movieSize.y;
    // The width never falls below 480: 48099 / 100 still rounds down to 480, and 48100 is the
    // first product to give 481. An 800 by 600 movie at 100 percent gets 800 by 600 plus the bar's
    // height; at 50 percent its width of 400 is raised to 480.
    return wxSize(width <= 48099 ? 480 : static_cast<int>(width / 100),
                  static_cast<int>(height / 100) + kPreviewBarHeight);
}

// Tries the percentages from large to small and takes the first that fits, so the order of the
// list matters. A 1920 by 1080 movie on a 1366 by 768 display fails at 100 and gets 50 (960 by
// 540), provided the caption and the bar together take less than 228.
int CalcSwpPreviewScale(const wxSize& movieSize, const wxRect& display, int captionHeight)
{
    // A display reported smaller than 640 by 480 is counted as that size.
    const long long availableWidth = std::max(display.width, 640);
    const long long availableHeight = std::max(display.height, 480);
    const long long chrome = static_cast<long long>(captionHeight) + kPreviewBarHeight;
    for (const int scale : {100, 50, 25, 20, 10, 5, 4, 2, 1}) {
        const long long width = static_cast<long long>(scale) * movieSize.x / 100;
        const long long height = static_cast<long long>(scale) * movieSize.y / 100;
        // Both comparisons are strict: a window exactly as large as the display does not count as
        // fitting.
        if (width < availableWidth && height + chrome < availableHeight)
            return scale;
    }
    // A movie too large even for 1 percent is still shown at 1, so the result is never zero.
    return 1;
}

int CalcSwpPreviewScale(const wxSize& movieSize, wxWindow* parent)
{
    wxRect display;
    // The monitor is picked by the parent's middle pixel, so a window spread over two monitors
    // counts as being on the one that holds its centre. An x of 100 and a width of 801 give (200 +
    // 801 - 1) / 2 = 500.
    if (parent) {
        const wxRect area = parent->GetScreenRect();
        display = NDialogPositioner::GetMonitorWorkshSpace(
            wxPoint((2 * area.x + area.width - 1) / 2, (2 * area.y + area.height - 1) / 2));
    }
    // Reached without a parent too, since the rectangle then still has its initial zero size.
    if (display.width <= 0 || display.height <= 0)
        display = wxGetClientDisplayRect();
    return CalcSwpPreviewScale(movieSize, display, PreviewCaptionHeight());
}

int PreviewCaptionHeight()
{
    if (CaptionHeight().Get() >= 0)
        return CaptionHeight().Get();
    const int system = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y);
    return system > 0 ? system : kUsualCaptionHeight;
}

// A negative height brings back the system's own value.
int SetPreviewCaptionHeight(int height)
{
    return CaptionHeight().Set(height);
}

void PromptScaling(wxWindow* parent, int percent)
{
    if (s_nSkipThisPrompt)
        return;
    // The dialog is given this variable's address for its check box, so it is declared first and
    // outlives the dialog.
    bool skip = false;
    luwx::CGenDialog dialog;
    dialog << S::rs_quillo_app;
    dialog << luwx::CGenDialog::MultiLineStaticText(lulib::wx_format(S::dt_scale_preview, percent));
    dialog << luwx::CGenDialog::Spacer();
    dialog << luwx::CGenDialog::BoolCheckBox(S::dt_nomore_this_message, &skip);
    dialog.SetStdButtonFlags(wxOK);
    // A tick counts only with OK; closing the notice any other way leaves it to appear again next
    // time.
    if (dialog.ShowModal(parent) == wxID_OK && skip)
        s_nSkipThisPrompt = true;
}

void ResetScalingPrompt()
{
    s_nSkipThisPrompt = false;
}

// ---- messages and the browser

TPreviewMessageBox SetPreviewMessageBox(TPreviewMessageBox show)
{
    return MessageBoxSeam().Set(std::move(show));
}

// An empty function brings back the system's default browser, as OpenInBrowser tests for it on
// each call.
TPreviewBrowser SetPreviewBrowser(TPreviewBrowser open)
{
    return BrowserSeam().Set(std::move(open));
}

void ShowPreviewMessage(const wxString& text)
{
    if (const TPreviewMessageBox& show = MessageBoxSeam().Get())
        show(text);
    else
        luwx::MessageBox(text, wxOK | wxICON_EXCLAMATION);
}

void OpenInBrowser(const wxString& address)
{
    if (const TPreviewBrowser& open = BrowserSeam().Get())
        open(address);
    else
        wxLaunchDefaultBrowser(address);
}

// ---- the preview

namespace {

// Ruffle's files, or a message naming where they should be.
bool RuffleReady()
{
    const wxString folder = NPreviewScheme::RuffleFolder();
    if (NPreviewScheme::RuffleFilesPresent(folder))
        return true;
    ShowPreviewMessage(lulib::wx_format(S::msg_e_preview_player_missing, folder));
    return false;
}

// A new folder beside the movie, named after it; empty when none could be made.
wxString MakeFolderBeside(const wxFileName& movie, const wxString& prefix)
{
    // The plain name is tried first, then the endings -1 to -99; a name that is taken or cannot be
    // created just leads to the next.
    for (int n = 0; n < 100; ++n) {
        const wxString folder =
            movie.GetPath() + "/" + prefix + movie.GetName() + (n ? wxString::Format("-%d", n) : "");
        // Links are not followed, so even a link that points nowhere counts as taken. wxMkdir
        // fails on an existing folder, which covers one that appears between the test and the
        // call. Mode 0700 keeps other users out.
        if (!wxFileName::Exists(folder, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW) && wxMkdir(folder, 0700))
            return folder;
    }
    return wxString();
}

// Shows the page at pagePath (inside previewFolder, beside the movie) in the window.
bool ShowPage(CSwfViewDlg& dialog, wxWindow* parent, const wxString& pagePath, const wxSize& size,
              const wxString& title, const wxString& movieName)
{
    // The served root is the parent of the page's folder, so that the page can reach the movie
    // lying beside that folder. For /films/quillo-preview-film/page.html the root is /films and
    // the preview folder is quillo-preview-film.
    const wxFileName page(pagePath);
    const wxString folder = page.GetPath();
    NPreviewScheme::SServing serving;
    serving.root = wxFileName(folder).GetPath();
    serving.previewFolder = wxFileName(folder).GetFullName();
    serving.movieName = movieName;
    serving.ruffleFolder = NPreviewScheme::RuffleFolder();
    // Must precede ShowModal, because the window loads its page through this scheme. ShowModal
    // returns only after the window has closed, and the empty serving below then takes the place
    // of this one.
    NPreviewScheme::Serve(serving);
    dialog.SetSwfFile(NPreviewScheme::AddressOf(serving.previewFolder + "/" + page.GetFullName()), size, title);
    dialog.ShowModal(parent);
    NPreviewScheme::Serve({});
    return true;
}

}  // namespace

bool CSwfViewer::Preview(wxWindow* parent, const wxString& pagePath, const wxSize& size, const wxString& title,
                         const wxString& movieName)
{
    // Answers true although no window came up: RuffleReady has already told the user why.
    if (!RuffleReady())
        return true;
    CSwfViewDlg dialog;
    return ShowPage(dialog, parent, pagePath, size, title, movieName);
}

namespace {

// Writes the preview folder's files: the player movie at the frame rate, its skins, its info
// text naming the movie (beside the folder) and the page of the size. Answers the page's path.
wxString WritePreviewFolder(const wxString& folder, const wxString& movieFileName, const wxSize& movieSize,
                            float frameRate, int backColour, bool loop, int scale, const wxSize& size)
{
    const NOtherFileResource::SFileBytes player = NOtherFileResource::GetLuPlayer();
    const wxString playerPath =
        CSwfViewer::CreateSwfViewFile(player.bytes, player.length, folder, S::rs_previewswfname);
    // The rate goes into the folder's own copy of the player movie; the movie being previewed is
    // not changed.
    if (!playerPath.empty())
        CSwfViewer::ChangeViewerFramerate(playerPath, frameRate);
    const wxString images = folder + "/images";
    if (wxFileName::Mkdir(images, 0700))
        NOtherFileResource::WriteImagesForPreviews(images);
    const std::string info = CSwfViewer::InfoText(movieFileName, movieSize, backColour, scale, loop);
    WriteAll(folder + "/previewinfo.txt", reinterpret_cast<const unsigned char*>(info.data()), info.size());
    const wxString page = folder + "/" + S::rs_previewhtml;
    // No movie address is passed, so the page falls back on rs_previewswfname in its own folder,
    // the name under which the player movie was written above.
    CSwfViewer::CreateHTML(page, size, backColour);
    return page;
}

}  // namespace

bool CSwfViewer::PreviewWithPlayer(wxWindow* parent, const wxString& moviePath, const wxSize& movieSize,
                                   float frameRate, int backColour, bool loop)
{
    // Asked before the folder is made and the scaling notice shown, so a missing player leaves
    // nothing to clean up. Preview asks again for its direct callers.
    if (!RuffleReady())
        return true;
    // The preview folder lies beside the movie, whose folder the scheme serves.
    const wxFileName movie(moviePath);
    const wxString folder = MakeFolderBeside(movie, "quillo-preview-");
    if (folder.empty())
        return false;
    // One scale serves the notice, the title, the window's size and the info text, so they all
    // agree.
    const int scale = CalcSwpPreviewScale(movieSize, parent);
    wxString title = S::di_swfviewdlg;
    if (scale != 100) {
        PromptScaling(parent, scale);
        title = lulib::wx_format(S::di_swfviewdlg_with_scale, scale);
    }
    const wxSize size = PreviewDialogSize(movieSize, scale);
    const wxString page =
        WritePreviewFolder(folder, movie.GetFullName(), movieSize, frameRate, backColour, loop, scale, size);
    const bool shown = Preview(parent, page, size, title, movie.GetFullName());
    // Preview is modal and its dialog is gone by the time it returns, so no window is using the
    // folder any more.
    RemoveFolder(folder);
    return shown;
}

// Lays out the same folders as a real preview in a temporary root, with the About movie in place
// of the user's. It only fills in the serving and the address and does not call Serve. The caller
// keeps the returned root and hands it to RemoveRehearsal at the end; on an empty result the
// serving and the address are untouched.
wxString CSwfViewer::WriteRehearsal(NPreviewScheme::SServing* serving, wxString* address)
{
    luwx::luTempDirCreator made;
    const wxString root = made.CreateTempDir(false);
    if (root.empty())
        return wxString();
    const NOtherFileResource::SFileBytes movie = NOtherFileResource::GetAboutSwf();
    const wxString movieName = "rehearsal.swf";
    const wxString folder = root + "/quillo-rehearsal";
    const wxSize movieSize = NOtherFileResource::GetAboutSwfSize();
    // The movie goes into the root and not into the preview folder, as the info text refers to it
    // one level up.
    if (CreateSwfViewFile(movie.bytes, movie.length, root, movieName).empty() || !wxMkdir(folder, 0700)) {
        RemoveFolder(root);
        return wxString();
    }
    const wxString page =
        WritePreviewFolder(folder, movieName, movieSize, 24, 0xFFFFFF, true, 100, PreviewDialogSize(movieSize, 100));
    serving->root = root;
    serving->previewFolder = wxFileName(folder).GetFullName();
    serving->movieName = movieName;
    serving->ruffleFolder = NPreviewScheme::RuffleFolder();
    *address = NPreviewScheme::AddressOf(serving->previewFolder + "/" + wxFileName(page).GetFullName());
    return root;
}

void CSwfViewer::RemoveRehearsal(const wxString& folder)
{
    RemoveFolder(folder);
}

bool CSwfViewer::PreviewAboutBox(wxWindow* parent, const wxString& moviePath, const wxSize& size, const wxString& title)
{
    if (!RuffleReady())
        return true;
    const wxFileName movie(moviePath);
    const wxString folder = MakeFolderBeside(movie, "quillo-about-");
    if (folder.empty())
        return false;
    const wxString page = folder + "/" + S::rs_previewhtml;
    // This page plays the movie directly, without the player movie, its skins or an info text. The
    // address climbs one level out of the page's folder, and the name is percent-encoded because
    // it becomes part of an address.
    CreateHTML(page, size, 0xFFFFFF, "../" + wxString::FromUTF8(PercentEncode(movie.GetFullName().utf8_string())));
    {
        // The inner block destroys the dialog, which gives its web view back, before the folder is
        // removed.
        CAboutSwfViewDlg dialog;
        ShowPage(dialog, parent, page, size, title.empty() ? S::di_aboutcaption : title, movie.GetFullName());
    }
    RemoveFolder(folder);
    return true;
}
