#pragma once
// What the colour button and colour dialog window tests share: a fixture with a window and a
// configuration in a scratch file.

#include "support/GuiTestKit.h"
#include "support/TestPaths.h"

#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace quillo_test {

// A shown frame with a panel, and the application configuration in a scratch file.
class CColourGuiTest : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        delete wxConfigBase::Set(
            new wxFileConfig("QuilloTest", "", (scratch / "colours.conf").string(), "", wxCONFIG_USE_LOCAL_FILE));
        frame = new wxFrame(nullptr, wxID_ANY, "colour test", wxPoint(0, 0), wxSize(420, 160));
        panel = new wxPanel(frame);
        frame->Show();
        PumpEvents(50);
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents(30);
        delete wxConfigBase::Set(nullptr);
        CGuiTest::TearDown();
    }

    wxConfigBase* Config() const { return wxConfigBase::Get(false); }

    CScratchDir scratch;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

}  // namespace quillo_test
