// The document's publish command.

#include "publish/movie/SwfPublishCommand.h"

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "publish/html/HtmlPage.h"
#include "publish/movie/PathManager.h"
#include "publish/movie/SwfPublish.h"
#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace S = NLocDependString;

// Runs a publish from the handler installed on the document class to the finished files.
// DoSwfPublish drives the steps and reaches the user and the publisher only through the functions
// in its seams argument. The default seams look up a replaceable publisher kept in a
// function-local static, which by default makes one CSwfPublish for each run. An empty path from
// the dialog ends the command quietly, while a failed outcome becomes a warning and skips the HTML
// page.
const wxString kProhibitedPublishChars = "\\'\"#%&";

namespace {

// The publish run over every page of the document, with its progress dialog over the parent.
lulib::TSeam<SwfPublisher>& DefaultPublisher()
{
    static lulib::TSeam<SwfPublisher> seam(
        [](const wxString& path, const std::shared_ptr<CLuDocRoot>& root, int target, int modeFlags, wxWindow* parent) {
            CSwfPublish publish(-1, -1, nullptr);
            if (parent)
                publish.CreateProgressDialog(parent);
            const bool written = publish.Publish(path, root, root, target, modeFlags, nullptr);
            const wxString leftOut = WordSwfNotices(publish.GetNotices());
            // Notices are shown only for a written movie and only with a parent window; a run
            // without one drops them.
            if (written && parent && !leftOut.empty())
                luwx::MessageBox(leftOut, wxOK | wxICON_INFORMATION | wxCENTRE);
            return SPublishOutcome(written, publish.GetFailure());
        });
    return seam;
}

wxString AskPathInDialog(wxWindow* parent, const wxString& folder, const wxString& name)
{
    wxFileDialog dialog(parent, S::rs_swf_file_caption, folder, name, S::rs_swf_file_sel,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    luwx::LUModalDialogSetting(&dialog, true);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

}  // namespace

wxString WordPublishFailure(const wxString& why)
{
    return why.empty() ? wxString(S::msg_e_failed_to_publish) : S::msg_e_failed_to_publish + "\n" + why;
}

SSwfPublishSeams SSwfPublishSeams::Defaults()
{
    SSwfPublishSeams seams;
    seams.askPath = &AskPathInDialog;
    seams.warn = [](const wxString& text) { luwx::MessageBox(text, wxOK | wxICON_WARNING | wxCENTRE); };
    seams.publish = [](const wxString& path, const std::shared_ptr<CLuDocRoot>& root, int target, int modeFlags,
                       wxWindow* parent) {
        // Looked up at each publish, so a publisher set after these seams were installed still
        // takes effect.
        const SwfPublisher& publisher = DefaultPublisher().Get();
        return publisher ? publisher(path, root, target, modeFlags, parent) : SPublishOutcome(false);
    };
    return seams;
}

void DoSwfPublish(CQuilloDocument& document, int target, const SSwfPublishSeams& seams)
{
    // Lives until the function returns, so it spans the dialog, the publish and the HTML page.
    CFrameWindowDisabler disabler(document.GetDocumentWindow());
    SPublishPathManager paths(&document);
    wxString chosen;
    for (;;) {
        chosen = seams.askPath(document.GetDocumentWindow(), paths.GetDir(), paths.GetName());
        if (chosen.empty())
            return;
        // Only the file name is tested, not its folder: /a#b/movie.swf passes, /ab/mo#vie.swf is
        // refused and the dialog opens again.
        if (wxFileName(chosen).GetFullName().find_first_of(kProhibitedPublishChars) == wxString::npos)
            break;
        seams.warn(lulib::wx_format(S::msg_e_prohibited_publish_filename, kProhibitedPublishChars));
    }
    // Done before publishing, so the choice is handed over even when the publish then fails.
    paths.Store(chosen);
    // The installed handler passes 0, so the menu command takes this branch.
    if (target == 0)
        target = document.GetPublishSwfVersion();
    const std::shared_ptr<CLuDocRoot> root = document.GetDocRoot();
    const SPublishOutcome outcome = seams.publish(chosen, root, target, 0, document.GetDocumentWindow());
    if (!outcome.written) {
        seams.warn(WordPublishFailure(outcome.why));
        return;
    }
    if (root->Get(NPropId::ip_CreateHTML))
        CreateHTML(*root, chosen, seams.warn);
}

SwfPublisher SetDefaultSwfPublisher(SwfPublisher publisher)
{
    return DefaultPublisher().Set(std::move(publisher));
}

void InstallSwfPublishHandler(SSwfPublishSeams seams)
{
    // The handler owns its seams, since it runs long after this call has returned.
    CQuilloDocument::SetSwfPublishHandler(
        [seams = std::move(seams)](CQuilloDocument& document) { DoSwfPublish(document, 0, seams); });
}
