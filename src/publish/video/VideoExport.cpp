#include "publish/video/VideoExport.h"

#include "publish/video/ComposerFrameRenderer.h"

#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/SafeFileOutput.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>

namespace S = NLocDependString;

namespace {

// Frames are drawn and encoded for about this long at each idle time before the dialog lets
// the toolkit handle its events again (idle time comes after input and painting).
constexpr long kTickBudgetMs = 40;

// How often the dialog looks whether the encoder has finished the video, and moves its bar.
constexpr int kFinishPollMs = 50;

}  // namespace

wxBEGIN_EVENT_TABLE(CVideoExportDlg, wxDialog)
    EVT_IDLE(CVideoExportDlg::OnIdle)
    EVT_CLOSE(CVideoExportDlg::OnClose)
    EVT_BUTTON(wxID_CANCEL, CVideoExportDlg::OnCancel)
wxEND_EVENT_TABLE()

CVideoExportDlg::CVideoExportDlg(wxWindow* parent, IVideoFrameSource& source, CBmpToVideo& encoder,
                                 std::function<bool()> keep)
    : wxDialog(parent, wxID_ANY, S::di_swfconvertdlg, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      m_source(source),
      m_encoder(encoder),
      m_keep(std::move(keep)),
      m_frameCount(source.GetFrameCount()),
      m_finishTimer(this)
{
    Bind(wxEVT_TIMER, &CVideoExportDlg::OnFinishTimer, this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* limits = new wxStaticText(this, wxID_ANY, S::di_swfconvertdlg_limits);
    limits->Wrap(FromDIP(400));
    column->Add(limits, wxSizerFlags().Border(wxALL, FromDIP(12)));
    // What the export does: the frames, then the video's end.
    m_doing = new wxStaticText(this, wxID_ANY, S::di_swfconvertdlg_frames);
    column->Add(m_doing, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12)));
    m_progress = new wxGauge(this, wxID_ANY, std::max(1, m_frameCount), wxDefaultPosition, wxDefaultSize,
                             wxGA_HORIZONTAL | wxGA_SMOOTH);
    column->Add(m_progress, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12)));
    // The button holds the focus, so that Esc reaches the dialog, which presses it.
    auto* cancel = new wxButton(this, wxID_CANCEL);
    column->Add(cancel, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12)));
    cancel->SetFocus();
    SetSizerAndFit(column);
}

CVideoExportDlg::~CVideoExportDlg()
{
    JoinCloser();
}

CVideoExportDlg::EOutcome CVideoExportDlg::Run()
{
    if (m_frameCount <= 0)
        return m_outcome = eo_Failed;
    CFrameWindowDisabler disabler(GetParent());
    luwx::LUModalDialogSetting(this, true);
    m_outcome = eo_Running;
    ShowModal();
    // The encoder is the caller's again only once the thread closing it has ended.
    JoinCloser();
    if (m_outcome == eo_Running)
        m_outcome = eo_Stopped;
    return m_outcome;
}

void CVideoExportDlg::OnIdle(wxIdleEvent& event)
{
    if (!IsModal() || m_outcome != eo_Running || m_finishing)
        return;
    wxStopWatch watch;
    while (Step() && watch.Time() < kTickBudgetMs) {
    }
    if (m_outcome == eo_Running && !m_finishing)
        event.RequestMore();
}

void CVideoExportDlg::OnClose(wxCloseEvent&)
{
    Stop();
}

void CVideoExportDlg::OnCancel(wxCommandEvent&)
{
    Stop();
}

void CVideoExportDlg::Stop()
{
    // The encoder's thread cannot be cut short in the library: the dialog stays, answering,
    // until it has ended, and the video it wrote is then not kept.
    if (m_finishing)
        m_stopWanted = true;
    else
        End(eo_Stopped);
}

bool CVideoExportDlg::Step()
{
    if (m_outcome != eo_Running || m_finishing)
        return false;
    if (!DrawNextOpaqueFrame(m_source, &m_image)) {
        End(eo_Failed);
        return false;
    }
    // Closed while the frame was being drawn: that frame is dropped.
    if (m_outcome != eo_Running)
        return false;
    // The frame's pixels go to the encoder as they are; m_image gets an encoded frame's
    // buffer back for the next one.
    if (!m_encoder.HandOverFrame(&m_image)) {
        End(eo_Failed);
        return false;
    }
    m_progress->SetValue(++m_framesDone);
    if (m_framesDone >= m_frameCount) {
        BeginFinishing();
        return false;
    }
    return true;
}

void CVideoExportDlg::BeginFinishing()
{
    m_finishing = true;
    m_doing->SetLabel(S::di_swfconvertdlg_finishing);
    m_closer = std::thread([this] {
        m_closedWhole = m_encoder.CloseVideo();
        m_closed = true;
    });
    m_finishTimer.Start(kFinishPollMs);
}

void CVideoExportDlg::JoinCloser()
{
    if (m_closer.joinable())
        m_closer.join();
    m_finishTimer.Stop();
}

void CVideoExportDlg::OnFinishTimer(wxTimerEvent&)
{
    if (!m_closed) {
        m_progress->Pulse();
        return;
    }
    JoinCloser();
    m_progress->SetValue(m_progress->GetRange());
    if (!m_closedWhole)
        End(eo_Failed);
    else if (m_stopWanted)
        End(eo_Stopped);
    else
        End(m_keep && !m_keep() ? eo_NotKept : eo_Finished);
}

void CVideoExportDlg::End(EOutcome outcome)
{
    if (m_outcome != eo_Running)
        return;
    m_outcome = outcome;
    if (IsModal())
        EndModal(outcome == eo_Finished ? wxID_OK : wxID_CANCEL);
}

void CVideoExporter::ShowFailure(const wxString& text)
{
    luwx::MessageBox(text, wxOK | wxICON_ERROR | wxCENTRE);
}

bool CVideoExporter::Export(wxWindow* parent, IVideoFrameSource& source, const wxString& path, double frameRate,
                            int bitRate)
{
    const auto fail = [&](const wxString& why) {
        ShowFailure(why.empty() ? S::msg_e_failed_to_export_video : S::msg_e_failed_to_export_video + "\n" + why);
        return false;
    };
    if (source.GetFrameCount() <= 0)
        return fail({});
    // The encoder writes a new file beside the chosen one (or beside the file its links lead
    // to), keeping its extension, which chooses the format; it replaces that file only once
    // the video is complete, and is gone in every other case. The file is made before the
    // encoder and so outlives it: an export that ends early stops the encoder's writing before
    // the file is removed.
    CSafeFileOutput file(path, CSafeFileOutput::nn_KeepExtension);
    if (!file.IsOk())
        return fail(lulib::wx_format(S::msg_e_file_not_written, path, file.Error()));
    CBmpToVideo encoder;
    const auto encoderFault = [&]() -> wxString {
        if (encoder.GetFault() == CBmpToVideo::vf_File || encoder.GetFault() == CBmpToVideo::vf_Write)
            return lulib::wx_format(S::msg_e_file_not_written, path, encoder.GetFaultDetail());
        if (!encoder.GetFaultDetail().empty())
            return "(" + encoder.GetFaultDetail() + ")";
        return {};
    };

    if (!encoder.SetOutputFile(file.NewFilePath(), frameRate, source.GetFrameSize(), bitRate))
        return fail(encoderFault());

    CVideoExportDlg::EOutcome outcome;
    int framesDone;
    {
        CVideoExportDlg dialog(parent, source, encoder, [&file] { return file.Commit(); });
        outcome = dialog.Run();
        framesDone = dialog.GetFramesDone();
    }
    if (outcome == CVideoExportDlg::eo_Failed && encoder.GetFault() == CBmpToVideo::vf_None) {
        // The encoder took every frame it was given: the next one could not be drawn.
        return fail(lulib::wx_format(S::msg_e_video_frame_not_drawn, framesDone + 1, source.GetFrameCount()));
    }
    if (outcome == CVideoExportDlg::eo_Failed)
        return fail(encoderFault());
    if (outcome == CVideoExportDlg::eo_NotKept)
        return fail(lulib::wx_format(S::msg_e_file_not_written, path, file.Error()));
    // A video cut short is not kept: the encoder and the new file go with what they hold.
    return outcome == CVideoExportDlg::eo_Finished;
}

bool ExportVideo(wxWindow* parent, const std::shared_ptr<CLuDocRoot>& document, const wxString& path, int bitRate,
                 IPageFrameRenderer& renderer)
{
    CDocumentFrameSource source(document, renderer);
    return CVideoExporter().Export(parent, source, path, document->Get(NPropId::ip_FramePerSec), bitRate);
}

bool ExportVideo(wxWindow* parent, const std::shared_ptr<CLuDocRoot>& document, const wxString& path, int bitRate)
{
    CComposerFrameRenderer renderer;
    return ExportVideo(parent, document, path, bitRate, renderer);
}
