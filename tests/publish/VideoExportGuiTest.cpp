// The export run with its progress dialog: a document's frames as a finished video at the
// chosen path, stopping it with Cancel, Esc or the close box, and failures that leave the path
// alone.

#include "publish/ExportTestKit.h"
#include "publish/video/VideoExport.h"
#include "publish/VideoReadBack.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/LinkedNames.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <sys/inotify.h>
#include <unistd.h>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

class CExportGuiTest : public CGuiTest {};

// Remembers the messages in place of showing them.
class CQuietExporter : public CVideoExporter {
public:
    std::vector<wxString> messages;

protected:
    void ShowFailure(const wxString& text) override { messages.push_back(text); }
};

CVideoExportDlg* FindExportDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CVideoExportDlg*>(window); dialog && dialog->IsShown())
            return dialog;
    return nullptr;
}

wxString Wx(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The decoded pixel is within the tolerance of the packed colour on every channel.
testing::AssertionResult Near(const std::uint8_t* pixel, int packed, int tolerance = 40)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(pixel[c] - ((packed >> (8 * c)) & 0xFF)) > tolerance)
            return testing::AssertionFailure()
                   << "pixel (" << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]) << ")";
    return testing::AssertionSuccess();
}

// What the system reports of one file from the time it is watched, in order: each write, each
// close of a writer, a change of its links (its name removed) and the end of the file itself.
class CFileEvents {
public:
    explicit CFileEvents(const fs::path& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = ::inotify_add_watch(m_fd, path.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF);
    }
    ~CFileEvents()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileEvents(const CFileEvents&) = delete;
    CFileEvents& operator=(const CFileEvents&) = delete;

    bool IsWatching() const { return m_watch >= 0; }
    // The events reported since the last call, as their masks.
    std::vector<std::uint32_t> Take()
    {
        std::vector<std::uint32_t> masks;
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0)
            for (ssize_t at = 0; at < got;) {
                inotify_event event;
                std::memcpy(&event, buffer + at, sizeof event);
                masks.push_back(event.mask);
                at += ssize_t(sizeof event + event.len);
            }
        return masks;
    }

private:
    int m_fd;
    int m_watch = -1;
};

// The new file the export writes beside the chosen name, or an empty path.
fs::path NewFileBeside(const fs::path& folder, const std::string& name)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("." + name + ".part-", 0) == 0)
            return entry.path();
    return {};
}

}  // namespace

TEST_F(CExportGuiTest, ADocumentBecomesAVideoOfEveryFrameOfEveryPage)
{
    SSquaresDocument document;
    CScratchDir dir;
    for (const char* name : {"squares.wmv", "squares.mov"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ExportVideo(nullptr, document.root, Wx(dir / name), 2'000'000));

        const SDecodedVideo video = DecodeVideo(dir / name);
        ASSERT_EQ("", video.error);
        EXPECT_EQ(240, video.width);
        EXPECT_EQ(160, video.height);
        ASSERT_EQ(12u, video.frames.size());
        for (std::size_t i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            const int f = i < 5 ? int(i) : int(i) - 5;
            // Inside the moving red square, and where it has not reached.
            EXPECT_TRUE(Near(video.Pixel(i, 40 + 10 * f, 60), kRed));
            EXPECT_TRUE(Near(video.Pixel(i, 40 + 10 * f, 120), kGreen));
            EXPECT_TRUE(Near(video.Pixel(i, 220, 20), kGreen));
        }
        // The blue square fades in over the first page: at its middle frame neither the
        // background nor its own colour (the editing view would show it fully opaque).
        const std::uint8_t* middle = video.Pixel(2, 180, 100);
        EXPECT_FALSE(Near(middle, kGreen, 30));
        EXPECT_FALSE(Near(middle, kBlue, 30));
        EXPECT_GT(middle[2], 60);
        EXPECT_GT(middle[1], 40);
        EXPECT_TRUE(Near(video.Pixel(4, 180, 100), kBlue));
    }
    EXPECT_EQ((std::vector<std::string>{"squares.mov", "squares.wmv"}), FolderNames(dir.Path()));
}

// The three ways to stop the export, through the window on the display: the Cancel button
// clicked, Esc typed and the close box (the test display has no window manager to draw one:
// the window is closed as the box would close it). The export ends at once, with no message,
// and leaves no file beside the chosen one: a new name stays free and an earlier video stays
// as it was. The encoder is done writing the new file before it goes: nothing is written to it
// once its name is removed.
TEST_F(CExportGuiTest, StoppingTheExportLeavesNoVideoAndAnEarlierOneAsItWas)
{
    CScratchDir dir;
    std::ofstream(dir / "earlier.mov") << "an earlier video";
    std::ofstream(dir / "earlier.wmv") << "an earlier video";
    const auto cancel = [](wxDialog* dialog) {
        wxWindow* button = dialog->FindWindow(wxID_CANCEL);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsShownOnScreen());
        EXPECT_TRUE(SaveScreenshot(dialog, "publish-export-cancel.png"));
        ClickOn(button);
    };
    const auto escape = [](wxDialog* dialog) {
        ASSERT_TRUE(FocusTopLevel(dialog));
        wxUIActionSimulator().Char(WXK_ESCAPE);
    };
    const auto closeBox = [](wxDialog* dialog) { dialog->Close(); };
    const struct {
        const char* what;
        std::function<void(wxDialog*)> stop;
        const char* name;
    } cases[] = {
        {"Cancel, a new name", cancel, "new.mov"},      {"Cancel, an earlier video", cancel, "earlier.wmv"},
        {"Esc, a new name", escape, "new.wmv"},         {"Esc, an earlier video", escape, "earlier.mov"},
        {"close box, a new name", closeBox, "new.mov"}, {"close box, an earlier video", closeBox, "earlier.mov"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // More frames than the export gets through before it is stopped.
        CSquaresSource source({160, 120}, 1'000'000);
        std::optional<int> framesAtStop;
        bool stoppedByHand = false;
        std::unique_ptr<CFileEvents> newFile;
        CWhileModal user([&](wxDialog* dialog) {
            auto* progress = dynamic_cast<CVideoExportDlg*>(dialog);
            ASSERT_NE(progress, nullptr);
            PumpEventsUntil([&] { return progress->GetFramesDone() > 0; }, 10000);
            framesAtStop = progress->GetFramesDone();
            const fs::path written = NewFileBeside(dir.Path(), c.name);
            ASSERT_FALSE(written.empty());
            newFile = std::make_unique<CFileEvents>(written);
            c.stop(dialog);
            stoppedByHand = PumpEventsUntil([&] { return !dialog->IsModal(); }, 10000);
            EXPECT_EQ(CVideoExportDlg::eo_Stopped, progress->GetOutcome());
        });
        CQuietExporter exporter;
        EXPECT_FALSE(exporter.Export(nullptr, source, Wx(dir / c.name), 12, 1'000'000));
        EXPECT_TRUE(stoppedByHand);
        ASSERT_TRUE(framesAtStop);
        EXPECT_GT(*framesAtStop, 0);
        EXPECT_TRUE(exporter.messages.empty());
        ASSERT_TRUE(newFile && newFile->IsWatching());
        const std::vector<std::uint32_t> events = newFile->Take();
        const auto removed =
            std::find_if(events.begin(), events.end(), [](std::uint32_t mask) { return (mask & IN_ATTRIB) != 0; });
        ASSERT_NE(removed, events.end()) << "the new file's name was never removed";
        EXPECT_EQ(0, std::count_if(removed, events.end(), [](std::uint32_t mask) { return (mask & IN_MODIFY) != 0; }))
            << "written after its name was removed";
        EXPECT_TRUE(
            std::any_of(removed, events.end(), [](std::uint32_t mask) { return (mask & IN_DELETE_SELF) != 0; }));
        EXPECT_EQ((std::vector<std::string>{"earlier.mov", "earlier.wmv"}), FolderNames(dir.Path()));
        EXPECT_EQ("an earlier video", Contents(dir / "earlier.mov"));
        EXPECT_EQ("an earlier video", Contents(dir / "earlier.wmv"));
    }
}

TEST_F(CExportGuiTest, AFailedExportShowsTheMessageAndLeavesTheChosenPathAsItWas)
{
    CScratchDir dir;
    std::ofstream(dir / "earlier.mov") << "an earlier video";
    std::ofstream(dir / "earlier.wmv") << "an earlier video";
    std::ofstream(dir / "plain-file") << "not a folder";
    const wxString failed = NLocDependString::msg_e_failed_to_export_video;
    const struct {
        const char* what;
        fs::path path;
        luwx::geom::CSizeI size;
        int failAt;
        std::optional<std::string> reason;  // the message's second line, where it is ours to word
    } cases[] = {
        {"the encoder refuses to open", dir / "earlier.mov", {40000, 40000}, 1 << 30, std::nullopt},
        {"the folder is a regular file",
         dir / "plain-file" / "video.mov",
         {160, 120},
         1 << 30,
         std::string("Could not write [" + (dir / "plain-file" / "video.mov").string() +
                     "]: " + std::strerror(ENOTDIR))},
        {"a frame cannot be drawn", dir / "earlier.wmv", {160, 120}, 3, "Frame 4 of 12 could not be drawn."},
        {"no format for the extension", dir / "video.xyz", {160, 120}, 1 << 30, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSquaresSource source(c.size, 12);
        source.failAt = c.failAt;
        CQuietExporter exporter;
        EXPECT_FALSE(exporter.Export(nullptr, source, Wx(c.path), 12, 1'000'000));
        ASSERT_EQ(1u, exporter.messages.size());
        EXPECT_TRUE(exporter.messages[0].StartsWith(failed)) << exporter.messages[0];
        if (c.reason) {
            EXPECT_EQ(failed + "\n" + wxString::FromUTF8(*c.reason), exporter.messages[0]);
        }
        EXPECT_EQ((std::vector<std::string>{"earlier.mov", "earlier.wmv", "plain-file"}), FolderNames(dir.Path()));
    }
    EXPECT_EQ("an earlier video", Contents(dir / "earlier.mov"));
    EXPECT_EQ("an earlier video", Contents(dir / "earlier.wmv"));
}

// A video exported where links stand: written to the file the links name, the links kept; a
// link that leads nowhere refused with its reason before a frame is drawn.
TEST_F(CExportGuiTest, AVideoExportedThroughLinksReachesTheFileTheLinksName)
{
    for (const SLinkedName& c : LinkedNames()) {
        SCOPED_TRACE(c.what);
        CScratchDir dir;
        c.make(dir.Path(), "clip.mov");
        const auto before = Listing(dir.Path());
        CSquaresSource source({64, 48}, 3);
        CQuietExporter exporter;
        const bool exported = exporter.Export(nullptr, source, Wx(dir / "clip.mov"), 12, 1'000'000);
        EXPECT_EQ(Listing(dir.Path()), before) << "links kept, nothing left beside them";
        const std::string landsIn = c.landsIn("clip.mov");
        if (!landsIn.empty()) {
            EXPECT_TRUE(exported);
            EXPECT_TRUE(exporter.messages.empty());
            EXPECT_EQ(3u, DecodeVideo(dir / landsIn).frames.size());
        } else {
            EXPECT_FALSE(exported);
            ASSERT_EQ(1u, exporter.messages.size());
            const wxString& message = exporter.messages[0];
            EXPECT_TRUE(message.StartsWith(NLocDependString::msg_e_failed_to_export_video + "\nCould not write [" +
                                           Wx(dir / "clip.mov") + "]: "))
                << message;
            EXPECT_NE(message.utf8_string().find(c.reason("clip.mov")), std::string::npos) << message;
        }
    }
}

TEST_F(CExportGuiTest, TheDialogShowsItsProgressWhileTheFramesAreEncoded)
{
    CScratchDir dir;
    CSquaresSource source({320, 240}, 24);
    // Slow frames, so that the window is up for a while.
    std::vector<int> progress;
    wxString title;
    source.beforeFrame = [&](int index) {
        wxMilliSleep(40);
        if (auto* dialog = FindExportDialog()) {
            title = dialog->GetTitle();
            if (index == 12) {
                wxGauge* gauge = nullptr;
                for (wxWindow* child : dialog->GetChildren())
                    if (!gauge)
                        gauge = dynamic_cast<wxGauge*>(child);
                ASSERT_TRUE(gauge);
                progress = {gauge->GetValue(), gauge->GetRange(), dialog->GetFramesDone()};
                EXPECT_TRUE(SaveScreenshot(dialog, "publish-export-dialog.png"));
            }
        }
    };
    CQuietExporter exporter;
    ASSERT_TRUE(exporter.Export(nullptr, source, Wx(dir / "slow.mov"), 12, 1'000'000));
    EXPECT_EQ(NLocDependString::di_swfconvertdlg, title);
    EXPECT_EQ((std::vector<int>{12, 24, 12}), progress);
    EXPECT_EQ(24u, DecodeVideo(dir / "slow.mov").frames.size());
}

namespace {

// An encoder whose closing waits until the test lets it go (at most 20 s), so that the test can
// look at the progress window while the video is being finished.
class CHeldEncoder : public CBmpToVideo {
public:
    bool CloseVideo() override
    {
        closing = true;
        for (int waited = 0; !letGo && waited < 20000; waited += 5)
            wxMilliSleep(5);
        return CBmpToVideo::CloseVideo();
    }

    std::atomic<bool> closing{false}, letGo{false};
};

}  // namespace

// The last frame handed over, the progress window says that the video is being finished and
// stays, answering, until the encoder has written it out and the video has been put in place;
// Cancel in that while keeps no video.
TEST_F(CExportGuiTest, TheProgressWindowStaysWhileTheVideoIsFinishedAndPutInPlace)
{
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled while finishing" : "left to finish");
        CScratchDir dir;
        CSquaresSource source({64, 48}, 3);
        CHeldEncoder encoder;
        ASSERT_TRUE(encoder.SetOutputFile(Wx(dir / "held.mov"), 12, source.GetFrameSize(), 1'000'000));
        bool finishingShown = false, answered = false, keptWhileShown = false;
        int keeps = 0;
        CVideoExportDlg* shown = nullptr;
        CWhileModal user([&](wxDialog* dialog) {
            auto* progress = dynamic_cast<CVideoExportDlg*>(dialog);
            ASSERT_NE(progress, nullptr);
            ASSERT_TRUE(PumpEventsUntil([&] { return encoder.closing.load(); }, 20000));
            EXPECT_TRUE(progress->IsFinishing());
            for (wxWindow* child : dialog->GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child))
                    finishingShown |= text->GetLabel() == NLocDependString::di_swfconvertdlg_finishing;
            // The window's own events still come while the encoder is closing.
            dialog->CallAfter([&] { answered = true; });
            PumpEventsUntil([&] { return answered; }, 5000);
            EXPECT_TRUE(SaveScreenshot(
                dialog, cancelled ? "publish-export-finishing-cancel.png" : "publish-export-finishing.png"));
            EXPECT_TRUE(dialog->IsModal());
            // The click comes through the display: the encoder finishes only once the dialog has
            // taken it, or a busy machine could end the export before the click arrived.
            if (cancelled) {
                ClickOn(dialog->FindWindow(wxID_CANCEL));
                EXPECT_TRUE(PumpEventsUntil([&] { return progress->IsStopWanted(); }, 10000));
            }
            encoder.letGo = true;
            PumpEventsUntil([&] { return !dialog->IsModal(); }, 20000);
        });
        CVideoExportDlg dialog(nullptr, source, encoder, [&] {
            ++keeps;
            keptWhileShown = shown && shown->IsModal();
            return true;
        });
        shown = &dialog;
        const CVideoExportDlg::EOutcome outcome = dialog.Run();
        encoder.letGo = true;
        EXPECT_TRUE(finishingShown);
        EXPECT_TRUE(answered);
        EXPECT_EQ(cancelled ? CVideoExportDlg::eo_Stopped : CVideoExportDlg::eo_Finished, outcome);
        EXPECT_EQ(cancelled ? 0 : 1, keeps);
        EXPECT_EQ(!cancelled, keptWhileShown);
        EXPECT_EQ(3, dialog.GetFramesDone());
    }
}

// Through the export: the chosen file is there, whole, the moment the progress window goes, and
// nothing is left beside it.
TEST_F(CExportGuiTest, TheVideoIsInPlaceWhenTheProgressWindowGoes)
{
    CScratchDir dir;
    CSquaresSource source({64, 48}, 6);
    // Slow frames, so that the window is up when it is looked at.
    source.beforeFrame = [](int) { wxMilliSleep(150); };
    bool lookedAt = false, presentAtEnd = false;
    CWhileModal user([&](wxDialog* dialog) {
        lookedAt = true;
        PumpEventsUntil([&] { return !dialog->IsModal(); }, 20000);
        presentAtEnd = fs::exists(dir / "end.mov");
    });
    CQuietExporter exporter;
    ASSERT_TRUE(exporter.Export(nullptr, source, Wx(dir / "end.mov"), 12, 1'000'000));
    ASSERT_TRUE(lookedAt);
    EXPECT_TRUE(presentAtEnd);
    EXPECT_EQ(6u, DecodeVideo(dir / "end.mov").frames.size());
    EXPECT_EQ((std::vector<std::string>{"end.mov"}), FolderNames(dir.Path()));
}
