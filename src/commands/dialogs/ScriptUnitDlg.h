#pragma once
// The entry dialog of the interaction list ("Edit Action Setting"): one interaction of an item
// or a page, an event chosen from a radio box (mouse click, over or out for items; end of
// page, top of page, a given frame or a key for pages) and one of seven actions (move to a
// chosen page, to the top of the page, to the previous or next page, open a URL in a target
// window, stop, play). Only the rows the choices need are shown.
//
// The dialog never gives back an interaction that cannot play: while the action is a move to a
// page and no page is chosen, or the event is a key and no key is chosen, OK stays disabled.
// An entry loaded with a page that is gone or a key the table does not name therefore opens
// with OK disabled until the user picks one. Texts (frame, URL, target) are kept as typed;
// a frame text that does not start with a number reads 0, the top of the page.

#include "commands/dialogs/DialogCommon.h"
#include "model/owners/LuPageOwner.h"
#include "model/units/ScriptUnitObj.h"

#include <map>
#include <memory>

class wxArrayString;
class wxRadioBox;
class wxSizer;

// The ids of the interaction dialogs' controls.
struct SDlgEditScriptSettingControlTypes {
    enum {
        id_Add = 0x7100,
        id_Edit = 0x7101,
        id_Remove = 0x7102,
        id_Up = 0x7103,
        id_Down = 0x7104,
        id_List = 0x7105,
        id_EventType = 0x7106,
        id_ActionType = 0x7107,
        id_FrameCount = 0x7108,
        id_KeyCode = 0x7109,
        id_AbsPage = 0x710A,
        id_BrowserTarget = 0x710B,
        id_BrowserURL = 0x710C,
    };
    // Choices of the action radio box.
    enum EActionChoice {
        ac_Page = 0,
        ac_Top,
        ac_Previous,
        ac_Next,
        ac_URL,
        ac_Stop,
        ac_Play,
    };
};

class CDlgScriptUnit : public CDialogCommon, public SDlgEditScriptSettingControlTypes {
public:
    CDlgScriptUnit() = default;

    wxString GetTitle() const override;
    void PrepareCore(wxSizer* sizer) override;
    // After the buttons: the given entry's action, then its event.
    void PostPrepare(wxSizer* sizer) override;
    void OnInitDialog(wxInitDialogEvent& event) override;

    // The dialog's interaction, naming pages of the page owner.
    virtual NScriptUnitObj::CScriptUnit GetScriptUnit() const;
    // The entry to show when the dialog is made; not owned; null for a new one.
    virtual void SetScriptUnit(const NScriptUnitObj::CScriptUnit* entry);
    // The title of the page owner's page with that id; empty when there is none.
    virtual wxString GetPageTitle(int pageId) const;
    virtual void SetPageOwner(const std::shared_ptr<CLuPageOwner>& owner);
    virtual void SetEvent(const NScriptUnitObj::CScriptUnit& entry) = 0;
    // Empty without an event radio box.
    virtual NScriptUnitObj::SScriptEvent GetEvent() const;
    virtual NScriptUnitObj::SScriptEvent GetEventCore(int choice) const = 0;
    virtual void SetAction(const NScriptUnitObj::CScriptUnit& entry);
    // Empty without an action radio box.
    virtual NScriptUnitObj::SScriptAction GetAction() const;
    virtual wxRadioBox* AddRadioBox(const wxString& caption, int id, const wxArrayString& labels, wxSizer* sizer);
    // A labelled row; choices fill the combo box and its first one is selected.
    virtual void AddComboBox(const wxString& label, int id, wxSizer* sizer, const wxArrayString& choices,
                             bool readOnly);
    virtual void AddText(const wxString& label, int id, wxSizer* sizer);
    virtual void AddEventTypeRadioBox(wxSizer* sizer) = 0;
    virtual void AddFrameCountText(wxSizer* sizer);
    virtual void AddKeyCodeText(wxSizer* sizer);
    virtual void AddActionTypeRadioBox(wxSizer* sizer);
    virtual void AddAbsPageText(wxSizer* sizer);
    virtual void AddBrowserTargetText(wxSizer* sizer);
    virtual void AddBrowserURLText(wxSizer* sizer);
    virtual void PrepareEventControls(wxSizer* sizer);
    virtual void PrepareActionControls(wxSizer* sizer);
    virtual void ShowHideActionControls(int eventChoice, int actionChoice);
    virtual void ShowHideEventControls(int eventChoice, int actionChoice);
    // Whether what the dialog shows can be stored: a page chosen when the action moves to one,
    // a key chosen when the event waits for one.
    virtual bool CanSave() const;

    // Shows the rows the two choices need, fits the dialog and enables OK as CanSave says.
    void ShowHideControls();
    void ShowHideChild(int id, bool show);
    // Whether the row of that control is shown (false for a row the dialog does not have).
    bool IsRowShown(int id) const;
    // The current choices; -1 without the radio box.
    int GetEventChoice() const;
    int GetActionChoice() const;

protected:
    wxRadioBox* EventRadioBox() const { return m_eventRadio; }
    void SetEventRadioBox(wxRadioBox* box) { m_eventRadio = box; }
    const std::shared_ptr<CLuPageOwner>& PageOwner() const { return m_pageOwner; }
    void SetEventChoice(int choice);
    // Registers the row that holds a control (and its label) under the control's id.
    void RegisterRow(int id, wxSizer* row) { m_rows[id] = row; }

private:
    void OnEventToShowHide(wxCommandEvent& event);
    void OnComboChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    // A horizontal row of the label and the control, added to the sizer and registered.
    void AddRow(const wxString& label, int id, wxWindow* control, wxSizer* sizer);

    std::shared_ptr<CLuPageOwner> m_pageOwner;
    const NScriptUnitObj::CScriptUnit* m_entry = nullptr;
    wxRadioBox* m_actionRadio = nullptr;
    wxRadioBox* m_eventRadio = nullptr;
    std::map<int, wxSizer*> m_rows;

    wxDECLARE_EVENT_TABLE();
};

// Items: mouse-clicked, mouse-over, mouse-out.
class CDlgScriptUnitItem : public CDlgScriptUnit {
public:
    void SetEvent(const NScriptUnitObj::CScriptUnit& entry) override;
    NScriptUnitObj::SScriptEvent GetEventCore(int choice) const override;
    void AddEventTypeRadioBox(wxSizer* sizer) override;
    void PrepareEventControls(wxSizer* sizer) override;
    void ShowHideEventControls(int eventChoice, int actionChoice) override;
};

// Pages: end of page, top of page, on a given frame, when a key is pressed.
class CDlgScriptUnitPage : public CDlgScriptUnit {
public:
    void SetEvent(const NScriptUnitObj::CScriptUnit& entry) override;
    NScriptUnitObj::SScriptEvent GetEventCore(int choice) const override;
    void AddEventTypeRadioBox(wxSizer* sizer) override;
    void PrepareEventControls(wxSizer* sizer) override;
    void ShowHideEventControls(int eventChoice, int actionChoice) override;
    bool CanSave() const override;
};
