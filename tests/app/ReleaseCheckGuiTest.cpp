// The update check against a loopback web server: what the user is told, what is stored, that
// only the fixed download page is opened, and that the program keeps running while it waits.

#include "app/AppShell.h"
#include "app/ReleaseCheck.h"
#include "document/QuilloDocument.h"
#include "publish/video/ExportVideoDialog.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPaths.h"
#include "toolbox/PrefMan.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <optional>
#include <wx/filepicker.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace S = NLocDependString;
using quillo_test::CLoopbackHttpServer;
using quillo_test::CMessageBoxAnswerer;
using EMode = quillo_test::CLoopbackHttpServer::EMode;

namespace {

// Each test runs with a settings file in its own scratch folder, a launcher that records what
// would be opened, and the check pointed at the loopback server. The tests set the server's reply,
// run a check, and compare the messages, the launches and the stored day.
class ReleaseCheck : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        // wxConfigBase::Set hands back the configuration it replaces, and the caller then owns it,
        // hence the delete around the call.
        delete wxConfigBase::Set(
            new wxFileConfig("QuilloTest", "", (scratch / "q.conf").string(), "", wxCONFIG_USE_LOCAL_FILE));
        NAppShell::SShellSeams seams = NAppShell::Seams();
        // The lambda keeps a pointer to the fixture, so TearDown must take the seams away while
        // the fixture still exists. The suffix lets a test tell an opened address from another
        // launch target, and returning true reports the launch as done.
        seams.launch = [this](const wxString& target, bool isAddress) {
            launched.push_back(target + (isAddress ? " (address)" : ""));
            return true;
        };
        // An optional lets the scope begin here and end in TearDown instead of following the
        // fixture's own lifetime.
        shellSeams.emplace(std::move(seams));
        PointAt(server.Address());
    }
    void TearDown() override
    {
        // The checker is stopped first, while the recording launcher and the scratch settings are
        // still in place, so that a check left running by a test can't finish against the real
        // ones.
        CReleaseChecker::Instance().Shutdown();
        wxUnsetEnv("QUILLO_VERSION_CHECK_URL");
        shellSeams.reset();
        // This deletes the file configuration made in SetUp. The scratch folder is a member and
        // outlives TearDown, so the configuration can still write its file as it goes.
        delete wxConfigBase::Set(nullptr);
        CGuiTest::TearDown();
    }
    static void PointAt(const std::string& address) { wxSetEnv("QUILLO_VERSION_CHECK_URL", address); }

    // Starts a check and lets the program run until its answer has been handled.
    void Check(bool manual, int limitMs = 15000)
    {
        // The answer arrives through the event loop, so the loop below pumps events instead of
        // sleeping. It gives up at the limit without failing, and a check that got stuck shows in
        // the caller's expectations.
        CReleaseChecker::Instance().Start(manual);
        wxStopWatch watch;
        while (CReleaseChecker::Instance().IsRunning() && watch.Time() < limitMs)
            quillo_test::PumpEvents(20);
        // One more round handles what was queued just as the check ended.
        quillo_test::PumpEvents(20);
    }
    // 0 stands for no day stored, which leaves an automatic check due.
    static int StoredDate() { return CPrefMan::GetPreference(CPrefMan::prefWhenUpdatesChecked); }

    quillo_test::CScratchDir scratch;
    CLoopbackHttpServer server;
    std::vector<wxString> launched;
    std::optional<NAppShell::CScopedShellSeams> shellSeams;
};

}  // namespace

TEST_F(ReleaseCheck, ANewerReleaseAnsweredYesOpensTheFixedDownloadPage)
{
    for (const char* version : {"3.0.10", "3.0.2.1", "4"}) {
        launched.clear();
        // The reply names another address: it is never the one opened.
        server.SetBody(std::string("[linux]\nus=") + version + "\nurl=https://elsewhere.example/\n");
        // A new answerer for each version starts with an empty message list, so the count of one
        // belongs to this check.
        CMessageBoxAnswerer yes(wxID_YES);
        Check(true);
        ASSERT_EQ(yes.messages.size(), 1u) << version;
        EXPECT_EQ(yes.messages[0], S::msg_ask_access_latest_version_page);
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0], "https://" + S::rs_new_release_url + " (address)");
    }
    // Answered No: nothing is opened.
    launched.clear();
    // The server still serves version 4 from the loop's last round, so the question is asked
    // again.
    CMessageBoxAnswerer no(wxID_NO);
    Check(true);
    EXPECT_EQ(no.messages.size(), 1u);
    EXPECT_TRUE(launched.empty());
}

TEST_F(ReleaseCheck, OnDemandWithoutANewerReleaseSaysSoAndStoresTheDay)
{
    // The clock is pinned so that the day read here and the day stored by the checks below can't
    // fall on two sides of midnight.
    CPrefMan::Clock() = [] { return wxDateTime(5, wxDateTime::Mar, 2026); };
    const int today = CPrefMan::GetIntDate();
    // The same version, an older one, and a reply for another platform only (the site was
    // reached, so the day counts).
    for (const char* reply : {"[linux]\nus=3.0.2\n", "[linux]\nus=3.0\n", "[macosx]\nus=9.0.0\n"}) {
        // Without this reset the day stored for the first reply would satisfy the expectation for
        // the later ones.
        CPrefMan::SetPreference(CPrefMan::prefWhenUpdatesChecked, 0);
        server.SetBody(reply);
        CMessageBoxAnswerer ok(wxID_OK);
        Check(true);
        ASSERT_EQ(ok.messages.size(), 1u) << reply;
        EXPECT_EQ(ok.messages[0], S::msg_no_newer_version) << reply;
        EXPECT_EQ(StoredDate(), today) << reply;
        EXPECT_TRUE(launched.empty());
    }
    // The clock is static and would otherwise carry the pinned day into later tests of the same
    // process.
    CPrefMan::Clock() = nullptr;
}

TEST_F(ReleaseCheck, AFailedRequestSaysSoOnDemandAndStoresNoDay)
{
    // In the last case the server itself would serve normally, and only the address, a port with
    // no listener, makes the request fail.
    const struct {
        EMode mode;
        bool closedPort;
        const char* what;
    } cases[] = {
        {EMode::NotFound, false, "404"},
        {EMode::Oversize, false, "a reply over 64 KiB"},
        {EMode::Serve, true, "nothing listening"},
    };
    for (const auto& c : cases) {
        // Mode and address are both set anew for each case, since either would otherwise stay from
        // the case before.
        server.SetMode(c.mode);
        PointAt(c.closedPort ? "http://127.0.0.1:" + std::to_string(quillo_test::ClosedLoopbackPort()) + "/v.txt"
                             : server.Address());
        {
            CMessageBoxAnswerer ok(wxID_OK);
            Check(true);
            ASSERT_EQ(ok.messages.size(), 1u) << c.what;
            EXPECT_EQ(ok.messages[0], S::msg_e_failed_to_get_latestversion) << c.what;
        }
        EXPECT_EQ(StoredDate(), 0) << c.what;
        // The automatic check fails silently.
        CPrefMan::SetPreference(CPrefMan::prefCheckUpdates, true);
        // The automatic check needs the preference on and no day stored. Otherwise it would send
        // no request, and its silence would prove nothing about failures.
        CMessageBoxAnswerer silent(wxID_OK);
        Check(false);
        EXPECT_TRUE(silent.messages.empty()) << c.what;
        EXPECT_EQ(StoredDate(), 0) << c.what;
        CPrefMan::SetPreference(CPrefMan::prefCheckUpdates, false);
    }
}

TEST_F(ReleaseCheck, TheAutomaticCheckAsksOnlyWhenAllowedAndNotYetToday)
{
    // The reply names the running version, so even the check that goes through has no message to
    // show.
    server.SetBody("[linux]\nus=3.0.2\n");
    CMessageBoxAnswerer ok(wxID_OK);
    Check(false);  // not allowed
    EXPECT_EQ(server.Hits(), 0);

    CPrefMan::SetPreference(CPrefMan::prefCheckUpdates, true);
    CPrefMan::SetPreference(CPrefMan::prefWhenUpdatesChecked, CPrefMan::GetIntDate());
    Check(false);  // done today
    EXPECT_EQ(server.Hits(), 0);

    // Allowed and due; asked twice at once (two windows' first idle time): one request.
    CPrefMan::SetPreference(CPrefMan::prefWhenUpdatesChecked, 0);
    // No events are pumped between this start and the one inside Check, so the second comes while
    // the first is still under way and must not send its own request.
    CReleaseChecker::Instance().Start(false);
    Check(false);
    EXPECT_EQ(server.Hits(), 1);
    EXPECT_EQ(StoredDate(), CPrefMan::GetIntDate());
    EXPECT_TRUE(ok.messages.empty());  // nothing to say without a newer release
}

TEST_F(ReleaseCheck, AServerThatNeverAnswersEndsInTheTimeoutWhileTheProgramRuns)
{
    server.SetMode(EMode::NeverAnswer);
    // The ticks come through the same event loop as the program's windows, so a check that blocked
    // the main thread would stop them.
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    timer.Start(100);
    CMessageBoxAnswerer ok(wxID_OK);
    wxStopWatch watch;
    // The limit is raised above Check's usual one so that the request's own timeout can end the
    // wait. IsRunning being false afterwards shows that it did.
    Check(true, 20000);
    const long elapsed = watch.Time();
    timer.Stop();
    EXPECT_FALSE(CReleaseChecker::Instance().IsRunning());
    EXPECT_LE(elapsed, (NReleaseCheck::kTimeoutSeconds + 2) * 1000);
    // At one tick every 100 ms, 20 ticks stand for about two seconds of a running event loop.
    EXPECT_GE(ticks, 20);  // the timer kept firing all along
    ASSERT_EQ(ok.messages.size(), 1u);
    EXPECT_EQ(ok.messages[0], S::msg_e_failed_to_get_latestversion);
    EXPECT_EQ(StoredDate(), 0);
}

TEST_F(ReleaseCheck, EndingTheProgramStopsAWaitingRequestAndDropsItsAnswer)
{
    server.SetMode(EMode::NeverAnswer);
    CMessageBoxAnswerer ok(wxID_OK);
    CReleaseChecker::Instance().Start(true);
    // The pause lets the request get under way, so that Shutdown meets one that is waiting.
    quillo_test::PumpEvents(300);
    wxStopWatch watch;
    CReleaseChecker::Instance().Shutdown();
    EXPECT_LT(watch.Time(), 3000);
    // An answer posted despite the shutdown would show its message during this round.
    quillo_test::PumpEvents(100);
    EXPECT_TRUE(ok.messages.empty());
}

// The automatic check waiting for a server that never answers, and the same check ended with
// no answer, beside the Export Video dialog: the box shows the whole proposed path and OK may
// be pressed.
TEST_F(ReleaseCheck, TheExportDialogShowsTheWholePathWhileACheckWaitsAndAfterItFailed)
{
    const std::filesystem::path work = scratch / "work";
    std::filesystem::create_directories(work);
    CQuilloDocument document;
    document.SetFilename(wxString::FromUTF8((work / "show.qlo").string()));
    document.SetDocumentSaved(true);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "show - Quillo3");
    frame->Show();
    const wxString proposed = wxString::FromUTF8((work / "show.mov").string());
    // The waiting pass comes first and is ended by the Shutdown at the bottom of the loop, so the
    // second pass also needs the checker to start again after a shutdown.
    for (const EMode mode : {EMode::NeverAnswer, EMode::NotFound}) {
        SCOPED_TRACE(mode == EMode::NeverAnswer ? "waiting" : "failed");
        server.SetMode(mode);
        CPrefMan::SetPreference(CPrefMan::prefCheckUpdates, true);
        CPrefMan::SetPreference(CPrefMan::prefWhenUpdatesChecked, 0);
        if (mode == EMode::NeverAnswer) {
            CReleaseChecker::Instance().Start(false);
            quillo_test::PumpEvents(300);
            ASSERT_TRUE(CReleaseChecker::Instance().IsRunning());
        } else {
            Check(false);
            ASSERT_FALSE(CReleaseChecker::Instance().IsRunning());
        }
        wxString box, path;
        bool ok = false;
        // The action runs while the dialog is modal, so it must be set up before AskVideoExport,
        // which returns only once the dialog has ended. Cancelling makes that call answer false.
        quillo_test::CWhileModal inside([&](wxDialog* dialog) {
            quillo_test::PumpEvents(200);
            auto* picker = static_cast<wxFilePickerCtrl*>(dialog->FindWindow(CExportVideoDialog::kPickerId));
            // The text box and the picker's own path are read separately, because the box could
            // show something other than the path the picker holds.
            box = picker->GetTextCtrl()->GetValue();
            path = picker->GetPath();
            ok = dialog->FindWindow(wxID_OK)->IsEnabled();
            quillo_test::SaveScreenshot(dialog, mode == EMode::NeverAnswer ? "export-video-while-check-waits.png"
                                                                           : "export-video-after-check-failed.png");
            dialog->EndModal(wxID_CANCEL);
        });
        wxString chosen;
        int bitRate = 0;
        EXPECT_FALSE(AskVideoExport(frame, &document, &chosen, &bitRate));
        EXPECT_EQ(box, proposed);
        EXPECT_EQ(path, proposed);
        EXPECT_TRUE(ok);
        CReleaseChecker::Instance().Shutdown();
    }
    // Destroy only marks the frame for deletion, and the round of events after it lets the
    // deletion happen.
    frame->Destroy();
    quillo_test::PumpEvents(20);
}

// Only a test's own server on this computer may take the check's place.
TEST_F(ReleaseCheck, TheEnvironmentMovesTheCheckOnlyToThisComputer)
{
    const struct {
        const char* set;
        bool honoured;
    } cases[] = {
        {"http://127.0.0.1:8080/v.txt", true},
        {"HTTP://[::1]:8080/v.txt", true},
        {"https://localhost/v.txt", true},
        {"https://www.elsewhere.example/v.txt", false},
        {"http://www.elsewhere.example/v.txt", false},
        {"http://127.0.0.1:@www.elsewhere.example/v.txt", false},
        {"http://localhost.www.elsewhere.example/v.txt", false},
        {"http://localhost./v.txt", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        PointAt(c.set);
        EXPECT_EQ(NReleaseCheck::CheckAddress(), c.honoured ? wxString(c.set) : S::rs_version_check_url);
    }
}

// This calls Fetch directly and needs no fixture. Plain http is refused for another host, and an
// address without a scheme is refused even when it names this computer.
TEST(ReleaseFetch, RefusesAddressesThatAreNotHttpsOrOnThisComputer)
{
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://a/", "", "127.0.0.1/x",
                                "http://www.veldrane.example/v.txt", "http://127.0.0.1:@www.veldrane.example/v.txt"})
        EXPECT_FALSE(NReleaseCheck::Fetch(address).ok) << address;
}
