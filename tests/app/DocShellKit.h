#pragma once
// The application's document machinery in a test process: a document manager and the hidden
// parent frame of the document windows, made together and taken down together with every
// document closed without its save question; and a test fixture with a document file opened in
// its window.

#include "app/AppShell.h"
#include "app/DocManager.h"
#include "app/MainFrame.h"
#include "app/QuilloApp.h"
#include "document/QuilloDocument.h"
#include "panes/PropertyCanvas.h"
#include "support/GuiTestKit.h"
#include "toolbox/FrameWindowDisabler.h"
#include "view/MainView.h"

#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <unistd.h>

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

// A test whose document file (written by WriteDocument into a folder of its own) is opened in
// its window, shown at the size a document window opens with (860 x 645), with the update
// check left out.
class COpenedWindowTest : public quillo_test::CGuiTest {
protected:
    virtual void WriteDocument(const std::string& path) = 0;

    void SetUp() override
    {
        CGuiTest::SetUp();
        shell = std::make_unique<CDocShell>();
        NAppShell::SShellSeams seams = NAppShell::Seams();
        seams.releaseCheck = [](bool) {};
        shellSeams.emplace(std::move(seams));
        folder = std::filesystem::temp_directory_path() / ("quillo-window-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "document.qlo").string();
        WriteDocument(path);
        doc = dynamic_cast<CQuilloDocument*>(shell->manager->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT));
        ASSERT_TRUE(doc);
        view = dynamic_cast<CMainView*>(doc->GetFirstView());
        frame = view ? dynamic_cast<CMainFrame*>(view->GetFrame()) : nullptr;
        ASSERT_TRUE(frame);
        frame->SetSize(0, 0, 860, 645);
        frame->Show();
        quillo_test::PumpEvents(300);
        panel = dynamic_cast<CPropertyCanvas*>(frame->GetPropertyPanel());
        ASSERT_TRUE(panel);
        ASSERT_TRUE(quillo_test::FocusTopLevel(frame));
    }
    void TearDown() override
    {
        shell.reset();
        shellSeams.reset();
        std::filesystem::remove_all(folder);
        CGuiTest::TearDown();
    }

    std::unique_ptr<CDocShell> shell;
    std::optional<NAppShell::CScopedShellSeams> shellSeams;
    std::filesystem::path folder;
    CQuilloDocument* doc = nullptr;
    CMainView* view = nullptr;
    CMainFrame* frame = nullptr;
    CPropertyCanvas* panel = nullptr;
};

}  // namespace shell_test
