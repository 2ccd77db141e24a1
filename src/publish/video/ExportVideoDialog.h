#pragma once
// The Export Video dialog: where the video goes (.wmv or .mov) and at which bit rate. It stays
// open, with a message, until the name holds none of the characters a published page cannot
// carry, the bit rate lies within 1..10000 kbps, and the file can be written (an existing file
// only after the user agreed to replace it); a file that cannot be written is named with its
// folder and the system's reason. OK is offered only while the path ends in a file name: a
// path naming an existing folder, with or without the final "/", is a folder.

#include <wx/dialog.h>
#include <wx/string.h>

#include <functional>

class CQuilloDocument;
class wxFilePickerCtrl;
class wxFileDirPickerEvent;
class wxTextCtrl;
class wxUpdateUIEvent;

// What the dialog asks of the user and of the file system. The defaults are the application's
// message box, the system's bell and the real files; tests answer instead.
struct SExportVideoSeams {
    std::function<int(const wxString& text, long style)> messageBox;
    std::function<void()> bell;
    // Empty when the existing file may be written, else the system's reason.
    std::function<wxString(const wxString& path)> writeRefusal;
    // Creates the missing file for writing and deletes it again: empty when it could be made,
    // else the system's reason.
    std::function<wxString(const wxString& path)> probeWrite;

    static SExportVideoSeams Defaults();
};

class CExportVideoDialog : public wxDialog {
public:
    static constexpr int kPickerId = 1000;
    static constexpr int kBitRateId = 1001;
    static constexpr int kMinBitRate = 1;      // kbps
    static constexpr int kMaxBitRate = 10000;  // kbps

    CExportVideoDialog(wxWindow* parent, const wxString& title,
                       SExportVideoSeams seams = SExportVideoSeams::Defaults());

    // Builds the controls: the picker starts at folder/name and offers the wildcard.
    void CreateControl(const wxString& folder, const wxString& name, const wxString& wildcard);

    // The picker's path with the extension kept when it is wmv or mov (in any case), else
    // replaced by mov: the full path, or the file name alone. A relative path lies in the
    // proposed folder.
    wxString GetFilename(bool fullPath) const;
    // Bits per second; 1500000 until OK accepts an entered value.
    int GetBitRate() const { return m_bitRate; }
    // False, with the bell and a message, when the file name holds a character of
    // kProhibitedVideoChars.
    bool FilenameCheck();

    wxFilePickerCtrl* GetPicker() const { return m_picker; }

private:
    void OnPathChange(wxFileDirPickerEvent& event);
    void OnUpdateOK(wxUpdateUIEvent& event);
    void OnOK(wxCommandEvent& event);
    bool CheckBitRate(long* kbps);
    bool CheckFile();
    // Whether the picker's path ends in a file name that is not an existing folder's.
    bool NamesAFile() const;

    SExportVideoSeams m_seams;
    wxFilePickerCtrl* m_picker = nullptr;
    wxTextCtrl* m_bitRateText = nullptr;
    wxString m_folder;  // the proposed folder
    wxString m_initialPath;
    int m_bitRate = 1500000;
};

// The characters a video's file name may not hold, in the order the message lists them.
extern const wxString kProhibitedVideoChars;

// The Export Video command's question: the dialog filled from the document's remembered video
// path; after OK the chosen path is remembered and handed back with the bit rate. False when
// cancelled.
bool AskVideoExport(wxWindow* parent, CQuilloDocument* document, wxString* path, int* bitRate,
                    SExportVideoSeams seams = SExportVideoSeams::Defaults());
