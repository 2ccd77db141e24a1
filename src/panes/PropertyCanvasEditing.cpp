// Committing the property panel's edits: the focus handlers pushed onto the rows' text boxes and
// spin controls, the deferred commit of Enter, check boxes and combo boxes, the colour buttons
// and the edit and action buttons, which hand over to the view's commands.

#include "panes/PropertyCanvas.h"

#include "model/store/PropId.h"
#include "toolbox/AutoDeleteEventHandler.h"
#include "view/MainView.h"
#include "view/PropertyControls.h"
#include "widgets/ControlStrings.h"
#include "widgets/LuSpinCtrl.h"

#include <wx/checkbox.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

// ---------------------------------------------------------------------------------------------
// Value text

std::optional<wxString> PanelValueText(wxWindow* control)
{
    // An undetermined box must be caught before the general conversion: only then does an
    // untouched mixed box compare equal to its loaded text, so that leaving it commits nothing.
    if (auto* box = dynamic_cast<wxCheckBox*>(control);
        box && box->Is3State() && box->Get3StateValue() == wxCHK_UNDETERMINED)
        return wxString();
    return NPropertyControls::GetStringFromControlEx(control);
}

void UpdateControlByStringEx(wxWindow* control, const wxString& text)
{
    if (auto* button = dynamic_cast<CColorPickerButton*>(control)) {
        long packed = 0;
        // Text that is not a whole decimal number leaves the button's colour as it was.
        if (!text.ToLong(&packed))
            return;
        // For example 255 gives pure red, and 65280 (255 shifted up by 8 bits) gives pure green.
        button->SetColor(wxColour(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF), true);
        return;
    }
    luwx::UpdateControlByString(control, text);
}

namespace {

// The control is as loaded: its edits are forgotten.
void DiscardToMarkClean(wxWindow* window)
{
    // Called after every commit attempt. Controls other than spin controls and text boxes keep no
    // edit mark here and are left alone.
    if (auto* spin = dynamic_cast<luwx::CLuSpinCtrl*>(window))
        spin->SetModified(false);
    else if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        text->DiscardEdits();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Focus handlers

class CPropertyCanvas::CKillFocusHandler : public luwx::CAutoDeleteEventHandler {
public:
    explicit CKillFocusHandler(CPropertyCanvas* panel) : m_panel(panel)
    {
        Bind(wxEVT_KILL_FOCUS, &CKillFocusHandler::OnKillFocus, this);
    }

private:
    void OnKillFocus(wxFocusEvent& event)
    {
        // The control needs its own focus-loss handling too, so the event is passed on before
        // anything is committed.
        event.Skip();
        // The focus goes to a colour button: its dialog commits nothing of the text.
        if (dynamic_cast<CColorPickerButton*>(event.GetWindow()))
            return;
        if (m_panel)
            m_panel->OnSomethingWithChild(dynamic_cast<wxWindow*>(event.GetEventObject()));
    }

    // Weak, so that a focus event arriving after the panel is gone finds null and commits nothing.
    wxWeakRef<CPropertyCanvas> m_panel;
};

// Commits a spin control's value when the focus leaves it, so that a run of arrow clicks becomes
// one change rather than one for each click.
class CPropertyCanvas::CSpinHandler : public luwx::CAutoDeleteEventHandler {
public:
    explicit CSpinHandler(CPropertyCanvas* panel) : m_panel(panel)
    {
        Bind(wxEVT_KILL_FOCUS, &CSpinHandler::OnKillFocus, this);
        // The arrows alone commit nothing: the control only notes the edit.
        Bind(wxEVT_SPINCTRL, [](wxSpinEvent& event) { event.Skip(); });
    }

private:
    void OnKillFocus(wxFocusEvent& event)
    {
        event.Skip();
        if (m_panel)
            m_panel->OnSomethingWithChild(dynamic_cast<wxWindow*>(event.GetEventObject()));
    }

    wxWeakRef<CPropertyCanvas> m_panel;
};

wxEvtHandler* CPropertyCanvas::HandlerForTextCtrl()
{
    // A new handler for each call, since a pushed handler is linked into the chain of one window
    // and cannot serve two.
    return new CKillFocusHandler(this);
}

wxEvtHandler* CPropertyCanvas::HandlerForSpinCtrl()
{
    return new CSpinHandler(this);
}

// ---------------------------------------------------------------------------------------------
// Commits

bool CPropertyCanvas::OnSomethingWithChildW(wxWindow* window, bool selectAtFirstDo)
{
    // SubmitChanges passes the panel's children without sorting them, and a scroll bar holds no
    // property value.
    if (!window || dynamic_cast<wxScrollBar*>(window))
        return false;
    // Submitting can rebuild the panel and destroy this very control, so it is touched afterwards
    // only if the weak reference still holds. The edit mark is cleared whether or not a command
    // was submitted.
    const wxWeakRef<wxWindow> alive(window);
    const bool submitted = OnSomethingWithChildWCore(window, selectAtFirstDo);
    if (alive)
        DiscardToMarkClean(alive);
    return submitted;
}

bool CPropertyCanvas::OnSomethingWithChildWCore(wxWindow* window, bool selectAtFirstDo)
{
    if (!m_built || IsRetired(window))
        return false;
    const std::optional<wxString> value = PanelValueText(window);
    // Compared as text with what was loaded, so a value typed and then typed back is no change.
    // Two absent values are equal as well, which ends the matter for windows without a value.
    if (value == LoadedValue(window))
        return false;
    const std::optional<int> tag = TagOfControl(window);
    // The text part of a spin control receives the focus events but has no row tag of its own; the
    // tag belongs to the spin control around it, so the commit is handed up to that.
    if (!tag) {
        if (wxWindow* parent = window->GetParent(); parent && parent != this && wxDynamicCast(parent, wxSpinCtrl))
            OnSomethingWithChildW(parent, selectAtFirstDo);
        return false;
    }
    CMainView* view = GetView();
    if (!view)
        return false;
    view->LastEditedPropertyTag() = *tag;
    // The change goes to a copy of the shown set: folder contents join this commit only.
    auto objects = std::make_shared<ObjSet>(m_objects ? *m_objects : ObjSet());
    if (*tag == NPropId::ip_ToBePublished.Id() || *tag == NPropId::ip_ShowInView.Id())
        view->AddObjInFolder(m_owner, objects);
    // The scene life time is first applied through the view to all items of a drawing pad; when
    // that is refused, no property command follows.
    if (*tag == NPropId::ip_SceneLifeTime.Id() && !view->SetAllItems_DrawingPad(*tag, *objects, value.value_or("")))
        return false;
    return view->SubmitPropertyChangeCommand(window, *tag, m_owner, objects, selectAtFirstDo);
}

// The way in for focus loss, Enter, check boxes, combo boxes and the rows' colour buttons. It
// passes false for selectAtFirstDo, whereas SubmitChanges passes its own force flag there.
void CPropertyCanvas::OnSomethingWithChild(wxWindow* window)
{
    if (m_built && window)
        OnSomethingWithChildW(window, false);
}

void CPropertyCanvas::OnEventToAppendPending(wxCommandEvent& event)
{
    // After the control has finished with the change.
    const wxWeakRef<wxWindow> source(dynamic_cast<wxWindow*>(event.GetEventObject()));
    // By the time the call runs, a rebuild may have destroyed the control, hence the weak
    // reference instead of a plain pointer.
    CallAfter([this, source] {
        if (source)
            OnSomethingWithChild(source);
    });
}

void CPropertyCanvas::SubmitChanges(bool force)
{
    // A copy, because a commit may rebuild the panel and change the list of children under the
    // loop. The loop also ends at the first submitted command, before it reaches children that the
    // rebuild may have replaced.
    const wxWindowList children = GetChildren();
    for (wxWindow* child : children)
        if (!IsRetired(child) && OnSomethingWithChildW(child, force))
            return;
}

bool CPropertyCanvas::IsModified() const
{
    // Only typed or spun edits can be waiting here; check boxes and combo boxes send their commit
    // right after the change.
    for (wxWindow* child : GetChildren()) {
        if (IsRetired(child))
            continue;
        if (auto* spin = dynamic_cast<luwx::CLuSpinCtrl*>(child)) {
            if (spin->IsModified())
                return true;
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && text->IsModified()) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Colour buttons and buttons

void CPropertyCanvas::OnColorPicker(CButtonColorPickerEvent& event)
{
    CMainView* view = GetView();
    if (!view)
        return;
    // The fill and the single colour share index 0 and the edge has index 1. Any other id belongs
    // to a colour button in a row, which is committed like the row's other controls.
    switch (event.GetId()) {
    case id_Colour:
    case id_Fill:
        view->DoChangeColorCommand(0, event.GetColorInfo());
        break;
    case id_Edge:
        view->DoChangeColorCommand(1, event.GetColorInfo());
        break;
    default:
        // After a rebuild a retired button may still exist under the same id, so only a live one
        // is looked up.
        if (wxWindow* child = FindLiveChild(event.GetId()))
            OnSomethingWithChild(child);
        break;
    }
}

void CPropertyCanvas::PassToView(wxEvent& event, int commandId)
{
    CMainView* view = GetView();
    if (!view)
        return;
    // The button's event is sent on as a menu command, so that the view runs the same handler as
    // for its menu entry, with the button still named as the source.
    wxCommandEvent command(wxEVT_MENU, commandId);
    command.SetEventObject(event.GetEventObject());
    view->ProcessEvent(command);
}

void CPropertyCanvas::OnUpdateItemDynamicEffect(wxUpdateUIEvent& event)
{
    // The same event object goes to the view, so the state the view sets on it comes back to the
    // panel's button.
    if (CMainView* view = GetView())
        view->ProcessEvent(event);
}
