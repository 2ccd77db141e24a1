// The older motion dialog and the effect set-up wizard.

#include "view/animation/MotionDialogs.h"

#include "effects/LUEffectManager.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuTextItem.h"
#include "resources/LocDependString.h"
#include "toolbox/WindowUtils.h"
#include "view/ViewSeams.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

using namespace NLocDependString;

namespace {

// Ends a modal run with the code; a dialog run by a script only keeps the code.
void Finish(wxDialog& dialog, int code)
{
    // EndModal() is meant for a dialog inside ShowModal(), hence the test before it.
    if (dialog.IsModal())
        dialog.EndModal(code);
    else
        dialog.SetReturnCode(code);
}

// Sets the dialog's root sizer: an 8-pixel margin left and right of a vertical column, which
// is returned.
wxBoxSizer* NewRootColumn(wxDialog& dialog)
{
    // SetSizer() hands the root to the dialog, and the column belongs to the root, so callers must
    // not delete what they get back.
    auto* root = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    root->AddSpacer(8);
    root->Add(column, 1, wxEXPAND);
    root->AddSpacer(8);
    dialog.SetSizer(root);
    return column;
}

}  // namespace

// ---- the motion dialog ----

wxBEGIN_EVENT_TABLE(CMotionDlg, wxDialog)
    EVT_BUTTON(wxID_ANY, CMotionDlg::OnButton)
    EVT_LISTBOX(CMotionDlg::act_Effect, CMotionDlg::OnListBox)
wxEND_EVENT_TABLE()

bool CMotionDlg::Init(wxWindow* parent, const wxArrayString& effectNames, int maskState)
{
    // The window is created here and not in the constructor, so Init() has to come before the
    // dialog is run. Fit() comes last because it measures the controls added before it.
    if (!Create(parent, wxID_ANY, dt_motion_selector, wxDefaultPosition, wxDefaultSize,
                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX))
        return false;
    wxSizer* content = NewSizer();
    AddMoveBtns(content);
    AddFadeBtns(content, maskState);
    AddSfxCombo(content, effectNames);
    GetSizer()->Fit(this);
    return true;
}

// The same dialog object is run again after Back in the effect wizard. Without this, GetAction()
// would still answer the earlier choice if the user then closed the dialog.
void CMotionDlg::Reset()
{
    m_action = act_None;
    m_effectPos = -1;
}

wxSizer* CMotionDlg::NewSizer()
{
    wxBoxSizer* column = NewRootColumn(*this);
    auto* content = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(8);
    column->Add(content, 1, wxEXPAND);
    column->AddSpacer(8);
    return content;
}

// Answers the inner sizer, to which the caller adds its controls; the flag sets the direction of
// that one alone, as the outer box stays vertical for its margins.
wxSizer* CMotionDlg::AddStaticBoxSizer(wxSizer* sizer, const wxString& title, bool horizontal)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    auto* inner = new wxBoxSizer(horizontal ? wxHORIZONTAL : wxVERTICAL);
    box->AddSpacer(7);
    box->Add(inner);
    box->AddSpacer(7);
    sizer->Add(box, 0);
    return inner;
}

// The id doubles as the action code: OnButton() stores it unchanged as the user's choice.
void CMotionDlg::AddButton(wxSizer* sizer, const wxString& label, int id, bool enabled)
{
    auto* button = new wxButton(this, id, label);
    sizer->Add(button, 0);
    if (!enabled)
        button->Disable();
}

void CMotionDlg::AddMoveBtns(wxSizer* sizer)
{
    wxSizer* box = AddStaticBoxSizer(sizer, di_ms_move, true);
    AddButton(box, di_ms_move_up, act_Up, true);
    AddButton(box, di_ms_move_down, act_Down, true);
    AddButton(box, di_ms_move_left, act_Left, true);
    AddButton(box, di_ms_move_right, act_Right, true);
    box->AddSpacer(5);
    AddButton(box, di_ms_move_none, act_NoMove, true);
}

void CMotionDlg::AddFadeBtns(wxSizer* sizer, int maskState)
{
    wxSizer* box = AddStaticBoxSizer(sizer, di_ms_fade, false);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row);
    // Either of the two low bits enables the fade buttons, and either of the next two adds the
    // note about masks. The tests are independent: 5 gives enabled buttons with the note, 8
    // disabled buttons with the note, and 0 disabled buttons without it.
    const bool fades = (maskState & 3) != 0;
    AddButton(row, di_ms_fade_in, act_FadeIn, fades);
    AddButton(row, di_ms_fade_out, act_FadeOut, fades);
    if (maskState & 12)
        box->Add(new wxStaticText(this, wxID_ANY, di_ms_mask_cant_be_with_fade));
}

void CMotionDlg::AddSfxCombo(wxSizer* sizer, const wxArrayString& names)
{
    wxSizer* box = AddStaticBoxSizer(sizer, di_ms_sfx, true);
    // The list has no sorting style, so its positions stay those of the names passed in.
    // RunLegacyAnimationDialogs() relies on that to turn a position back into an effect id.
    box->Add(new wxListBox(this, act_Effect, wxDefaultPosition, wxSize(240, 120), names, wxLB_SINGLE | wxLB_NEEDED_SB));
}

void CMotionDlg::OnButton(wxCommandEvent& event)
{
    // The table sends the clicks of all buttons here. OK is passed on to wxDialog, Cancel ends the
    // run, and any other id is taken as an action.
    if (event.GetId() == wxID_OK) {
        event.Skip();
        return;
    }
    if (event.GetId() == wxID_CANCEL) {
        Finish(*this, wxID_CANCEL);
        return;
    }
    // A button's action carries no list position, so an earlier one is cleared.
    m_effectPos = -1;
    m_action = event.GetId();
    Finish(*this, wxID_OK);
}

void CMotionDlg::OnListBox(wxCommandEvent& event)
{
    const auto* list = dynamic_cast<wxListBox*>(FindWindow(act_Effect));
    // A list box can also report that its selection was cleared; that must not end the dialog.
    if (!list || list->GetSelection() == wxNOT_FOUND)
        return;
    m_effectPos = list->GetSelection();
    m_action = event.GetId();
    Finish(*this, wxID_OK);
}

// ---- the effect wizard ----

wxBEGIN_EVENT_TABLE(CSfxWizDlg, wxDialog)
    EVT_BUTTON(wxID_ANY, CSfxWizDlg::OnButton)
wxEND_EVENT_TABLE()

bool CSfxWizDlg::Init(wxWindow* parent, const wxString& effectName, const NSfxWizInfo::SWizard* wizard)
{
    // Only the pointer is kept, so the wizard data has to outlive the dialog. Without pages the
    // dialog gets no sizer and no buttons, and Init() still answers true.
    m_wizard = wizard;
    if (!Create(parent, wxID_ANY, dt_sfx_wiz + " - " + effectName, wxDefaultPosition, wxDefaultSize,
                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX))
        return false;
    if (m_wizard && !m_wizard->pages.empty()) {
        m_content = NewSizer();
        AddSelector();
    }
    return true;
}

wxSizer* CSfxWizDlg::NewSizer()
{
    wxBoxSizer* column = NewRootColumn(*this);
    auto* content = new wxBoxSizer(wxVERTICAL);
    auto* bottom = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(content, 1, wxEXPAND);
    column->Add(bottom, 0, wxEXPAND);
    bottom->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
    bottom->AddSpacer(8);
    bottom->Add(buttons, 1, wxEXPAND);
    bottom->AddSpacer(8);
    buttons->Add(new wxButton(this, wxID_BACKWARD, wxGetTranslation("&Back")));
    buttons->AddSpacer(20);
    // Takes up the spare width, which keeps Back at the left edge and pushes the standard buttons
    // to the right.
    buttons->AddStretchSpacer();
    auto* standard = new wxStdDialogButtonSizer;
    standard->AddButton(new wxButton(this, wxID_OK));
    standard->AddButton(new wxButton(this, wxID_CANCEL));
    standard->Realize();
    buttons->Add(standard, 0);  // right-aligned by the stretching spacer
    return content;
}

// The current page is not stored but derived from the answers. With none given it is the first
// page; otherwise the unit matching the last answer names the next one. If the last entry is page
// 2 with answer 7, and the unit with answer 7 there has next 5, the result is 5. An answer of 0
// means that no page follows.
int CSfxWizDlg::GetCurrentSelectionId() const
{
    if (!m_wizard || m_wizard->pages.empty())
        return 0;
    if (m_answers.empty())
        return m_wizard->pages.begin()->first;
    const auto& [pageId, answer] = m_answers.back();
    const auto page = m_wizard->pages.find(pageId);
    if (page == m_wizard->pages.end())
        return 0;
    for (const auto& unit : page->second.units)
        if (unit.answer == answer)
            return unit.next;
    return 0;
}

// Null means that there is nothing left to ask; AddSelector() then shows no further choices.
const NSfxWizInfo::SSelection* CSfxWizDlg::GetCurrentSelection() const
{
    if (!m_wizard)
        return nullptr;
    const int id = GetCurrentSelectionId();
    const auto page = m_wizard->pages.find(id);
    return id != 0 && page != m_wizard->pages.end() ? &page->second : nullptr;
}

// Gives the answers in the order they were chosen, without their page ids.
std::vector<int> CSfxWizDlg::GetParams() const
{
    std::vector<int> params;
    for (const auto& answer : m_answers)
        params.push_back(answer.second);
    return params;
}

// Adds exactly one item to the content once that exists: the page with its choices, or a bare
// spacer after the last page. The content therefore holds one line per answer plus this last item,
// and TakeBack() counts on that.
void CSfxWizDlg::AddSelector()
{
    if (!m_content)
        return;
    const NSfxWizInfo::SSelection* page = GetCurrentSelection();
    if (!page) {
        m_content->AddSpacer(8);
        return;
    }
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString(page->title));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->AddSpacer(7);
    box->Add(row);
    box->AddSpacer(7);
    row->AddSpacer(7);
    // OnButton() recognizes just kMaxChoices ids from kFirstChoiceId on, so further units get no
    // button.
    const size_t shown = std::min<size_t>(page->units.size(), kMaxChoices);
    for (size_t i = 0; i < shown; ++i)
        row->Add(
            new wxButton(box->GetStaticBox(), kFirstChoiceId + static_cast<int>(i), wxString(page->units[i].text)));
    row->AddSpacer(7);
    // Box and gap are wrapped in one sizer so that they count as a single item and can be removed
    // together.
    auto* holder = new wxBoxSizer(wxVERTICAL);
    holder->Add(box, 0, wxEXPAND);
    holder->AddSpacer(8);
    m_content->Add(holder, 0, wxEXPAND);
    UpdateLayout();
}

void CSfxWizDlg::UpdateLayout()
{
    // A wizard without pages has no sizer to lay out.
    if (!GetSizer())
        return;
    GetSizer()->Layout();
    GetSizer()->Fit(this);
}

void CSfxWizDlg::RemoveLastSizer()
{
    if (!m_content || m_content->GetItemCount() == 0)
        return;
    const size_t last = m_content->GetItemCount() - 1;
    // Removing a nested sizer does not destroy its windows. They have to be hidden first, or they
    // would stay visible; they live on as children until the dialog is destroyed.
    m_content->Hide(last);
    m_content->Remove(static_cast<int>(last));
}

// Swaps the page of buttons for one line of text with its title and the chosen label, so the item
// count stays the same. The position must be valid; Choose() checks it beforehand.
void CSfxWizDlg::FixLastItem(const NSfxWizInfo::SSelection& page, int position)
{
    RemoveLastSizer();
    auto* line = new wxBoxSizer(wxVERTICAL);
    line->Add(new wxStaticText(
        this, wxID_ANY,
        wxString(page.title) + rs_caption_separator + wxString(page.units[static_cast<size_t>(position)].text)));
    line->AddSpacer(8);
    m_content->Add(line, 0);
}

void CSfxWizDlg::Choose(int position)
{
    const NSfxWizInfo::SSelection* page = GetCurrentSelection();
    if (!page || position < 0 || position >= static_cast<int>(std::min<size_t>(page->units.size(), kMaxChoices)))
        return;
    // Page id and answer are read before the new entry is stored, since that entry moves
    // GetCurrentSelectionId() on to the next page. AddSelector() has to come after it for the same
    // reason.
    const int pageId = GetCurrentSelectionId();
    const int answer = page->units[static_cast<size_t>(position)].answer;
    FixLastItem(*page, position);
    m_answers.emplace_back(pageId, answer);
    AddSelector();
    UpdateLayout();
}

bool CSfxWizDlg::TakeBack()
{
    if (m_answers.empty())
        return false;
    // Two items go: the current page or end spacer, and the text line of the answer taken back.
    // With two answers the content shrinks from three items to one, and AddSelector() then shows
    // the reopened page as the second. The answer must be dropped first, as the page is derived
    // from the list.
    m_answers.pop_back();
    RemoveLastSizer();
    RemoveLastSizer();
    AddSelector();
    UpdateLayout();
    return true;
}

void CSfxWizDlg::OnButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id >= kFirstChoiceId && id < kFirstChoiceId + kMaxChoices) {
        // The button is hidden, not destroyed, while its own click is being handled.
        CallAfter([this, position = id - kFirstChoiceId] { Choose(position); });
        return;
    }
    if (id == wxID_BACKWARD) {
        // With no answer left to take back, Back leaves the wizard, and the loop in
        // RunLegacyAnimationDialogs() shows the motion dialog again.
        if (!TakeBack())
            Finish(*this, wxID_BACKWARD);
        return;
    }
    event.Skip();
}

// ---- the Shift branch ----

luwx::geom::CPointF PointFromAction(IAnimationHost& host, int action)
{
    if (action == CMotionDlg::act_NoMove)
        return {0, 0};
    const auto size = host.GetPageSize();
    if (!size)
        return {0, 0};
    // A move covers a quarter of the page, rounded toward zero by the integer division: on a page
    // of 550 by 400, right gives (137, 0) and up gives (0, -100). Without a page size the offset
    // is zero.
    const int w4 = size->x / 4;
    const int h4 = size->y / 4;
    switch (action) {
    case CMotionDlg::act_Up:
        return {0, static_cast<double>(-h4)};
    case CMotionDlg::act_Down:
        return {0, static_cast<double>(h4)};
    case CMotionDlg::act_Right:
        return {static_cast<double>(w4), 0};
    case CMotionDlg::act_Left:
        return {static_cast<double>(-w4), 0};
    default:
        return {0, 0};
    }
}

// True when all selected items are text items. An empty selection would also give true, but the
// caller has returned by then.
bool CanSelectedItemsBeSplit(IAnimationHost& host)
{
    const auto items = host.GetSelectedGeoItems();
    return std::all_of(items.begin(), items.end(),
                       [](const auto& item) { return std::dynamic_pointer_cast<CLuTextItem>(item) != nullptr; });
}

SLegacyChoice RunLegacyAnimationDialogs(IAnimationHost& host, IModalRunner& runner)
{
    SLegacyChoice choice;
    if (host.GetSelectedGeoItems().empty())
        return choice;
    wxLUEffectManager& manager = NEffectHost::GetEffectManager();
    std::vector<int> ids;
    manager.GetEffectIDVector(ids);
    wxArrayString names;
    std::vector<int> offered;
    for (const int id : ids) {
        const wchar_t* name = manager.GetEffectName(id);
        wxLUEffect* effect = manager.GetEffect(id);
        // Effects without a name, an object or set-up pages are not offered. Names and ids are
        // added together, so a list position leads to the matching id in the second vector.
        if (!name || !effect)
            continue;
        NSfxWizInfo::SWizard wizard;
        effect->GetSfxWizInfo(wizard, false);
        if (wizard.pages.empty())
            continue;
        names.Add(wxString(name));
        offered.push_back(id);
    }
    choice.split = CanSelectedItemsBeSplit(host);

    wxWindow* parent = host.GetDialogParent();
    // Created once outside the loop, so going back from the effect wizard reuses it.
    CMotionDlg dialog;
    dialog.Init(parent, names, host.GetMaskSelectionState());
    for (;;) {
        dialog.Reset();
        luwx::LUModalDialogSetting(&dialog, true);
        const int result = runner.Run(dialog);
        const int action = dialog.GetAction();
        if (result != wxID_OK || action < CMotionDlg::act_Up || action > CMotionDlg::act_Effect)
            return choice;
        choice.action = action;
        // The range tests rely on the order of the action codes, with the moves first up to
        // act_NoMove and act_Effect as the upper end.
        if (action <= CMotionDlg::act_NoMove) {
            choice.submitted = NAddMotionCommand::AddMotionCommand2(host, PointFromAction(host, action), nullptr);
            return choice;
        }
        if (action == CMotionDlg::act_FadeIn || action == CMotionDlg::act_FadeOut) {
            choice.submitted = NAddMotionCommand::AddFade(host, action == CMotionDlg::act_FadeIn, nullptr);
            return choice;
        }
        const int position = dialog.GetEffectPos();
        if (position < 0 || position >= static_cast<int>(offered.size()))
            return choice;
        wxLUEffect* effect = manager.GetEffect(offered[static_cast<size_t>(position)]);
        if (!effect)
            return choice;
        // Declared before the dialog that keeps a pointer to it, so it is destroyed after that
        // dialog. Here the pages are requested with the real split state, whereas the filter above
        // asked with false.
        NSfxWizInfo::SWizard wizard;
        effect->GetSfxWizInfo(wizard, choice.split);
        CSfxWizDlg wizardDialog;
        wizardDialog.Init(parent, names[static_cast<size_t>(position)], &wizard);
        luwx::LUModalDialogSetting(&wizardDialog, true);
        const int answer = runner.Run(wizardDialog);
        if (answer == wxID_OK) {
            choice.effectId = offered[static_cast<size_t>(position)];
            choice.answers = wizardDialog.GetParams();
            choice.submitted = NAddMotionCommand::AddSFX(host, choice.effectId, choice.answers, nullptr);
            return choice;
        }
        // Back falls through to the next round of the loop; any other result ends with nothing
        // submitted.
        if (answer != wxID_BACKWARD)
            return choice;
    }
}
