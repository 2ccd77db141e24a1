#pragma once
// Exporting a movie to a video file. The frames come from an IVideoFrameSource, the video
// encoder writes them, and a modal progress dialog titled "Exporting to video" encodes a few
// frames at each idle time, so that its window stays responsive. Once the last frame is handed
// over, the dialog says that it finishes the video and stays while the encoder writes out the
// frames it still holds (on a thread of its own, the window answering meanwhile) and the video
// is renamed into place: when the dialog goes, the video is there. Its Cancel button, the Esc
// key and its close box stop the export at any time before that: a video cut short is not
// kept.
//
// The video is written to a new file beside the chosen one (beside the file a link at that
// name leads to, CSafeFileOutput) and renamed over it only when it is complete, so the chosen
// file is either the whole new video or untouched; the temporary file is gone in every case.
// Failures show a message captioned with the application's name: "Failed to export video."
// and, where known, the file and the system's reason or the encoder's. A stopped export shows
// nothing.

#include "publish/video/BmpToVideo.h"
#include "publish/video/VideoFrameSource.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <wx/dialog.h>
#include <wx/timer.h>

class CLuDocRoot;
class wxGauge;
class wxStaticText;

// The progress dialog: draws and encodes the source's frames into an open encoder.
class CVideoExportDlg : public wxDialog {
public:
    enum EOutcome {
        // Running, or not started.
        eo_Running,
        // Every frame is encoded, the video closed and put in place.
        eo_Finished,
        // Cancelled or closed first.
        eo_Stopped,
        // A frame could not be drawn or encoded, or the encoder could not finish the video.
        eo_Failed,
        // The video was written whole, but putting it in place failed.
        eo_NotKept,
    };

    // The encoder has its output open at the source's frame size. Once the encoder has closed
    // the whole video, keep puts it in place (on the toolkit's thread, the dialog still shown);
    // false when that failed.
    CVideoExportDlg(wxWindow* parent, IVideoFrameSource& source, CBmpToVideo& encoder, std::function<bool()> keep);
    ~CVideoExportDlg() override;

    // Shows the dialog modally, centred, with the document windows disabled, until it ends.
    EOutcome Run();
    EOutcome GetOutcome() const { return m_outcome; }
    // Frames handed to the encoder so far.
    int GetFramesDone() const { return m_framesDone; }
    int GetFrameCount() const { return m_frameCount; }
    // Every frame is handed over and the encoder is finishing the video.
    bool IsFinishing() const { return m_finishing; }
    // Stopped while finishing: the video the encoder is closing will not be kept.
    bool IsStopWanted() const { return m_stopWanted; }

private:
    void OnIdle(wxIdleEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnFinishTimer(wxTimerEvent& event);
    // Draws and encodes the next frame; false when the export has ended or is finishing.
    bool Step();
    // Says so and lets the encoder close the video on a thread of its own.
    void BeginFinishing();
    // Waits for the thread that closes the video, where there is one.
    void JoinCloser();
    // The export stops: at once, or once the encoder has finished the video it is closing.
    void Stop();
    void End(EOutcome outcome);

    IVideoFrameSource& m_source;
    CBmpToVideo& m_encoder;
    const std::function<bool()> m_keep;
    const int m_frameCount;
    wxStaticText* m_doing = nullptr;
    wxGauge* m_progress = nullptr;
    CRgbaImage m_image;
    int m_framesDone = 0;
    EOutcome m_outcome = eo_Running;
    // Finishing: the closer thread runs CloseVideo, and sets m_closed when it has answered
    // (m_closedWhole); the timer looks for that. Stopped while finishing, the video is not kept.
    bool m_finishing = false;
    bool m_stopWanted = false;
    std::thread m_closer;
    std::atomic<bool> m_closed{false};
    bool m_closedWhole = false;
    wxTimer m_finishTimer;

    wxDECLARE_EVENT_TABLE();
};

// One export run. Failures go to ShowFailure.
class CVideoExporter {
public:
    virtual ~CVideoExporter() = default;

    // Writes the source's frames at frameRate frames per second and about bitRate bits per
    // second to path, whose extension chooses the format (".wmv" or ".mov"). True when the
    // video of every frame is at path. False when the export failed (the message has been
    // shown) or was stopped; path is then as it was. The progress dialog is gone when this
    // answers.
    bool Export(wxWindow* parent, IVideoFrameSource& source, const wxString& path, double frameRate, int bitRate);

protected:
    // Shows the failure in a message box.
    virtual void ShowFailure(const wxString& text);
};

// The document as a video: every frame of every page, drawn by the renderer at the document's
// frame rate. See CVideoExporter::Export.
bool ExportVideo(wxWindow* parent, const std::shared_ptr<CLuDocRoot>& document, const wxString& path, int bitRate,
                 IPageFrameRenderer& renderer);
// The same with the composer's off-screen renderer drawing the frames, as the movie shows them.
bool ExportVideo(wxWindow* parent, const std::shared_ptr<CLuDocRoot>& document, const wxString& path, int bitRate);
