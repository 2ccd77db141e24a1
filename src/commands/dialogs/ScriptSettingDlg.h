#pragma once
// The interaction list ("Action Setting") of the selected items or pages: one row per interaction
// with Add, Edit, Delete, Up and Down, opened by EditScriptSettings. When the selected objects
// carry the same interactions the list starts with them, otherwise empty. On OK the dialog builds
// one command that gives every selected item (cid_item_edit_script) or page (cid_page_edit_script)
// exactly the list's interactions in list order; it is that command's modifier.

#include "commands/dialogs/DialogCommon.h"
#include "commands/EditView.h"
#include "commands/PageCommands.h"
#include "commands/ReplaceItems.h"
#include "commands/dialogs/ScriptUnitDlg.h"
#include "resources/CommandIds.h"

#include <memory>

class CLuScriptUnit;
class ILuScriptUnitOwner;
class wxListBox;

class CDlgEditScriptSetting : public CDialogCommon, public SDlgEditScriptSettingControlTypes {
public:
    // The kinds of EditScriptSettings.
    enum EKind { kind_Pages = 1, kind_Items = 2 };

    CDlgEditScriptSetting() = default;

    wxString GetTitle() const override;
    void PrepareCore(wxSizer* sizer) override;

    // Keeps the view and the document; the page owner is the view's single selected one.
    virtual void Init(NLuCommand::IEditView* view, CQuilloDocument* document);
    // Replaces the owner's interactions with new units made from the rows, in order.
    virtual bool ModifyLuScriptUnitOwner(ILuScriptUnitOwner* owner) const;
    // The command that applies the list to the selection, or null when there is nothing to
    // apply it to. The caller owns it.
    virtual wxCommand* GetCommand() = 0;
    virtual void AddListControl(wxSizer* sizer);
    virtual void AddToolBar(wxSizer* sizer);
    virtual std::shared_ptr<NLuCommand::LuObjSet> GetActiveObjs() const = 0;
    // True for one object, and for several when all carry equal interactions.
    virtual bool IsUniqScriptSettings(const NLuCommand::LuObjSet& objects) const;
    virtual void AddScriptUnitToList(const std::shared_ptr<CLuScriptUnit>& unit);
    virtual void PrepareListControlItems();
    // A new entry dialog of the dialog's kind; the caller owns it.
    virtual CDlgScriptUnit* NewScriptUnitDlg() const = 0;
    virtual void DoAdd();
    virtual void DoEdit();
    virtual bool IsSomethingSelected() const;

    // The row's entry, or null.
    const NScriptUnitObj::CScriptUnit* GetScriptUnitAt(int row) const;
    // A new unit holding the row's interaction, or empty.
    std::shared_ptr<CLuScriptUnit> NewLuScriptUnitAt(int row) const;
    // Whether the two carry equal interactions in the same order (true when neither can).
    static bool IsSameAsScriptUnitOwner(const std::shared_ptr<ILuObj>& a, const std::shared_ptr<ILuObj>& b);

    wxListBox* GetListBox() const { return m_list; }
    const std::shared_ptr<CLuPageOwner>& GetPageOwner() const { return m_pageOwner; }

protected:
    NLuCommand::IEditView* View() const { return m_view; }
    CQuilloDocument* Document() const { return m_document; }

private:
    void OnCommandAdd(wxCommandEvent& event);
    void OnCommandEdit(wxCommandEvent& event);
    void OnCommandRemove(wxCommandEvent& event);
    void OnCommandUp(wxCommandEvent& event);
    void OnCommandDown(wxCommandEvent& event);
    void OnUpdateEdit(wxUpdateUIEvent& event);
    void OnUpdateRemove(wxUpdateUIEvent& event);
    void OnUpdateUp(wxUpdateUIEvent& event);
    void OnUpdateDown(wxUpdateUIEvent& event);
    // Puts a copy of the row's entry at the index (before the row there).
    void InsertCopy(int row, int at);

    NLuCommand::IEditView* m_view = nullptr;
    std::shared_ptr<CLuPageOwner> m_pageOwner;
    CQuilloDocument* m_document = nullptr;
    wxListBox* m_list = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The interactions of the items selected on the timeline (a selected animation unit stands for
// its item), applied to the single selected page's items.
class CDlgEditScriptSetting_Item : public CDlgEditScriptSetting, public NLuCommand::IItemModifier {
public:
    wxCommand* GetCommand() override;
    std::shared_ptr<NLuCommand::LuObjSet> GetActiveObjs() const override;
    CDlgScriptUnit* NewScriptUnitDlg() const override;
    // False, changing nothing, for an object that carries no interactions.
    bool Modify(const std::shared_ptr<CLuObj>& object) const override;
};

// The interactions of the pages selected in the page pane, applied within the single selected
// page owner.
class CDlgEditScriptSetting_Page : public CDlgEditScriptSetting, public NLuCommand::IPageModifier {
public:
    wxCommand* GetCommand() override;
    std::shared_ptr<NLuCommand::LuObjSet> GetActiveObjs() const override;
    CDlgScriptUnit* NewScriptUnitDlg() const override;
    bool Modify(const std::shared_ptr<CLuPage>& page) const override;
};

// Opens the list of kind 1 (pages) or 2 (items) over the view's window and submits its command
// after OK. Other kinds do nothing.
void EditScriptSettings(NLuCommand::IEditView& view, int kind);
