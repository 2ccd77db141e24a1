/*
 * Edits a list of interactions held as client objects of list box rows, and writes them to the
 * selected items or pages through a command. EditScriptSettings picks the subclass, calls Init,
 * shows the dialog and, after OK, submits what GetCommand builds. The subclasses decide which
 * objects are active and which command is made; the command receives the dialog itself as its
 * modifier, and Modify leads to ModifyLuScriptUnitOwner, which reads the rows. Since the rows live
 * in the list box, the dialog must still exist whenever Modify runs.
 */
#include "commands/dialogs/ScriptSettingDlg.h"

#include "model/units/LuObjOwned.h"
#include "model/units/LuScriptUnit.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

using namespace NScriptUnitObj;
using namespace NPropId;
using NLuCommand::LuObjSet;
namespace S = NLocDependString;

wxBEGIN_EVENT_TABLE(CDlgEditScriptSetting, CDialogCommon)
    EVT_BUTTON(CDlgEditScriptSetting::id_Add, CDlgEditScriptSetting::OnCommandAdd)
    EVT_BUTTON(CDlgEditScriptSetting::id_Edit, CDlgEditScriptSetting::OnCommandEdit)
    EVT_BUTTON(CDlgEditScriptSetting::id_Remove, CDlgEditScriptSetting::OnCommandRemove)
    EVT_BUTTON(CDlgEditScriptSetting::id_Up, CDlgEditScriptSetting::OnCommandUp)
    EVT_BUTTON(CDlgEditScriptSetting::id_Down, CDlgEditScriptSetting::OnCommandDown)
    EVT_UPDATE_UI(CDlgEditScriptSetting::id_Edit, CDlgEditScriptSetting::OnUpdateEdit)
    EVT_UPDATE_UI(CDlgEditScriptSetting::id_Remove, CDlgEditScriptSetting::OnUpdateRemove)
    EVT_UPDATE_UI(CDlgEditScriptSetting::id_Up, CDlgEditScriptSetting::OnUpdateUp)
    EVT_UPDATE_UI(CDlgEditScriptSetting::id_Down, CDlgEditScriptSetting::OnUpdateDown)
wxEND_EVENT_TABLE()

wxString CDlgEditScriptSetting::GetTitle() const
{
    return S::di_scriptdlg;
}

void CDlgEditScriptSetting::PrepareCore(wxSizer* sizer)
{
    AddToolBar(sizer);
    AddListControl(sizer);
    // Appends to the list box, so AddListControl must have made it by now.
    PrepareListControlItems();
}

void CDlgEditScriptSetting::Init(NLuCommand::IEditView* view, CQuilloDocument* document)
{
    m_view = view;
    m_document = document;
    // May be null. The rows use it to form their text, and the entry dialog to list page titles.
    m_pageOwner = view ? view->GetSingleSelectedPageOwner() : nullptr;
}

bool CDlgEditScriptSetting::ModifyLuScriptUnitOwner(ILuScriptUnitOwner* owner) const
{
    // The old units go first, so the new ones can be inserted at 0, 1, 2 and so on. The loop ends
    // at the first row that yields no unit: with three rows, i = 3 is past the end and gives null.
    // An empty list leaves the owner without interactions.
    owner->RemoveAllScriptUnits();
    for (int i = 0; const auto unit = NewLuScriptUnitAt(i); ++i)
        owner->InsertScriptUnitAt(i, unit);
    return true;
}

void CDlgEditScriptSetting::AddListControl(wxSizer* sizer)
{
    // Single selection is what lets the other methods rely on GetSelection for the one current
    // row.
    m_list =
        new wxListBox(this, id_List, wxDefaultPosition, wxSize(400, 200), 0, nullptr, wxLB_SINGLE | wxLB_NEEDED_SB);
    sizer->Add(m_list, 1, wxEXPAND);
    sizer->AddSpacer(8);
}

void CDlgEditScriptSetting::AddToolBar(wxSizer* sizer)
{
    sizer->AddSpacer(4);
    sizer->AddSpacer(4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, id_Add, S::rs_add + S::rs_leader));
    row->Add(new wxButton(this, id_Edit, S::rs_edit + S::rs_leader));
    row->Add(new wxButton(this, id_Remove, S::rs_remove));
    row->Add(new wxButton(this, id_Up, S::rs_up));
    row->Add(new wxButton(this, id_Down, S::rs_down));
    sizer->Add(row);
    sizer->AddSpacer(4);
}

bool CDlgEditScriptSetting::IsUniqScriptSettings(const LuObjSet& objects) const
{
    // An empty set counts as not uniform, so the list starts empty. A lone object is compared with
    // itself and passes; for several, comparing each with the first is enough because equality
    // carries over.
    if (objects.empty())
        return false;
    const auto& first = *objects.begin();
    for (const auto& other : objects)
        if (!IsSameAsScriptUnitOwner(first, other))
            return false;
    return true;
}

void CDlgEditScriptSetting::AddScriptUnitToList(const std::shared_ptr<CLuScriptUnit>& unit)
{
    auto* entry = new CScriptUnit(m_pageOwner, unit);
    // The list box takes ownership of the entry and deletes it along with its row.
    m_list->Append(entry->ToString(m_pageOwner), entry);
}

void CDlgEditScriptSetting::PrepareListControlItems()
{
    const auto objects = GetActiveObjs();
    if (!objects || !IsUniqScriptSettings(*objects))
        return;
    // All the objects carry equal interactions at this point, so the first can speak for the rest.
    // The owner is null when none of them can carry any, and the loop then adds nothing.
    const auto owner = std::dynamic_pointer_cast<ILuScriptUnitOwner>(*objects->begin());
    for (int i = 0; owner && i < owner->GetScriptUnitCount(); ++i)
        AddScriptUnitToList(owner->GetScriptUnitAt(i));
}

void CDlgEditScriptSetting::DoAdd()
{
    std::unique_ptr<CDlgScriptUnit> dialog(NewScriptUnitDlg());
    // Must precede ShowModal, which builds the controls and fills the page combo box from this
    // owner.
    dialog->SetPageOwner(m_pageOwner);
    if (dialog->ShowModal(this) != wxID_OK)
        return;
    // The result is read from the entry dialog's controls, so the copy has to be made before that
    // dialog goes out of scope.
    auto* entry = new CScriptUnit(dialog->GetScriptUnit());
    m_list->Append(entry->ToString(m_pageOwner), entry);
}

void CDlgEditScriptSetting::DoEdit()
{
    const int row = m_list->GetSelection();
    // With no selection the row is wxNOT_FOUND, which is -1, and the lookup answers null.
    const CScriptUnit* current = GetScriptUnitAt(row);
    if (!current)
        return;
    std::unique_ptr<CDlgScriptUnit> dialog(NewScriptUnitDlg());
    dialog->SetPageOwner(m_pageOwner);
    // The entry still belongs to the list box; the dialog merely borrows it, and the row is not
    // replaced until the dialog has closed.
    dialog->SetScriptUnit(current);
    if (dialog->ShowModal(this) != wxID_OK)
        return;
    auto* entry = new CScriptUnit(dialog->GetScriptUnit());
    m_list->SetString(row, entry->ToString(m_pageOwner));
    // Deletes the row's old entry, so current must not be used after this line.
    m_list->SetClientObject(row, entry);
}

bool CDlgEditScriptSetting::IsSomethingSelected() const
{
    return m_list && m_list->GetSelection() != wxNOT_FOUND;
}

const CScriptUnit* CDlgEditScriptSetting::GetScriptUnitAt(int row) const
{
    // The range check also gives NewLuScriptUnitAt its end signal, on which the loop in
    // ModifyLuScriptUnitOwner depends.
    if (!m_list || row < 0 || row >= static_cast<int>(m_list->GetCount()))
        return nullptr;
    return dynamic_cast<const CScriptUnit*>(m_list->GetClientObject(row));
}

std::shared_ptr<CLuScriptUnit> CDlgEditScriptSetting::NewLuScriptUnitAt(int row) const
{
    const CScriptUnit* entry = GetScriptUnitAt(row);
    if (!entry)
        return nullptr;
    const SScriptEvent& event = entry->GetEvent();
    const SScriptAction& action = entry->GetAction();
    // A new unit on each call, so that several owners given the same list do not share units.
    auto unit = CLuScriptUnit::New();
    unit->Set(ip_ScriptTrigger, event.code);
    unit->Set(ip_ScriptTriggerParamI, event.number);
    unit->Set(ip_ScriptTriggerParamS, event.text);
    unit->Set(ip_ScriptType, action.code);
    unit->Set(ip_ScriptParamI, action.number);
    unit->Set(ip_ScriptParamS, action.text);
    unit->Set(ip_ScriptObject, action.object);
    return unit;
}

bool CDlgEditScriptSetting::IsSameAsScriptUnitOwner(const std::shared_ptr<ILuObj>& a, const std::shared_ptr<ILuObj>& b)
{
    const auto* first = dynamic_cast<const ILuScriptUnitOwner*>(a.get());
    const auto* second = dynamic_cast<const ILuScriptUnitOwner*>(b.get());
    // Two objects that cannot carry interactions count as equal; one that can and one that cannot
    // do not.
    if (!first || !second)
        return !first && !second;
    // Equal counts let the loop below use one index for both. Position matters: the same two
    // interactions in the opposite order make the owners differ.
    if (first->GetScriptUnitCount() != second->GetScriptUnitCount())
        return false;
    for (int i = 0; i < first->GetScriptUnitCount(); ++i) {
        const auto x = first->GetScriptUnitAt(i);
        const auto y = second->GetScriptUnitAt(i);
        if (x->Get(ip_ScriptTrigger) != y->Get(ip_ScriptTrigger) ||
            x->Get(ip_ScriptTriggerParamI) != y->Get(ip_ScriptTriggerParamI) ||
            x->Get(ip_ScriptTriggerParamS) != y->Get(ip_ScriptTriggerParamS) ||
            x->Get(ip_ScriptConditionS) != y->Get(ip_ScriptConditionS) ||
            x->Get(ip_ScriptType) != y->Get(ip_ScriptType) || x->Get(ip_ScriptParamI) != y->Get(ip_ScriptParamI) ||
            x->Get(ip_ScriptParamS) != y->Get(ip_ScriptParamS) || x->Get(ip_ScriptObject) != y->Get(ip_ScriptObject))
            return false;
    }
    return true;
}

void CDlgEditScriptSetting::OnCommandAdd(wxCommandEvent&)
{
    DoAdd();
}

void CDlgEditScriptSetting::OnCommandEdit(wxCommandEvent&)
{
    DoEdit();
}

void CDlgEditScriptSetting::OnCommandRemove(wxCommandEvent&)
{
    // One row at most is selected; any others would go from the highest index down.
    wxArrayInt rows;
    m_list->GetSelections(rows);
    // The test comes before the decrement, so the unsigned index stops at 0 and an empty selection
    // skips the loop.
    for (size_t i = rows.size(); i-- > 0;)
        m_list->Delete(rows[i]);
}

void CDlgEditScriptSetting::InsertCopy(int row, int at)
{
    // A real copy is needed because the callers then delete the original row, and its entry with
    // it. The row must be valid: the lookup's result is dereferenced unchecked.
    auto* copy = new CScriptUnit(*GetScriptUnitAt(row));
    m_list->Insert(copy->ToString(m_pageOwner), at, copy);
}

void CDlgEditScriptSetting::OnCommandUp(wxCommandEvent&)
{
    const int row = m_list->GetSelection();
    if (row <= 0)
        return;
    // Moving row 2 up: the copy goes in at 1 and pushes the original to 3, so row + 1 is deleted
    // and row 1 selected. The check above turns away both the first row and -1.
    InsertCopy(row, row - 1);
    m_list->Delete(row + 1);
    m_list->SetSelection(row - 1);
}

void CDlgEditScriptSetting::OnCommandDown(wxCommandEvent&)
{
    const int row = m_list->GetSelection();
    if (row < 0 || row + 1 >= static_cast<int>(m_list->GetCount()))
        return;
    // Moving row 1 down: the copy goes in at 3, before the old row 3; deleting row 1 then shifts
    // it to 2, the row selected. For the last row but one, row + 2 equals the count and the copy
    // lands at the end.
    InsertCopy(row, row + 2);
    m_list->Delete(row);
    m_list->SetSelection(row + 1);
}

void CDlgEditScriptSetting::OnUpdateEdit(wxUpdateUIEvent& event)
{
    event.Enable(IsSomethingSelected());
}

void CDlgEditScriptSetting::OnUpdateRemove(wxUpdateUIEvent& event)
{
    event.Enable(IsSomethingSelected());
}

void CDlgEditScriptSetting::OnUpdateUp(wxUpdateUIEvent& event)
{
    // The same limit as in OnCommandUp. The selection test comes first because it also covers a
    // list that is not made yet.
    event.Enable(IsSomethingSelected() && m_list->GetSelection() > 0);
}

void CDlgEditScriptSetting::OnUpdateDown(wxUpdateUIEvent& event)
{
    event.Enable(IsSomethingSelected() && m_list->GetSelection() + 1 < static_cast<int>(m_list->GetCount()));
}

// Items.

wxCommand* CDlgEditScriptSetting_Item::GetCommand()
{
    const auto objects = GetActiveObjs();
    const auto page = View() ? View()->GetSingleSelectedPage() : nullptr;
    // GetActiveObjs answers a set even without a view, so only emptiness needs testing. A null
    // result makes EditScriptSettings submit nothing.
    if (!page || objects->empty())
        return nullptr;
    return new NLuCommand::CReplaceItemsOnPageGen(Document(), cid_item_edit_script, page, *objects, *this);
}

std::shared_ptr<LuObjSet> CDlgEditScriptSetting_Item::GetActiveObjs() const
{
    auto result = std::make_shared<LuObjSet>();
    if (!View())
        return result;
    NImageBuilder::IViewStatus::ObjSet selected;
    View()->GetActiveObj(NImageBuilder::IViewStatus::pane_Timeline, &selected);
    for (const auto& object : selected) {
        if (dynamic_cast<ILuScriptUnitOwner*>(object.get())) {
            // The result is a set, so an item selected together with two of its animation units is
            // entered once.
            result->insert(object);
        } else if (const auto* unit = dynamic_cast<const IOwnedBySomebody*>(object.get())) {
            // An animation unit stands for the item that owns it.
            const auto owner = unit->GetOwnerObj();
            if (dynamic_cast<ILuScriptUnitOwner*>(owner.get()))
                result->insert(owner);
        }
    }
    return result;
}

CDlgScriptUnit* CDlgEditScriptSetting_Item::NewScriptUnitDlg() const
{
    return new CDlgScriptUnitItem;
}

bool CDlgEditScriptSetting_Item::Modify(const std::shared_ptr<CLuObj>& object) const
{
    // The cast gives null for a null object as well as for one of another kind, and both answer
    // false.
    auto* owner = dynamic_cast<ILuScriptUnitOwner*>(object.get());
    return owner && ModifyLuScriptUnitOwner(owner);
}

// Pages.

wxCommand* CDlgEditScriptSetting_Page::GetCommand()
{
    const auto objects = GetActiveObjs();
    const auto owner = View() ? View()->GetSingleSelectedPageOwner() : nullptr;
    if (!owner || objects->empty())
        return nullptr;
    return new NLuCommand::CReplacePagesGen(Document(), cid_page_edit_script, owner, *objects, *this);
}

std::shared_ptr<LuObjSet> CDlgEditScriptSetting_Page::GetActiveObjs() const
{
    auto result = std::make_shared<LuObjSet>();
    if (!View())
        return result;
    NImageBuilder::IViewStatus::ObjSet selected;
    View()->GetActiveObj(NImageBuilder::IViewStatus::pane_Pages, &selected);
    // Nothing is filtered here, unlike for items: whatever the page pane has selected is taken.
    result->insert(selected.begin(), selected.end());
    return result;
}

CDlgScriptUnit* CDlgEditScriptSetting_Page::NewScriptUnitDlg() const
{
    return new CDlgScriptUnitPage;
}

bool CDlgEditScriptSetting_Page::Modify(const std::shared_ptr<CLuPage>& page) const
{
    return page && ModifyLuScriptUnitOwner(page.get());
}

void EditScriptSettings(NLuCommand::IEditView& view, int kind)
{
    std::unique_ptr<CDlgEditScriptSetting> dialog;
    if (kind == CDlgEditScriptSetting::kind_Pages)
        dialog = std::make_unique<CDlgEditScriptSetting_Page>();
    else if (kind == CDlgEditScriptSetting::kind_Items)
        dialog = std::make_unique<CDlgEditScriptSetting_Item>();
    else
        return;
    // Must come before ShowModal, because the list is filled from the view's selection while the
    // window is being prepared.
    dialog->Init(&view, view.GetDocument());
    if (dialog->ShowModal(view.GetDialogParent()) != wxID_OK)
        return;
    // The dialog is closed but not destroyed, so its rows can still be read while the command is
    // submitted.
    if (wxCommand* command = dialog->GetCommand())
        view.Submit(command);
}
