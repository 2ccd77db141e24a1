/*
 * Asks for one interaction, an event and an action, through two radio boxes and the rows that go
 * with their choices. The caller sets the page owner, and the entry to edit if there is one,
 * before ShowModal; the controls are then built, loaded from the entry and, after OK, read back by
 * GetScriptUnit. The base class handles the actions, while the item and page subclasses supply the
 * events through virtual methods. Each radio change runs ShowHideControls, which shows the rows
 * needed, enables OK according to CanSave and fits the window again.
 */
#include "commands/dialogs/ScriptUnitDlg.h"

#include "commands/KeyTable.h"
#include "resources/LocDependString.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace NScriptUnitObj;
namespace S = NLocDependString;

namespace {

// Choices of the page dialog's event radio box.
enum EPageEvent { pe_PageEnd = 0, pe_PageTop, pe_Frame, pe_Key };
// Choices of the item dialog's event radio box.
enum EItemEvent { ie_Click = 0, ie_RollOver, ie_RollOut };

}  // namespace

wxBEGIN_EVENT_TABLE(CDlgScriptUnit, CDialogCommon)
    EVT_RADIOBOX(CDlgScriptUnit::id_EventType, CDlgScriptUnit::OnEventToShowHide)
    EVT_RADIOBOX(CDlgScriptUnit::id_ActionType, CDlgScriptUnit::OnEventToShowHide)
    EVT_COMBOBOX(CDlgScriptUnit::id_KeyCode, CDlgScriptUnit::OnComboChanged)
    EVT_COMBOBOX(CDlgScriptUnit::id_AbsPage, CDlgScriptUnit::OnComboChanged)
    EVT_BUTTON(wxID_OK, CDlgScriptUnit::OnOK)
wxEND_EVENT_TABLE()

wxString CDlgScriptUnit::GetTitle() const
{
    return S::di_scriptdlg_edit;
}

void CDlgScriptUnit::PrepareCore(wxSizer* sizer)
{
    // The first radio box's caption would otherwise touch the window's edge.
    sizer->AddSpacer(8);
    PrepareEventControls(sizer);
    PrepareActionControls(sizer);
}

void CDlgScriptUnit::PostPrepare(wxSizer* sizer)
{
    // The base call adds the buttons, so it must run before ShowHideControls can find OK. The
    // entry is loaded here because its controls now exist; without an entry they keep their first
    // choices.
    CDialogCommon::PostPrepare(sizer);
    if (m_entry) {
        SetAction(*m_entry);
        SetEvent(*m_entry);
    }
    // The rows and OK follow the choices from the start, before the window is first shown.
    ShowHideControls();
}

void CDlgScriptUnit::OnInitDialog(wxInitDialogEvent& event)
{
    CDialogCommon::OnInitDialog(event);
    ShowHideControls();
}

CScriptUnit CDlgScriptUnit::GetScriptUnit() const
{
    // Reads the controls at the time of the call, so the dialog must still exist, though it may
    // already be closed.
    return CScriptUnit(m_pageOwner, GetAction(), GetEvent());
}

void CDlgScriptUnit::SetScriptUnit(const CScriptUnit* entry)
{
    // Only the pointer is kept: the entry must stay alive until ShowModal has loaded the controls
    // from it.
    m_entry = entry;
}

wxString CDlgScriptUnit::GetPageTitle(int pageId) const
{
    // Without an owner the index is -1 and the title comes out empty.
    const int index = m_pageOwner ? m_pageOwner->PageIndexFromPageId(pageId) : -1;
    return index >= 0 ? m_pageOwner->GetPageTitleAt(index) : wxString();
}

void CDlgScriptUnit::SetPageOwner(const std::shared_ptr<CLuPageOwner>& owner)
{
    m_pageOwner = owner;
}

SScriptEvent CDlgScriptUnit::GetEvent() const
{
    return m_eventRadio ? GetEventCore(m_eventRadio->GetSelection()) : SScriptEvent();
}

void CDlgScriptUnit::SetAction(const CScriptUnit& entry)
{
    if (!m_actionRadio)
        return;
    const SScriptAction& action = entry.GetAction();
    // Also the choice that remains for an action code not handled below.
    int choice = ac_Page;
    switch (action.code) {
    case ea_AbsolutePage:
        // A negative index stands for no page, and CanSave refuses OK as long as none is chosen.
        SetComboSel(id_AbsPage, m_pageOwner ? m_pageOwner->PageIndexFromPageId(action.number) : -1);
        break;
    case ea_RelativePage:
        // 0 is the top of the page and -1 the previous page; any other number selects the next
        // page. GetAction writes 0, -1 and 1 back.
        choice = action.number == 0 ? ac_Top : action.number == -1 ? ac_Previous : ac_Next;
        break;
    case ea_Browse:
        // The action keeps the target in its object and the address in its text; GetAction passes
        // them on in that same order, target first.
        SetControlString(id_BrowserTarget, action.object);
        SetControlString(id_BrowserURL, action.text);
        choice = ac_URL;
        break;
    case ea_Stop:
        choice = ac_Stop;
        break;
    case ea_Play:
        choice = ac_Play;
        break;
    default:
        break;
    }
    m_actionRadio->SetSelection(choice);
}

SScriptAction CDlgScriptUnit::GetAction() const
{
    if (!m_actionRadio)
        return SScriptAction();
    switch (m_actionRadio->GetSelection()) {
    case ac_Page:
        // The combo box lists the pages in the owner's order, so its selection is the page index,
        // turned back into the page's id here. Storing the id is what lets SetAction look the page
        // up again.
        return SScriptAction::AbsolutePage(m_pageOwner ? m_pageOwner->PageIdFromPageIndex(GetComboSel(id_AbsPage)) : 0);
    case ac_Top:
        return SScriptAction::RelativePage(0);
    case ac_Previous:
        return SScriptAction::RelativePage(-1);
    case ac_Next:
        return SScriptAction::RelativePage(1);
    case ac_URL:
        return SScriptAction::Browse(GetControlString(id_BrowserTarget), GetControlString(id_BrowserURL));
    case ac_Stop:
        return SScriptAction::Stop();
    case ac_Play:
        return SScriptAction::Play();
    default:
        return SScriptAction();
    }
}

wxRadioBox* CDlgScriptUnit::AddRadioBox(const wxString& caption, int id, const wxArrayString& labels, wxSizer* sizer)
{
    // Three labels to a line, so the seven actions take three lines. The selection follows the
    // order of the labels, which must therefore match the enum its readers compare it with.
    auto* box = new wxRadioBox(this, id, caption, wxDefaultPosition, wxDefaultSize, labels, 3, wxRA_SPECIFY_COLS);
    sizer->Add(box, 0, wxEXPAND);
    sizer->AddSpacer(8);
    return box;
}

void CDlgScriptUnit::AddRow(const wxString& label, int id, wxWindow* control, wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    row->SetMinSize(0, 0);
    sizer->Add(row, 0, wxEXPAND);
    // The whole row is registered under the control's id, so that ShowHideChild hides the label
    // along with the control.
    RegisterRow(id, row);
}

void CDlgScriptUnit::AddComboBox(const wxString& label, int id, wxSizer* sizer, const wxArrayString& choices,
                                 bool readOnly)
{
    auto* combo =
        new wxComboBox(this, id, wxString(), wxDefaultPosition, wxDefaultSize, choices, readOnly ? wxCB_READONLY : 0);
    // Selects the first choice, so a list with pages starts out valid. With no choices the
    // selection stays at -1, which CanSave catches.
    if (!choices.empty())
        combo->SetSelection(0);
    AddRow(label, id, combo, sizer);
}

void CDlgScriptUnit::AddText(const wxString& label, int id, wxSizer* sizer)
{
    AddRow(label, id, new wxTextCtrl(this, id), sizer);
}

void CDlgScriptUnit::AddFrameCountText(wxSizer* sizer)
{
    AddText(S::di_scriptdlg_framecount, id_FrameCount, sizer);
}

void CDlgScriptUnit::AddKeyCodeText(wxSizer* sizer)
{
    auto* group = new wxBoxSizer(wxVERTICAL);
    wxArrayString names;
    // Names are added in key table order, so the combo box's selection is the index that
    // KeyIndexToCode expects.
    for (int i = 0; i < NKeyTable::kKeyCount; ++i)
        names.push_back(NKeyTable::KeyIndexToName(i));
    AddComboBox(S::di_scriptdlg_keycode, id_KeyCode, group, names, true);
    group->Add(new wxStaticText(this, wxID_ANY, S::di_scriptdlg_keycode_node), 0, wxTOP | wxBOTTOM, 4);
    sizer->Add(group, 0, wxEXPAND);
    // Registers the group rather than just the combo box's row, so that the note beneath is shown
    // and hidden with it.
    RegisterRow(id_KeyCode, group);
}

void CDlgScriptUnit::AddActionTypeRadioBox(wxSizer* sizer)
{
    // The order must match the ac_ choices that SetAction and GetAction use: the first label is
    // ac_Page, the last ac_Play.
    const wxString labels[] = {S::di_scriptdlg_moveto_page, S::di_scriptdlg_moveto_top, S::di_scriptdlg_moveto_prev,
                               S::di_scriptdlg_moveto_next, S::di_scriptdlg_open_url,   S::di_scriptdlg_do_stop,
                               S::di_scriptdlg_do_play};
    m_actionRadio =
        AddRadioBox(S::di_scriptdlg_do_action, id_ActionType, wxArrayString(std::size(labels), labels), sizer);
}

void CDlgScriptUnit::AddAbsPageText(wxSizer* sizer)
{
    wxArrayString titles;
    // Titles go in by page index, which GetAction relies on. Without an owner the list stays
    // empty.
    for (int i = 0; m_pageOwner && i < m_pageOwner->GetPageCount(); ++i)
        titles.push_back(m_pageOwner->GetPageTitleAt(i));
    AddComboBox(S::di_scriptdlg_abspage, id_AbsPage, sizer, titles, true);
}

void CDlgScriptUnit::AddBrowserTargetText(wxSizer* sizer)
{
    const wxString targets[] = {wxString(), "_blank", "_top", "_self", "_parent"};
    // Not read-only, so a target outside this list can be typed.
    AddComboBox(S::di_scriptdlg_target, id_BrowserTarget, sizer, wxArrayString(std::size(targets), targets), false);
}

void CDlgScriptUnit::AddBrowserURLText(wxSizer* sizer)
{
    AddText(S::di_scriptdlg_url, id_BrowserURL, sizer);
    // Just a starting text: PostPrepare runs later and replaces it when the edited entry opens an
    // address.
    SetControlString(id_BrowserURL, "http://");
}

void CDlgScriptUnit::PrepareEventControls(wxSizer* sizer)
{
    AddEventTypeRadioBox(sizer);
}

void CDlgScriptUnit::PrepareActionControls(wxSizer* sizer)
{
    AddActionTypeRadioBox(sizer);
    AddBrowserTargetText(sizer);
    sizer->AddSpacer(8);
    AddAbsPageText(sizer);
    AddBrowserURLText(sizer);
    sizer->AddSpacer(8);
}

void CDlgScriptUnit::ShowHideActionControls(int, int actionChoice)
{
    // The page row belongs to one choice, and the target and address rows share another; the
    // remaining actions take no further input and show none of the three.
    ShowHideChild(id_AbsPage, actionChoice == ac_Page);
    ShowHideChild(id_BrowserTarget, actionChoice == ac_URL);
    ShowHideChild(id_BrowserURL, actionChoice == ac_URL);
    Refresh();
}

void CDlgScriptUnit::ShowHideEventControls(int, int) {}

bool CDlgScriptUnit::CanSave() const
{
    // Only the move to a chosen page depends on a selection here; the address is not checked.
    // Without a radio box the choice is -1 and the test passes.
    return GetActionChoice() != ac_Page || GetComboSel(id_AbsPage) >= 0;
}

void CDlgScriptUnit::ShowHideControls()
{
    // Rows are switched first and the size is worked out afterwards, so that the fit counts only
    // what is visible.
    const int eventChoice = GetEventChoice();
    const int actionChoice = GetActionChoice();
    ShowHideEventControls(eventChoice, actionChoice);
    ShowHideActionControls(eventChoice, actionChoice);
    // The button is missing until PostPrepare has added it.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(CanSave());
    if (!GetSizer())
        return;
    Layout();
    // The last minimum would keep the window from shrinking, for instance when going from the
    // address action with its two rows to Stop with none. It is lifted for the fit, and the new
    // size then becomes the minimum.
    SetMinSize(wxSize(0, 0));
    GetSizer()->Fit(this);
    SetMinSize(GetSize());
}

void CDlgScriptUnit::ShowHideChild(int id, bool show)
{
    const auto found = m_rows.find(id);
    // The recursive search is needed because the rows sit in nested sizers, not directly in the
    // outer one. Ids that were not registered are ignored.
    if (found != m_rows.end() && GetSizer())
        GetSizer()->Show(found->second, show, true);
}

bool CDlgScriptUnit::IsRowShown(int id) const
{
    const auto found = m_rows.find(id);
    // Finds the row in the same recursive way; an unknown id, or a dialog without a sizer, reads
    // as hidden.
    const wxSizerItem* item = found != m_rows.end() && GetSizer() ? GetSizer()->GetItem(found->second, true) : nullptr;
    return item && item->IsShown();
}

int CDlgScriptUnit::GetEventChoice() const
{
    return m_eventRadio ? m_eventRadio->GetSelection() : -1;
}

int CDlgScriptUnit::GetActionChoice() const
{
    return m_actionRadio ? m_actionRadio->GetSelection() : -1;
}

void CDlgScriptUnit::SetEventChoice(int choice)
{
    if (m_eventRadio)
        m_eventRadio->SetSelection(choice);
}

void CDlgScriptUnit::OnEventToShowHide(wxCommandEvent&)
{
    ShowHideControls();
}

void CDlgScriptUnit::OnComboChanged(wxCommandEvent&)
{
    // A combo box changes no row, so testing OK again is enough and the window keeps its size.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(CanSave());
}

// Skip passes the event on to the standard handling that closes the dialog; without it the dialog
// stays open.
void CDlgScriptUnit::OnOK(wxCommandEvent& event)
{
    // OK is disabled then, but a key press could still reach the default button.
    if (CanSave())
        event.Skip();
}

// Items.

void CDlgScriptUnitItem::SetEvent(const CScriptUnit& entry)
{
    const int code = entry.GetEvent().code;
    // Any code other than the two rollover events selects Click, the choice that GetEventCore also
    // falls back on.
    SetEventChoice(code == et_RollOut ? ie_RollOut : code == et_RollOver ? ie_RollOver : ie_Click);
}

SScriptEvent CDlgScriptUnitItem::GetEventCore(int choice) const
{
    switch (choice) {
    case ie_RollOver:
        return SScriptEvent::OnRollOver(wxString());
    case ie_RollOut:
        return SScriptEvent::OnRollOut(wxString());
    default:
        return SScriptEvent::OnClick(wxString());
    }
}

void CDlgScriptUnitItem::AddEventTypeRadioBox(wxSizer* sizer)
{
    // The order must match EItemEvent, as the selection is used directly as one of its values.
    const wxString labels[] = {S::di_scriptunitdlg_on_click, S::di_scriptunitdlg_on_rollover,
                               S::di_scriptunitdlg_on_rollout};
    SetEventRadioBox(
        AddRadioBox(S::di_scriptunitdlg_on, id_EventType, wxArrayString(std::size(labels), labels), sizer));
}

void CDlgScriptUnitItem::PrepareEventControls(wxSizer* sizer)
{
    AddEventTypeRadioBox(sizer);
}

void CDlgScriptUnitItem::ShowHideEventControls(int, int)
{
    Refresh();
}

// Pages.

void CDlgScriptUnitPage::SetEvent(const CScriptUnit& entry)
{
    const SScriptEvent& event = entry.GetEvent();
    // A frame event has two faces: number 0 selects the top of the page, while 12 selects the
    // frame choice and fills in 12. Codes that are neither key nor frame fall to the end of the
    // page.
    if (event.code == et_KeyPress) {
        SetComboSel(id_KeyCode, NKeyTable::KeyCodeToIndex(event.number));
        SetEventChoice(pe_Key);
    } else if (event.code == et_Frame && event.number != 0) {
        SetControlInt(id_FrameCount, event.number);
        SetEventChoice(pe_Frame);
    } else if (event.code == et_Frame) {
        SetEventChoice(pe_PageTop);
    } else {
        SetEventChoice(pe_PageEnd);
    }
}

SScriptEvent CDlgScriptUnitPage::GetEventCore(int choice) const
{
    switch (choice) {
    case pe_Frame:
        // A count that does not start with a number is read as 0.
        return SScriptEvent::OnFrame(GetControlInt(id_FrameCount), wxString());
    case pe_Key:
        // CanSave has required a selected key before OK, so the index is not negative then.
        return SScriptEvent::OnKey(NKeyTable::KeyIndexToCode(GetComboSel(id_KeyCode)), wxString());
    case pe_PageTop:
        return SScriptEvent::OnTopOfPage(wxString());
    default:
        return SScriptEvent::OnEndOfPage(wxString());
    }
}

void CDlgScriptUnitPage::AddEventTypeRadioBox(wxSizer* sizer)
{
    // The order must match EPageEvent, which SetEvent, GetEventCore and the row switching all use.
    const wxString labels[] = {S::di_scriptunitdlg_on_pageend, S::di_scriptunitdlg_on_pagetop,
                               S::di_scriptunitdlg_on_frame, S::di_scriptunitdlg_on_key};
    SetEventRadioBox(
        AddRadioBox(S::di_scriptunitdlg_on, id_EventType, wxArrayString(std::size(labels), labels), sizer));
}

void CDlgScriptUnitPage::PrepareEventControls(wxSizer* sizer)
{
    AddEventTypeRadioBox(sizer);
    // The frame and key rows are built by base methods but added only here, so an item's dialog
    // has neither.
    AddFrameCountText(sizer);
    AddKeyCodeText(sizer);
}

void CDlgScriptUnitPage::ShowHideEventControls(int eventChoice, int)
{
    // At most one of the two rows is visible; the events for the page's top and end need no input.
    ShowHideChild(id_FrameCount, eventChoice == pe_Frame);
    ShowHideChild(id_KeyCode, eventChoice == pe_Key);
    Refresh();
}

bool CDlgScriptUnitPage::CanSave() const
{
    // Adds the key test to the action test of the base: with the key event chosen and no key
    // selected, OK stays disabled even if the action is complete.
    return CDlgScriptUnit::CanSave() && (GetEventChoice() != pe_Key || GetComboSel(id_KeyCode) >= 0);
}
