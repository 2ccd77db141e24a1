#pragma once
// The animation preset dialog: a scrolled grid of buttons, one per preset of the chosen kind,
// each playing its GIF thumbnail; a preview of the selected preset and variant; a radio box of
// the preset's variants. It only chooses: the caller reads the preset and variant after OK.
//
// Results of the modal run: wxID_OK after OK or a double click on a preset, wxID_BACKWARD
// after "< &Back", wxID_CANCEL when cancelled or closed. Every ending remembers the dialog's
// size under "/AniDlgPrefs" and stops the thumbnails.

#include "view/animation/AnimationSettingInfo.h"

#include <vector>
#include <wx/animate.h>
#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/generic/animate.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

class wxRadioBox;

// Marks the dialogs of the animation wizard; nothing more.
class CAnimationTypeHolder {};

// The event a window queues to itself to finish building once the modal loop runs.
wxDECLARE_EVENT(wxEVT_POST_INIT, wxCommandEvent);
class wxPostInitEvent : public wxCommandEvent {
public:
    wxPostInitEvent() : wxCommandEvent(wxEVT_POST_INIT, 0) {}
    wxEvent* Clone() const override { return new wxPostInitEvent(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxPostInitEvent);
};

namespace luwx {

// Clips the device context to everything but the rectangle for its lifetime.
class CDCRevClipper {
public:
    CDCRevClipper(wxDC& dc, const wxRect& rect);
    ~CDCRevClipper();
    CDCRevClipper(const CDCRevClipper&) = delete;
    CDCRevClipper& operator=(const CDCRevClipper&) = delete;

private:
    wxDC& m_dc;
};

}  // namespace luwx

// The toolkit's generic GIF player with its own frame step: frames are shown by invalidation,
// and a frame delay below 20 ms counts as 100 ms (as web browsers play such pictures), so a
// grid of thumbnails does not keep the processor busy.
class CMyAnimeCtrl : public wxGenericAnimationCtrl {
public:
    CMyAnimeCtrl(wxWindow* parent, wxWindowID id);
    bool Play(bool looped = true);
    // The delay a frame's stored delay is played with, in milliseconds; negative: none.
    static int EffectiveDelay(int storedDelay);

private:
    void OnTimer(wxTimerEvent& event);
    wxDECLARE_EVENT_TABLE();
};

// The mouse and pointer events a preset button handles, whichever of its windows gets them.
class IUpdateBackgroundColour {
public:
    virtual ~IUpdateBackgroundColour() = default;
    virtual void UpdateBackgroundColour() = 0;
    virtual void DoUpdateButtonShape() = 0;
    // pressed: the window that got the press.
    virtual void DoButtonDown(wxWindow* pressed) = 0;
    virtual void DoButtonUp() = 0;
    virtual void DoButtonDClick() = 0;
};

// Forwards the mouse events of the window it is pushed on to the button, once.
class CExtraHandler : public wxEvtHandler {
public:
    CExtraHandler(wxWindow* window, IUpdateBackgroundColour* button);

private:
    void OnSomething(wxMouseEvent& event);
    void OnWindowDestroy(wxWindowDestroyEvent& event);
    void OnEventLeftDown(wxMouseEvent& event);
    void OnEventLeftDClick(wxMouseEvent& event);
    void OnEventLeftUp(wxMouseEvent& event);
    void OnEventMouseCaptureChanged(wxMouseCaptureChangedEvent& event);
    void OnEventMouseCaptureLost(wxMouseCaptureLostEvent& event);

    wxWindow* m_window;
    IUpdateBackgroundColour* m_button;
};

class CAnimationDialog : public wxDialog, public CAnimationTypeHolder {
public:
    class IAnimationItem {
    public:
        virtual ~IAnimationItem() = default;
        virtual void RefreshItem() = 0;
        virtual const SAnimationSettingInfo* GetInfo() const = 0;
    };
    class IAnimationSelectorControl {
    public:
        virtual ~IAnimationSelectorControl() = default;
        virtual void StopAllAnimations() = 0;
    };

    static constexpr int kMinWidth = 570, kMinHeight = 430;

    CAnimationDialog(wxWindow* parent, bool replace, int typeNum, int aniTypeFilter, int swfVersion);

    // The size the dialog opens at: the stored one within [minimum, screen].
    static wxSize PrevSize();
    // The same from given stored values and screen size.
    static wxSize ClampSize(long storedWidth, long storedHeight, const wxSize& screen);

    const SAnimationSettingInfo* GetSelectedInfo() const { return m_selected ? m_selected->GetInfo() : nullptr; }
    IAnimationItem* GetSelectedItem() const { return m_selected; }
    int GetExtraParam() const { return m_extraParam; }
    wxWindow* GetPreviewControl() const;
    // The file the preview shows now.
    const wxString& GetPreviewFile() const { return m_previewFile; }
    wxRadioBox* GetRadioBox() const { return m_radioBox; }
    IAnimationSelectorControl* GetSelector() const { return m_selector; }

    void SelectAnimationItem(IAnimationItem* item);
    // Selects the button of the preset id, making the buttons first when the grid has not yet;
    // false when the grid holds no such preset.
    bool SelectPresetById(int id);

    void EndModal(int retCode) override;
    void OnOK(wxCommandEvent& event);

private:
    void UpdateRadioBox();
    void UpdatePreview();
    void PlayPreview(const wxString& file);
    void OnBackward(wxCommandEvent& event);
    void OnRadioBox(wxCommandEvent& event);

    wxBoxSizer* m_radioSizer = nullptr;
    IAnimationItem* m_selected = nullptr;
    CMyAnimeCtrl* m_preview = nullptr;
    IAnimationSelectorControl* m_selector = nullptr;
    wxRadioBox* m_radioBox = nullptr;
    int m_extraParam = 0;
    int m_aniTypeFilter;
    int m_swfVersion;
    wxString m_previewFile;

    wxDECLARE_EVENT_TABLE();
};

// The presets a grid of that kind shows: same type number, the animation type (any for 0),
// offered for the publishing target; in table order.
std::vector<const SAnimationSettingInfo*> PresetsFor(int typeNum, int aniTypeFilter, int swfVersion);

// Places buttons of the sizes in rows from left to right with 5-pixel margins and gaps,
// wrapping at the available width; origin: where the first row starts (5, 5 when not
// scrolled). Answers the positions; contentBottom gets the height the rows take.
std::vector<wxPoint> LayoutAnimationButtons(const std::vector<wxSize>& sizes, int availableWidth, const wxPoint& origin,
                                            int* contentBottom);

// The words of a preset's name in lines no wider than width in the window's font; a word wider
// than that has a line of its own.
std::vector<wxString> WrapPresetLabel(wxWindow* window, const wxString& text, int width);

class CAnimationButton;

class CAnimationSelectorControl : public wxScrolledWindow, public CAnimationDialog::IAnimationSelectorControl {
public:
    CAnimationSelectorControl(wxWindow* parent, int typeNum, int aniTypeFilter, int swfVersion);
    void StopAllAnimations() override;
    // Makes the buttons unless made already.
    void CreateButtons();
    const std::vector<CAnimationButton*>& GetButtons() const { return m_buttons; }
    void _Layout();

private:
    void OnSize(wxSizeEvent& event);
    void OnPostInit(wxCommandEvent& event);

    std::vector<CAnimationButton*> m_buttons;
    bool m_made = false;
    int m_typeNum;
    int m_aniTypeFilter;
    int m_swfVersion;

    wxDECLARE_EVENT_TABLE();
};

class CAnimationButton : public wxPanel, public IUpdateBackgroundColour, public CAnimationDialog::IAnimationItem {
public:
    CAnimationButton(wxWindow* parent, const SAnimationSettingInfo* info);

    void RefreshItem() override { Refresh(); }
    const SAnimationSettingInfo* GetInfo() const override { return m_info; }
    void UpdateBackgroundColour() override;
    void DoUpdateButtonShape() override { Refresh(); }
    void DoButtonDClick() override;
    void DoButtonDown(wxWindow* pressed) override;
    void DoButtonUp() override;

    CMyAnimeCtrl* GetPicture() const { return m_picture; }
    static wxColour GetPresetBackgroundColor(bool over);
    // The name as drawn below the picture, one entry a line, from x = kLabelLeft and y =
    // LabelTop() down, a character height apart.
    const std::vector<wxString>& GetLabelLines() const { return m_labelLines; }
    int LabelTop() const;
    static constexpr int kLabelLeft = 7;

private:
    CAnimationDialog* GetDialogPointer() const;
    void OnMove(wxMoveEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEventLeftDown(wxMouseEvent&) { DoButtonDown(this); }
    // Whether the button or its picture holds the mouse capture.
    bool IsPressed() const;
    void OnEventLeftDClick(wxMouseEvent&) { DoButtonDClick(); }
    void OnEventLeftUp(wxMouseEvent&) { DoButtonUp(); }
    void OnEventMouseCaptureChanged(wxMouseCaptureChangedEvent&) { DoUpdateButtonShape(); }
    void OnEventMouseCaptureLost(wxMouseCaptureLostEvent&) { DoUpdateButtonShape(); }

    // The picture sits 5 pixels from the top, centred across the button.
    int PictureLeft() const;

    CMyAnimeCtrl* m_picture = nullptr;
    const SAnimationSettingInfo* m_info;
    std::vector<wxString> m_labelLines;

    wxDECLARE_EVENT_TABLE();
};
