// The Quillo executable. For now it opens the main window only; the application shell with
// its document manager, menus and panes grows here.

#include "swfwriters/SwfWriters.h"
#include "effects/EffectLookup.h"
#include "widgets/ToolResourceCache.h"
#include "publish/BuildHtmlTags.h"
#include "publish/SwfPublishCommand.h"

#include <wx/app.h>
#include <wx/frame.h>

namespace {

const wxString kAppName = "Quillo3";

class CQuilloApp : public wxApp {
public:
    bool OnInit() override
    {
        SetAppName(kAppName);
        SetVendorName("VELDRANE");
        StartSwfWriters();
        // Effect units learn their effects' names and parameters from the effect host; the
        // first question scans the modules beside the executable.
        NEffectHost::InstallEffectLookup();
        // The documents' publish and HTML source commands.
        InstallSwfPublishHandler();
        NBuildHtmlTags::InstallBuildTagsHandler();
        auto* frame = new wxFrame(nullptr, wxID_ANY, kAppName, wxDefaultPosition, wxSize(1024, 720));
        frame->Show();
        SetTopWindow(frame);
        return true;
    }
    // The toolkit resources go while the toolkit is still up.
    int OnExit() override
    {
        CToolResourceCache::Get().Clear();
        return wxApp::OnExit();
    }
};

}  // namespace

wxIMPLEMENT_APP(CQuilloApp);
