#pragma once
// The application shell's services that need no window: the program's start-up decisions (which
// command-line arguments are documents, where the single-instance lock lives), where the data
// shipped with the program is found, how the manual and web pages are opened, and the factories
// through which the document window makes the panes of other folders. The factories and the
// launcher are process-wide seams: they start with the program's own choices and tests (or
// later code) replace them.

#include "toolbox/Seam.h"

#include <functional>
#include <utility>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace NAppShell {

// ---- command line ----

// What the arguments name: the documents to open in order, and whether a component file was
// among them (it is refused with a message and opens nothing); and the documents named that
// are no file, whose open fails with the failed-open message that names them.
struct SArgumentScan {
    std::vector<wxString> documents;
    bool componentFile = false;
    std::vector<wxString> missing;
};
// Scans the arguments (the program's name not among them) from first to last. Arguments naming
// an existing file count: ".qlo" in any letter case is a document (its full path is kept),
// ".qloc" in any letter case marks a component file; anything else is skipped. A ".qlo" name
// where no regular file is (nothing, a folder, a pipe, a link leading nowhere) is kept, with its
// full path, among the missing.
SArgumentScan ScanArguments(const std::vector<wxString>& arguments);

// ---- data beside the program ----

// The folders searched for the program's data files ("PresetSizes.txt", the manual, the
// readme, templates), first match wins: QUILLO_MODULE_DIR when set, the installed share folder
// (<executable folder>/../share/quillo3), the executable's folder.
std::vector<wxString> DataFolders();
// The same order from given parts (tests); an empty override is left out.
std::vector<wxString> DataFolders(const wxString& overrideDir, const wxString& executableDir);
// The full path of the first existing entry of that name in DataFolders(); empty when none.
wxString FindDataFile(const wxString& name);
wxString FindDataFileIn(const std::vector<wxString>& folders, const wxString& name);
// Opens a file that ships beside the program (the manual, the readme) through the launch seam.
// A file missing from every data folder, or one that no program opens, is said so in a message.
void OpenShippedFile(const wxString& name);

// ---- single instance ----

// The lock's name: "<application name> - [<login name>]".
wxString LockName(const wxString& appName, const wxString& login);
// The lock's folder: "<XDG_RUNTIME_DIR>/Quillo3" when the runtime folder is an absolute path
// to a real folder (no symbolic link) that the user owns, else the per-user data folder; the
// folder is made owner-only when missing. A chosen folder that turns out to be a symbolic link
// or another user's is given up for the next choice. Empty when no usable folder exists.
wxString LockFolder(const char* runtimeDir);
// True when the path is a folder (not a symbolic link) owned by the running user.
bool IsOwnFolder(const wxString& path);

// ---- open dialog ----

// The open dialog's filter: for each (description, pattern), "description (pattern) |pattern",
// entries joined by "|".
wxString OpenFilterText(const std::vector<std::pair<wxString, wxString>>& templates);

// ---- seams ----

struct SShellSeams {
    // Opens a file with the desktop's application for it, or an address in the browser; false
    // when nothing could be started. Default: xdg-open for a file (an argument vector, never a
    // shell line), watched, so that its failure to find a program for the file is said in a
    // message when it ends; wxLaunchDefaultBrowser for an address.
    std::function<bool(const wxString& target, bool isAddress)> launch;
    // The editing canvas of a document window (window id 10003). Default: the stage, CMainCanvas.
    std::function<wxWindow*(wxWindow* parent, int id)> makeEditCanvas;
    // The library pane (10050), page pane (10051) and timeline (10052). Default: the library and
    // page panes (CLibraryCanvas, CPageCanvas); a plain panel for the timeline.
    std::function<wxWindow*(wxWindow* parent, int id)> makeSelectorPane;
    // The property panel (10004). Default: a plain panel.
    std::function<wxWindow*(wxWindow* parent, int id)> makePropertyPanel;
    // The material tabs (10002, index 0) and the material list (index 1). Default: plain panels.
    std::function<wxWindow*(wxWindow* parent, int id, int index)> makeMaterialPane;
    // Plays the About movie (a temporary SWF file of the stage size) in a modal box. Default:
    // the built-in player's About box.
    std::function<void(wxWindow* parent, const wxString& swfPath, const wxSize& stage, const wxString& caption)>
        showAboutBox;
    // The update check (manual: asked from the Help menu). Default: nothing.
    std::function<void(bool manual)> releaseCheck;
};
// The installed seams: the program's own (DefaultSeams) until others are set.
const SShellSeams& Seams();
// Installs the seams; answers those they replaced.
SShellSeams SetSeams(SShellSeams seams);
using CScopedShellSeams = lulib::TScopedSeam<SShellSeams, &SetSeams>;
SShellSeams DefaultSeams();

// "https://" before an address without a scheme.
wxString WithScheme(const wxString& address);

}  // namespace NAppShell
