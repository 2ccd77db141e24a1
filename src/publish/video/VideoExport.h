#pragma once
// Exporting a movie to a video file. The frames come from an IVideoFrameSource, the video
// encoder writes them, and a modal progress dialog titled "Exporting to video" encodes a few
// frames at each idle time, so that its window stays responsive. Its Cancel button, the Esc
// key and its close box stop the export: a video cut short is not kept.
//
// The video is written to a new file beside the chosen one (beside the file a link at that
// name leads to, CSafeFileOutput) and renamed over it only when it is complete, so the chosen
// file is either the whole new video or untouched; the temporary file is gone in every case.
// Failures show a message captioned with the application's name: "Failed to export video."
// and, where known, the file and the system's reason or the encoder's. A stopped export shows
// nothing.

#include "publish/video/BmpToVideo.h"
#include "publish/video/VideoFrameSource.h"

#include <memory>
#include <wx/dialog.h>

class CLuDocRoot;
class wxGauge;

// The progress dialog: draws and encodes the source's frames into an open encoder.
class CVideoExportDlg : public wxDialog {
public:
    enum EOutcome {
        // Running, or not started.
        eo_Running,
        // Every frame is encoded.
        eo_Finished,
        // Cancelled or closed first.
        eo_Stopped,
        // A frame could not be drawn or encoded.
        eo_Failed,
    };

    // The encoder has its output open at the source's frame size.
    CVideoExportDlg(wxWindow* parent, IVideoFrameSource& source, CBmpToVideo& encoder);

    // Shows the dialog modally, centred, with the document windows disabled, until it ends.
    EOutcome Run();
    EOutcome GetOutcome() const { return m_outcome; }
    // Frames handed to the encoder so far.
    int GetFramesDone() const { return m_framesDone; }
    int GetFrameCount() const { return m_frameCount; }

private:
    void OnIdle(wxIdleEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCancel(wxCommandEvent& event);
    // Draws and encodes the next frame; false when the export has ended.
    bool Step();
    void End(EOutcome outcome);

    IVideoFrameSource& m_source;
    CBmpToVideo& m_encoder;
    const int m_frameCount;
    wxGauge* m_progress = nullptr;
    CRgbaImage m_image;
    int m_framesDone = 0;
    EOutcome m_outcome = eo_Running;

    wxDECLARE_EVENT_TABLE();
};

// One export run. Failures go to ShowFailure.
class CVideoExporter {
public:
    virtual ~CVideoExporter() = default;

    // Writes the source's frames at frameRate frames per second and about bitRate bits per
    // second to path, whose extension chooses the format (".wmv" or ".mov"). True when the
    // video of every frame is at path. False when the export failed (the message has been
    // shown) or was stopped; path is then as it was.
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
