#pragma once
// The HTML source dialog: ready-made tags that embed the published movie in another page, as
// classic HTML (an OBJECT element holding an EMBED element), XHTML (one object element) or a
// bare EMBED element, for the movie's address the user may edit. The chosen form is remembered
// in the configuration; Copy puts the text on the clipboard.
//
// The tags grant the movie script access to its own site only ("sameDomain") and name the
// player's addresses over https, and are led by the loading of Ruffle from the folder "ruffle"
// beside them, as the page written beside a published movie is.

#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class CQuilloDocument;
class wxRadioBox;
class wxTextCtrl;

namespace NImageBuilder {
class CColour;
}

namespace NBuildHtmlTags {

// One embedding parameter: its name and value as a PARAM element and as an EMBED attribute.
class CHtmlParams {
public:
    CHtmlParams(const wxString& name, const wxString& value);
    // The colour as "#rrggbb" in lower-case hexadecimal.
    CHtmlParams(const wxString& name, const NImageBuilder::CColour& colour);

    wxString m_paramName, m_embedName, m_paramValue, m_embedValue;
};

// The output forms, numbered as the dialog's radio box offers them.
enum EOutputType { kHtml = 0, kXhtml = 1, kEmbedOnly = 2 };

class CHtmlTagBuilder {
public:
    // The parameters of the document: allowScriptAccess, bgcolor and, for a transparent page,
    // wmode.
    explicit CHtmlTagBuilder(CQuilloDocument* document);
    // The same with the page's transparency given.
    CHtmlTagBuilder(CQuilloDocument* document, bool transparent);
    virtual ~CHtmlTagBuilder() = default;

    // The file name of the document's remembered publish path.
    virtual wxString DefaultUrl() const;
    virtual wxString Alt() const = 0;
    virtual wxString Url() const = 0;
    virtual int OutputType() const = 0;

    // The form's head, alternate-text part and tail, with the fields %1% (address), %2% and %3%
    // (size), %4% (alternate text), %5% (EMBED attributes) and %6% (PARAM elements).
    static void GetFormat(int form, wxString* head, wxString* alt, wxString* tail);
    // Each parameter through the format, whose first "%s" takes the name and second the value:
    // the PARAM variants when paramVariant is set, else the EMBED ones.
    wxString Params(const wxString& format, bool paramVariant) const;
    wxSize GetDocSize() const;
    // & < > and " as entities, in that order.
    static wxString Escape(const wxString& text);
    // Every " as %22, then & < > and ' as entities, as the HTML page beside the movie writes its
    // address (EscapeHtml).
    static wxString EscapeURL(const wxString& text);
    wxString HtmlString() const;

protected:
    CQuilloDocument* m_document;
    std::vector<std::shared_ptr<CHtmlParams>> m_params;
};

class CDlg : public wxDialog, public CHtmlTagBuilder {
public:
    static constexpr int kTypeId = 6099;
    static constexpr int kUrlId = 6100;
    static constexpr int kTextId = 6102;
    static constexpr int kCopyId = 6103;

    CDlg(wxWindow* parent, CQuilloDocument* document);

    wxString Alt() const override { return wxString(); }
    wxString Url() const override;
    int OutputType() const override;
    wxString GetTextCtrlValue(int id) const;

private:
    void Contents(wxSizer* sizer);
    void Footers(wxSizer* sizer);
    void UpdateMainText();
    void OnSomething(wxCommandEvent& event);
    void OnCmdButtonCopy(wxCommandEvent& event);

    wxRadioBox* m_type = nullptr;
};

// The configuration key of the form chosen last, in the group "/Preferences".
extern const wxString kHtmlSrcTypeKey;

// The document's HTML source command: the dialog over the document's window, modal and
// centred, every document window disabled meanwhile.
void CmdBuildTags(CQuilloDocument& document);
// Makes CmdBuildTags the document's HTML source command (the program does so at start-up).
void InstallBuildTagsHandler();

}  // namespace NBuildHtmlTags
