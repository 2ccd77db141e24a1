// The Quillo program started as a user starts it, on the test display, through the launch
// helper: one instance per user, documents from the command line, the new-document dialog,
// Help's desktop launcher, the recent-files list and the lock at exit.

#include "document/QuilloDocument.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/UserFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace quillo_process_gui_test {

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::kDocumentWindowTitle;
using quillo_test::kMessageTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::kStartupTitle;
using quillo_test::SLaunchFolders;

namespace {

// Anchored at both ends, so a longer title that merely contains New does not match.
const char* const kSizeDialog = "^New$";

std::string LoginName()
{
    // getpwuid returns storage that a later call may overwrite, so the name is copied into the
    // returned string at once. Without an entry for the effective user the result is empty, and
    // the lock names built from it end in "[]".
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? entry->pw_name : "";
}

// A document of the size saved at the path through the model library; with a rectangle on its
// first page when asked.
void WriteDocument(const std::string& path, int width, int height, bool withRectangle = false)
{
    // A new document already has its first page, which the GetPageAt(0) below relies on.
    CQuilloDocument doc;
    doc.GetDocRoot()->SetSize(luwx::geom::CSizeI(width, height));
    if (withRectangle) {
        // Drawn at one pixel per unit, 60 by 40 leaves 44 by 24 pixels that pass CentreOfColour's
        // neighbour check, so the rectangle can be found on the screen.
        auto rect = CLuRectItem::New();
        rect->SetPos(luwx::geom::CPointF(100, 80));
        rect->SetSize(luwx::geom::CSizeF(60, 40));
        doc.GetDocRoot()->GetPageAt(0)->PushBackItem(rect);
    }
    // The stream is closed when the function returns, so the file is complete before a caller
    // starts the program on it.
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

// The centre of the screen area of exactly that colour, counting only pixels whose neighbours
// 8 pixels up-left and down-right share it, so that small pictures of it (the page pane's
// thumbnail) are left out (the window sits at the screen's origin without a window manager);
// wxDefaultPosition when there is none.
wxPoint CentreOfColour(const wxColour& colour)
{
    // The area starts at the screen's origin, so a pixel's place in the image is also its place on
    // the screen, and no offset is added to the result.
    if (!quillo_test::SaveScreenArea(wxRect(0, 0, 1200, 900), "QuilloProgramScreen.png"))
        return wxDefaultPosition;
    wxImage screen(quillo_test::ScreenshotPath("QuilloProgramScreen.png"));
    // Sums of coordinates over the matching pixels. Even if all 1200 by 900 matched, the x sum
    // would be 647,460,000, which fits a 32-bit long.
    long sx = 0, sy = 0, n = 0;
    // The bounds are tested before a pixel is read, because the scan below asks for places outside
    // the image, such as (-8, -8) for its first pixel.
    auto is = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < screen.GetWidth() && y < screen.GetHeight() &&
               screen.GetRed(x, y) == colour.Red() && screen.GetGreen(x, y) == colour.Green() &&
               screen.GetBlue(x, y) == colour.Blue();
    };
    // An area must be at least 17 pixels wide and high for any of its pixels to count. A block
    // over x 100 to 159 and y 80 to 119 counts x 108 to 151 and y 88 to 111; the means 129.5 and
    // 99.5 are cut to (129, 99). Trimming both ends alike keeps the centre where it was.
    for (int y = 0; y < screen.GetHeight(); ++y)
        for (int x = 0; x < screen.GetWidth(); ++x)
            if (is(x, y) && is(x - 8, y - 8) && is(x + 8, y + 8))
                sx += x, sy += y, ++n;
    // The test of n also guards the division. Two separate areas of the colour would be averaged
    // together, giving a point that may lie in neither, so a caller needs a colour that stands in
    // one place.
    return n ? wxPoint(int(sx / n), int(sy / n)) : wxDefaultPosition;
}

// GoogleTest builds a new fixture for each test, so every test starts with folders of its own and
// no lock, settings or documents from another.
class QuilloProgram : public quillo_test::CGuiTest {
protected:
    // Starts the program at once, so a test that changes the environment builds its CQuilloLaunch
    // itself and calls Start afterwards. A failed start is recorded with EXPECT, since ASSERT
    // cannot be used in a function that returns a value; the test then goes on to its own first
    // wait.
    std::unique_ptr<CQuilloLaunch> Launch(const SLaunchFolders& where, const std::vector<std::string>& args = {})
    {
        auto launch = std::make_unique<CQuilloLaunch>(kQuilloProgram, where);
        EXPECT_TRUE(launch->Start(args));
        return launch;
    }
    // Answers the message box that must come up, and says whether it came.
    static bool AnswerMessage(CQuilloLaunch& program, const std::string& keys = "Return")
    {
        // True means that the box came and was sent the keys, not that it has closed. Callers
        // therefore wait for what follows: a window, the exit or an idle program.
        const unsigned long box = program.WaitWindow(kMessageTitle);
        if (!box)
            return false;
        program.Keys(box, keys);
        return true;
    }

    // Launches that share these folders count as the same user's; a test that needs another user,
    // or a fresh start within a loop, makes its own SLaunchFolders.
    SLaunchFolders folders;
};

TEST_F(QuilloProgram, ASecondLaunchForTheSameUserEndsAtOnceWhileTheFirstRuns)
{
    auto first = Launch(folders);
    // The first instance must be up before the second starts, or it would be open which of the two
    // is the one to be turned away.
    ASSERT_TRUE(first->WaitWindow(kStartupTitle));
    auto second = Launch(folders);
    const auto status = second->WaitExit(kProgramWaitMilliseconds);
    ASSERT_TRUE(status.has_value()) << "the second launch still runs";
    // With no documents to hand over, the second launch has achieved nothing and must report
    // failure; the hand-over test below expects 0 instead.
    EXPECT_NE(*status, 0);
    const std::string said = second->Stderr();
    // One newline means one line of output, so a stray toolkit warning on stderr fails this as
    // well.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    EXPECT_TRUE(first->Running());
    EXPECT_TRUE(first->HasWindow(kStartupTitle));

    SLaunchFolders otherUser;
    auto other = Launch(otherUser);
    EXPECT_TRUE(other->WaitWindow(kStartupTitle)) << "another user's launch runs beside it";
    EXPECT_TRUE(first->Running());
}

TEST_F(QuilloProgram, ASecondLaunchHandsItsDocumentsToTheRunningInstanceAndEndsWithSuccess)
{
    const std::string first = folders.home + "/first.qlo";
    // The space in the name checks that a path reaches the running instance whole.
    const std::string second = folders.home + "/second one.qlo";
    WriteDocument(first, 320, 240);
    WriteDocument(second, 320, 240);
    auto running = Launch(folders, {first});
    ASSERT_TRUE(running->WaitWindow(DocumentWindowTitle("first")));
    // missing.qlo is never written. One absent name among the arguments must neither stop the
    // other document from being handed over nor change the exit status.
    auto again = Launch(folders, {second, folders.home + "/missing.qlo"});
    const auto status = again->WaitExit(kProgramWaitMilliseconds);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << "a launcher or script sees the hand-over succeed";
    const std::string said = again->Stderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The opening happens in the first process, perhaps after the second has ended, so it is
    // waited for; the window of "first" is already there and is just looked up.
    EXPECT_TRUE(running->WaitWindow(DocumentWindowTitle("second one"))) << "the running instance opens it";
    EXPECT_TRUE(running->HasWindow(DocumentWindowTitle("first")));
    const fs::path socket = fs::path(folders.runtime) / "Quillo3/open.socket";
    EXPECT_TRUE(fs::is_socket(socket));
}

TEST_F(QuilloProgram, WithoutARuntimeFolderTheLockLiesInTheDataFolderAndStillHolds)
{
    // Built by hand instead of through Launch, because the variable has to be taken out before
    // Start. An empty optional stands for a variable that is not set, as opposed to one set to an
    // empty text.
    auto first = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
    first->environment["XDG_RUNTIME_DIR"] = std::nullopt;
    ASSERT_TRUE(first->Start());
    ASSERT_TRUE(first->WaitWindow(kStartupTitle));
    const fs::path lock = fs::path(folders.data) / "Veldrane/Quillo" / ("Quillo3 - [" + LoginName() + "]");
    EXPECT_TRUE(fs::exists(lock)) << lock;
    // The test's runtime folder still exists though the program is not told of it, so it must stay
    // empty.
    EXPECT_TRUE(fs::is_empty(folders.runtime));

    auto second = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
    // Both launches need the same environment; otherwise the second would look for the lock in the
    // runtime folder and not meet the first one's.
    second->environment["XDG_RUNTIME_DIR"] = std::nullopt;
    ASSERT_TRUE(second->Start());
    const auto status = second->WaitExit(kProgramWaitMilliseconds);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
}

TEST_F(QuilloProgram, ADocumentArgumentOpensItsWindowAndANormalExitKeepsItAmongTheRecentFiles)
{
    const std::string path = folders.home + "/story.qlo";
    WriteDocument(path, 320, 240);
    auto program = Launch(folders, {path});
    const unsigned long window = program->WaitWindow(DocumentWindowTitle("story"));
    ASSERT_TRUE(window) << program->Stderr();
    EXPECT_FALSE(program->HasWindow(kStartupTitle));
    const fs::path lock = fs::path(folders.runtime) / "Quillo3" / ("Quillo3 - [" + LoginName() + "]");
    EXPECT_TRUE(fs::exists(lock));

    // The document is unchanged, so the program ends without a save question.
    program->Keys(window, "ctrl+q");
    const auto status = program->WaitExit(kProgramWaitMilliseconds);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(fs::exists(lock)) << "the lock goes with the program";
    // Read after the exit, when the settings have been written. If the file is missing the text is
    // empty and the search below fails.
    std::ifstream config(folders.config + "/Quillo3.conf");
    const std::string text{std::istreambuf_iterator<char>(config), {}};
    EXPECT_NE(text.find("file1=" + path), std::string::npos) << text;
}

// Whether a web engine's content process runs under the program: the preview's player view.
bool HasWebProcess(pid_t program)
{
    // pgrep prints the matching process ids, so empty output means none. -P looks at direct
    // children alone. -f matches the whole command line, which is needed because Linux keeps just
    // 15 characters of a process name and WebKitWebProcess has 16.
    return !quillo_test::CommandOutput("pgrep -P " + std::to_string(program) + " -f WebKitWebProcess").empty();
}

// As shipped, the first document window makes the preview's player ready for the first preview;
// QUILLO_PREPARE_PLAYER=0 leaves it to that preview, which still plays.
TEST_F(QuilloProgram, AWindowPreparesThePreviewsPlayerUnlessTheSettingLeavesItToTheFirstPreview)
{
    for (const bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "as shipped" : "QUILLO_PREPARE_PLAYER=0");
        // Fresh folders for each round, so the second round can neither meet the first one's lock
        // nor inherit its settings.
        SLaunchFolders where;
        const std::string path = where.home + "/story.qlo";
        WriteDocument(path, 320, 240);
        CQuilloLaunch program(kQuilloProgram, where);
        // The "0" is wrapped in an optional because the two branches of the conditional need a
        // common type; a bare string and nullopt have none.
        program.environment["QUILLO_PREPARE_PLAYER"] = shipped ? std::nullopt : std::optional<std::string>("0");
        ASSERT_TRUE(program.Start({path}));
        const unsigned long window = program.WaitWindow(DocumentWindowTitle("story"));
        ASSERT_TRUE(window) << program.Stderr();
        // Gives the program time to prepare a player, so that finding no web process afterwards
        // means something.
        program.WaitIdle();
        if (!shipped) {
            EXPECT_FALSE(HasWebProcess(program.Pid()));
            program.Keys(window, "F5");
            EXPECT_TRUE(program.WaitWindow("^Preview window$")) << program.Stderr();
        }
        // Both rounds end here: as shipped the process comes without a key press, in the other
        // round after F5. It may start later than the window shows, so it is polled for.
        EXPECT_TRUE(
            quillo_test::PumpEventsUntil([&] { return HasWebProcess(program.Pid()); }, kProgramWaitMilliseconds))
            << program.Stderr();
    }
}

// A document named where no file is (nothing, a pipe) was once skipped without a word.
TEST_F(QuilloProgram, AComponentFileOrADamagedDocumentIsReportedThenTheStartupDialogComes)
{
    struct SCase {
        const char* what;
        const char* name;
        const char* bytes;  // none: nothing there; "|": a pipe
        const char* screenshot;
    };
    for (const SCase& c : {SCase{"component file", "parts.QLOC", "anything", nullptr},
                           {"damaged document", "broken.qlo", "not an archive at all", nullptr},
                           {"document that is not there", "ghost.qlo", nullptr, "MissingDocument.png"},
                           {"document that is a pipe", "piped.qlo", "|", "PipeDocument.png"}}) {
        SLaunchFolders where;
        const std::string path = where.home + "/" + c.name;
        // The null check comes first, since a std::string must not be built from a null pointer;
        // the missing document passes both branches and leaves nothing at the path. Nobody writes
        // to the pipe, and a plain blocking open for reading would wait for a writer, so the
        // message box also shows that the program does not hang there.
        if (c.bytes && std::string(c.bytes) == "|")
            ::mkfifo(path.c_str(), 0644);
        else if (c.bytes)
            std::ofstream(path) << c.bytes;
        auto program = Launch(where, {path});
        // The box has to be on the screen before the picture is taken. It is left open, and
        // AnswerMessage below finds the same box and closes it.
        if (c.screenshot) {
            ASSERT_TRUE(program->WaitWindow(kMessageTitle)) << c.what;
            quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), c.screenshot);
        }
        EXPECT_TRUE(AnswerMessage(*program)) << c.what;
        EXPECT_FALSE(program->HasWindow(kDocumentWindowTitle)) << c.what;
        const unsigned long dialog = program->WaitWindow(kStartupTitle);
        ASSERT_TRUE(dialog) << c.what;
        program->Keys(dialog, "Escape");
        const auto status = program->WaitExit(kProgramWaitMilliseconds);
        ASSERT_TRUE(status.has_value()) << c.what << ": closing the start-up dialog with no window ends the program";
        EXPECT_EQ(*status, 0) << c.what;
    }
}

TEST_F(QuilloProgram, HelpOpensTheManualAndTheWebPageThroughTheDesktop)
{
    // The space and the semicolon would split the path if it went through a shell unquoted; it is
    // recorded whole when passed on as a single argument.
    const std::string data = folders.modules + "/my data; here";
    fs::create_directories(data);
    const std::string manual = data + "/Quillo_manual.pdf";
    // The test checks which path is handed to the desktop, not what the file holds, so a bare
    // header will do.
    std::ofstream(manual) << "%PDF-1.4";
    const std::string path = folders.home + "/story.qlo";
    WriteDocument(path, 320, 240);
    CQuilloLaunch program(kQuilloProgram, folders);
    program.environment["QUILLO_MODULE_DIR"] = data;
    ASSERT_TRUE(program.Start({path}));
    const unsigned long window = program.WaitWindow(kDocumentWindowTitle);
    ASSERT_TRUE(window);

    program.Keys(window, "F1");
    // Help is the last menu: F10 opens the first, Left wraps round to it.
    program.WalkMenu(window, "Left Down Down Return");
    // Each of the two openings records its target and a "--", which makes four entries. The
    // outcome of the wait is not checked here, because the comparison below fails and prints the
    // list if fewer came.
    quillo_test::PumpEventsUntil([&] { return folders.Recorded().size() >= 4; }, kProgramWaitMilliseconds);
    EXPECT_EQ(folders.Recorded(), (std::vector<std::string>{manual, "--", "https://www.veldrane.example/", "--"}));
}

TEST_F(QuilloProgram, NewDocumentFromTheStartupDialogAsksTheSizeThenMakesADocumentWhichSavesAndReopens)
{
    auto program = Launch(folders);
    const unsigned long startup = program->WaitWindow(kStartupTitle);
    ASSERT_TRUE(startup);
    // The click below goes to a fixed place in the dialog, so the dialog must have finished its
    // layout.
    program->WaitIdle();
    program->Click(startup, 240, 218);  // New Document, the first button
    const unsigned long dialog = program->WaitWindow(kSizeDialog);
    ASSERT_TRUE(dialog);
    // Width and height fields on the right, the player list below them.
    program->ReplaceText(dialog, -58, 88, "2881");
    // The width 2881 is out of range, so Return must bring up a message instead of a document.
    program->Keys(dialog, "Return");
    ASSERT_TRUE(AnswerMessage(*program)) << "the range message";
    ASSERT_TRUE(program->WaitWindow(kSizeDialog)) << "the dialog stays";
    // The window id from before the message is still used: the dialog must have stayed open, not
    // been closed and made anew.
    program->ReplaceText(dialog, -58, 88, "800");
    program->ReplaceText(dialog, -58, 123, "600");
    program->Click(dialog, 130, 180);
    program->Keys(dialog, "Down Return");  // Flash Player 9 -> Flash Player 8

    const unsigned long window = program->WaitWindow(kDocumentWindowTitle);
    ASSERT_TRUE(window);
    program->WaitIdle();
    quillo_test::SaveScreenArea(wxRect(0, 0, 900, 700), "QuilloNewDocument.png");
    program->Keys(window, "ctrl+s");
    const unsigned long saveAs = program->WaitWindow("^Save As$");
    ASSERT_TRUE(saveAs);
    const std::string path = folders.home + "/my movie.qlo";
    // Selects the proposed name, so that the typed full path replaces it instead of being added to
    // it.
    program->Keys(saveAs, "ctrl+a");
    program->Type(saveAs, path);
    program->Keys(saveAs, "Return");
    // The new title also marks the end of the save; the file is not read before that.
    const unsigned long saved = program->WaitWindow(DocumentWindowTitle("my movie"));
    ASSERT_TRUE(saved) << "the title follows the saved name";

    const auto root = quillo_test::ReadDocumentFile(path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetSize().x, 800);
    EXPECT_EQ(root->GetSize().y, 600);
    // The player version is stored times ten, so Flash Player 8 reads back as 80.
    EXPECT_EQ(root->CLuObj::Get(NPropId::ip_FlashVersion), 80);

    // The document was just saved, so closing its window raises no save question.
    program->Keys(saved, "ctrl+w");
    const unsigned long reshown = program->WaitWindow(kStartupTitle);
    ASSERT_TRUE(reshown) << "closing the last document window shows the start-up dialog";
    EXPECT_TRUE(program->Running());
    program->Keys(reshown, "Escape");
    const auto status = program->WaitExit(kProgramWaitMilliseconds);
    ASSERT_TRUE(status.has_value()) << "closing the start-up dialog with no document ends the program";
    EXPECT_EQ(*status, 0);

    // The first program has ended by now, so this launch opens the file itself instead of handing
    // it over.
    auto again = Launch(folders, {path});
    EXPECT_TRUE(again->WaitWindow(DocumentWindowTitle("my movie")));
    EXPECT_FALSE(again->HasWindow(kStartupTitle));
}

TEST_F(QuilloProgram, ExitWithAModifiedDocumentAsksFirstCancelKeepsItAndDiscardEndsTheProgram)
{
    const std::string path = folders.home + "/draft.qlo";
    WriteDocument(path, 320, 240, true);
    // Taken before the program sees the file, to compare with the size after the change has been
    // discarded.
    const auto before = fs::file_size(path);
    auto program = Launch(folders, {path});
    const unsigned long window = program->WaitWindow(DocumentWindowTitle("draft"));
    ASSERT_TRUE(window) << program->Stderr();
    program->WaitIdle();
    // A click on the rectangle in the middle of the stage selects it; Delete takes it away.
    const wxPoint rectangle = CentreOfColour(wxColour(125, 158, 192));
    ASSERT_NE(rectangle, wxDefaultPosition) << "the rectangle is shown";
    program->Click(window, rectangle.x, rectangle.y);
    program->Keys(window, "Delete");
    EXPECT_EQ(CentreOfColour(wxColour(125, 158, 192)), wxDefaultPosition) << "the rectangle is gone";

    program->Keys(window, "ctrl+q");
    ASSERT_TRUE(AnswerMessage(*program, "Escape")) << "the save question comes first";
    // Lets a program that wrongly went on closing do so before the two checks below.
    program->WaitIdle();
    EXPECT_TRUE(program->Running()) << "Cancel keeps the program";
    EXPECT_TRUE(program->HasWindow(DocumentWindowTitle("draft"))) << "and the window";

    // The change is still unsaved, so the question comes again. From Yes, two steps back with
    // shift+Tab pass Cancel and reach No, which Return presses.
    program->Keys(window, "ctrl+q");
    // The question's buttons read No, Cancel, Yes, with the focus on Yes.
    ASSERT_TRUE(AnswerMessage(*program, "shift+Tab shift+Tab Return")) << "asked again; No discards the change";
    const auto status = program->WaitExit(kProgramWaitMilliseconds);
    ASSERT_TRUE(status.has_value()) << "discarding ends the program";
    EXPECT_EQ(*status, 0);
    const auto root = quillo_test::ReadDocumentFile(path);
    ASSERT_NE(root, nullptr);
    // The rectangle was deleted in the open document alone; one item in the file shows that No
    // wrote nothing back.
    EXPECT_EQ(root->GetPageAt(0)->GetItemCount(), 1) << "the file keeps its rectangle";
    EXPECT_EQ(fs::file_size(path), before);
}

// Ctrl+Q with one changed document after two saved ones closed the saved ones first and then
// asked about the changed one; Cancel left the saved ones closed.
TEST_F(QuilloProgram, ExitAsksAboutTheChangedDocumentWhileEveryDocumentIsOpenAndCancelKeepsThemAll)
{
    // The order matters: the changed document comes last, so that its window lies on top and has
    // index 2 in both lists below.
    const std::vector<std::string> names = {"first", "second", "draft"};
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        paths.push_back(folders.home + "/" + name + ".qlo");
        // Only the draft gets a rectangle, so the colour searched for below can belong to no other
        // document.
        WriteDocument(paths.back(), 320, 240, name == "draft");
    }
    auto program = Launch(folders, paths);
    std::vector<unsigned long> windows;
    for (const std::string& name : names) {
        windows.push_back(program->WaitWindow(DocumentWindowTitle(name)));
        ASSERT_TRUE(windows.back()) << name << program->Stderr();
    }
    // Looks at the windows at the moment of the call without waiting, so it can be used both while
    // the question is open and after it.
    const auto allOpen = [&] {
        return std::all_of(names.begin(), names.end(),
                           [&](const std::string& name) { return program->HasWindow(DocumentWindowTitle(name)); });
    };
    // The last document opened lies on top: its rectangle is clicked and deleted.
    program->WaitIdle();
    const wxPoint rectangle = CentreOfColour(wxColour(125, 158, 192));
    ASSERT_NE(rectangle, wxDefaultPosition) << "the rectangle is shown";
    program->Click(windows[2], rectangle.x, rectangle.y);
    program->Keys(windows[2], "Delete");
    ASSERT_EQ(CentreOfColour(wxColour(125, 158, 192)), wxDefaultPosition) << "the rectangle is gone";

    // The key goes to an unchanged document's window; the question must come all the same, for the
    // draft.
    program->Keys(windows[0], "ctrl+q");
    // AnswerMessage is not used here, because the box must stay open while the windows behind it
    // are checked.
    const unsigned long question = program->WaitWindow(kMessageTitle);
    ASSERT_TRUE(question) << "the save question";
    quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), "ExitAsksFirst.png");
    EXPECT_TRUE(allOpen()) << "asked while every document is open";
    program->Keys(question, "Escape");
    ASSERT_TRUE(program->WaitIdle());
    EXPECT_TRUE(program->Running()) << "Cancel keeps the program";
    EXPECT_TRUE(allOpen()) << "and every document";

    // This time the exit is asked for from the other unchanged window, after the cancelled one has
    // left every document in place.
    program->Keys(windows[1], "ctrl+q");
    // The question's buttons read No, Cancel, Yes, with the focus on Yes.
    ASSERT_TRUE(AnswerMessage(*program, "shift+Tab shift+Tab Return")) << "asked again; No discards the change";
    const auto status = program->WaitExit(kProgramWaitMilliseconds);
    ASSERT_TRUE(status.has_value()) << "then the program ends";
    EXPECT_EQ(*status, 0);
    const auto root = quillo_test::ReadDocumentFile(paths[2]);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetPageAt(0)->GetItemCount(), 1) << "the file keeps its rectangle";
}

}  // namespace

}  // namespace quillo_process_gui_test
