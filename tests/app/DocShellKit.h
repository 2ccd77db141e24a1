#pragma once
// The application's document machinery in a test process: a document manager and the hidden
// parent frame of the document windows, made together and taken down together with every
// document closed without its save question.

#include "app/DocManager.h"
#include "app/QuilloApp.h"
#include "support/GuiTestKit.h"
#include "toolbox/FrameWindowDisabler.h"

#include <memory>

namespace shell_test {

struct CDocShell {
    CDocShell()
    {
        manager = std::make_unique<CQuilloApp::CLuDocManager>();
        hidden = new CInvisibleDocParentFrame(manager.get());
        CFrameWindowDisabler::SetHiddenParentFrame(hidden);
    }
    ~CDocShell()
    {
        for (wxDocument* doc : manager->GetDocumentsVector())
            doc->Modify(false);
        manager->CloseDocuments(true);
        quillo_test::PumpEvents(50);
        hidden->Destroy();
        quillo_test::PumpEvents(30);
        CFrameWindowDisabler::SetHiddenParentFrame(nullptr);
        manager.reset();
    }
    CDocShell(const CDocShell&) = delete;
    CDocShell& operator=(const CDocShell&) = delete;

    std::unique_ptr<CQuilloApp::CLuDocManager> manager;
    CInvisibleDocParentFrame* hidden = nullptr;
};

}  // namespace shell_test
