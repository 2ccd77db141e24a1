// The sharing-site sign-in as a user meets it: the dialog in a real window, the site a loopback
// server, the browser a stand-in that posts the page's form (and once headless Chromium).

#include "publish/share/SharvoLogin.h"
#include "publish/SignInTestKit.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/textctrl.h>

using namespace quillo_test;
using namespace std::chrono_literals;
namespace S = NLocDependString;

namespace {

// Every log message of the run, at every level.
class CLogCapture : public wxLog {
public:
    std::vector<std::string> lines;

    // SetActiveTarget hands back the target that was active, which is kept so that the destructor
    // can put it back. With verbose on and the level at its maximum, wxLog passes on messages it
    // would otherwise drop before they reached this target.
    CLogCapture() : m_previous(wxLog::SetActiveTarget(this))
    {
        wxLog::SetVerbose(true);
        wxLog::SetLogLevel(wxLOG_Max);
    }
    ~CLogCapture() override { wxLog::SetActiveTarget(m_previous); }

protected:
    // Kept as UTF-8, so that a test can search each line for a password's bytes with
    // std::string::find.
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines.push_back(text.utf8_string()); }

private:
    wxLog* m_previous;
};

// What the dialog showed when it came up.
struct SOpening {
    wxString title;
    wxString id;
    wxString password;
    // Neither 0 nor 1, so a test fails if the dialog never came up and nothing was read.
    int remember = -1;
    bool signInEnabled = true;
};

class SharvoLoginGui : public CGuiTest {
protected:
    // The context points into the fixture: the store by address, the browser and the message list
    // through lambdas that hold this. A test may replace single entries before it calls Run, as
    // the browser and site tests below do.
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "sharvo owner", wxPoint(0, 0), wxSize(300, 200));
        frame->Show();
        PumpEvents(50);
        context.secrets = &secrets;
        context.openBrowser = [this](const wxString& url) { return browser.Open(url); };
        // A loopback address, one of the few places the sign-in accepts over plain http.
        context.siteBase = site.Base();
        context.showMessage = [this](const wxString& text) { messages.push_back(text); };
    }
    void TearDown() override
    {
        // Destroy only marks a top-level window for deletion. The events pumped afterwards let it
        // go before the base class tears down.
        frame->Destroy();
        PumpEvents(30);
        CGuiTest::TearDown();
    }

    static CSharvoLoginDialog* Dialog(wxDialog* dialog) { return dynamic_cast<CSharvoLoginDialog*>(dialog); }

    // The update pass makes the button follow what the boxes hold now, rather than waiting for the
    // next idle moment. The ID comes from wxID_OK, so this is the Sign In button.
    static bool SignInEnabled(wxDialog* dialog)
    {
        PumpEvents(60);
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return dialog->FindWindow(wxID_OK)->IsEnabled();
    }

    // The braces evaluate from left to right, so the texts and the tick are read before
    // SignInEnabled pumps events.
    static SOpening Look(wxDialog* dialog)
    {
        CSharvoLoginDialog* login = Dialog(dialog);
        return {login->GetTitle(), login->GetText(CSharvoLoginDialog::ID_UserId),
                login->GetText(CSharvoLoginDialog::ID_Password), login->GetCheck(CSharvoLoginDialog::ID_Remember),
                SignInEnabled(dialog)};
    }

    // Runs the sign-in; the action plays the user once the dialog is up.
    bool Run(std::function<void(CSharvoLoginDialog*)> action)
    {
        // Has to exist before the next call, which shows the dialog modally and returns only once
        // the action has closed it. An action must therefore end with a click on Sign In or
        // Cancel.
        CWhileModal user([&](wxDialog* dialog) { action(Dialog(dialog)); });
        return UploadToSharvo(frame, wxString(), context);
    }

    // Fills the boxes, sets the tick and clicks Sign In.
    static void SignIn(CSharvoLoginDialog* dialog, const wxString& id, const wxString& password, bool remember)
    {
        dialog->SetText(CSharvoLoginDialog::ID_UserId, id);
        dialog->SetText(CSharvoLoginDialog::ID_Password, password);
        dialog->SetCheck(CSharvoLoginDialog::ID_Remember, remember);
        // Pumps and updates as well as checks, so the click below lands on a button that has
        // already taken in the new texts. The assertion is also why this helper returns void.
        ASSERT_TRUE(SignInEnabled(dialog));
        ClickOn(dialog->FindWindow(wxID_OK));
    }

    static void Cancel(CSharvoLoginDialog* dialog) { ClickOn(dialog->FindWindow(wxID_CANCEL)); }

    // Opens the dialog once more, notes what it shows and cancels.
    SOpening NextOpening()
    {
        SOpening seen;
        // A cancelled dialog makes Run return false, so looking at the dialog this way counts as
        // no sign-in.
        EXPECT_FALSE(Run([&](CSharvoLoginDialog* dialog) {
            seen = Look(dialog);
            Cancel(dialog);
        }));
        return seen;
    }

    wxFrame* frame = nullptr;
    // Takes the place of the global wxConfig as soon as the fixture is built, before SetUp, so the
    // dialogs read and write a scratch file and not the user's settings.
    CScratchConfig config;
    CMemorySecretStore secrets;
    CLoopbackSite site;
    CFormPostingBrowser browser;
    SSharvoSignInContext context;
    // What the sign-in wanted to tell the user, noted by the showMessage lambda instead of being
    // shown in a box that would wait for a click.
    std::vector<wxString> messages;
};

}  // namespace

TEST_F(SharvoLoginGui, FirstUseOffersEmptyBoxesAndSignsInOnlyWithBoth)
{
    SOpening first;
    // Each starts at the opposite of what is expected below, so a step that never ran shows up as
    // a failure.
    bool emptyId = true, emptyPassword = true, typedBoth = false;
    EXPECT_FALSE(Run([&](CSharvoLoginDialog* dialog) {
        first = Look(dialog);
        // Typed as a user would: the ID box has the focus when the dialog opens.
        ASSERT_TRUE(FocusTopLevel(dialog));
        wxUIActionSimulator sim;
        sim.Text("maker");
        PumpEvents(100);
        // At this point the ID is typed and the password still empty, the first of the two
        // half-filled states.
        emptyPassword = SignInEnabled(dialog);
        ClickOn(dialog->FindWindow(CSharvoLoginDialog::ID_Password));
        PumpEvents(50);
        sim.Text("pw");
        PumpEvents(100);
        typedBoth = SignInEnabled(dialog);
        EXPECT_TRUE(SaveScreenshot(dialog, "publish-sharvo-login.png"));
        // The other half-filled state: the password stays and only the ID goes.
        dialog->SetText(CSharvoLoginDialog::ID_UserId, "");
        emptyId = SignInEnabled(dialog);
        Cancel(dialog);
    }));
    EXPECT_EQ(first.title, "Upload File");
    EXPECT_EQ(first.id, "");
    EXPECT_EQ(first.password, "");
    EXPECT_EQ(first.remember, 1);
    EXPECT_FALSE(first.signInEnabled);
    EXPECT_FALSE(emptyPassword);
    EXPECT_TRUE(typedBoth);
    EXPECT_FALSE(emptyId);
    // Cancel saved nothing and sent nothing.
    EXPECT_EQ(config.Text(), "");
    EXPECT_TRUE(secrets.kept.empty());
    EXPECT_TRUE(browser.openedUrls.empty());
    EXPECT_TRUE(site.Requests().empty());
}

TEST_F(SharvoLoginGui, TheLoginReachesTheSiteInOnePostAndNowhereElse)
{
    CScratchDir temporary;
    // Temporary files made during the sign-in land in a folder of this test's own, which the scan
    // for the password further down covers.
    const CScopedEnvironment tmpdir("TMPDIR", temporary.Path().string());
    CLogCapture log;
    // Both values carry characters that mean something in a form body or in HTML, and letters
    // beyond ASCII, so a missed escape changes what arrives.
    const wxString id = wxString::FromUTF8("maker&co=1 ü日本");
    const wxString password = wxString::FromUTF8("p&ss w=rd é+%\"<>'");
    const std::string passwordText = password.utf8_string();

    EXPECT_TRUE(Run([&](CSharvoLoginDialog* dialog) { SignIn(dialog, id, password, true); }));
    // Has to stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(browser.openedUrls.size(), 1u);
    const std::string url = browser.openedUrls[0];
    const COneShotPage* page = PendingSharvoLoginPage();
    ASSERT_NE(page, nullptr);
    // The browser gets the launcher file, which leads on to the page.
    EXPECT_EQ(url, page->LauncherUrl().utf8_string());
    EXPECT_EQ(LauncherTarget(url), page->Url());
    EXPECT_EQ(page->BoundAddress(), "127.0.0.1");

    // Plays the browser: reads the launcher file, fetches the page it leads to, and posts the form
    // found there to the loopback site.
    ASSERT_TRUE(browser.FollowLatest());
    EXPECT_EQ(HeaderOf(browser.page, "Cache-Control"), "no-store");
    // Waits for at least one request; the size check after it holds that there was no second.
    ASSERT_TRUE(site.WaitForRequests(1));
    const auto requests = site.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].line, "POST /loginzvt.php HTTP/1.1");
    // FormFields splits the body at & and = before it decodes. The ID travels as
    // maker%26co%3D1+%C3%BC%E6%97%A5%E6%9C%AC, so its own & and = do not cut it into further
    // fields.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"act", "process"}, {"login_userid", id.utf8_string()}, {"login_pw", passwordText}};
    EXPECT_EQ(FormFields(requests[0].body), expected);

    // The page went out once: fetched again, or at another path, there is nothing.
    EXPECT_TRUE(page->WaitUntilStopped(2s));
    EXPECT_FALSE(HttpGet(page->Url()).connected);
    EXPECT_FALSE(std::filesystem::exists(FilePathOf(url)));
    EXPECT_FALSE(HttpGet("http://127.0.0.1:" + std::to_string(page->Port()) + "/favicon.ico").connected);

    // Neither the password nor the ID in any address, request line or log line; the password
    // in no file.
    for (const std::string& secret :
         {passwordText, FormEncoded(passwordText), id.utf8_string(), FormEncoded(id.utf8_string())}) {
        // Each value is looked for as typed and as a form encodes it, because an address would
        // hold p%26ss+w%3Drd and not p&ss w=rd.
        SCOPED_TRACE(secret);
        std::vector<std::string> lines = browser.requestLines;
        lines.push_back(url);
        lines.push_back(requests[0].line);
        lines.insert(lines.end(), log.lines.begin(), log.lines.end());
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // Covers the configuration, the temporary files and the home folder. The secret store of this
    // test lives in memory, so a remembered password has no reason to be in a file. FilesHolding
    // passes over files above 16 MiB.
    for (const auto& folder : {config.Dir(), temporary.Path(), std::filesystem::path(wxGetHomeDir().utf8_string())})
        EXPECT_EQ(FilesHolding(folder, passwordText), std::vector<std::string>()) << folder;
    EXPECT_EQ(secrets.kept.at(id), password);
    EXPECT_TRUE(messages.empty());

    // Remembered: the next dialog comes filled in from the secret store; cancelling it
    // changes neither the configuration nor the store.
    const std::string configBefore = config.Text();
    const SOpening next = NextOpening();
    EXPECT_EQ(next.id, id);
    EXPECT_EQ(next.password, password);
    EXPECT_EQ(next.remember, 1);
    EXPECT_TRUE(next.signInEnabled);
    EXPECT_EQ(config.Text(), configBefore);
    EXPECT_EQ(secrets.kept, (std::map<wxString, wxString>{{id, password}}));
    // Still the one address from the sign-in: opening and cancelling the second dialog started no
    // browser.
    EXPECT_EQ(browser.openedUrls.size(), 1u);
}

TEST_F(SharvoLoginGui, TheNextDialogShowsWhatRememberAndTheSecretStoreAllow)
{
    // One row for each outcome: what the user ticks and whether the store answers, then what the
    // following dialog has to show. The rows share one configuration, so the last one starts with
    // the ID saved by the row before and has to empty it.
    const struct {
        const char* what;
        bool storeAnswers;
        bool remember;
        const char* nextId;
        const char* nextPassword;
        int nextTick;
    } cases[] = {
        {"remembered", true, true, "maker", "s3cret", 1},
        {"remembered without a secret store", false, true, "maker", "", 1},
        {"not remembered", true, false, "", "", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // A login remembered before, to be kept or forgotten.
        secrets.answers = true;
        // Put straight into the map, past Store, so each row begins with exactly this one entry
        // whatever the row before left.
        secrets.kept = {{"earlier", "old"}};
        secrets.answers = test.storeAnswers;
        // Expected to succeed in the second row too: a store that does not answer costs the
        // remembered password, not the sign-in.
        EXPECT_TRUE(Run([&](CSharvoLoginDialog* dialog) { SignIn(dialog, "maker", "s3cret", test.remember); }));
        const SOpening next = NextOpening();
        EXPECT_EQ(next.id, test.nextId);
        EXPECT_EQ(next.password, test.nextPassword);
        EXPECT_EQ(next.remember, test.nextTick);
        EXPECT_EQ(config.Text().find("s3cret"), std::string::npos);
        // With answers false the store returns before it touches its map, so the earlier entry
        // stays there and says nothing about the sign-in. Otherwise it must be gone, replaced by
        // the new login or cleared.
        if (test.storeAnswers) {
            EXPECT_EQ(secrets.kept.count("earlier"), 0u);
        }
    }
}

TEST_F(SharvoLoginGui, CreateAccountOpensTheRegistrationPageOverHttpsAndKeepsTheDialog)
{
    bool stillOpen = false;
    EXPECT_FALSE(Run([&](CSharvoLoginDialog* dialog) {
        ClickOn(dialog->FindWindow(CSharvoLoginDialog::ID_Register));
        PumpEvents(100);
        // Read before Cancel, while the dialog should still be running its modal loop.
        stillOpen = dialog->IsModal();
        Cancel(dialog);
    }));
    EXPECT_TRUE(stillOpen);
    // The public address, although the context's siteBase is the loopback server: registration
    // does not follow siteBase.
    EXPECT_EQ(browser.openedUrls, std::vector<std::string>{"https://www.sharvo.example/user_regist.php"});
}

TEST_F(SharvoLoginGui, ABrowserThatDoesNotStartOrASiteThatIsNotSecureIsReported)
{
    const struct {
        const char* what;
        bool browserStarts;
        // Null leaves the fixture's loopback site in place, so the first row fails through the
        // browser alone.
        const char* base;
    } cases[] = {
        {"no browser", false, nullptr},
        {"a plain http site", true, "http://www.sharvo.example/"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // The fixture is shared by both rows, and each one expects exactly one message.
        messages.clear();
        // Open comes first so that the address is noted even when the start is then reported as
        // failed. The lambda refers to this pass's row and is therefore set anew in each pass.
        context.openBrowser = [&](const wxString& url) { return browser.Open(url) && test.browserStarts; };
        if (test.base)
            context.siteBase = test.base;
        EXPECT_FALSE(Run([&](CSharvoLoginDialog* dialog) { SignIn(dialog, "maker", "s3cret", true); }));
        EXPECT_EQ(messages, std::vector<wxString>{S::msg_e_sharvo_signin_failed});
        // After a failed sign-in no page holding the password may be left waiting to be fetched.
        EXPECT_EQ(PendingSharvoLoginPage(), nullptr);
    }
}

TEST_F(SharvoLoginGui, HeadlessChromiumSignsInThroughTheOneShotPage)
{
    // A profile folder of its own keeps Chromium away from the user's profile and from a running
    // instance.
    CScratchDir profile;
    const wxString password = wxString::FromUTF8("p&ss w=rd é");
    EXPECT_TRUE(
        Run([&](CSharvoLoginDialog* dialog) { SignIn(dialog, wxString::FromUTF8("maker&co ü"), password, false); }));
    ASSERT_EQ(browser.openedUrls.size(), 1u);
    // Runs through the shell, hence the single quotes around the profile path and the address. The
    // virtual time budget gives the page time to submit its form before the DOM is dumped and
    // Chromium exits.
    const std::string command =
        "chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update "
        "--disable-sync --no-first-run --user-data-dir='" +
        profile.Path().string() + "' --virtual-time-budget=5000 --dump-dom '" + browser.openedUrls[0] +
        "' >/dev/null 2>&1";
    // Blocks this thread until Chromium ends, with no events pumped, so the page has to be served
    // without the help of the event loop.
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(site.WaitForRequests(1, 10s));
    // A real browser may ask the site for more than the form's target, such as an icon, so only
    // the POST requests are counted.
    std::vector<CLoopbackSite::SRequest> posts;
    for (const auto& request : site.Requests())
        if (request.line.rfind("POST ", 0) == 0)
            posts.push_back(request);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].line, "POST /loginzvt.php HTTP/1.1");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"act", "process"}, {"login_userid", "maker&co \xc3\xbc"}, {"login_pw", password.utf8_string()}};
    EXPECT_EQ(FormFields(posts[0].body), expected);
    EXPECT_TRUE(PendingSharvoLoginPage()->WasFetched());
}

// The browser as the desktop starts it (through xdg-open, here a stand-in that notes what it was
// given): neither its arguments, nor its environment, nor the program's log hold any part of
// the page's secret address or of the password. What it is handed is a file of this user's
// alone that leads to the page, and the file is gone once the page is fetched.
TEST_F(SharvoLoginGui, TheStartedBrowserGetsNoPartOfTheSecretAddressOrThePassword)
{
    namespace fs = std::filesystem;
    CScratchDir bin;
    const fs::path notes = bin / "notes";
    fs::create_directory(notes);
    {
        // The inner block closes the stream, so the script is complete on disk before anything
        // runs it.
        std::ofstream script(bin / "xdg-open");
        // The arguments go to a .part file, one to a line, then the environment is written, and
        // only then is the .part file renamed. Once "arguments" exists, both notes are whole.
        script << "#!/bin/sh\n"
                  "printf '%s\\n' \"$@\" > '"
               << (notes / "arguments.part").string()
               << "'\n"
                  "env > '"
               << (notes / "environment").string()
               << "'\n"
                  "mv '"
               << (notes / "arguments.part").string() << "' '" << (notes / "arguments").string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // Copied into a string, because the pointer from getenv may no longer hold once setenv has
    // run.
    const std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.Path().string() + ":" + previousPath).c_str(), 1);
    // Restores PATH from a destructor, so that it also happens when an assertion leaves the test
    // early.
    struct SRestorePath {
        std::string path;
        ~SRestorePath() { ::setenv("PATH", path.c_str(), 1); }
    } restorePath{previousPath};

    CLogCapture log;
    const wxString password = wxString::FromUTF8("s3cr&t pw é");
    context.openBrowser = BrowserOpener();  // the desktop's own
    ASSERT_TRUE(Run([&](CSharvoLoginDialog* dialog) { SignIn(dialog, "maker", password, false); }));
    const COneShotPage* page = PendingSharvoLoginPage();
    ASSERT_NE(page, nullptr);
    // The opener runs on its own; its notes are complete once "arguments" is there.
    for (int waited = 0; waited < 400 && !fs::exists(notes / "arguments"); ++waited)
        PumpEvents(50);
    ASSERT_TRUE(fs::exists(notes / "arguments"));
    std::ifstream argumentsIn(notes / "arguments");
    std::vector<std::string> arguments;
    for (std::string line; std::getline(argumentsIn, line);)
        arguments.push_back(line);
    // One line means one argument: the browser was handed the file and nothing besides.
    ASSERT_EQ(arguments.size(), 1u);
    std::ifstream environmentIn(notes / "environment");
    std::stringstream environment;
    environment << environmentIn.rdbuf();

    // The path is a slash and the token; substr(1) drops the slash.
    const std::string token = ParseLoopbackUrl(page->Url()).path.substr(1);
    ASSERT_EQ(token.size(), 32u);
    std::vector<std::string> parts;
    // Overlapping pieces of eight characters, 25 of them for a token of 32 (starting at 0 to 24).
    // Any run of eight or more characters of the token contains one of them, so a partial leak is
    // found as well as a full one.
    for (size_t at = 0; at + 8 <= token.size(); ++at)
        parts.push_back(token.substr(at, 8));
    // The password is looked for whole, as typed and as s3cr%26t+pw+%C3%A9.
    for (const std::string& secret : {password.utf8_string(), FormEncoded(password.utf8_string())})
        parts.push_back(secret);
    for (const std::string& part : parts) {
        SCOPED_TRACE(part);
        EXPECT_EQ(arguments[0].find(part), std::string::npos) << arguments[0];
        EXPECT_EQ(environment.str().find(part), std::string::npos);
        for (const std::string& line : log.lines)
            EXPECT_EQ(line.find(part), std::string::npos) << line;
    }

    // The file: mode 0600 in a folder of mode 0700, leading to the page.
    const std::string file = arguments[0].rfind("file://", 0) == 0 ? FilePathOf(arguments[0]) : arguments[0];
    EXPECT_EQ(file, page->LauncherPath().utf8_string());
    // The permissions have to be read before the page is fetched below, since the fetch makes the
    // file go away.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(fs::path(file).parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(LauncherTarget("file://" + file), page->Url());
    // Fetches the page without posting its form: the fetch alone has to end the page and remove
    // the launcher.
    const SHttpReply fetched = HttpGet(LauncherTarget("file://" + file));
    EXPECT_EQ(fetched.status, 200);
    EXPECT_NE(fetched.body.find("name=\"login_pw\""), std::string::npos);
    // The file and its folder are looked for only after the page has stopped, to give the removal
    // time to happen.
    ASSERT_TRUE(page->WaitUntilStopped(2s));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(fs::path(file).parent_path()));
}
