// Addresses the program sends something to, read as addresses: which go anywhere over https,
// which reach this computer only, and which are refused however they are dressed up.

#include "toolbox/WebAddress.h"

#include <gtest/gtest.h>

using luwx::IsLoopbackWebAddress;
using luwx::IsSafeWebAddress;
using luwx::ParseWebAddress;

TEST(WebAddress, HttpsGoesAnywhereAndPlainHttpOrAnOverrideOnlyToThisComputer)
{
    const struct {
        const char* address;
        bool safe;      // a site to sign in to, an update address
        bool loopback;  // an update address an environment variable may set
    } cases[] = {
        {"https://www.sharvo.example/", true, false},
        {"https://www.sharvo.example", true, false},
        {"HTTPS://WWW.SHARVO.EXAMPLE/", true, false},
        {"HtTpS://www.sharvo.example:8443/site/", true, false},
        {"http://www.sharvo.example/", false, false},
        {"http://127.0.0.1/", true, true},
        {"HTTP://127.0.0.1:8080/versions.txt", true, true},
        {"http://127.9.8.7:1/", true, true},
        {"https://127.0.0.1:65535/", true, true},
        {"http://localhost:9/site/", true, true},
        {"http://LocalHost/", true, true},
        {"http://[::1]:8080/", true, true},
        {"http://[0:0:0:0:0:0:0:1]/", true, true},
        // A user part: what follows "@" is the host a browser goes to.
        {"http://127.0.0.1:@other.example/", false, false},
        {"http://127.0.0.1@other.example/", false, false},
        {"http://localhost:80@other.example/", false, false},
        {"https://user:pw@www.sharvo.example/", false, false},
        {"https://@www.sharvo.example/", false, false},
        {"http://other.example\\@127.0.0.1/", false, false},
        {"http://other.example#@127.0.0.1/", false, false},
        // Names that only begin like this computer, or are written another way.
        {"http://localhost./", false, false},
        {"http://localhost.other.example/", false, false},
        {"http://127.0.0.1.other.example/", false, false},
        {"http://127.0.0.1.nip.io/", false, false},
        {"http://localhostx/", false, false},
        {"http://127.1/", false, false},
        {"http://0177.0.0.1/", false, false},
        {"http://0x7f000001/", false, false},
        {"http://2130706433/", false, false},
        {"http://[::ffff:127.0.0.1]/", false, false},
        {"http://[::2]/", false, false},
        {"http://[::1/", false, false},
        {"http://[::1]x/", false, false},
        {"http://128.0.0.1/", false, false},
        // Ports.
        {"http://127.0.0.1:0/", false, false},
        {"http://127.0.0.1:65536/", false, false},
        {"http://127.0.0.1:/", false, false},
        {"http://127.0.0.1:80:80/", false, false},
        {"http://127.0.0.1:8o/", false, false},
        {"https://www.sharvo.example:-1/", false, false},
        // Other schemes and no address at all.
        {"ftp://127.0.0.1/", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)//", false, false},
        {"//127.0.0.1/", false, false},
        {"127.0.0.1:8080", false, false},
        {"https://", false, false},
        {"https:///path", false, false},
        {"http://127.0.0.1 /", false, false},
        {"http://127.0.0.1/\n", false, false},
        {"", false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.address);
        EXPECT_EQ(IsSafeWebAddress(test.address), test.safe);
        EXPECT_EQ(IsLoopbackWebAddress(test.address), test.loopback);
    }
}

TEST(WebAddress, TheParsedPartsAreTheOnesABrowserWouldUse)
{
    const auto site = ParseWebAddress("HTTPS://WWW.Sharvo.example:8443/a/b?c=@d#e");
    ASSERT_TRUE(site);
    EXPECT_EQ(site->scheme, "https");
    EXPECT_EQ(site->host, "www.sharvo.example");
    EXPECT_EQ(site->port, 8443);
    EXPECT_EQ(site->rest, "/a/b?c=@d#e");

    const auto local = ParseWebAddress("http://[::1]?x");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->host, "::1");
    EXPECT_EQ(local->port, 0);
    EXPECT_EQ(local->rest, "?x");
}
