#pragma once
// The template chooser: thumbnails of the templates in the "template" data folder; OK (or a
// double-click) answers the chosen template's file. It only chooses, it makes nothing.

#include <functional>
#include <wx/dialog.h>

class wxListCtrl;
class wxListEvent;
class wxUpdateUIEvent;

class CSelectTemplateDialog : public wxDialog {
public:
    CSelectTemplateDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr);

    // The path carried by the one selected entry; empty without exactly one selection.
    wxString GetSelectedTemplateFolderPath() const;

    // The list: a thumbnail list (88 x 88, 520 x 220, icon view, single selection) filled from
    // the template folder, whose entries carry their template file's path. Given the parent,
    // the folder and the templates' extension ("qlot"; "qlod" for album templates); answers the
    // list and a way to read an entry's path.
    struct STemplateList {
        wxListCtrl* list = nullptr;
        std::function<wxString(long index)> pathOf;
    };
    static std::function<STemplateList(wxWindow* parent, const wxString& folder, const wxString& extension)>&
    MakeTemplateList();
    // The template folder: "template" among the program's data folders.
    static wxString TemplateFolder();

private:
    void OnUpdateOK(wxUpdateUIEvent& event);
    void OnActivated(wxListEvent& event);

    STemplateList m_list;
};
