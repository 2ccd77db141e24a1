// The default answers to the view's questions: the toolkit's dialogs.

#include "view/ViewSeams.h"

#include "model/owners/LuPageOwner.h"
#include "toolbox/ScopedConfig.h"
#include "toolbox/WindowUtils.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// Supplies the default answers behind the view's interfaces: toolkit message boxes and file
// selectors, a runner for modal dialogs, the fit size and a stored preference. The prompt and
// runner classes hold no state and are reached through two accessor functions that each share one
// object. Cancelling is an ordinary answer here: an empty path, an empty list or wxID_CANCEL.
class CToolkitPrompts : public IViewPrompts {
public:
    void ShowMessage(wxWindow*, const wxString& text) override
    {
        luwx::MessageBox(text, wxOK | wxICON_EXCLAMATION | wxCENTRE);
    }
    bool AskYesNo(wxWindow*, const wxString& text) override
    {
        return luwx::MessageBox(text, wxYES_NO | wxICON_QUESTION | wxCENTRE) == wxYES;
    }
    void Bell() override { wxBell(); }
    wxString SelectFile(wxWindow* parent, const wxString& caption, const wxString& wildcard, bool forSaving) override
    {
        const long style = forSaving ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
        return wxFileSelector(caption, wxEmptyString, wxEmptyString, wxEmptyString, wildcard, style, parent);
    }
};

class CModalRunner : public IModalRunner {
public:
    int Run(wxWindow& dialog) override
    {
        auto* modal = dynamic_cast<wxDialog*>(&dialog);
        // A window that is not a wxDialog cannot be run modally, so it counts as cancelled.
        return modal ? modal->ShowModal() : wxID_CANCEL;
    }
};

}  // namespace

wxSize IEditCanvas::GetSizeToFit(const std::shared_ptr<CLuPageOwner>& owner) const
{
    constexpr int kMargin = 50;
    if (!owner)
        return {2 * kMargin, 2 * kMargin};
    const auto page = owner->GetSize();
    // The margin counts twice on each axis: a 550 x 400 page gives 650 x 500.
    return {page.x + 2 * kMargin, page.y + 2 * kMargin};
}

bool IMainFrameLink::IsTimelineOnLarge()
{
    // The configuration is read again on each call, so a changed preference shows at the next
    // question; a missing entry gives false.
    luwx::SScopedConfig config("/Preferences");
    bool value = false;
    config->Read("timeline on large", &value, false);
    return value;
}

IViewPrompts& DefaultViewPrompts()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static CToolkitPrompts prompts;
    return prompts;
}

IModalRunner& DefaultModalRunner()
{
    static CModalRunner runner;
    return runner;
}

wxArrayString IViewPrompts::SelectFiles(wxWindow* parent, const wxString& caption, const wxString& wildcard,
                                        const wxString& startAt)
{
    const wxFileName start(startAt);
    wxFileDialog dialog(parent, caption, startAt.empty() ? wxString() : start.GetPath(), start.GetFullName(), wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    wxArrayString paths;
    // The list is filled on OK alone, which is what makes a cancelled dialog return no paths.
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetPaths(paths);
    return paths;
}
