/*
 * Draws buttons as static bitmaps and turns raw mouse events into pictures, status bar help,
 * commands and drop-down menus. Each class overrides ProcessEvent, so it sees events before the
 * toolkit's own handling. A press captures the mouse, and a release counts as a click only while
 * that capture is held and the pointer is inside. For the buttons, the enabled and checked flags
 * and the look state together choose the picture, which is redrawn only when it changes. Commands
 * go to the frame found through the owner, and the same frame answers whether a button is enabled
 * or checked.
 */
#include "widgets/MyBitmapButton.h"

#include <algorithm>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/weakref.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMyBitmapButton, wxGenericStaticBitmap);

// Every look starts as the same picture, so a state without a picture of its own looks normal.
// m_shown also starts with it, matching what Create displays.
CMyBitmapButton::CMyBitmapButton(wxWindow* owner, wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                 const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : m_owner(owner), m_normal(bitmap), m_disable(bitmap), m_push(bitmap), m_over(bitmap), m_shown(bitmap)
{
    Create(parent, id, bitmap, pos, size, style, name);
}

// Climbs from the owner, not from the window parent, and the owner itself counts if it is a frame.
// Null when there is no owner or no frame above it; callers must allow for that.
wxWindow* CMyBitmapButton::GetFrame() const
{
    for (wxWindow* window = m_owner; window; window = window->GetParent()) {
        if (wxDynamicCast(window, wxFrame))
            return window;
    }
    return nullptr;
}

void CMyBitmapButton::SetBitmap(const wxBitmapBundle& bitmap)
{
    const wxBitmap wanted = bitmap.GetBitmap(wxDefaultSize);
    // Compares the shared bitmap data, not the pixels. Mouse events ask for the same picture again
    // and again, and this spares the repaint.
    if (wanted.IsSameAs(m_shown))
        return;
    m_shown = wanted;
    wxGenericStaticBitmap::SetBitmap(bitmap);
}

// The order of the tests is the priority: disabled beats checked, and checked beats hovering. A
// checked button under the pointer (true, true, STATE_OVER) thus gets PICTURE_PUSH.
CMyBitmapButton::EPicture CMyBitmapButton::PictureFor(bool enabled, bool checked, EState state)
{
    if (!enabled)
        return PICTURE_DISABLE;
    if (checked || state == STATE_PUSH)
        return PICTURE_PUSH;
    if (state == STATE_OVER)
        return PICTURE_OVER;
    if (state == STATE_DISABLE)
        return PICTURE_DISABLE;
    return PICTURE_NORMAL;
}

wxBitmap CMyBitmapButton::PictureOf(EPicture picture) const
{
    switch (picture) {
    case PICTURE_DISABLE:
        return m_disable;
    case PICTURE_PUSH:
        return m_push;
    case PICTURE_OVER:
        return m_over;
    default:
        return m_normal;
    }
}

void CMyBitmapButton::UpdateBitmap()
{
    SetBitmap(PictureOf(PictureFor(m_enabled, m_checked, m_state)));
}

// Only the button's own flag changes; the window stays enabled for the toolkit and still receives
// the mouse, so ProcessMouse has to test m_enabled itself.
bool CMyBitmapButton::Enable(bool enable)
{
    m_enabled = enable;
    if (!enable)
        m_state = STATE_DISABLE;
    UpdateBitmap();
    return true;
}

// Asks through ProcessEvent, which also tries the owner's frame. With no answer the button stays
// as it is, and a flag changes only if the handler set it.
void CMyBitmapButton::UpdateWindowUI(long /*flags*/)
{
    wxUpdateUIEvent event(GetId());
    event.SetEventObject(this);
    if (!ProcessEvent(event))
        return;
    bool enabledChanged = false;
    if (event.GetSetEnabled() && event.GetEnabled() != m_enabled) {
        m_enabled = event.GetEnabled();
        enabledChanged = true;
    }
    // m_enabled is already up to date here, so a change of both flags needs just one redraw.
    if (event.GetSetChecked() && event.GetChecked() != m_checked) {
        m_checked = event.GetChecked();
        UpdateBitmap();
    } else if (enabledChanged) {
        UpdateBitmap();
    }
}

void CMyBitmapButton::ShowHelp(const wxString& text) const
{
    // A frame without a status bar is passed over, since setting text on it would fail the
    // toolkit's check.
    if (auto* frame = wxDynamicCast(GetFrame(), wxFrame); frame && frame->GetStatusBar())
        frame->SetStatusText(text, 0);
}

void CMyBitmapButton::SendCommand()
{
    if (auto* frame = wxDynamicCast(GetFrame(), wxFrame)) {
        wxMenuBar* bar = frame->GetMenuBar();
        // Refreshes the menus first, because the entry's enabled state decides below whether the
        // command runs, and it may be out of date while no menu is open.
        if (bar) {
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
                bar->GetMenu(i)->UpdateUI(frame->GetEventHandler());
        }
        if (bar && bar->FindItem(GetId())) {
            // The menu entry decides: a disabled one swallows the command, a check entry toggles.
            frame->ProcessCommand(GetId());
        } else {
            // No entry carries the id (the drawing tools, the pane buttons): the frame's command
            // processing would drop it, so the command goes to the frame as a menu event.
            wxCommandEvent command(wxEVT_MENU, GetId());
            command.SetEventObject(frame);
            frame->GetEventHandler()->ProcessEvent(command);
        }
    } else if (wxWindow* parent = GetParent()) {
        // Without a frame the click is an ordinary button event to the parent, with this button as
        // its source.
        wxCommandEvent clicked(wxEVT_BUTTON, GetId());
        clicked.SetEventObject(this);
        parent->GetEventHandler()->ProcessEvent(clicked);
    }
}

bool CMyBitmapButton::ProcessMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    // Each click is one press and one release, the second of a double click too.
    const CLeftClicks::SStep click = m_clicks.Read(event);
    if (click.press) {
        if (!m_enabled)
            return true;
        // Capturing keeps the release coming here even when the pointer has left the button by
        // then.
        if (!HasCapture())
            CaptureMouse();
        m_state = STATE_PUSH;
        UpdateBitmap();
    } else if (click.release) {
        if (!m_enabled)
            return true;
        m_state = STATE_OVER;
        UpdateBitmap();
        if (HasCapture()) {
            // Positions count from the button's corner: a button 24 wide accepts x from 0 to 23.
            // With no capture the press did not start here or was lost, and nothing is sent.
            if (wxRect(GetSize()).Contains(event.GetPosition())) {
                // Let go before the command runs, or a dialog it opens would be cut off from the
                // mouse.
                ReleaseMouse();
                // The command may close the window the button is in: the button is touched
                // afterwards only while it still exists, and by the toolkit's own processing of
                // this event.
                wxWeakRef<CMyBitmapButton> self(this);
                SendCommand();
                if (self)
                    self->FollowPointer();
            } else {
                m_state = STATE_NORMAL;
                ReleaseMouse();
                UpdateBitmap();
            }
        }
    } else if (type == wxEVT_LEAVE_WINDOW) {
        ShowHelp(wxEmptyString);
        if (!m_enabled) {
            // No redraw is needed while disabled, but the state must be reset so that the button
            // does not look hovered once it is enabled.
            m_state = STATE_NORMAL;
            return true;
        }
        // Dragging out with the button held lifts the pressed look; coming back in, handled below,
        // restores it, showing whether a release would count.
        m_state = HasCapture() ? STATE_OVER : STATE_NORMAL;
        UpdateBitmap();
    } else if (type == wxEVT_ENTER_WINDOW) {
        if (!m_enabled)
            return true;
        m_state = HasCapture() ? STATE_PUSH : STATE_OVER;
        UpdateBitmap();
    } else if (type == wxEVT_MOTION) {
        // Not tied to m_enabled: a disabled button explains itself as well.
        ShowHelp(m_longHelp);
    }
    return wxGenericStaticBitmap::ProcessEvent(event);
}

void CMyBitmapButton::FollowPointer()
{
    // A command that ran a modal dialog kept the pointer's leaving from the button while its
    // window was disabled: the look and the help follow where the pointer is now.
    if (GetScreenRect().Contains(wxGetMousePosition()))
        return;
    m_state = STATE_NORMAL;
    UpdateBitmap();
    ShowHelp(wxEmptyString);
}

bool CMyBitmapButton::ProcessEvent(wxEvent& event)
{
    // Mouse events go first to ProcessMouse, which passes most of them on to the base class
    // itself. The capture-lost event is not a wxMouseEvent and is therefore handled separately
    // below.
    if (event.IsKindOf(wxCLASSINFO(wxMouseEvent)))
        return ProcessMouse(static_cast<wxMouseEvent&>(event));
    if (event.GetEventType() == wxEVT_MOUSE_CAPTURE_LOST) {
        // Another window took the mouse: the press is over, and nothing is sent.
        m_state = STATE_NORMAL;
        UpdateBitmap();
        return true;
    }
    if (event.GetEventType() == wxEVT_UPDATE_UI) {
        // The button's own handlers and window parents come first. The owner's frame is asked
        // afterwards, as the owner need not be among those parents.
        if (wxGenericStaticBitmap::ProcessEvent(event))
            return true;
        wxWindow* frame = GetFrame();
        return frame && frame->GetEventHandler()->ProcessEvent(event);
    }
    return wxGenericStaticBitmap::ProcessEvent(event);
}

// The drop button.

wxIMPLEMENT_DYNAMIC_CLASS(CDropMenuBitmapButton, CMyBitmapButton);

CDropMenuBitmapButton::CDropMenuBitmapButton(wxMenu* menu, wxWindow* owner, wxWindow* parent, wxWindowID id,
                                             const wxBitmap& bitmap, FPrepareDropMenu prepare)
    : CMyBitmapButton(owner, parent, id, bitmap, wxDefaultPosition, wxDefaultSize, 4, "button"),
      m_prepare(std::move(prepare)),
      m_menu(menu)
{
}

// The button owns its menu, so the menu must come from new and must not belong to another button
// or a menu bar.
CDropMenuBitmapButton::~CDropMenuBitmapButton()
{
    delete m_menu;
}

bool CDropMenuBitmapButton::ProcessEvent(wxEvent& event)
{
    // Takes over only the release that would be a click. If m_prepare refuses, the event goes on
    // to the base class and the click sends the button's command instead of opening the menu.
    if (event.GetEventType() == wxEVT_LEFT_UP && m_menu && m_enabled && HasCapture()) {
        const wxPoint at = static_cast<wxMouseEvent&>(event).GetPosition();
        if (wxRect(GetSize()).Contains(at) && (!m_prepare || m_prepare(m_menu, this))) {
            ReleaseMouse();
            // The look is reset before the menu opens because PopupMenu returns only after the
            // menu has closed.
            SetLookState(STATE_NORMAL);
            SetBitmap(m_normal);
            // Opens at the left edge just below the button: for a height of 24 at (0, 24).
            PopupMenu(m_menu, 0, GetClientSize().y);
            return true;
        }
    }
    return CMyBitmapButton::ProcessEvent(event);
}

// The check button with pictures of its own.

CSpecialCheckImageBitmapButton::CSpecialCheckImageBitmapButton(wxWindow* frame, wxWindow* parent, wxWindowID id,
                                                               const wxBitmap& bitmap)
    : CMyBitmapButton(frame, parent, id, bitmap, wxDefaultPosition, wxDefaultSize, 0, "button")
{
}

// Unlike the base class, a checked button keeps its hover and pressed looks: checked with
// STATE_OVER gives PICTURE_CHECKED_OVER, not PICTURE_PUSH. The disabled look is the same, checked
// or not.
CMyBitmapButton::EPicture CSpecialCheckImageBitmapButton::PictureFor(bool checked, EState state)
{
    switch (state) {
    case STATE_DISABLE:
        return PICTURE_DISABLE;
    case STATE_PUSH:
        return checked ? PICTURE_CHECKED_PUSH : PICTURE_PUSH;
    case STATE_OVER:
        return checked ? PICTURE_CHECKED_OVER : PICTURE_OVER;
    default:
        return checked ? PICTURE_CHECKED_NORMAL : PICTURE_NORMAL;
    }
}

wxBitmap CSpecialCheckImageBitmapButton::PictureOf(EPicture picture) const
{
    switch (picture) {
    case PICTURE_CHECKED_NORMAL:
        return m_checkedNormal;
    case PICTURE_CHECKED_OVER:
        return m_checkedOver;
    case PICTURE_CHECKED_PUSH:
        return m_checkedPush;
    default:
        return CMyBitmapButton::PictureOf(picture);
    }
}

void CSpecialCheckImageBitmapButton::UpdateBitmap()
{
    // If the chosen picture is not valid, the one on screen stays.
    const wxBitmap picture = PictureOf(PictureFor(m_checked, m_state));
    // A checked look not given yet shows nothing rather than failing.
    if (picture.IsOk())
        SetBitmap(picture);
}

void CSpecialCheckImageBitmapButton::SetCheckedBitmaps(const wxBitmap& normal, const wxBitmap& over,
                                                       const wxBitmap& push)
{
    // Only stores the pictures; they appear with the next UpdateBitmap.
    m_checkedNormal = normal;
    m_checkedOver = over;
    m_checkedPush = push;
}

// The drop display.

CDropMenuStaticBitmap::CDropMenuStaticBitmap(wxMenu* menu, wxWindow* parent, wxWindowID id, FPrepareDropMenu prepare)
    : m_menu(menu), m_prepare(std::move(prepare))
{
    Create(parent, id, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0, "button");
}

bool CDropMenuStaticBitmap::ProcessEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    const bool mouse = event.IsKindOf(wxCLASSINFO(wxMouseEvent));
    // The cast is valid only for mouse events; other events count as neither press nor release.
    const CLeftClicks::SStep click = mouse ? m_clicks.Read(static_cast<wxMouseEvent&>(event)) : CLeftClicks::SStep();
    if (click.press) {
        if (!HasCapture())
            CaptureMouse();
    } else if (click.release) {
        // Remembered before releasing, since it is the proof that the press began here. The
        // capture must be gone before the menu opens and needs the mouse.
        const bool held = HasCapture();
        if (held)
            ReleaseMouse();
        const wxPoint at = static_cast<wxMouseEvent&>(event).GetPosition();
        if (held && m_menu && wxRect(GetSize()).Contains(at) && (!m_prepare || m_prepare(m_menu, this)))
            PopupMenu(m_menu, 0, GetClientSize().y);
    } else if (type == wxEVT_MOUSE_CAPTURE_LOST) {
        // Another window took the mouse: the press is over and no menu opens.
        return true;
    }
    return wxGenericStaticBitmap::ProcessEvent(event);
}

void CDropMenuStaticBitmap::SetBitmapAndText(const wxString& text, const wxImage& picture)
{
    // Only a new text redraws; a new picture with the same text is ignored. An invalid picture
    // returns before the text is stored, so the same text can be tried again.
    if (text == m_text || !picture.IsOk())
        return;
    m_text = text;
    const int w = picture.GetWidth(), h = picture.GetHeight();
    // The middle pixel stands for the background behind the text. The sum below runs from 0 to
    // 765: (50, 60, 70) gives 180 and white text, (200, 200, 200) gives 600 and black.
    const wxColour centre(picture.GetRed(w / 2, h / 2), picture.GetGreen(w / 2, h / 2), picture.GetBlue(w / 2, h / 2));
    // Decided once, on the first picture, and kept for every display of the process.
    static const unsigned char grey = centre.Red() + centre.Green() + centre.Blue() < 383 ? 255 : 0;

    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(10);
    wxCoord tw = 0, th = 0;
    {
        // A memory DC needs a bitmap selected to measure text; one pixel is enough.
        wxBitmap scratch(1, 1);
        wxMemoryDC measure(scratch);
        measure.SetFont(font);
        measure.GetTextExtent(text, &tw, &th);
    }
    wxBitmap bitmap(picture);
    {
        // The inner block ends the DC's hold on the bitmap before SetBitmap uses it.
        wxMemoryDC dc(bitmap);
        dc.SetFont(font);
        dc.SetTextBackground(centre);
        dc.SetTextForeground(wxColour(grey, grey, grey));
        // Centres the text: 40 wide in a picture of 60 starts at 10. A text of 80 would start at
        // -10, so it is moved to 0 and only its end is cut off.
        dc.DrawText(text, std::max(0, (w - tw) / 2), std::max(0, (h - th) / 2));
    }
    SetBitmap(bitmap);
}
