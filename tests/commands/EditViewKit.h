#pragma once
// A stand-in for the main view as the interaction and variable editors see it (the objects
// selected in each pane, the single selected page and page owner, a parent window, and the
// commands submitted to the document), and choices made in their dialogs as the user makes them.

#include "CommandTestKit.h"
#include "commands/EditView.h"

#include <vector>
#include <wx/combobox.h>
#include <wx/radiobox.h>

namespace quillo_test {

class CFakeEditView : public NLuCommand::IEditView {
public:
    explicit CFakeEditView(const CDocumentWithView& document) : m_document(document)
    {
        pageOwner = document.Root();
        page = document.FirstPage();
    }

    bool GetBoolStatus(int) const override { return true; }
    std::shared_ptr<ILuObj> GetActiveObj(int pane, ObjSet* selection) const override
    {
        *selection = pane == pane_Library ? library : pane == pane_Pages ? pages : timeline;
        return pane == pane_Library ? nullptr : pane == pane_Pages ? std::shared_ptr<ILuObj>(pageOwner) : page;
    }
    std::shared_ptr<CLuPage> GetSingleSelectedPage() const override { return page; }
    std::shared_ptr<CLuPageOwner> GetSingleSelectedPageOwner() const override { return pageOwner; }
    wxWindow* GetDialogParent() const override { return parent; }
    CQuilloDocument* GetDocument() const override { return m_document.Doc(); }
    bool Submit(wxCommand* command) override
    {
        if (auto* base = dynamic_cast<NLuCommand::CCommandBase*>(command))
            submitted.push_back(base->GetCmdId());
        return m_document.Doc()->SubmitCommand(command);
    }

    ObjSet library, pages, timeline;
    std::shared_ptr<CLuPage> page;
    std::shared_ptr<CLuPageOwner> pageOwner;
    wxWindow* parent = nullptr;
    // Ids of the commands submitted, in order.
    std::vector<long> submitted;

private:
    const CDocumentWithView& m_document;
};

// Sets the choice of the dialog's control of that id and tells the dialog, as a click would.
template <class Control>
void ChooseIn(wxWindow* dialog, int id, int choice, wxEventType type)
{
    auto* control = wxDynamicCast(dialog->FindWindow(id), Control);
    ASSERT_NE(control, nullptr) << id;
    control->SetSelection(choice);
    wxCommandEvent event(type, id);
    event.SetInt(choice);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// Picks a choice of a radio box.
inline void Choose(wxWindow* dialog, int id, int choice)
{
    ChooseIn<wxRadioBox>(dialog, id, choice, wxEVT_RADIOBOX);
}

// Picks a row of a combo box (-1: none).
inline void Pick(wxWindow* dialog, int id, int row)
{
    ChooseIn<wxComboBox>(dialog, id, row, wxEVT_COMBOBOX);
}

}  // namespace quillo_test
