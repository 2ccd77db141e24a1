#pragma once
// The older animation dialog (Shift + "Add Animation"): a straight move by a quarter of the
// page, a fade in or out, or a plug-in effect set up through that effect's wizard of choice
// pages, one page at a time.

#include "effects/LUEffect.h"
#include "view/animation/AnimationHost.h"

#include <utility>
#include <vector>
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

class IModalRunner;

class CMotionDlg : public wxDialog {
public:
    // The actions: window ids of the controls and values of GetAction.
    enum {
        act_None = 0x6000,
        act_Up = 24577,
        act_Down,
        act_Right,
        act_Left,
        act_NoMove,
        act_FadeIn,
        act_FadeOut,
        act_Effect,
    };

    CMotionDlg() = default;
    // maskState: the view's mask-selection bits; the fades are offered only with bit 0 or 1
    // (a plain item or a unit of one), and a note says why when bit 2 or 3 is set.
    bool Init(wxWindow* parent, const wxArrayString& effectNames, int maskState);
    // Before each showing: nothing chosen.
    void Reset();

    int GetAction() const { return m_action; }
    int GetEffectPos() const { return m_effectPos; }

protected:
    virtual wxSizer* NewSizer();
    wxSizer* AddStaticBoxSizer(wxSizer* sizer, const wxString& title, bool horizontal);
    void AddButton(wxSizer* sizer, const wxString& label, int id, bool enabled);
    void AddMoveBtns(wxSizer* sizer);
    void AddFadeBtns(wxSizer* sizer, int maskState);
    void AddSfxCombo(wxSizer* sizer, const wxArrayString& names);

private:
    void OnButton(wxCommandEvent& event);
    void OnListBox(wxCommandEvent& event);

    int m_action = act_None;
    int m_effectPos = -1;
    wxDECLARE_EVENT_TABLE();
};

// An effect's set-up wizard: the current page's choices as buttons, the answers given as
// summary lines above them. OK is always enabled and uses the answers given so far; "&Back"
// takes the last answer back, or on the first page ends the dialog with wxID_BACKWARD.
class CSfxWizDlg : public wxDialog {
public:
    static constexpr int kFirstChoiceId = 20479;
    // Choices shown per page at most.
    static constexpr int kMaxChoices = 256;

    CSfxWizDlg() = default;
    // The wizard is the caller's and must outlive the dialog.
    bool Init(wxWindow* parent, const wxString& effectName, const NSfxWizInfo::SWizard* wizard);
    bool Show(bool show = true) override { return wxDialog::Show(show); }

    std::vector<int> GetParams() const;
    // The page shown now; 0 once the wizard has ended.
    int GetCurrentSelectionId() const;
    const NSfxWizInfo::SSelection* GetCurrentSelection() const;
    // Chooses the unit at that position of the current page, as its button does.
    void Choose(int position);
    // Takes the last answer back; false (nothing changed) when there is none.
    bool TakeBack();

protected:
    virtual void AddSelector();
    virtual void UpdateLayout();
    virtual wxSizer* NewSizer();
    void FixLastItem(const NSfxWizInfo::SSelection& page, int position);
    void RemoveLastSizer();

private:
    void OnButton(wxCommandEvent& event);

    const NSfxWizInfo::SWizard* m_wizard = nullptr;
    std::vector<std::pair<int, int>> m_answers;
    wxSizer* m_content = nullptr;
    wxDECLARE_EVENT_TABLE();
};

// The move offset of a move action on the single selected page: a quarter of its width or
// height (integer division), (0, 0) for "Do Not Change Position", any other action or no page.
luwx::geom::CPointF PointFromAction(IAnimationHost& host, int action);

// Whether every selected geometry item is a text item (true for none).
bool CanSelectedItemsBeSplit(IAnimationHost& host);

// What the older dialogs ended with.
struct SLegacyChoice {
    int action = 0;            // 0: nothing chosen
    int effectId = 0;          // for CMotionDlg::act_Effect
    std::vector<int> answers;  // the effect wizard's
    bool split = false;        // the split flag the wizard was asked with
    bool submitted = false;
};

// The Shift branch of "Add Animation": the motion dialog, and the effect's wizard when an
// effect is chosen. Only effects that have a wizard are offered.
SLegacyChoice RunLegacyAnimationDialogs(IAnimationHost& host, IModalRunner& runner);
