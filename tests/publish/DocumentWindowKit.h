#pragma once
// What window tests of the document's publishing commands share: a document in a document
// window as the application makes them (a document child frame of the hidden parent frame
// that the frame disabler knows), over a fresh configuration in a scratch folder.

#include "document/QuilloDocument.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/FrameWindowDisabler.h"

#include <cstdlib>
#include <memory>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/frame.h>

namespace quillo_test {

class CDocumentWindowKit {
public:
    CScratchDir home;
    wxFrame* hidden = nullptr;
    wxDocChildFrame* frame = nullptr;
    std::unique_ptr<CQuilloDocument> document;

    void Open()
    {
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        delete wxConfigBase::Set(nullptr);
        hidden = new wxFrame(nullptr, wxID_ANY, "hidden parent");
        frame = new wxDocChildFrame(nullptr, nullptr, hidden, wxID_ANY, "document", wxPoint(20, 20), wxSize(320, 200));
        frame->Show();
        CFrameWindowDisabler::SetHiddenParentFrame(hidden);
        document = std::make_unique<CQuilloDocument>();
        PumpEvents(100);
    }
    void Close()
    {
        document.reset();
        CFrameWindowDisabler::SetHiddenParentFrame(nullptr);
        hidden->Destroy();
        PumpEvents(50);
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
};

}  // namespace quillo_test
