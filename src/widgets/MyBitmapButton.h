#pragma once
// The picture button: a static picture that changes its look with the mouse (normal, over,
// pressed, disabled) and, when clicked, sends its id to its frame as the menu entry of that
// id would, or to its parent as a button click when it has no frame.

#include <wx/bitmap.h>
#include <wx/generic/statbmpg.h>

// The picture is the toolkit's generic static picture, a window of its own: the native one on
// this platform draws into its parent's window and so could not hold the mouse capture that a
// press needs.
class CMyBitmapButton : public wxGenericStaticBitmap {
public:
    // The look being shown.
    enum EState { STATE_NORMAL = 0, STATE_DISABLE = 1, STATE_PUSH = 2, STATE_OVER = 3 };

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

private:
    bool ProcessMouse(wxMouseEvent& event);
    void ShowHelp(const wxString& text) const;

    wxDECLARE_DYNAMIC_CLASS(CMyBitmapButton);
};
