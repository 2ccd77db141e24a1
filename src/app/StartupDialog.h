#pragma once
// The start-up dialog: what the program shows when it is launched without documents, and
// again from "Show Startup Menu..." or when the last document window closed. A background
// picture with five picture buttons: new document, open document, new document from a
// template, photo album, open a recently used file. It hides itself once its action made a
// document and stays when the action was cancelled or failed.

#include <functional>
#include <wx/dialog.h>
#include <wx/string.h>

class wxCommandEvent;
class wxUpdateUIEvent;

class CStartupDialog : public wxDialog {
public:
    enum EButton { btnNewDoc = 0, btnOpenDoc = 1, btnNewTemplate = 2, btnPhotoAlbum = 3, btnRecentFile = 4 };

    explicit CStartupDialog(wxWindow* parent);

    // Runs the action of a button as its click does; true when it made a document.
    bool RunAction(int id);

    // Seams for what lives elsewhere. The template chooser answers the chosen template's path
    // (empty: cancelled); default: CSelectTemplateDialog. The photo album answers whether it
    // made a document; default: the photo wizard.
    static std::function<wxString(wxWindow* parent)>& ChooseTemplate();
    static std::function<bool(wxWindow* parent)>& CreatePhotoAlbum();
    // Picks one of the recently used files (empty: cancelled). Default: the toolkit's
    // single-choice dialog.
    static std::function<int(wxWindow* parent, const wxArrayString& files)>& ChooseRecentFile();

private:
    void OnButton(wxCommandEvent& event);
    void OnUpdate(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // Hides the dialog (ends it when modal); with no document left the program ends.
    void CloseStartup(bool success);

    bool NewFromTemplate();
    bool OpenRecentFile();

    wxDECLARE_EVENT_TABLE();
};
