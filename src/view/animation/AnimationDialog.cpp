// The animation preset dialog, its button grid, the preset buttons and their GIF players.

#include "view/animation/AnimationDialog.h"

#include "resources/LocDependString.h"
#include "toolbox/ScopedConfig.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/region.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/textwrapper.h>
#include <wx/utils.h>
#include <wx/valgen.h>

using namespace NLocDependString;

// Lets the user pick an animation preset from a scrolling grid of buttons that play GIF
// thumbnails, with a larger preview and an optional parameter choice beside it. The grid makes its
// buttons once, on a queued event or earlier when a preset is selected by id. Mouse events on a
// button or its picture go through pushed handlers to the button, which reports to the dialog. The
// dialog owns the selection and the parameter, and both decide the preview file. Closing goes
// through EndModal, which stores the window size for the next opening.
wxDEFINE_EVENT(wxEVT_POST_INIT, wxCommandEvent);
wxIMPLEMENT_DYNAMIC_CLASS(wxPostInitEvent, wxCommandEvent);

namespace {

// PrevSize reads these entries and EndModal writes them, so both must use the same keys.
const char* const kPrefFolder = "/AniDlgPrefs";
const char* const kPrefSizeX = "DlgSizeX";
const char* const kPrefSizeY = "DlgSizeY";
constexpr int kGap = 5;

}  // namespace

// ---- the reverse clipper ----

namespace luwx {

CDCRevClipper::CDCRevClipper(wxDC& dc, const wxRect& rect) : m_dc(dc)
{
    // The region is a square far larger than the window with the rectangle cut out, so drawing
    // reaches just what lies outside the rectangle.
    wxRegion region(wxRect(-6000, -6000, 12000, 12000));
    region.Subtract(rect);
    m_dc.SetDeviceClippingRegion(region);
}

CDCRevClipper::~CDCRevClipper()
{
    // This removes the clipping altogether; a region set before the constructor ran does not come
    // back.
    m_dc.DestroyClippingRegion();
}

}  // namespace luwx

// ---- the GIF player ----

wxBEGIN_EVENT_TABLE(CMyAnimeCtrl, wxGenericAnimationCtrl)
    EVT_TIMER(wxID_ANY, CMyAnimeCtrl::OnTimer)
wxEND_EVENT_TABLE()

CMyAnimeCtrl::CMyAnimeCtrl(wxWindow* parent, wxWindowID id)
    : wxGenericAnimationCtrl(parent, id, wxNullAnimation, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)
{
}

// Turns the delay stored in the GIF into the one used: 10 ms becomes 100, 20 stays 20, and a
// negative delay becomes -1, which tells the callers not to start the timer.
int CMyAnimeCtrl::EffectiveDelay(int storedDelay)
{
    if (storedDelay < 0)
        return -1;
    return storedDelay < 20 ? 100 : storedDelay;
}

bool CMyAnimeCtrl::Play(bool looped)
{
    if (!wxGenericAnimationCtrl::Play(looped))
        return false;
    // Re-arm the first step with the effective delay.
    m_timer.Stop();
    // The base class has already started its timer with the stored delay, so that run is stopped
    // first. A single-frame image gets no timer at all.
    const int delay = EffectiveDelay(m_animation.GetDelay(0));
    if (delay >= 0 && m_animation.GetFrameCount() > 1)
        m_timer.StartOnce(delay);
    return true;
}

void CMyAnimeCtrl::OnTimer(wxTimerEvent&)
{
    if (!m_animation.IsOk() || !m_isPlaying)
        return;
    // The timer is one-shot: each tick advances one frame and starts the next wait itself.
    ++m_currentFrame;
    if (m_currentFrame >= m_animation.GetFrameCount()) {
        if (!m_looped) {
            Stop();
            return;
        }
        m_currentFrame = 0;
    }
    // Later frames are drawn over the picture built so far; frame 0 has to start from a fresh one,
    // or the last frame of the previous round would remain beneath it.
    if (m_currentFrame == 0)
        RebuildBackingStoreUpToFrame(0);
    else
        IncrementalUpdateBackingStore();
    Refresh(false);
    const int delay = EffectiveDelay(m_animation.GetDelay(m_currentFrame));
    // With a negative delay the timer stays off and the animation rests on this frame.
    if (delay >= 0)
        m_timer.StartOnce(delay);
}

// ---- the extra handler ----

CExtraHandler::CExtraHandler(wxWindow* window, IUpdateBackgroundColour* button) : m_window(window), m_button(button)
{
    // The handler is pushed onto a window, so binding to itself is enough to see that window's
    // events. The button uses one for its own panel and one for its picture, so both areas act as
    // a single button.
    Bind(wxEVT_ENTER_WINDOW, &CExtraHandler::OnSomething, this);
    Bind(wxEVT_LEAVE_WINDOW, &CExtraHandler::OnSomething, this);
    Bind(wxEVT_DESTROY, &CExtraHandler::OnWindowDestroy, this);
    Bind(wxEVT_LEFT_DOWN, &CExtraHandler::OnEventLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CExtraHandler::OnEventLeftDClick, this);
    Bind(wxEVT_LEFT_UP, &CExtraHandler::OnEventLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_CHANGED, &CExtraHandler::OnEventMouseCaptureChanged, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CExtraHandler::OnEventMouseCaptureLost, this);
}

void CExtraHandler::OnSomething(wxMouseEvent& event)
{
    m_button->UpdateBackgroundColour();
    event.Skip();
}

void CExtraHandler::OnWindowDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events travel up to parent windows, so the panel's handler also sees the picture's;
    // it must react to its own window alone.
    if (event.GetEventObject() != m_window)
        return;
    m_window->RemoveEventHandler(this);
    // Deletion is put off to idle time because this very handler is still running; the window must
    // have let go of it first.
    wxPendingDelete.Append(this);
}

void CExtraHandler::OnEventLeftDown(wxMouseEvent&)
{
    // Passes the window that was really pressed, since the button gives the mouse capture to that
    // one.
    m_button->DoButtonDown(m_window);
}

void CExtraHandler::OnEventLeftDClick(wxMouseEvent&)
{
    m_button->DoButtonDClick();
}

void CExtraHandler::OnEventLeftUp(wxMouseEvent&)
{
    m_button->DoButtonUp();
}

void CExtraHandler::OnEventMouseCaptureChanged(wxMouseCaptureChangedEvent&)
{
    m_button->DoUpdateButtonShape();
}

void CExtraHandler::OnEventMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    m_button->DoUpdateButtonShape();
}

// ---- presets and layout ----

std::vector<const SAnimationSettingInfo*> PresetsFor(int typeNum, int aniTypeFilter, int swfVersion)
{
    std::vector<const SAnimationSettingInfo*> presets;
    // The loop ends at the first index without a preset, and the result keeps the table's order.
    for (int i = 0; const auto* info = SAnimationSettingInfo::FromIndex(i); ++i) {
        if (info->GetTypeNum() != typeNum)
            continue;
        // A filter of 0 lets every animation type through.
        if (aniTypeFilter != 0 && info->GetAniType() != aniTypeFilter)
            continue;
        // Presets that need a newer SWF version than the target are left out.
        if (info->GetMinSwfVer() > swfVersion)
            continue;
        presets.push_back(info);
    }
    return presets;
}

// Places buttons left to right and starts a new row when the next would pass the available width.
// Three 100 x 80 buttons, width 250 and origin (5, 5) give (5, 5), (110, 5) and, as 215 + 100
// exceeds 250, (5, 90). The content height is measured from the origin: 90 + 80 - 5 = 165.
std::vector<wxPoint> LayoutAnimationButtons(const std::vector<wxSize>& sizes, int availableWidth, const wxPoint& origin,
                                            int* contentBottom)
{
    std::vector<wxPoint> positions;
    int x = origin.x, y = origin.y, rowHeight = 0, bottom = 0;
    for (const wxSize& size : sizes) {
        if (x + size.x > availableWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        positions.emplace_back(x, y);
        // The tallest button so far sets how far down the next row begins.
        rowHeight = std::max(rowHeight, size.y);
        bottom = std::max(bottom, y + rowHeight - origin.y);
        x += size.x + kGap;
    }
    if (contentBottom)
        *contentBottom = bottom;
    return positions;
}

// ---- the labels ----

std::vector<wxString> WrapPresetLabel(wxWindow* window, const wxString& text, int width)
{
    // The toolkit's wrapper hands over one line at a time; this subclass collects them and drops
    // the empty ones, so an empty name gives no lines.
    class CLines : public wxTextWrapper {
    public:
        std::vector<wxString> lines;

    protected:
        void OnOutputLine(const wxString& line) override
        {
            if (!line.empty())
                lines.push_back(line);
        }
    } wrapper;
    wrapper.Wrap(window, text, width);
    return wrapper.lines;
}

// ---- the grid ----

wxBEGIN_EVENT_TABLE(CAnimationSelectorControl, wxScrolledWindow)
    EVT_SIZE(CAnimationSelectorControl::OnSize)
wxEND_EVENT_TABLE()

CAnimationSelectorControl::CAnimationSelectorControl(wxWindow* parent, int typeNum, int aniTypeFilter, int swfVersion)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL),
      m_typeNum(typeNum),
      m_aniTypeFilter(aniTypeFilter),
      m_swfVersion(swfVersion)
{
    SetOwnBackgroundColour(*wxWHITE);
    // A provisional scroll area; _Layout replaces the virtual size with one that follows the
    // content.
    SetVirtualSize(1600, 1600);
    SetScrollbars(32, 32, 50, 50);
    Bind(wxEVT_POST_INIT, &CAnimationSelectorControl::OnPostInit, this);
    // Queued rather than called, so the buttons are made once events are processed, after the
    // dialog's constructor has gone on.
    wxQueueEvent(this, new wxPostInitEvent);
}

void CAnimationSelectorControl::StopAllAnimations()
{
    for (CAnimationButton* button : m_buttons)
        button->GetPicture()->Stop();
}

void CAnimationSelectorControl::OnPostInit(wxCommandEvent&)
{
    CreateButtons();
}

void CAnimationSelectorControl::CreateButtons()
{
    // Both the queued event and SelectPresetById come here; the flag makes the second call do
    // nothing.
    if (m_made)
        return;
    m_made = true;
    wxBusyCursor busy;
    int height = 0;
    for (const auto* info : PresetsFor(m_typeNum, m_aniTypeFilter, m_swfVersion)) {
        m_buttons.push_back(new CAnimationButton(this, info));
        height = std::max(height, m_buttons.back()->GetSize().y);
    }
    // One height for the grid: the tallest label's.
    for (CAnimationButton* button : m_buttons)
        button->SetSize(button->GetSize().x, height);
    // Comes after the heights are made equal, because the rows are placed from the final sizes.
    _Layout();
}

void CAnimationSelectorControl::_Layout()
{
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    const int available = GetSize().x - scrollBar - kGap;
    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    GetViewStart(&startX, &startY);
    // Child windows are placed relative to the visible area, so the scrolled distance is
    // subtracted: two units of 32 pixels down give a top of 5 - 64 = -59.
    const wxPoint origin(kGap - startX * unitX, kGap - startY * unitY);
    std::vector<wxSize> sizes;
    for (CAnimationButton* button : m_buttons)
        sizes.push_back(button->GetSize());
    int bottom = 0;
    const auto positions = LayoutAnimationButtons(sizes, available, origin, &bottom);
    // The bottom is relative to the origin, so the virtual height does not change with the scroll
    // position.
    SetVirtualSize(available, bottom + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) + kGap);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->Move(positions[i]);
}

void CAnimationSelectorControl::OnSize(wxSizeEvent& event)
{
    // A new width may break the rows elsewhere. Before the buttons exist this just works on an
    // empty list.
    _Layout();
    event.Skip();
}

// ---- a preset button ----

wxBEGIN_EVENT_TABLE(CAnimationButton, wxPanel)
    EVT_MOVE(CAnimationButton::OnMove)
    EVT_PAINT(CAnimationButton::OnPaint)
    EVT_LEFT_DOWN(CAnimationButton::OnEventLeftDown)
    EVT_LEFT_DCLICK(CAnimationButton::OnEventLeftDClick)
    EVT_LEFT_UP(CAnimationButton::OnEventLeftUp)
    EVT_MOUSE_CAPTURE_CHANGED(CAnimationButton::OnEventMouseCaptureChanged)
    EVT_MOUSE_CAPTURE_LOST(CAnimationButton::OnEventMouseCaptureLost)
wxEND_EVENT_TABLE()

CAnimationButton::CAnimationButton(wxWindow* parent, const SAnimationSettingInfo* info)
    : wxPanel(parent, info->GetIndex(), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE), m_info(info)
{
    m_picture = new CMyAnimeCtrl(this, wxID_ANY);
    // Keeps the unfinished button out of sight until the grid's layout moves it into place.
    Move(-3200, -3200);
    {
        // A thumbnail that cannot be loaded must not raise a log message for each button; the
        // block ends the silence right after loading.
        wxLogNull quiet;
        m_picture->LoadFile(info->GetThumbnailPath(), wxANIMATION_TYPE_GIF);
    }
    // Each handler unlinks itself and arranges its own deletion when its window is destroyed, so
    // the button keeps no pointer to it.
    PushEventHandler(new CExtraHandler(this, this));
    m_picture->PushEventHandler(new CExtraHandler(m_picture, this));
    // The name in lines as wide as the picture; a word longer than that widens the button.
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxSize picture = m_picture->GetSize();
    m_labelLines = WrapPresetLabel(this, info->GetName(), picture.x - 4);
    int width = picture.x + 10;
    for (const wxString& line : m_labelLines)
        width = std::max(width, GetTextExtent(line).x + 2 * kLabelLeft);
    // An empty name still reserves the height of one line.
    const int lines = std::max<int>(1, static_cast<int>(m_labelLines.size()));
    // With a picture 90 high, two lines and a character height of 15, the label needs 98 + 30 + 5
    // = 133, which beats 90 + 30 = 120.
    SetSize(width, std::max(picture.y + 30, LabelTop() + lines * GetCharHeight() + 5));
    SetBackgroundStyle(wxBG_STYLE_COLOUR);
    // The picture is centred from the button's width, so this has to follow SetSize.
    m_picture->Move(PictureLeft(), 5);
    m_picture->Play(true);
    UpdateBackgroundColour();
}

wxColour CAnimationButton::GetPresetBackgroundColor(bool)
{
    return {238, 238, 238};
}

void CAnimationButton::UpdateBackgroundColour()
{
    bool over = false;
    if (IsShownOnScreen()) {
        // Compared in screen coordinates, so a pointer over the child picture still counts as over
        // the button.
        const wxRect screen(GetScreenPosition(), GetSize());
        over = screen.Contains(wxGetMousePosition());
    }
    const wxColour colour = GetPresetBackgroundColor(over);
    // Repainting on change alone avoids flicker as the mouse crosses between button and picture.
    if (GetBackgroundColour() != colour) {
        SetBackgroundColour(colour);
        Refresh();
    }
}

// Walks up the parents, since the grid lies between button and dialog. The answer is null outside
// such a dialog, and the callers check for it.
CAnimationDialog* CAnimationButton::GetDialogPointer() const
{
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
        if (auto* dialog = dynamic_cast<CAnimationDialog*>(window))
            return dialog;
    return nullptr;
}

// The pressed state is read from the mouse capture and not stored, so losing the capture ends it
// without further bookkeeping.
bool CAnimationButton::IsPressed() const
{
    const wxWindow* capture = wxWindow::GetCapture();
    return capture && (capture == this || capture == m_picture);
}

void CAnimationButton::DoButtonDown(wxWindow* pressed)
{
    // The window that got the press holds the capture: the toolkit makes a double click of
    // two presses only when both reach one window.
    if (!IsPressed() && pressed)
        pressed->CaptureMouse();
    Refresh();
}

void CAnimationButton::DoButtonUp()
{
    // A release without a press on this button, such as the one after a double click has dropped
    // the capture, is ignored.
    if (!IsPressed())
        return;
    if (CAnimationDialog* dialog = GetDialogPointer())
        dialog->SelectAnimationItem(this);
    // The capture may be held by the panel or the picture, so it is released through whichever
    // window has it.
    wxWindow::GetCapture()->ReleaseMouse();
    Refresh();
}

void CAnimationButton::DoButtonDClick()
{
    // The dialog ends here: the capture of the click's second press goes first.
    if (IsPressed())
        wxWindow::GetCapture()->ReleaseMouse();
    if (CAnimationDialog* dialog = GetDialogPointer()) {
        dialog->SelectAnimationItem(this);
        wxCommandEvent empty;
        // OnOK does not read its event, so an empty one serves.
        dialog->OnOK(empty);
    }
}

void CAnimationButton::OnMove(wxMoveEvent& event)
{
    // Centres the picture again for the button's current width.
    m_picture->Move(PictureLeft(), 5);
    event.Skip();
}

int CAnimationButton::PictureLeft() const
{
    return (GetSize().x - m_picture->GetSize().x) / 2;
}

int CAnimationButton::LabelTop() const
{
    return 5 + m_picture->GetSize().y + 3;
}

void CAnimationButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetBackgroundColour(), 1));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetFont(GetFont());
    int y = LabelTop();
    for (const wxString& line : m_labelLines) {
        dc.DrawText(line, kLabelLeft, y);
        y += GetCharHeight();
    }
    const CAnimationDialog* dialog = GetDialogPointer();
    if (IsPressed() || (dialog && dialog->GetSelectedItem() == this)) {
        dc.SetBrush(wxBrush(wxColour(255, 153, 0)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        wxRect inner(wxPoint(0, 0), size);
        // The inner rectangle is clipped away, so the orange fill shows as a frame two pixels wide
        // around a pressed or selected button.
        inner.Deflate(2);
        // Must stay alive until the rectangle is drawn; it is destroyed before the paint context
        // it refers to.
        luwx::CDCRevClipper clip(dc, inner);
        wxRect outer(wxPoint(0, 0), size);
        outer.Inflate(6000);
        dc.DrawRectangle(outer);
    }
}

// ---- the dialog ----

wxBEGIN_EVENT_TABLE(CAnimationDialog, wxDialog)
    EVT_BUTTON(wxID_BACKWARD, CAnimationDialog::OnBackward)
    EVT_RADIOBOX(wxID_ANY, CAnimationDialog::OnRadioBox)
    EVT_BUTTON(wxID_OK, CAnimationDialog::OnOK)
wxEND_EVENT_TABLE()

wxSize CAnimationDialog::ClampSize(long storedWidth, long storedHeight, const wxSize& screen)
{
    // The minimum is applied last, so it wins over a smaller screen; otherwise a stored width of
    // 5000 on a screen 1920 wide becomes 1920.
    const long width = std::max<long>(kMinWidth, std::min<long>(storedWidth, screen.x));
    const long height = std::max<long>(kMinHeight, std::min<long>(storedHeight, screen.y));
    return {static_cast<int>(width), static_cast<int>(height)};
}

// Called for the base class's constructor argument, before the dialog's members exist, so it must
// rely on the configuration and the display alone.
wxSize CAnimationDialog::PrevSize()
{
    luwx::SScopedConfig config(kPrefFolder);
    const long width = config->ReadLong(kPrefSizeX, 839);
    const long height = config->ReadLong(kPrefSizeY, 600);
    return ClampSize(width, height, wxGetDisplaySize());
}

CAnimationDialog::CAnimationDialog(wxWindow* parent, bool replace, int typeNum, int aniTypeFilter, int swfVersion)
    : wxDialog(parent, wxID_ANY, replace ? dt_replace_animation : dt_add_animation, wxDefaultPosition, PrevSize(),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_aniTypeFilter(aniTypeFilter),
      m_swfVersion(swfVersion)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new CAnimationSelectorControl(this, typeNum, aniTypeFilter, swfVersion);
    m_selector = grid;
    row->Add(grid, 1, wxEXPAND);
    row->AddSpacer(7);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0);
    row->AddSpacer(7);
    main->Add(row, 1, wxEXPAND);

    column->AddSpacer(7);
    auto* previewBox = new wxStaticBoxSizer(wxHORIZONTAL, this, rs_di_preview);
    m_preview = new CMyAnimeCtrl(previewBox->GetStaticBox(), wxID_ANY);
    previewBox->Add(m_preview);
    column->Add(previewBox);
    column->AddSpacer(7);
    // An empty place that UpdateRadioBox fills and clears as the selection changes.
    m_radioSizer = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_radioSizer, 1, wxEXPAND);
    PlayPreview(ThumbnailPath(wxString(kIdlePreviewFile)));

    main->AddSpacer(7);
    main->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
    main->AddSpacer(7);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK));
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();
    // Inserted after Realize, which arranges the standard buttons, so that Back stands first in
    // the row.
    buttons->Insert(0, new wxButton(this, wxID_BACKWARD, wxGetTranslation("< &Back")));
    main->Add(buttons, 0, wxEXPAND);  // the row keeps its buttons on the right
    main->AddSpacer(7);

    // Nothing is selected yet; SelectAnimationItem enables the button.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Disable();
    SetSizer(main);
    SetMinSize(wxSize(kMinWidth, kMinHeight));
    UpdateRadioBox();
}

wxWindow* CAnimationDialog::GetPreviewControl() const
{
    return m_preview;
}

void CAnimationDialog::PlayPreview(const wxString& file)
{
    if (!m_preview)
        return;
    bool loaded = false;
    {
        wxLogNull quiet;
        loaded = m_preview->LoadFile(file, wxANIMATION_TYPE_GIF);
    }
    if (loaded) {
        m_previewFile = file;
        m_preview->Play(true);
    } else {
        // On failure the name is cleared along with the picture, so m_previewFile does not name a
        // file that is not playing.
        m_previewFile.clear();
        m_preview->SetAnimation(wxNullAnimation);
    }
}

void CAnimationDialog::SelectAnimationItem(IAnimationItem* item)
{
    if (!item || item == m_selected)
        return;
    IAnimationItem* previous = m_selected;
    // Set before the refreshes, because a button compares itself with the dialog's selection when
    // it paints; the old one then loses its frame and the new one gains it.
    m_selected = item;
    if (previous)
        previous->RefreshItem();
    item->RefreshItem();
    UpdatePreview();
    UpdateRadioBox();
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable();
}

bool CAnimationDialog::SelectPresetById(int id)
{
    auto* grid = dynamic_cast<CAnimationSelectorControl*>(m_selector);
    if (!grid)
        return false;
    // The queued event may not have arrived yet, so the buttons are made now; otherwise the search
    // would find none.
    grid->CreateButtons();
    for (CAnimationButton* button : grid->GetButtons())
        if (button->GetInfo()->GetId() == id) {
            SelectAnimationItem(button);
            return true;
        }
    // Also the answer for a preset that the type, filter or SWF version kept out of the grid.
    return false;
}

void CAnimationDialog::UpdateRadioBox()
{
    m_extraParam = 0;
    // Clearing with true also destroys the old radio box, so the pointer to it is reset at once.
    m_radioSizer->Clear(true);
    m_radioBox = nullptr;
    if (m_selected) {
        const SAnimationSettingInfo* info = m_selected->GetInfo();
        const wxArrayString labels = GetLabels(static_cast<int>(info->GetParamType()));
        if (!labels.empty()) {
            m_radioBox = new wxRadioBox(this, wxID_ANY, dt_anime_param, wxDefaultPosition, wxDefaultSize, labels, 0,
                                        wxRA_SPECIFY_ROWS);
            m_extraParam = info->GetDefaultParamValue();
            // A default outside the choices falls back to the first: with three labels, 5 becomes
            // 0.
            if (m_extraParam < 0 || m_extraParam >= static_cast<int>(labels.size()))
                m_extraParam = 0;
            // The validator keeps the address of m_extraParam, so TransferDataFromWindow writes
            // the chosen row there.
            m_radioBox->SetValidator(wxGenericValidator(&m_extraParam));
            m_radioBox->SetSelection(m_extraParam);
            m_radioSizer->Add(m_radioBox, 1, wxEXPAND);
        }
    }
    // Runs after the parameter is settled, because the thumbnail's path depends on it.
    UpdatePreview();
    Layout();
}

void CAnimationDialog::UpdatePreview()
{
    // Without a selection the idle picture keeps playing.
    if (m_preview && m_selected)
        PlayPreview(ThumbnailPath(m_selected->GetInfo()->GetId(), m_extraParam));
}

void CAnimationDialog::OnRadioBox(wxCommandEvent&)
{
    Validate();
    // Brings the new choice into m_extraParam first, or the preview would show the previous one.
    TransferDataFromWindow();
    UpdatePreview();
}

void CAnimationDialog::OnOK(wxCommandEvent&)
{
    // Also reached by double click, so the selection is checked here and not left to the disabled
    // button.
    if (!m_selected)
        return;
    if (!Validate() || !TransferDataFromWindow())
        return;
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        // When shown without a modal loop there is none to end; the result is stored and the
        // window hidden.
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void CAnimationDialog::OnBackward(wxCommandEvent&)
{
    Validate();
    // Stores the parameter before leaving; unlike OK, going back needs no selection.
    TransferDataFromWindow();
    EndModal(wxID_BACKWARD);
}

void CAnimationDialog::EndModal(int retCode)
{
    {
        // The size is saved while the window still has it, and the block closes the configuration
        // before the dialog ends.
        luwx::SScopedConfig config(kPrefFolder);
        const wxSize size = GetSize();
        config->Write(kPrefSizeX, static_cast<long>(size.x));
        config->Write(kPrefSizeY, static_cast<long>(size.y));
    }
    if (m_selector)
        m_selector->StopAllAnimations();
    // The base call is meant for a running modal loop; otherwise the code is just recorded.
    if (IsModal())
        wxDialog::EndModal(retCode);
    else
        SetReturnCode(retCode);
}
