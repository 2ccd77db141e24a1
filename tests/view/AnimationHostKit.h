#pragma once
// A stand-in for the view in the animation dialog tests: a real document (from the command
// tests' kit) whose first page is edited, with the selection, page size and mask state the
// test sets, every submitted command's id recorded; and a modal runner that answers each
// dialog with the next scripted step instead of showing it.

#include "../commands/UnitKit.h"
#include "view/animation/AnimationHost.h"
#include "view/animation/AnimationWizard.h"
#include "view/animation/MotionDialogs.h"
#include "view/dialogs/NewTextDialog.h"
#include "widgets/ChoiceMBox.h"
#include "view/ViewSeams.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/radiobox.h>

namespace quillo_test {

class CTestAnimationHost : public IAnimationHost {
public:
    CTestAnimationHost() { fixture.Root()->SetSize(luwx::geom::CSizeI(480, 270)); }

    wxWindow* GetDialogParent() override { return parent; }
    CQuilloDocument* GetDocument() override { return fixture.Doc(); }
    std::vector<std::shared_ptr<CLuGeometryItem>> GetSelectedGeoItems() override { return items; }
    std::vector<std::shared_ptr<ILuObj>> GetActiveObjects() override { return active; }
    std::shared_ptr<NLuCommand::LuObjSet> GetTimelineSelection() override
    {
        auto selection = std::make_shared<NLuCommand::LuObjSet>(active.begin(), active.end());
        selection->insert(items.begin(), items.end());
        return selection;
    }
    std::shared_ptr<ILuItemOwner> GetItemOwner() override { return hasPage ? fixture.FirstPage() : nullptr; }
    std::optional<wxSize> GetPageSize() override
    {
        if (!hasPage)
            return std::nullopt;
        const auto size = fixture.Root()->GetSize();
        return wxSize(size.width(), size.height());
    }
    int GetMaskSelectionState() override { return maskState; }
    int GetPublishSwfVersion() override { return swfVersion; }
    bool Submit(wxCommand* command) override
    {
        if (const auto* base = dynamic_cast<NLuCommand::CCommandBase*>(command))
            submitted.push_back(base->GetCmdId());
        return fixture.Doc()->SubmitCommand(command);
    }

    // Selects the item alone, as a click on its timeline row does.
    void Select(const std::shared_ptr<CLuGeometryItem>& item)
    {
        items = {item};
        active = {item};
    }

    CDocumentWithView fixture;
    wxWindow* parent = nullptr;
    std::vector<std::shared_ptr<CLuGeometryItem>> items;
    std::vector<std::shared_ptr<ILuObj>> active;
    bool hasPage = true;
    int maskState = 1;
    int swfVersion = 90;
    std::vector<long> submitted;
};

// Answers each modal run with the next step; a run with no step left answers wxID_CANCEL.
// The dialogs met are recorded in order by what they are.
class CScriptedRunner : public IModalRunner {
public:
    using Step = std::function<int(wxWindow&)>;

    CScriptedRunner& Then(Step step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }
    CScriptedRunner& Then(int answer)
    {
        return Then([answer](wxWindow&) { return answer; });
    }

    int Run(wxWindow& dialog) override
    {
        met.push_back(KindOf(dialog));
        if (m_steps.empty())
            return wxID_CANCEL;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        return step(dialog);
    }

    std::vector<std::string> met;

    static std::string KindOf(wxWindow& dialog)
    {
        if (dynamic_cast<CAniWiz0Dlg*>(&dialog))
            return "kind";
        if (dynamic_cast<luwx::CSingleChoiceMBox*>(&dialog))
            return "question";
        if (dynamic_cast<CAnimationDialog*>(&dialog))
            return "preset";
        if (dynamic_cast<CMotionDlg*>(&dialog))
            return "motion";
        if (dynamic_cast<CSfxWizDlg*>(&dialog))
            return "effect wizard";
        return "other";
    }

private:
    std::deque<Step> m_steps;
};

// The preset dialog's answer: the preset and variant chosen, then OK.
inline CScriptedRunner::Step ChoosePreset(int id, int variant = -1)
{
    return [id, variant](wxWindow& window) {
        auto* presets = dynamic_cast<CAnimationDialog*>(&window);
        if (!presets || !presets->SelectPresetById(id))
            return static_cast<int>(wxID_CANCEL);
        if (variant >= 0 && presets->GetRadioBox()) {
            wxRadioBox* box = presets->GetRadioBox();
            box->SetSelection(variant);
            wxCommandEvent changed(wxEVT_RADIOBOX, box->GetId());
            changed.SetInt(variant);
            box->GetEventHandler()->ProcessEvent(changed);
        }
        return static_cast<int>(wxID_OK);
    };
}

// The text dialog's answer: its contents replaced by the text, then OK.
inline CScriptedRunner::Step TypeIntoTextDialog(const wxString& text)
{
    return [text](wxWindow& window) {
        auto* dialog = dynamic_cast<CTextDialogBase2*>(&window);
        if (!dialog)
            return static_cast<int>(wxID_CANCEL);
        dialog->GetContents()->SelectAll();
        dialog->GetContents()->WriteText(text);
        return static_cast<int>(wxID_OK);
    };
}

}  // namespace quillo_test
