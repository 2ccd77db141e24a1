/*
 * Decides what the program does at start-up and how it reaches things outside itself: it sorts
 * command-line arguments, looks for shipped data along an ordered folder list, picks a lock folder
 * the user owns, and hands files and addresses to the desktop. Its shared state is the seam set
 * held in Installed(), filled from Defaults() on first use and exchanged by SetSeams().
 * OpenShippedFile() shows the path through it: the name is searched, the found path goes to the
 * installed launch function, and a failure becomes a message, at once or when the watched opener
 * ends.
 */
#include "app/AppShell.h"
#include "canvas/MainCanvas.h"
#include "panes/LibraryPane.h"
#include "panes/PagePane.h"
#include "panes/PropertyCanvas.h"
#include "panes/TLItemCanvas.h"
#include "publish/preview/SwfViewer.h"
#include "view/material/MaterialListView.h"

#include <wx/notebook.h>

#include "resources/LocDependString.h"
#include "toolbox/StrConv.h"
#include "toolbox/UserFolders.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/process.h>
#include <wx/utils.h>

namespace NAppShell {

using namespace NLocDependString;

SArgumentScan ScanArguments(const std::vector<wxString>& arguments)
{
    SArgumentScan scan;
    for (const wxString& argument : arguments) {
        if (argument.empty())
            continue;
        wxFileName name(argument);
        const wxString ext = name.GetExt();
        // The existence test comes before the extension tests, so a component file that does not
        // exist sets nothing. Without files behind them, "Trip.QLO" lands in missing while
        // "notes.txt" is dropped.
        if (!wxFileName::FileExists(argument)) {
            if (ext.IsSameAs(rs_quillo_ext2, false) && !name.GetName().empty()) {
                name.MakeAbsolute();
                scan.missing.push_back(name.GetFullPath());
            }
            continue;
        }
        if (ext.IsSameAs(rs_quillo_part_ext2, false)) {
            scan.componentFile = true;
        } else if (ext.IsSameAs(rs_quillo_ext2, false)) {
            name.MakeAbsolute();
            scan.documents.push_back(name.GetFullPath());
        }
    }
    return scan;
}

std::vector<wxString> DataFolders(const wxString& overrideDir, const wxString& executableDir)
{
    std::vector<wxString> folders;
    if (!overrideDir.empty())
        folders.push_back(overrideDir);
    if (!executableDir.empty()) {
        // DirName takes the whole string as a folder; parsed as a file path, "quillo3" would
        // become the file name and GetPath() would drop it. With /opt/q/bin the ".." is folded
        // away and the entry is /opt/q/share/quillo3.
        wxFileName share = wxFileName::DirName(executableDir + "/../share/quillo3");
        share.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        folders.push_back(share.GetPath());
        folders.push_back(executableDir);
    }
    return folders;
}

std::vector<wxString> DataFolders()
{
    const char* named = std::getenv("QUILLO_MODULE_DIR");
    const wxString overrideDir = named && *named ? wxString::FromUTF8(named) : wxString();
    return DataFolders(overrideDir, wxFileName(luwx::GetFullModuleName()).GetPath());
}

wxString FindDataFileIn(const std::vector<wxString>& folders, const wxString& name)
{
    for (const wxString& folder : folders) {
        const wxString path = folder + "/" + name;
        // Exists() accepts a folder as well as a file, so a folder of data can be found by its
        // name too.
        if (wxFileName::Exists(path))
            return path;
    }
    return wxString();
}

wxString FindDataFile(const wxString& name)
{
    return FindDataFileIn(DataFolders(), name);
}

namespace {

void SayNoProgramOpens(const wxString& path)
{
    luwx::MessageBox(lulib::wx_format(NLocDependString::msg_e_no_program_for_file, path),
                     wxOK | wxICON_EXCLAMATION | wxCENTRE);
}

// The desktop's opener of a file, watched to its end: it ends with a failure when no program
// takes the file's type (xdg-open's 3 and 4) or the file cannot be read.
class CWatchedOpener : public wxProcess {
public:
    explicit CWatchedOpener(const wxString& path) : m_path(path) {}
    // A wxProcess whose OnTerminate is overridden must free itself. That is the last step here,
    // because the message still needs m_path.
    void OnTerminate(int, int status) override
    {
        if (status != 0)
            SayNoProgramOpens(m_path);
        delete this;
    }

private:
    wxString m_path;
};

bool OpenWithDesktop(const wxString& path)
{
    // The result decides who owns the opener: after a positive process id it lives until
    // OnTerminate() deletes it, otherwise it is deleted here. The caller then reports the failure,
    // so one open gives at most one message.
    auto* opener = new CWatchedOpener(path);
    // A named string keeps the pointer in argv valid through the wxExecute call.
    const wxString xdgOpen("xdg-open");
    const wchar_t* argv[] = {xdgOpen.wc_str(), path.wc_str(), nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC, opener) > 0)
        return true;
    delete opener;
    return false;
}

}  // namespace

void OpenShippedFile(const wxString& name)
{
    const wxString path = FindDataFile(name);
    if (path.empty()) {
        luwx::MessageBox(lulib::wx_format(NLocDependString::msg_e_shipped_file_missing, name),
                         wxOK | wxICON_EXCLAMATION | wxCENTRE);
        return;
    }
    if (!Seams().launch(path, false))
        SayNoProgramOpens(path);
}

wxString LockName(const wxString& appName, const wxString& login)
{
    wxString name = rs_instance;
    // Each call replaces only the first "%s" left, so the order of these two lines puts the
    // application name before the login.
    name.Replace("%s", appName, false);
    name.Replace("%s", login, false);
    return name;
}

bool IsOwnFolder(const wxString& path)
{
    struct stat info;
    // lstat examines a link itself, where stat would follow it to the folder behind. A path that
    // cannot be examined counts as not owned.
    return ::lstat(path.fn_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

wxString LockFolder(const char* runtimeDir)
{
    if (runtimeDir && runtimeDir[0] == '/') {
        const wxString runtime = wxString(runtimeDir, *wxConvFileName);
        const wxString folder = runtime + "/" + rs_quillo_app;
        // The runtime folder is checked before anything is made in it, and the inner folder after
        // the making, because it may have existed already as a link or under another owner. Any
        // failed step falls through to the data folder.
        if (IsOwnFolder(runtime) && luwx::MakeFolderChain(folder) && IsOwnFolder(folder))
            return folder;
    }
    const wxString data = luwx::GetUserDataDir();
    if (!data.empty() && luwx::MakeFolderChain(data) && IsOwnFolder(data))
        return data;
    return wxString();
}

wxString OpenFilterText(const std::vector<std::pair<wxString, wxString>>& templates)
{
    wxString filter;
    for (const auto& [description, pattern] : templates) {
        if (!filter.empty())
            filter << "|";
        filter << description << " (" << pattern << ") |" << pattern;
    }
    return filter;
}

wxString WithScheme(const wxString& address)
{
    return address.Contains("://") ? address : "https://" + address;
}

namespace {

wxWindow* PlainPanel(wxWindow* parent, int id)
{
    auto* panel = new wxPanel(parent, id);
    panel->SetBackgroundColour(wxColour(236, 236, 236));
    return panel;
}

SShellSeams Defaults()
{
    SShellSeams seams;
    seams.launch = [](const wxString& target, bool isAddress) {
        return isAddress ? wxLaunchDefaultBrowser(target) : OpenWithDesktop(target);
    };
    seams.makeEditCanvas = [](wxWindow* parent, int id) -> wxWindow* { return new CMainCanvas(parent, id); };
    seams.makeSelectorPane = [](wxWindow* parent, int id) -> wxWindow* {
        switch (id) {
        case 10050:
            return CLibraryCanvas::New(parent, id);
        case 10051:
            return CPageCanvas::New(parent, id);
        case 10052:
            return CTLItemCanvas::New(parent, id);
        default:
            return PlainPanel(parent, id);
        }
    };
    seams.makePropertyPanel = [](wxWindow* parent, int id) -> wxWindow* { return new CPropertyCanvas(parent, id); };
    // The thumbnail list (index 1) is made first; the category tabs (index 0) fill it.
    seams.makeMaterialPane = [](wxWindow* parent, int id, int index) -> wxWindow* {
        if (index == 1)
            return new CMaterialListView(wxSize(-1, -1), parent, id, wxDefaultPosition, wxDefaultSize,
                                         wxLC_SINGLE_SEL | wxLC_AUTOARRANGE | wxLC_ICON | wxBORDER_NONE);
        // The tabs look for the list among the parent's direct children, so both must be made with
        // the same parent. Without a list there, a null pointer is passed on.
        CMaterialListView* list = nullptr;
        for (wxWindow* child : parent->GetChildren())
            if (auto* found = dynamic_cast<CMaterialListView*>(child))
                list = found;
        return new CMaterialBigCategoryTab(list, parent, id, wxDefaultPosition, wxDefaultSize, 0, wxNotebookNameStr);
    };
    seams.showAboutBox = [](wxWindow* parent, const wxString& swfPath, const wxSize& stage, const wxString& caption) {
        CSwfViewer().PreviewAboutBox(parent, swfPath, stage, caption);
    };
    // An empty lambda and not an unset std::function, because calling an unset one throws
    // std::bad_function_call.
    seams.releaseCheck = [](bool) {};
    return seams;
}

lulib::TSeam<SShellSeams>& Installed()
{
    // Built on the first call, so the seams are ready even for code that runs during static
    // initialisation.
    static lulib::TSeam<SShellSeams> seam(Defaults());
    return seam;
}

}  // namespace

const SShellSeams& Seams()
{
    return Installed().Get();
}

SShellSeams SetSeams(SShellSeams seams)
{
    return Installed().Set(std::move(seams));
}

SShellSeams DefaultSeams()
{
    return Defaults();
}

}  // namespace NAppShell
