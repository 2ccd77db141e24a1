#pragma once
// The picture button: a static picture that changes its look with the mouse (normal, over,
// pressed, disabled) and, when clicked, sends its id to its frame as the menu entry of that
// id would, or to its parent as a button click when it has no frame.

#include "widgets/vocabulary/LeftClicks.h"

#include <functional>
#include <wx/bitmap.h>
#include <wx/generic/statbmpg.h>

class wxMenu;

// The picture is the toolkit's generic static picture, a window of its own: the native one on
// this platform draws into its parent's window and so could not hold the mouse capture that a
// press needs.
class CMyBitmapButton : public wxGenericStaticBitmap {
public:
    // The look being shown.
    enum EState { STATE_NORMAL = 0, STATE_DISABLE = 1, STATE_PUSH = 2, STATE_OVER = 3 };
    // The pictures a button can show.
    enum EPicture {
        PICTURE_NORMAL,
        PICTURE_DISABLE,
        PICTURE_PUSH,
        PICTURE_OVER,
        PICTURE_CHECKED_NORMAL,
        PICTURE_CHECKED_OVER,
        PICTURE_CHECKED_PUSH
    };
    // The picture for the flags and look state, first match winning: not enabled → disabled;
    // checked or pressed → pressed; over → over; look disabled → disabled; else normal.
    static EPicture PictureFor(bool enabled, bool checked, EState state);

    CMyBitmapButton() = default;
    // The owner is where the search for the button's frame starts (none: the button reports to
    // its parent). All four looks start as the bitmap until the setters give others.
    CMyBitmapButton(wxWindow* owner, wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                    const wxString& name = "button");

    bool ProcessEvent(wxEvent& event) override;
    // Stores the flag and shows the look; the toolkit window itself stays enabled, so the
    // button sees the mouse and ignores it. Disabling shows the disabled look. Always true.
    bool Enable(bool enable = true) override;
    // Asks the update handlers (the frame's among them) whether the button is enabled or
    // checked, and redraws only when that changed.
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    // Shows the bitmap unless the one shown already shares its data.
    void SetBitmap(const wxBitmapBundle& bitmap) override;

    virtual void SetLongHelp(const wxString& help) { m_longHelp = help; }
    // Each stores the picture of one look; nothing is redrawn until UpdateBitmap.
    virtual void SetBitmapNormal(const wxBitmap& bitmap) { m_normal = bitmap; }
    virtual void SetBitmapDisable(const wxBitmap& bitmap) { m_disable = bitmap; }
    virtual void SetBitmapPush(const wxBitmap& bitmap) { m_push = bitmap; }
    virtual void SetBitmapOver(const wxBitmap& bitmap) { m_over = bitmap; }
    // Shows the picture of the current state.
    virtual void UpdateBitmap();

    // The first frame found walking up from the owner, or none.
    wxWindow* GetFrame() const;

    int GetLookState() const { return m_state; }
    bool IsButtonEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }

protected:
    void SetLookState(EState state) { m_state = state; }
    // The left button came up inside the button that held the capture: send the id.
    void SendCommand();

    wxWindow* m_owner = nullptr;
    EState m_state = STATE_NORMAL;
    bool m_enabled = true;
    bool m_checked = false;
    wxBitmap m_normal, m_disable, m_push, m_over;
    wxBitmap m_shown;
    wxString m_longHelp;

    // The stored picture of that kind (the checked ones belong to the variants).
    virtual wxBitmap PictureOf(EPicture picture) const;

private:
    bool ProcessMouse(wxMouseEvent& event);
    void ShowHelp(const wxString& text) const;
    // After a click's command: the normal look and no help unless the pointer is on the button.
    void FollowPointer();

    CLeftClicks m_clicks;

    wxDECLARE_DYNAMIC_CLASS(CMyBitmapButton);
};

// Called before a drop menu opens, with the menu and the window it drops from; false keeps the
// menu closed.
using FPrepareDropMenu = std::function<bool(wxMenu*, wxWindow*)>;

// A picture button that drops its menu below itself when clicked. It owns the menu.
class CDropMenuBitmapButton : public CMyBitmapButton {
public:
    CDropMenuBitmapButton() = default;
    CDropMenuBitmapButton(wxMenu* menu, wxWindow* owner, wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                          FPrepareDropMenu prepare = {});
    ~CDropMenuBitmapButton() override;

    bool ProcessEvent(wxEvent& event) override;
    wxMenu* GetMenu() const { return m_menu; }

private:
    FPrepareDropMenu m_prepare;
    wxMenu* m_menu = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CDropMenuBitmapButton);
};

// A picture button with pictures of its own while checked, which still follow the mouse. The
// enabled flag is not consulted: the look state alone picks the picture.
class CSpecialCheckImageBitmapButton : public CMyBitmapButton {
public:
    CSpecialCheckImageBitmapButton(wxWindow* frame, wxWindow* parent, wxWindowID id, const wxBitmap& bitmap);

    // disabled → disabled; pressed, over, normal → the checked picture of that look when
    // checked, else the plain one.
    static EPicture PictureFor(bool checked, EState state);

    void UpdateBitmap() override;
    virtual void SetCheckedBitmaps(const wxBitmap& normal, const wxBitmap& over, const wxBitmap& push);

protected:
    wxBitmap PictureOf(EPicture picture) const override;

private:
    wxBitmap m_checkedNormal, m_checkedOver, m_checkedPush;
};

// A text shown centred on a picture (the zoom display) that drops a menu when clicked: the
// menu opens when the left button comes up inside after going down on it. The menu belongs to
// someone else (the drop button beside it).
class CDropMenuStaticBitmap : public wxGenericStaticBitmap {
public:
    CDropMenuStaticBitmap(wxMenu* menu, wxWindow* parent, wxWindowID id, FPrepareDropMenu prepare = {});

    bool ProcessEvent(wxEvent& event) override;
    // Draws the text on the picture and shows it; nothing happens when the text is the one shown.
    void SetBitmapAndText(const wxString& text, const wxImage& picture);
    const wxString& GetText() const { return m_text; }

private:
    wxMenu* m_menu;
    FPrepareDropMenu m_prepare;
    wxString m_text;
    CLeftClicks m_clicks;
};
