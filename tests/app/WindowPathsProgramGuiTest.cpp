// The started program, as shipped (effect modules beside it), makes a document window by each
// way a user has (the start-up dialog's New Document and Photo Wizard, File > New, a template
// from File > Show Startup Menu, a recent file from the File menu or, once the last document is
// closed, from the start-up dialog's Recent File, a document on the command
// line, one handed over by a second launch, Window > New Window, after the start-up dialog's
// document a new window of it or a document from File > Open, and the start-up menu's Open
// Document for three documents beside a first one), closes one of two
// documents and scrolls the tool column with the wheel, under openbox and on a display without a
// window manager: none of them makes GTK complain on the standard error.

#include "app/PhotoFixtures.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/WindowManagerDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <wx/wfstream.h>

using quillo_test::CQuilloLaunch;
using quillo_test::CWindowManagerDisplay;
using quillo_test::DocumentWindowTitle;
using quillo_test::GtkComplaints;
using quillo_test::kDocumentWindowTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::kStartupTitle;
using quillo_test::SLaunchFolders;

namespace {

enum class EPath {
    StartupDialog,
    FileNew,
    Template,
    OpenRecent,
    StartupRecentAfterTheLast,
    CommandLine,
    HandOver,
    PhotoWizard,
    NewWindow,
    CloseOneOfTwo,
    ToolColumnWheel,
    StartupDialogThenNewWindow,
    StartupDialogThenOpen,
    StartupMenuOpenAmongFour
};

struct SCase {
    EPath path;
    bool windowManager;
    const char* name;  // ends the test's name and names its screenshot
};

// The start-up dialog's buttons, one below the other: New Document, Open, New from Template,
// Photo Wizard, Recent File.
constexpr int kStartupButtonX = 240, kNewDocumentY = 218, kOpenY = 255, kTemplateY = 292, kPhotoWizardY = 329,
              kRecentY = 366;

// An empty document of 320 x 240 saved at the path.
void WriteDocument(const std::string& path)
{
    CQuilloDocument doc;
    doc.GetDocRoot()->SetSize(luwx::geom::CSizeI(320, 240));
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

class WindowPaths : public quillo_test::CGuiTest, public testing::WithParamInterface<SCase> {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        if (GetParam().windowManager) {
            display = std::make_unique<CWindowManagerDisplay>();
            ASSERT_TRUE(display->Ready()) << "Xvfb with openbox did not start";
        }
        first = folders.home + "/first.qlo";
        second = folders.home + "/second.qlo";
        WriteDocument(first);
        WriteDocument(second);
    }
    std::unique_ptr<CQuilloLaunch> Launch(const std::vector<std::string>& arguments = {})
    {
        auto launch = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
        if (display)
            launch->environment["DISPLAY"] = display->Name();
        // As shipped: each document window's opening also makes the preview's web view, which
        // must not complain either.
        launch->environment["QUILLO_PREPARE_PLAYER"] = std::nullopt;
        EXPECT_TRUE(launch->Start(arguments));
        return launch;
    }
    // The program's shown document windows.
    std::set<unsigned long> DocumentWindows() const
    {
        std::istringstream found(quillo_test::CommandOutput("xdotool search --all --pid " +
                                                            std::to_string(program->Pid()) +
                                                            " --onlyvisible --name ' - Quillo3$' 2>/dev/null"));
        std::set<unsigned long> windows;
        for (unsigned long window; found >> window;)
            windows.insert(window);
        return windows;
    }
    // The document window that came besides those given, once the program is idle; 0 when none
    // came within the time.
    unsigned long NewWindowBeside(const std::set<unsigned long>& before)
    {
        const bool came = quillo_test::PumpEventsUntil(
            [&] {
                for (unsigned long window : DocumentWindows())
                    if (!before.count(window))
                        return true;
                return false;
            },
            kProgramWaitMilliseconds);
        if (!came)
            return 0;
        program->WaitIdle();
        for (unsigned long window : DocumentWindows())
            if (!before.count(window))
                return window;
        return 0;
    }
    // New Document on the start-up dialog, then OK in the size dialog.
    unsigned long NewDocumentFromStartup(unsigned long startup, const std::set<unsigned long>& before)
    {
        program->Click(startup, kStartupButtonX, kNewDocumentY);
        const unsigned long size = program->WaitWindow("^New$");
        if (!size)
            return 0;
        program->Keys(size, "Return");
        return NewWindowBeside(before);
    }
    // A new document from the start-up dialog of a program started without one.
    unsigned long DocumentFromStartup()
    {
        program = Launch();
        const unsigned long startup = program->WaitWindow(kStartupTitle);
        return startup ? NewDocumentFromStartup(startup, {}) : 0;
    }
    // A window of the first document from the command line.
    unsigned long StartWithFirst(const std::vector<std::string>& more = {})
    {
        std::vector<std::string> arguments{first};
        arguments.insert(arguments.end(), more.begin(), more.end());
        program = Launch(arguments);
        return program->WaitWindow(DocumentWindowTitle("first"));
    }

    // Makes the window by the case's way, and answers it (0 when it did not come); from is
    // where the program's standard error stood before the way began.
    unsigned long MakeWindow(std::size_t& from)
    {
        switch (GetParam().path) {
        case EPath::StartupDialog:
            return DocumentFromStartup();
        case EPath::CommandLine:
            return StartWithFirst();
        case EPath::FileNew: {
            const unsigned long window = StartWithFirst();
            if (!window)
                return 0;
            from = program->Stderr().size();
            program->Keys(window, "ctrl+n");
            const unsigned long size = program->WaitWindow("^New$");
            if (!size)
                return 0;
            program->Keys(size, "Return");
            return NewWindowBeside({window});
        }
        case EPath::Template: {
            const unsigned long window = StartWithFirst();
            if (!window)
                return 0;
            from = program->Stderr().size();
            // File > Show Startup Menu..., reached from the bottom of the menu: the recent
            // document, Exit, Preferences, upload, tags, preview, convert, publish, then it.
            program->WalkMenu(window, "Up Up Up Up Up Up Up Up Up Return");
            const unsigned long startup = program->WaitWindow(kStartupTitle);
            if (!startup)
                return 0;
            program->Click(startup, kStartupButtonX, kTemplateY);
            const unsigned long chooser = program->WaitWindow("^Select Template$");
            if (!chooser)
                return 0;
            program->Click(chooser, 60, 70, 2);  // the first template
            return NewWindowBeside({window});
        }
        case EPath::OpenRecent: {
            // The recent files: the second document, then the first as it opens.
            std::ofstream(folders.config + "/Quillo3.conf", std::ios::app) << "[MRU]\nfile1=" << second << "\n";
            const unsigned long window = StartWithFirst();
            if (!window)
                return 0;
            from = program->Stderr().size();
            program->WalkMenu(window, "Up Up Return");  // above Exit, the second recent file
            return program->WaitWindow(DocumentWindowTitle("second"));
        }
        // The only document closed, the start-up dialog comes back; its Recent File opens the
        // document again.
        case EPath::StartupRecentAfterTheLast: {
            const unsigned long window = StartWithFirst();
            if (!window)
                return 0;
            from = program->Stderr().size();
            program->Keys(window, "ctrl+w");
            const unsigned long startup = program->WaitWindow(kStartupTitle);
            if (!startup)
                return 0;
            program->WaitIdle();
            program->Click(startup, kStartupButtonX, kRecentY);
            const unsigned long chooser = program->WaitWindow("^Open Recently Used Files$");
            if (!chooser)
                return 0;
            program->Keys(chooser, "Return");  // the first of the list, the document just closed
            return program->WaitWindow(DocumentWindowTitle("first"));
        }
        case EPath::HandOver: {
            const unsigned long window = StartWithFirst();
            if (!window)
                return 0;
            from = program->Stderr().size();
            auto again = Launch({second});
            const auto status = again->WaitExit(kProgramWaitMilliseconds);
            EXPECT_EQ(status, std::optional<int>(0)) << "the second launch hands its document over";
            return program->WaitWindow(DocumentWindowTitle("second"));
        }
        case EPath::PhotoWizard: {
            program = Launch();
            const unsigned long startup = program->WaitWindow(kStartupTitle);
            return startup ? AlbumFromTheWizard(startup) : 0;
        }
        case EPath::NewWindow: {
            const unsigned long window = StartWithFirst();
            if (!window)
                return 0;
            from = program->Stderr().size();
            // Window is the menu before Help, the last one: F10 opens the first, Left wraps round.
            program->WalkMenu(window, "Left Left Down Return");
            return NewWindowBeside({window});
        }
        case EPath::CloseOneOfTwo: {
            program = Launch({first, second});
            const unsigned long one = program->WaitWindow(DocumentWindowTitle("first"));
            const unsigned long two = program->WaitWindow(DocumentWindowTitle("second"));
            if (!one || !two)
                return 0;
            from = program->Stderr().size();
            program->Keys(one, "ctrl+w");
            EXPECT_TRUE(quillo_test::PumpEventsUntil([&] { return !program->HasWindow(DocumentWindowTitle("first")); },
                                                     kProgramWaitMilliseconds))
                << "Ctrl+W closes the first document";
            program->WaitIdle();
            return two;
        }
        case EPath::ToolColumnWheel: {
            const unsigned long window = StartWithFirst();
            if (!window)
                return 0;
            from = program->Stderr().size();
            TurnTheWheelOverTheToolColumn(window);
            return window;
        }
        // The start-up dialog is hidden once its document window is up, and kept: the next
        // window made without a dialog of the program between (a new window of the document, a
        // document chosen in the file chooser) follows it.
        case EPath::StartupDialogThenNewWindow: {
            const unsigned long window = DocumentFromStartup();
            if (!window)
                return 0;
            from = program->Stderr().size();
            program->WalkMenu(window, "Left Left Down Return");
            return NewWindowBeside({window});
        }
        case EPath::StartupDialogThenOpen: {
            const unsigned long window = DocumentFromStartup();
            if (!window)
                return 0;
            from = program->Stderr().size();
            program->Keys(window, "ctrl+o");
            return OpenInChooser(first, "first");
        }
        // The first document from the start-up dialog's Open Document, then three more, each
        // from File > Show Startup Menu..., Open Document: they come in windows of the usual
        // size beside the others.
        case EPath::StartupMenuOpenAmongFour: {
            program = Launch();
            const unsigned long startup = program->WaitWindow(kStartupTitle);
            if (!startup)
                return 0;
            program->Click(startup, kStartupButtonX, kOpenY);
            const unsigned long window = OpenInChooser(first, "first");
            if (!window)
                return 0;
            from = program->Stderr().size();
            unsigned long last = 0;
            int recent = 1;
            for (const std::string name : {"second", "third", "fourth"}) {
                const std::string path = folders.home + "/" + name + ".qlo";
                if (name != "second")
                    WriteDocument(path);
                // File > Show Startup Menu..., reached from the bottom as for a template, past
                // the recent files.
                std::string keys;
                for (int up = 0; up < 8 + recent; ++up)
                    keys += "Up ";
                program->WalkMenu(window, keys + "Return");
                const unsigned long again = program->WaitWindow(kStartupTitle);
                if (!again)
                    return 0;
                program->Click(again, kStartupButtonX, kOpenY);
                last = OpenInChooser(path, name);
                if (!last)
                    return 0;
                ++recent;
            }
            return last;
        }
        }
        return 0;
    }

    // The document at the path chosen in the file chooser that is opening; its window, or 0.
    unsigned long OpenInChooser(const std::string& path, const std::string& name)
    {
        const unsigned long chooser = program->WaitWindow("^Select a file$");
        if (!chooser)
            return 0;
        program->Keys(chooser, "ctrl+l");
        program->Type(chooser, path);
        program->Keys(chooser, "Return");
        return program->WaitWindow(DocumentWindowTitle(name));
    }

    // The Photo Wizard of the start-up dialog makes an album of the first shipped template with
    // one photo; the album's document window, or 0.
    unsigned long AlbumFromTheWizard(unsigned long startup)
    {
        const std::string photo = photo_test::Photo(folders.home, "photo.png", 200);
        program->Click(startup, kStartupButtonX, kPhotoWizardY);
        const unsigned long wizard = program->WaitWindow("^Photo");
        if (!wizard)
            return 0;
        // The wizard's next page fills and draws itself after it is shown (thumbnails, the
        // focus): each is clicked once its picture holds still.
        program->Keys(wizard, "alt+n");  // the first type, chosen
        EXPECT_TRUE(quillo_test::ShotOnceStill(*program, wizard, "window-paths-wizard-templates.png").IsOk());
        program->Click(wizard, 63, 88);  // its first template
        program->Keys(wizard, "alt+n");
        EXPECT_TRUE(quillo_test::ShotOnceStill(*program, wizard, "window-paths-wizard-photos.png").IsOk());
        program->Keys(wizard, "Return");  // Add to List, which holds the focus
        const unsigned long chooser = program->WaitWindow("^Select Image$");
        if (!chooser)
            return 0;
        program->Keys(chooser, "ctrl+l");
        program->Type(chooser, photo);
        program->Keys(chooser, "Return");
        if (!quillo_test::PumpEventsUntil([&] { return !program->HasWindow("^Select Image$"); },
                                          kProgramWaitMilliseconds))
            return 0;
        program->WaitIdle();
        program->Click(wizard, 399, 328);  // Done
        return NewWindowBeside({});
    }

    // Sizes the window to 860 x 645, where the tool column is lower than its tools and scrolls
    // (under openbox the window comes maximised and is first restored), then turns the wheel
    // over the column three notches down and three up, and expects the column to have moved.
    void TurnTheWheelOverTheToolColumn(unsigned long window)
    {
        const std::string id = std::to_string(window);
        if (display)
            quillo_test::CommandOutput("wmctrl -i -r " + id + " -b remove,maximized_vert,maximized_horz 2>&1");
        program->Xdotool("windowsize --sync " + id + " 860 645");
        if (display)
            display->WaitQuiet(program->Pid());
        const std::string shot = std::string("window-paths-wheel-") + GetParam().name;
        const wxImage before = quillo_test::ShotOfWindow(window, shot + "-before.png");
        const int top = quillo_test::StageTop(before, 400);
        ASSERT_GT(top, 0) << "the stage in the window";
        const int left = quillo_test::ToolColumnLeft(before, top);
        const wxRect column(left + 4, top + 25, 70, 190);
        const wxPoint over(left + 40, top + 150);
        const auto turn = [&](const char* button) {
            program->Xdotool("mousemove --window " + id + " " + std::to_string(over.x) + " " + std::to_string(over.y) +
                             " click --repeat 3 --delay 60 " + button);
        };
        turn("5");
        const wxImage down = quillo_test::ShotOfWindow(window, shot + "-down.png");
        EXPECT_FALSE(quillo_test::SamePixels(before.GetSubImage(column), down.GetSubImage(column)))
            << "the wheel scrolled the column";
        turn("4");
    }

    std::unique_ptr<CWindowManagerDisplay> display;
    SLaunchFolders folders;
    std::string first, second;
    std::unique_ptr<CQuilloLaunch> program;
};

TEST_P(WindowPaths, TheWindowOpensAndTheProgramEndsWithoutGtkComplaints)
{
    std::size_t from = 0;
    const unsigned long window = MakeWindow(from);
    ASSERT_TRUE(window) << (program ? program->Stderr() : "");
    EXPECT_TRUE(quillo_test::ShotOfWindow(window, std::string("window-paths-") + GetParam().name + ".png").IsOk());
    program->Keys(window, "ctrl+q");
    if (GetParam().path == EPath::PhotoWizard) {
        // The album is a new document not saved yet: Exit asks first, and is told not to save.
        const unsigned long question = program->WaitWindow(quillo_test::kMessageTitle);
        EXPECT_TRUE(question) << "the question whether to save the album";
        if (question)
            program->Keys(question, "alt+n");
    }
    EXPECT_TRUE(program->WaitExit(kProgramWaitMilliseconds).has_value());
    // Kept beside the screenshots, for a look at what else the run said.
    std::ofstream(quillo_test::ScreenshotPath(std::string("window-paths-") + GetParam().name + "-stderr.txt"))
        << program->Stderr();
    EXPECT_EQ(GtkComplaints(program->Stderr().substr(from)), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryWayToAWindow, WindowPaths, testing::Values(
    SCase{EPath::StartupDialog, true,  "StartupDialogUnderOpenbox"},
    SCase{EPath::StartupDialog, false, "StartupDialogWithoutWindowManager"},
    SCase{EPath::FileNew,       true,  "FileNewUnderOpenbox"},
    SCase{EPath::FileNew,       false, "FileNewWithoutWindowManager"},
    SCase{EPath::Template,      true,  "TemplateUnderOpenbox"},
    SCase{EPath::Template,      false, "TemplateWithoutWindowManager"},
    SCase{EPath::OpenRecent,    true,  "OpenRecentUnderOpenbox"},
    SCase{EPath::OpenRecent,    false, "OpenRecentWithoutWindowManager"},
    SCase{EPath::StartupRecentAfterTheLast, true,  "StartupRecentAfterTheLastUnderOpenbox"},
    SCase{EPath::StartupRecentAfterTheLast, false, "StartupRecentAfterTheLastWithoutWindowManager"},
    SCase{EPath::CommandLine,   true,  "CommandLineUnderOpenbox"},
    SCase{EPath::CommandLine,   false, "CommandLineWithoutWindowManager"},
    SCase{EPath::HandOver,      true,  "HandOverUnderOpenbox"},
    SCase{EPath::HandOver,      false, "HandOverWithoutWindowManager"},
    SCase{EPath::PhotoWizard,   true,  "PhotoWizardUnderOpenbox"},
    SCase{EPath::NewWindow,     true,  "NewWindowUnderOpenbox"},
    SCase{EPath::NewWindow,     false, "NewWindowWithoutWindowManager"},
    SCase{EPath::CloseOneOfTwo, true,  "CloseOneOfTwoUnderOpenbox"},
    SCase{EPath::CloseOneOfTwo, false, "CloseOneOfTwoWithoutWindowManager"},
    SCase{EPath::ToolColumnWheel, true,  "ToolColumnWheelUnderOpenbox"},
    SCase{EPath::ToolColumnWheel, false, "ToolColumnWheelWithoutWindowManager"},
    SCase{EPath::StartupDialogThenNewWindow, true,  "StartupDialogThenNewWindowUnderOpenbox"},
    SCase{EPath::StartupDialogThenNewWindow, false, "StartupDialogThenNewWindowWithoutWindowManager"},
    SCase{EPath::StartupDialogThenOpen, true,  "StartupDialogThenOpenUnderOpenbox"},
    SCase{EPath::StartupDialogThenOpen, false, "StartupDialogThenOpenWithoutWindowManager"},
    SCase{EPath::StartupMenuOpenAmongFour, true,  "StartupMenuOpenAmongFourUnderOpenbox"},
    SCase{EPath::StartupMenuOpenAmongFour, false, "StartupMenuOpenAmongFourWithoutWindowManager"}),
    [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
