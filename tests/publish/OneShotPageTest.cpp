// The one-shot sign-in page server: served once to a GET of its random path on 127.0.0.1 only,
// every other request turned away without using the page up, idle connections in nobody's way,
// the launcher file private and short-lived, and stopped after its lifetime.

#include "publish/share/OneShotPage.h"
#include "publish/SignInTestKit.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <vector>

using namespace quillo_test;
using namespace std::chrono_literals;

namespace {

const std::string kPage = "<html><body>one shot</body></html>";

std::string PathOf(const COneShotPage& page)
{
    return ParseLoopbackUrl(page.Url()).path;
}

}  // namespace

TEST(OneShotPage, OnlyAGetOfItsOwnPathEarnsThePageAndOnlyOnce)
{
    COneShotPage page(kPage);
    ASSERT_TRUE(page.IsServing());
    const std::string path = PathOf(page);
    std::string upper = path;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const struct {
        const char* what;
        std::string request;
    } turnedAway[] = {
        {"the root", "GET / HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a longer path", "GET " + path + "x HTTP/1.1\r\n\r\n"},
        {"a shorter path", "GET " + path.substr(0, path.size() - 1) + " HTTP/1.1\r\n\r\n"},
        {"a query", "GET " + path + "?a=1 HTTP/1.1\r\n\r\n"},
        {"the path in capitals", "GET " + upper + " HTTP/1.1\r\n\r\n"},
        {"a POST", "POST " + path + " HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc"},
        {"a HEAD", "HEAD " + path + " HTTP/1.1\r\n\r\n"},
        {"another version", "GET " + path + " HTTP/2.0\r\n\r\n"},
        {"no version", "GET " + path + "\r\n\r\n"},
        {"a head cut short", "GET " + path + " HTTP/1.1\r\nHost: x\r\n"},
        {"a head past the limit",
         "GET " + path + " HTTP/1.1\r\nX-Pad: " + std::string(COneShotPage::kMaxHead, 'a') + "\r\n\r\n"},
        {"bytes that are no HTTP", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)},
    };
    for (const auto& test : turnedAway) {
        SCOPED_TRACE(test.what);
        const SHttpReply reply = HttpExchange(page.Port(), test.request);
        EXPECT_TRUE(reply.connected);
        EXPECT_EQ(reply.status, 404);
        EXPECT_EQ(reply.body, "");
        EXPECT_TRUE(page.IsServing());
    }

    const SHttpReply first = HttpGet(page.Url());
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, kPage);
    EXPECT_EQ(HeaderOf(first, "Cache-Control"), "no-store");
    EXPECT_EQ(HeaderOf(first, "Content-Type"), "text/html; charset=utf-8");
    ASSERT_TRUE(page.WaitUntilStopped(2s));
    EXPECT_TRUE(page.WasFetched());

    for (const std::string& again :
         {page.Url(), std::string("http://127.0.0.1:") + std::to_string(page.Port()) + "/"}) {
        SCOPED_TRACE(again);
        EXPECT_FALSE(HttpGet(again).connected);
    }
}

TEST(OneShotPage, ListensOnTheLoopbackAddressAloneUnderAPathNobodyCanGuess)
{
    COneShotPage one(kPage), two(kPage);
    ASSERT_TRUE(one.IsServing());
    ASSERT_TRUE(two.IsServing());
    EXPECT_EQ(one.BoundAddress(), "127.0.0.1");
    // The whole of 127/8 reaches this computer; a server bound to every address would answer here.
    EXPECT_FALSE(HttpExchange(one.Port(), "GET / HTTP/1.1\r\n\r\n", "127.0.0.2").connected);
    EXPECT_TRUE(std::regex_match(PathOf(one), std::regex("/[0-9a-f]{32}"))) << PathOf(one);
    EXPECT_NE(PathOf(one), PathOf(two));
    EXPECT_NE(one.Port(), two.Port());
}

TEST(OneShotPage, APageNeverFetchedStopsAfterAMinute)
{
    CFakeClock clock;
    COneShotPage page(kPage, COneShotPage::kDefaultLifetime, clock.Fn());
    ASSERT_TRUE(page.IsServing());

    clock.Advance(59s);
    EXPECT_FALSE(page.WaitUntilStopped(300ms));
    // A turned-away request is still answered at that point.
    EXPECT_EQ(HttpExchange(page.Port(), "GET / HTTP/1.1\r\n\r\n").status, 404);

    clock.Advance(2s);
    ASSERT_TRUE(page.WaitUntilStopped(2s));
    EXPECT_FALSE(page.WasFetched());
    EXPECT_FALSE(HttpGet(page.Url()).connected);
}

// Local connections that send nothing, or half a head, and wait: the browser's request is
// answered all the same, at once, while they wait (the clock stands still, so no connection's
// time limit runs out and none of them is answered before the page is served). A crowd beyond
// the connections kept open loses its oldest. None of them is ever answered: once the page is
// out they are closed unanswered.
TEST(OneShotPage, IdleLocalConnectionsDoNotHoldUpThePage)
{
    for (const int idleCount : {10, 20, 40}) {
        SCOPED_TRACE(idleCount);
        CFakeClock clock;
        COneShotPage page(kPage, COneShotPage::kDefaultLifetime, clock.Fn());
        ASSERT_TRUE(page.IsServing());
        std::vector<int> idle;
        for (int i = 0; i < idleCount; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(static_cast<uint16_t>(page.Port()));
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
            if (i % 2)
                ::send(fd, "GET /", 5, MSG_NOSIGNAL);
            idle.push_back(fd);
        }

        const SHttpReply reply = HttpGet(page.Url());
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, kPage);
        EXPECT_TRUE(page.WaitUntilStopped(2s));
        EXPECT_TRUE(page.WasFetched());

        for (const int fd : idle) {
            pollfd waiting{fd, POLLIN, 0};
            EXPECT_EQ(::poll(&waiting, 1, 10000), 1);
            char buffer[64];
            EXPECT_LE(::recv(fd, buffer, sizeof buffer, 0), 0);  // closed, with no answer
            ::close(fd);
        }
    }
}

// The browser is handed a file, not the secret address: readable by this user alone, leading to
// the page, and gone once the page has been fetched, or once its lifetime has run out.
TEST(OneShotPage, TheLauncherFileIsPrivateLeadsToThePageAndGoesWhenTheServerStops)
{
    namespace fs = std::filesystem;
    for (const bool fetched : {true, false}) {
        SCOPED_TRACE(fetched ? "fetched" : "never fetched");
        CFakeClock clock;
        COneShotPage page(kPage, COneShotPage::kDefaultLifetime, clock.Fn());
        ASSERT_TRUE(page.IsServing());
        const std::string file = page.LauncherPath().utf8_string();
        EXPECT_EQ(FilePathOf(page.LauncherUrl().utf8_string()), file);
        EXPECT_EQ(page.LauncherUrl().utf8_string().find(PathOf(page)), std::string::npos);
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status(fs::path(file).parent_path()).permissions(), fs::perms::owner_all);
        EXPECT_EQ(LauncherTarget(page.LauncherUrl().utf8_string()), page.Url());

        if (fetched)
            EXPECT_EQ(HttpGet(page.Url()).status, 200);
        else
            clock.Advance(COneShotPage::kDefaultLifetime + 1s);
        ASSERT_TRUE(page.WaitUntilStopped(2s));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(fs::path(file).parent_path()));
    }
}
