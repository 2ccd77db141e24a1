// The sharing-site login as it is kept (ID in the configuration, password in the secret store
// only) and the page that signs in (a self-submitting form, its values escaped).

#include "publish/share/SecretStore.h"
#include "publish/share/SharvoLogin.h"
#include "publish/SignInTestKit.h"
#include "toolbox/ScopedConfig.h"
#include "toolbox/TextScrambler.h"

#include <gtest/gtest.h>

using namespace quillo_test;

namespace {

class SharvoLogin : public ::testing::Test {
protected:
    CScratchConfig config;
    CMemorySecretStore secrets;

    // Saves through an object that is gone afterwards, so what Load finds can only have come
    // through the configuration or the secret store.
    void Save(const wxString& id, const wxString& password, int remember)
    {
        CSharvoUtil login(secrets);
        login.SetSharvoUserIdPass(id, password, remember);
        login.SaveConfig(kSharvoConfigGroup);
    }
    CSharvoUtil Load()
    {
        CSharvoUtil login(secrets);
        login.LoadConfig(kSharvoConfigGroup);
        return login;
    }
    wxString Key(const wxString& key)
    {
        luwx::SScopedConfig group(kSharvoConfigGroup);
        return group->Read(key, "<none>");
    }
};

}  // namespace

TEST_F(SharvoLogin, FirstUseRemembersByDefaultWithNothingFilledIn)
{
    const CSharvoUtil login = Load();
    // Nothing has been saved yet, so this is the default: the tick is on before the user has
    // chosen.
    EXPECT_EQ(login.GetRemember(), 1);
    EXPECT_EQ(login.GetId(), "");
    EXPECT_EQ(login.GetPassword(), "");
}

TEST_F(SharvoLogin, ARememberedPasswordIsKeptInTheSecretStoreAloneAndOnlyWhenItAnswers)
{
    const wxString id = wxString::FromUTF8("maker&co ü"), password = wxString::FromUTF8("s3cret&日本");
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "with a secret store" : "without a secret store");
        // The second pass must not find the password that the first one stored.
        secrets.kept.clear();
        secrets.answers = answers;
        Save(id, password, 1);
        EXPECT_EQ(Key("Remember"), "1");
        // The ID is kept in both passes; only the password depends on the store.
        EXPECT_EQ(Key("ID"), id);
        EXPECT_EQ(Key("PASS"), "<none>");
        EXPECT_EQ(config.Text().find(password.utf8_string()), std::string::npos);
        // The scrambled form is searched for too, as a password written that way would slip past
        // the plain search above.
        EXPECT_EQ(config.Text().find(TinyEncryptText2(password).utf8_string()), std::string::npos);

        const CSharvoUtil again = Load();
        EXPECT_EQ(again.GetId(), id);
        EXPECT_EQ(again.GetPassword(), answers ? password : wxString());
        EXPECT_EQ(secrets.kept.size(), answers ? 1u : 0u);
    }
}

TEST_F(SharvoLogin, UntickingRememberEmptiesTheIdAndForgetsTheSecret)
{
    // Gives the second save something to forget, both in the configuration and in the store.
    Save("maker", "s3cret", 1);
    Save("maker", "s3cret", 0);
    EXPECT_EQ(Key("Remember"), "0");
    EXPECT_EQ(Key("ID"), "");
    EXPECT_TRUE(secrets.kept.empty());
    const CSharvoUtil again = Load();
    EXPECT_EQ(again.GetRemember(), 0);
    EXPECT_EQ(again.GetId(), "");
    EXPECT_EQ(again.GetPassword(), "");
}

TEST_F(SharvoLogin, AnOldScrambledPasswordIsNeverReadAndIsErasedByTheNextSave)
{
    // The old entry has to go whether the new login is to be remembered or not.
    for (const int remember : {1, 0}) {
        SCOPED_TRACE(remember);
        {
            // The inner block ends the scoped group before Load opens the same one.
            luwx::SScopedConfig group(kSharvoConfigGroup);
            group->Write("Remember", 1L);
            group->Write("ID", "maker");
            group->Write("PASS", TinyEncryptText2("old secret"));
        }
        secrets.kept.clear();
        // The store is empty and PASS is filled, so an empty password shows that the old entry was
        // not used.
        EXPECT_EQ(Load().GetPassword(), "");
        Save("maker", "new secret", remember);
        EXPECT_EQ(Key("PASS"), "<none>");
        EXPECT_EQ(config.Text().find("PASS"), std::string::npos);
    }
}

TEST_F(SharvoLogin, ThePageIsAFormThatPostsBothFieldsToTheSiteAndSubmitsItself)
{
    // Between them the values hold all five characters that HTML escapes: the ID a"b<c>&d'e has to
    // come out as a&quot;b&lt;c&gt;&amp;d&#39;e, or its quote would end the value attribute early.
    const std::string page = MakeSharvoLoginPage("https://www.sharvo.example/", wxString::FromUTF8("a\"b<c>&d'e"),
                                                 wxString::FromUTF8("p&w=é \"x\""));
    EXPECT_NE(
        page.find("<form method=\"post\" action=\"https://www.sharvo.example/loginzvt.php\" accept-charset=\"UTF-8\">"),
        std::string::npos);
    EXPECT_NE(page.find("<input type=\"hidden\" name=\"act\" value=\"process\">"), std::string::npos);
    EXPECT_NE(page.find("name=\"login_userid\" value=\"a&quot;b&lt;c&gt;&amp;d&#39;e\">"), std::string::npos);
    // The é stays as its two UTF-8 bytes, which is why the page must declare its charset, as
    // checked below.
    EXPECT_NE(page.find("name=\"login_pw\" value=\"p&amp;w=\xc3\xa9 &quot;x&quot;\">"), std::string::npos);
    EXPECT_NE(page.find("<script>document.forms[0].submit();</script>"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
}

TEST_F(SharvoLogin, TheSiteIsReachedOverHttpsOrOnThisComputerOnly)
{
    const struct {
        const char* base;
        const char* action;  // empty: refused
    } cases[] = {
        {"https://www.sharvo.example/", "https://www.sharvo.example/loginzvt.php"},
        {"https://www.sharvo.example", "https://www.sharvo.example/loginzvt.php"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/loginzvt.php"},
        {"http://localhost:9/site/", "http://localhost:9/site/loginzvt.php"},
        {"http://www.sharvo.example/", ""},
        {"HTTPS://www.sharvo.example/", "HTTPS://www.sharvo.example/loginzvt.php"},
        {"http://[::1]:8080/", "http://[::1]:8080/loginzvt.php"},
        {"http://127.0.0.1.evil.example/", ""},
        {"http://127.0.0.1:@evil.example/", ""},
        {"http://localhost:80@evil.example/", ""},
        {"http://localhost./", ""},
        {"ftp://www.sharvo.example/", ""},
        {"javascript:alert(1)//", ""},
        {"https://", ""},
        {"https://www.sharvo.example/\" onsubmit=\"x", ""},
        {"https://www.sharvo.example/?q=", ""},
        {"", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.base);
        // An empty page is the refusal, so for a refused base there is no form that could carry
        // the password anywhere.
        const std::string page = MakeSharvoLoginPage(test.base, "maker", "pw");
        if (*test.action)
            EXPECT_NE(page.find(std::string("action=\"") + test.action + "\""), std::string::npos);
        else
            EXPECT_EQ(page, "");
    }
    EXPECT_EQ(SharvoRegistrationUrl(), "https://www.sharvo.example/user_regist.php");
}

TEST(DesktopSecretStore, WithoutASecretServiceKeepsNothingAndSaysSo)
{
    CScratchDir dir;
    // A session bus address where nothing listens: no keyring of the machine is reached.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
    // Made after the bus address is set, so that it cannot reach a running session bus first.
    CDesktopSecretStore store;
    EXPECT_FALSE(store.Store("maker", "s3cret"));
    // An empty optional, not an empty password: the caller can tell that nothing was found.
    EXPECT_FALSE(store.Lookup("maker").has_value());
    EXPECT_FALSE(store.Clear());
}
