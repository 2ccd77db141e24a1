#pragma once
// The title strips above the document window's panes: the pane's name drawn as a picture on
// the strip's background, and for some panes picture buttons that send the pane's commands.
// The editing window's strip also holds the flip-animation controls and the zoom display; the
// page pane's strip names the page owner being edited.

#include "widgets/MyBitmapButton.h"
#include "widgets/vocabulary/PaneTitleInterfaces.h"

#include <functional>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>

class wxStaticBitmap;
namespace NToolPanelCreator {
class CExpandBitmap;
}
namespace luwx {
class CLuSpinCtrl;
}

// A panel whose picture buttons send their commands to the frame.
class CMyPanel : public wxPanel {
public:
    CMyPanel() = default;
    CMyPanel(wxWindow* frame, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = "panel");

    // A check button with pictures of its own while checked; the picture function gives 0
    // normal, 1 over, 2 pressed, 3 to 5 the same checked. Not added to any sizer.
    static CSpecialCheckImageBitmapButton* BitmapButtonC(wxWindow* frame, wxWindow* parent, long id,
                                                         const std::function<wxImage(int)>& pictures,
                                                         const wxString& text);

protected:
    wxWindow* m_frame = nullptr;
    wxBoxSizer* m_sizer = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CMyPanel);
};

class CPaneTitlePanel : public CMyPanel, public IPaneTitle {
public:
    CPaneTitlePanel() = default;
    // An invalid background takes the default title background; an invalid colour is black.
    // With fill, a background piece stretches over the rest of the strip.
    CPaneTitlePanel(wxWindow* frame, wxWindow* parent, wxWindowID id, const wxString& title, bool fill,
                    const wxImage& background = wxImage(), const wxColour& textColour = wxNullColour);

    virtual wxImage GetBackgroundImage() const { return m_background; }
    virtual wxColour GetTextColour() const { return m_textColour; }
    // The title picture of the text, a new child of the strip; the caller adds it to a sizer.
    virtual wxStaticBitmap* NewTextWithBackground(const wxString& text, long id, const wxColour& colour);
    void SetTitleText(const wxString& text) override;

    const wxString& GetTitleText() const { return m_title; }
    wxStaticBitmap* GetTitleBitmap() const { return m_titleBitmap; }

protected:
    // A gap of the strip's background, width pixels wide.
    void Gap(int width);
    // A picture button of the strip with the looks of GetPng<stem>{Normal,Push,Disable,Over}.
    CMyBitmapButton* Button(int id, const wxImage& normal, const wxImage& push, const wxImage& disable,
                            const wxImage& over, const wxString& tooltip, const wxString& longhelp);
    // Puts the window on the strip, centred vertically on its background.
    void Centred(wxWindow* control);
    wxImage RenderTitle(const wxString& text, const wxColour& colour) const;

    wxImage m_background;
    wxColour m_textColour;
    wxStaticBitmap* m_titleBitmap = nullptr;
    wxString m_title;

    wxDECLARE_DYNAMIC_CLASS(CPaneTitlePanel);
};

// The editing window's strip.
class CMainViewTitlePanel : public CPaneTitlePanel, public IFlipJumpBox {
public:
    CMainViewTitlePanel(wxWindow* frame, wxWindow* parent);

    // "Fit" in fit mode, else the scale as a whole percentage cut toward zero; redraws only a
    // changed text.
    virtual void SetMagDisplay(double scale, bool fit);
    // Shows or hides the flip-animation controls.
    void SetFlipbookBtn(bool show);
    int GetValue() const override;
    void SetValue(int page) override;

    CDropMenuStaticBitmap* GetMagDisplay() const { return m_magDisplay; }
    wxBoxSizer* GetFlipSizer() const { return m_flipSizer; }
    luwx::CLuSpinCtrl* GetJumpBox() const { return m_jumpBox; }

private:
    CDropMenuStaticBitmap* m_magDisplay = nullptr;
    wxBoxSizer* m_flipSizer = nullptr;
    luwx::CLuSpinCtrl* m_jumpBox = nullptr;
    NToolPanelCreator::CExpandBitmap* m_filler = nullptr;  // the stretching piece between the flip and zoom controls
};

class CTimelineTitlePanel : public CPaneTitlePanel {
public:
    CTimelineTitlePanel(wxWindow* frame, wxWindow* parent);
};

class CPropertyTitlePanel : public CPaneTitlePanel {
public:
    CPropertyTitlePanel(wxWindow* frame, wxWindow* parent);
};

class CLibraryTitlePanel : public CPaneTitlePanel {
public:
    CLibraryTitlePanel(wxWindow* frame, wxWindow* parent);
};

// The page pane's strip: the page owner being edited, and the way back to the document.
class CPageListTitlePanel : public CPaneTitlePanel, public IPageListTitle {
public:
    CPageListTitlePanel(wxWindow* frame, wxWindow* parent);

    void SetupPageListPanel(const IEditedPageOwner& edited) override;

    CMyBitmapButton* GetHomeButton() const { return m_homeButton; }
    CMyBitmapButton* GetClipPreviewButton() const { return m_clipPreviewButton; }

private:
    CMyBitmapButton* m_homeButton = nullptr;
    CMyBitmapButton* m_clipPreviewButton = nullptr;
};

// Text drawn as a picture on a background.
namespace NStringImageCreator {
constexpr int DEFAULT_FONT_POINT_SIZE = 12;

// The text in white on black, as large as the text.
wxImage TextMask(const wxFont& font, const wxString& text);
// The colour over the mask's size, its opacity the mask's red value.
wxImage TextLayer(const wxImage& mask, const wxColour& colour);
// The text in the colour over the background scaled to the text's width and the height, the
// text centred vertically (cut off above and below when taller).
wxImage Create(const wxFont& font, const wxString& text, const wxColour& colour, const wxImage& background, int height);
}  // namespace NStringImageCreator
