// The Export Video dialog.

#include "publish/video/ExportVideoDialog.h"

#include "publish/movie/PathManager.h"
#include "resources/LocDependString.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace S = NLocDependString;

// Six characters once the escapes are read: backslash, apostrophe, double quote, hash, percent and
// ampersand. FilenameCheck both searches for them and shows this string in its message, so a
// change here alters both.
const wxString kProhibitedVideoChars = "\\'\"#%&";

SExportVideoSeams SExportVideoSeams::Defaults()
{
    SExportVideoSeams seams;
    seams.messageBox = [](const wxString& text, long style) { return luwx::MessageBox(text, style); };
    seams.bell = [] { wxBell(); };
    // Asks about the permission alone and opens nothing, so the existing file keeps its contents.
    seams.writeRefusal = [](const wxString& path) -> wxString {
        if (::access(path.fn_str(), W_OK) != 0)
            return wxSysErrorMsgStr(errno);
        return {};
    };
    seams.probeWrite = [](const wxString& path) -> wxString {
        // O_EXCL makes the open fail when something already bears the name, so the unlink below
        // removes only a file this call has made, not one that appeared after CheckFile looked.
        const int file = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (file < 0)
            return wxSysErrorMsgStr(errno);
        ::close(file);
        ::unlink(path.fn_str());
        return {};
    };
    return seams;
}

CExportVideoDialog::CExportVideoDialog(wxWindow* parent, const wxString& title, SExportVideoSeams seams)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_seams(std::move(seams))
{
    Bind(wxEVT_FILEPICKER_CHANGED, &CExportVideoDialog::OnPathChange, this, kPickerId);
    Bind(wxEVT_UPDATE_UI, &CExportVideoDialog::OnUpdateOK, this, wxID_OK);
    // OnOK does not skip the event, so wxDialog's own handling of OK does not run, and OK closes
    // the dialog only through the EndModal at the end of OnOK.
    Bind(wxEVT_BUTTON, &CExportVideoDialog::OnOK, this, wxID_OK);
}

void CExportVideoDialog::CreateControl(const wxString& folder, const wxString& name, const wxString& wildcard)
{
    m_folder = folder;
    m_initialPath = folder + "/" + name;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, S::rs_export_file), 0, wxALL, 4);
    m_picker = new wxFilePickerCtrl(this, kPickerId, m_initialPath, wxFileSelectorPromptStr, wildcard,
                                    wxDefaultPosition, wxDefaultSize, wxFLP_SAVE | wxFLP_USE_TEXTCTRL);
    // The toolkit makes the picker's text box with room for 32 characters and only then puts
    // the initial path in: GTK refuses a longer text whole and leaves the box empty, while the
    // picker itself keeps the path. The box gets room for any path, then the path again.
    if (wxTextCtrl* box = m_picker->GetTextCtrl()) {
        box->SetMaxLength(0);
        m_picker->SetPath(m_initialPath);
    }
    m_picker->SetMinSize(wxSize(450, m_picker->GetMinSize().y));
    sizer->Add(m_picker, 0, wxALL | wxALIGN_RIGHT, 6);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, S::rs_export_bitrate), 0, wxALL | wxALIGN_CENTER_VERTICAL, 6);
    // The box shows kbps while m_bitRate counts bits per second: 1500000 / 1000 puts 1500 in it,
    // and OnOK multiplies by 1000 on the way back.
    m_bitRateText =
        new wxTextCtrl(this, kBitRateId, wxString::Format("%d", m_bitRate / 1000), wxDefaultPosition, wxSize(50, -1));
    row->Add(m_bitRateText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    row->Add(new wxStaticText(this, wxID_ANY, S::rs_export_bitrate_exp), 0, wxALL | wxALIGN_CENTER_VERTICAL, 6);
    sizer->Add(row);

    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxALL | wxEXPAND,
               4);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 6);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    sizer->Fit(this);
}

wxString CExportVideoDialog::GetFilename(bool fullPath) const
{
    wxFileName path(m_picker ? m_picker->GetPath() : m_initialPath);
    // A bare name typed into the box goes into the proposed folder, not into whatever folder
    // the program happens to run in.
    if (path.IsRelative() && wxFileName(m_folder).IsAbsolute())
        path.MakeAbsolute(m_folder);
    const wxString extension = path.GetExt();
    // Case is ignored, so clip.WMV stays as typed. Another extension is replaced, not added to:
    // with the proposed folder /home/a, clip.avi gives /home/a/clip.mov, and so does a bare clip.
    if (!extension.IsSameAs(S::rs_filetype_wmv, false) && !extension.IsSameAs(S::rs_filetype_mov, false))
        path.SetExt(S::rs_filetype_mov);
    return fullPath ? path.GetFullPath() : path.GetFullName();
}

bool CExportVideoDialog::FilenameCheck()
{
    const wxString name = GetFilename(false);
    // Only the file name is searched; the folders above it may hold these characters. The first
    // hit ends the search, so several of them bring one message.
    for (const wxUniChar c : kProhibitedVideoChars) {
        if (name.find(c) != wxString::npos) {
            m_seams.bell();
            m_seams.messageBox(lulib::wx_format(S::msg_e_prohibited_filename, kProhibitedVideoChars),
                               wxOK | wxICON_EXCLAMATION | wxCENTRE);
            return false;
        }
    }
    return true;
}

void CExportVideoDialog::OnPathChange(wxFileDirPickerEvent&)
{
    // The result is dropped: a bad name is reported as soon as it is picked, but the picker keeps
    // it, and OnOK checks again before closing.
    FilenameCheck();
}

bool CExportVideoDialog::NamesAFile() const
{
    if (!m_picker)
        return false;
    // Not empty, and not a folder alone: neither "/home/someone/" nor "/home/someone", which
    // would otherwise become "/home/someone.mov" beside the folder.
    const wxString path = m_picker->GetPath();
    if (path.empty() || wxFileName::IsPathSeparator(path.Last()) || wxFileName(path).GetFullName().empty())
        return false;
    // Resolved as in GetFilename but with no extension put on, so a bare clips is looked up as the
    // folder /home/a/clips and not as clips.mov.
    wxFileName typed(path);
    if (typed.IsRelative() && wxFileName(m_folder).IsAbsolute())
        typed.MakeAbsolute(m_folder);
    return !wxFileName::DirExists(typed.GetFullPath());
}

void CExportVideoDialog::OnUpdateOK(wxUpdateUIEvent& event)
{
    event.Enable(NamesAFile());
}

bool CExportVideoDialog::CheckBitRate(long* kbps)
{
    *kbps = 0;
    // ToLong fails on text such as 12a but may still store the leading 12, which would pass the
    // range test. The 0 lies below kMinBitRate and so brings the same message as a number out of
    // range.
    if (!m_bitRateText->GetValue().Strip(wxString::both).ToLong(kbps))
        *kbps = 0;
    if (*kbps >= kMinBitRate && *kbps <= kMaxBitRate)
        return true;
    m_seams.bell();
    m_seams.messageBox(lulib::wx_format(S::msg_e_minmax_validator, kMinBitRate, kMaxBitRate),
                       wxOK | wxICON_EXCLAMATION | wxCENTRE);
    m_bitRateText->SetFocus();
    m_bitRateText->SelectAll();
    return false;
}

bool CExportVideoDialog::CheckFile()
{
    const wxString path = GetFilename(true);
    const wxString name = GetFilename(false);
    wxString reason;
    // The two default tests cannot be swapped: the probe fails on an existing file because of
    // O_EXCL, and access fails on a missing one. The question comes first, and a user who declines
    // gets no further message.
    if (wxFileName::FileExists(path)) {
        const int answer = m_seams.messageBox(lulib::wx_format(S::msg_e_file_exist, name),
                                              wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
        if (answer != wxYES)
            return false;
        reason = m_seams.writeRefusal(path);
    } else {
        reason = m_seams.probeWrite(path);
    }
    if (reason.empty())
        return true;
    // The name as the user knows it, then where it lies and why, as publish words a failed write.
    m_seams.bell();
    m_seams.messageBox(lulib::wx_format(S::msg_e_file_cant_write, name) + "\n" +
                           lulib::wx_format(S::msg_e_file_not_written, path, reason),
                       wxOK | wxICON_EXCLAMATION | wxCENTRE);
    return false;
}

void CExportVideoDialog::OnOK(wxCommandEvent&)
{
    // The button may be pressed (Return) before its state caught up with the box.
    if (!NamesAFile())
        return;
    long kbps = 0;
    // CheckFile comes last because it may ask about replacing a file: a wrong bit rate or name is
    // reported before the user has to answer that. A failure leaves the dialog open and m_bitRate
    // unchanged.
    if (!CheckBitRate(&kbps) || !FilenameCheck() || !CheckFile())
        return;
    if (!Validate() || !TransferDataFromWindow())
        return;
    m_bitRate = static_cast<int>(kbps) * 1000;
    EndModal(wxID_OK);
}

bool AskVideoExport(wxWindow* parent, CQuilloDocument* document, wxString* path, int* bitRate, SExportVideoSeams seams)
{
    // Whenever the result is false, here or after a cancel, path and bitRate keep the caller's
    // values.
    if (!document || !path || !bitRate)
        return false;
    SVideoPathManager memory(document);
    CExportVideoDialog dialog(parent, S::rs_mov_file_caption, std::move(seams));
    dialog.CreateControl(memory.GetDir(), memory.GetName(), S::rs_mov_file_sel);
    luwx::LUModalDialogSetting(&dialog, true);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *path = dialog.GetFilename(true);
    *bitRate = dialog.GetBitRate();
    // Reached only after OK, so a cancelled dialog stores nothing. What is stored is the completed
    // path from GetFilename, the one CheckFile tested, not the raw text of the box.
    memory.Store(*path);
    return true;
}
