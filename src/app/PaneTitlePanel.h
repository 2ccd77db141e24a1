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
    // The title as the strip shows it: shortened with "..." to the room its row leaves it.
    const wxString& GetShownTitle() const { return m_shownTitle; }
    wxStaticBitmap* GetTitleBitmap() const { return m_titleBitmap; }

protected:
    // The strip asks for the width of its controls and of its title at its shortest, never for
    // the width of a long title: a long name does not widen its pane's column or the window.
    wxSize DoGetBestSize() const override;
    virtual int LeastWidth() const;
    // Fits what the strip shows to its width; called whenever the width or the title changes.
    virtual void FitRoom();
    // Shortens the title to the room that the other items of its row leave it.
    void FitTitle();
    // The width the title picture takes in its row now, and at its shortest.
    int TitleWidthNow() const;
    int ShortestTitleWidth() const;
    void ShowTitle(const wxString& shown);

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
    wxString m_shownTitle;

    wxDECLARE_DYNAMIC_CLASS(CPaneTitlePanel);
};

// The editing window's strip. Where one row cannot hold the flip-animation controls beside the
// others, they go to a second row of the strip.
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
    // Whether the flip-animation controls are in the second row.
    bool IsFlipRowWrapped() const { return m_wrapped; }

protected:
    int LeastWidth() const override;
    void FitRoom() override;

private:
    int FlipBlockWidth() const;
    // The width of the first row with its title at its shortest and without the flip block.
    int FirstRowLeastWidth() const;

    CDropMenuStaticBitmap* m_magDisplay = nullptr;
    wxBoxSizer* m_flipSizer = nullptr;
    wxBoxSizer* m_flipBlock = nullptr;  // the flip controls centred on the background
    size_t m_flipIndex = 0;             // the block's place in the first row
    wxBoxSizer* m_secondRow = nullptr;
    bool m_wrapped = false;
    luwx::CLuSpinCtrl* m_jumpBox = nullptr;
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
