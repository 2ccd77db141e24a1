#pragma once
// The document's publish command: asks where the movie goes (refusing names the generated
// page cannot carry), remembers the choice, publishes under a progress dialog and writes the
// HTML page when the document asks for one. A failure says why: the file and the system's
// reason, or the movie writer's own message.

#include "resources/CommandIds.h"
#include "toolbox/Seam.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <utility>

class CLuDocRoot;
class CQuilloDocument;
class wxWindow;

// The characters a publish file name may not contain, in the order the message lists them.
extern const wxString kProhibitedPublishChars;

// What a publish gives back: whether the file was written, and when not, why (worded for the
// user, empty when nothing below said).
struct SPublishOutcome {
    bool written = false;
    wxString why;

    SPublishOutcome(bool written, wxString why = {}) : written(written), why(std::move(why)) {}
};

// The message of a failed publish: "Failed to publish." and, on the next line, why (when
// known). Publish and the preview's publish say it alike.
wxString WordPublishFailure(const wxString& why);

// One publish of every page of a document root into the file: target code, mode flags (0 for
// a real publish), the window the progress dialog opens over.
using SwfPublisher = std::function<SPublishOutcome(const wxString& path, const std::shared_ptr<CLuDocRoot>& root,
                                                   int target, int modeFlags, wxWindow* progressParent)>;

// What the command asks of the user and of the publisher. The defaults show the toolkit's save
// dialog and the application's message box; tests answer instead.
struct SSwfPublishSeams {
    // The chosen full path, or an empty text when the user cancelled.
    std::function<wxString(wxWindow* parent, const wxString& folder, const wxString& name)> askPath;
    // A warning with an OK button.
    std::function<void(const wxString& text)> warn;
    SwfPublisher publish;

    static SSwfPublishSeams Defaults();
};

// Publishes the document for the target code (0: the document's own). Every document window
// is disabled meanwhile.
void DoSwfPublish(CQuilloDocument& document, int target, const SSwfPublishSeams& seams);

// The publisher the menu command uses; until one is set, publishing fails. Answers the one it
// replaced.
SwfPublisher SetDefaultSwfPublisher(SwfPublisher publisher);
using CScopedDefaultSwfPublisher = lulib::TScopedSeam<SwfPublisher, &SetDefaultSwfPublisher>;

// Makes the document's publish command (cid_swf_publish) run DoSwfPublish with these answers.
void InstallSwfPublishHandler(SSwfPublishSeams seams = SSwfPublishSeams::Defaults());
