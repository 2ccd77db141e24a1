#pragma once
// The photo wizard: album type, album template of that type, then the photos (added, removed
// and ordered in a thumbnail list); finishing builds the album with CDigiCamAlbumCreator and
// opens it as a new, modified document.

#include <wx/listctrl.h>
#include <wx/wizard.h>

#include "app/TemplateDialog.h"

class wxRadioButton;

namespace NPhotoWizard {

// The picture flattened onto the background, fitted into tw x th (single precision,
// truncated) and padded to exactly that size with the background, centred.
wxImage FitThumbnail(const wxImage& image, int tw, int th, const wxColour& background);

// The template folder under "digicam" for an album type ("album" for any unknown type).
wxString TypeFolder(const wxString& albumType);

// Runs the wizard; true when it made a new document.
bool CreateDigiCamAlbum(wxWindow* parent);

}  // namespace NPhotoWizard

// The photo list: one entry per photo, labelled with the file's name, carrying its path.
class CDigicamFileListView : public wxListCtrl {
public:
    CDigicamFileListView(const wxSize& thumbnail, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style);
    ~CDigicamFileListView() override;

    // The photo is read at the thumbnail's size (NPhotoReader). False (with "The file format is
    // not supported.") when the picture cannot be read, and with the picture budget's message
    // when its header says it alone is past the budget.
    virtual bool AddPhoto(const wxString& path);
    virtual void DeletePhoto(long index);
    virtual wxString GetItemDataString(long index) const;
    virtual void ArrangeOriginal(int flag) { Arrange(flag); }
    // Swaps two entries with their state, text, picture and path.
    virtual bool Replace(long a, long b);

    int GetImageIndex(long index) const;

private:
    wxSize m_thumb;
    wxImageList m_images;
};

class CSelectDigicamViewTypePage : public wxWizardPageSimple {
public:
    explicit CSelectDigicamViewTypePage(wxWizard* parent);
    const wxString& GetType() const { return m_type; }
    // Checks the button of that type as a click would.
    void Choose(const wxString& type);

private:
    void OnRadio(wxCommandEvent& event);
    wxRadioButton* m_buttons[4];
    wxString m_type;
};

class CSelectDigicamAlbumTemplatePage : public wxWizardPageSimple {
public:
    explicit CSelectDigicamAlbumTemplatePage(wxWizard* parent);
    void CreateTemplatePageContents(const wxString& albumType);
    virtual wxString GetSelectedTemplateFolderPath() const;
    wxListCtrl* GetList() const { return m_list.list; }
    const wxString& GetFolder() const { return m_folder; }

private:
    CSelectTemplateDialog::STemplateList m_list;
    wxString m_folder;
};

class CSelectDigicamAlbumFilesPage : public wxWizardPageSimple {
public:
    enum { idAdd = 0, idRemove = 1, idLeft = 2, idRight = 3 };
    explicit CSelectDigicamAlbumFilesPage(wxWizard* parent);
    virtual int GetPhotoNum() const;
    virtual void GetPhotoFiles(wxArrayString& files) const;
    CDigicamFileListView* GetList() const { return m_list; }
    // Adds the paths in plain (case-sensitive) order.
    void AddPhotos(wxArrayString paths);
    // The button rules, as the update events apply them.
    bool IsButtonEnabled(int id) const;

private:
    void OnButton(wxCommandEvent& event);
    void OnUpdateButton(wxUpdateUIEvent& event);
    CDigicamFileListView* m_list = nullptr;
};

class CDigiCamAlbumWizard : public wxWizard {
public:
    CDigiCamAlbumWizard(wxWindow* parent, wxWindowID id, const wxString& title);
    virtual bool RunIt();
    virtual wxString GetTemplateFilePath() const;
    virtual void GetPhotoFiles(wxArrayString& files) const;
    const wxString& GetAlbumType() const { return m_type; }

    CSelectDigicamViewTypePage* TypePage() const { return m_typePage; }
    CSelectDigicamAlbumTemplatePage* TemplatePage() const { return m_templatePage; }
    CSelectDigicamAlbumFilesPage* PhotoPage() const { return m_photoPage; }

private:
    void OnUpdateForward(wxUpdateUIEvent& event);
    void OnPageChange(wxWizardEvent& event);

    CSelectDigicamViewTypePage* m_typePage;
    CSelectDigicamAlbumTemplatePage* m_templatePage;
    CSelectDigicamAlbumFilesPage* m_photoPage;
    wxString m_type;
};
