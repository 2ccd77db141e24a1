// The embedding tags without the dialog: the three forms with and without a transparent page,
// the escaping of the address and alternate text, and the parameters' colour and variants.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "publish/html/BuildHtmlTags.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <wx/config.h>

using namespace NBuildHtmlTags;
using quillo_test::CScratchDir;

namespace {

// The tests ask the tag builder for its text with no dialog involved. CTestBuilder answers the
// builder's virtual questions about address, alternate text and form from plain fields, which the
// fixture's Tags fills for one call before it returns HtmlString. The page size and colour come
// from the document, set once in the fixture's constructor. One test compares whole texts; the
// others look for fragments, count them or check how the text ends.
class CTestBuilder : public CHtmlTagBuilder {
public:
    using CHtmlTagBuilder::CHtmlTagBuilder;
    // Handed over unescaped: the entities expected in the ALT attribute are the builder's own
    // work.
    wxString Alt() const override { return alt; }
    // The address is escaped here, before the builder places it, so a test can set a raw quote or
    // ampersand in url.
    wxString Url() const override { return EscapeURL(url); }
    int OutputType() const override { return form; }

    wxString alt;
    wxString url = "movie.swf";
    int form = kHtml;
};

class HtmlTags : public ::testing::Test {
protected:
    // Declared before the document, so it is destroyed after it and the folder outlasts the
    // document.
    CScratchDir home;
    std::unique_ptr<CQuilloDocument> document = std::make_unique<CQuilloDocument>();

    HtmlTags()
    {
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        // Set returns the previous configuration object, which the caller then owns. With none
        // left, the next use of the global configuration creates one under the folder just set.
        delete wxConfigBase::Set(nullptr);
        const auto root = document->GetDocRoot();
        root->Set(NPropId::ip_PageSize_X, 550);
        root->Set(NPropId::ip_PageSize_Y, 400);
        // Red is the lowest byte, so this value must come out as #12abcd. Three different bytes
        // make a swapped channel visible.
        root->Set(NPropId::ip_BackColor, 0x00CDAB12);  // red 0x12, green 0xAB, blue 0xCD
    }
    ~HtmlTags() override
    {
        // Drops the object made during the test, so the next test does not inherit settings tied
        // to this scratch folder.
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    // A new builder for each call keeps one case's address, text or form from reaching the next.
    wxString Tags(int form, bool transparent, const wxString& url = "movie.swf", const wxString& alt = wxString())
    {
        CTestBuilder builder(document.get(), transparent);
        builder.form = form;
        builder.url = url;
        builder.alt = alt;
        return builder.HtmlString();
    }
};

// The expected texts, line by line as the forms lay them out: the head's lines, the PARAM
// elements (%6%, each with its line feed), the EMBED attributes (%5%, each followed by a
// blank), the tail. Both addresses are the https ones of the published page; the colour is
// lower-case. Every form is led by the loading of Ruffle from the folder "ruffle" beside it,
// as the published page has it.
TEST_F(HtmlTags, EachFormReadsAsGivenWithAndWithoutATransparentPage)
{
    const wxString loader =
        "<script>window.RufflePlayer = window.RufflePlayer || {}; window.RufflePlayer.config = "
        "Object.assign({autoplay: 'on', unmuteOverlay: 'hidden', preferredRenderer: 'webgl'}, "
        "window.RufflePlayer.config);</script>\n"
        "<script src='ruffle/ruffle.js'></script>\n";
    const wxString object =
        "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\n"
        "codebase=\"https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab"
        "#version=8,0,0,0\"\n"
        " WIDTH=\"550\" HEIGHT=\"400\">\n";
    const wxString type =
        "TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"https://www.adobe.com/go/getflashplayer\"\n";
    struct SCase {
        int form;
        bool transparent;
        wxString expected;
    };
    const SCase cases[] = {
        {kHtml, false,
         object +
             "<PARAM NAME=\"movie\" VALUE=\"movie.swf\"><PARAM NAME=\"allowScriptAccess\" VALUE=\"sameDomain\">\n"
             "<PARAM NAME=\"bgcolor\" VALUE=\"#12abcd\">\n"
             "<EMBED src=\"movie.swf\" WIDTH=\"550\" HEIGHT=\"400\"\n" +
             type + "allowScriptAccess=\"sameDomain\" bgcolor=\"#12abcd\" \n></EMBED></OBJECT>"},
        {kHtml, true,
         object +
             "<PARAM NAME=\"movie\" VALUE=\"movie.swf\"><PARAM NAME=\"allowScriptAccess\" VALUE=\"sameDomain\">\n"
             "<PARAM NAME=\"bgcolor\" VALUE=\"#12abcd\">\n"
             "<PARAM NAME=\"wmode\" VALUE=\"transparent\">\n"
             "<EMBED src=\"movie.swf\" WIDTH=\"550\" HEIGHT=\"400\"\n" +
             type + "allowScriptAccess=\"sameDomain\" bgcolor=\"#12abcd\" wmode=\"transparent\" \n></EMBED></OBJECT>"},
        {kXhtml, false,
         "<object data=\"movie.swf\" width=\"550\" height=\"400\" type=\"application/x-shockwave-flash\">\n"
         "<param name=\"movie\" value=\"movie.swf\" /><param name=\"allowScriptAccess\" value=\"sameDomain\" />\n"
         "<param name=\"bgcolor\" value=\"#12abcd\" />\n"
         "</object>"},
        {kXhtml, true,
         "<object data=\"movie.swf\" width=\"550\" height=\"400\" type=\"application/x-shockwave-flash\">\n"
         "<param name=\"movie\" value=\"movie.swf\" /><param name=\"allowScriptAccess\" value=\"sameDomain\" />\n"
         "<param name=\"bgcolor\" value=\"#12abcd\" />\n"
         "<param name=\"wmode\" value=\"transparent\" />\n"
         "</object>"},
        {kEmbedOnly, false,
         "<EMBED src=\"movie.swf\" WIDTH=\"550\" HEIGHT=\"400\"\n" + type +
             "allowScriptAccess=\"sameDomain\" bgcolor=\"#12abcd\" \n></EMBED>"},
        {kEmbedOnly, true,
         "<EMBED src=\"movie.swf\" WIDTH=\"550\" HEIGHT=\"400\"\n" + type +
             "allowScriptAccess=\"sameDomain\" bgcolor=\"#12abcd\" wmode=\"transparent\" \n></EMBED>"},
    };
    for (const SCase& c : cases) {
        const wxString tags = Tags(c.form, c.transparent);
        // Compared as std::string, which a failed check prints as readable text.
        EXPECT_EQ(tags.utf8_string(), (loader + c.expected).utf8_string())
            << "form " << c.form << (c.transparent ? ", transparent" : "");
        // Checked apart from the whole text: script access must not be the wider "always", and
        // "http:" does not match inside "https:", so only a plain address would be found.
        EXPECT_EQ(tags.Find("always"), wxNOT_FOUND);
        EXPECT_EQ(tags.Find("http:"), wxNOT_FOUND);
    }
    // No PARAM element in the EMBED-only form, whatever the page.
    EXPECT_EQ(Tags(kEmbedOnly, true).Lower().Find("<param"), wxNOT_FOUND);
}

TEST_F(HtmlTags, AQuoteInTheAddressIsEncodedInEveryPlaceTheAddressGoes)
{
    for (const int form : {kHtml, kXhtml, kEmbedOnly}) {
        const wxString tags = Tags(form, false, "my\"movie.swf");
        EXPECT_EQ(tags.Find("my\"movie"), wxNOT_FOUND) << form;
        size_t count = 0;
        // Each search starts one character after the last match, so every occurrence is counted.
        for (size_t at = tags.find("my%22movie.swf"); at != wxString::npos; at = tags.find("my%22movie.swf", at + 1))
            ++count;
        // The HTML form has the address in the movie PARAM and in EMBED src, the XHTML form in
        // data and in the movie param, and the EMBED-only form in src alone.
        EXPECT_EQ(count, form == kEmbedOnly ? 1u : 2u) << tags;
    }
}

TEST_F(HtmlTags, AnAmpersandInTheAddressIsAnEntityInEveryPlaceTheAddressGoes)
{
    for (const int form : {kHtml, kXhtml, kEmbedOnly}) {
        const wxString tags = Tags(form, false, "https://x.example/m.swf?a=1&b=<2>'");
        // An escaped ampersand reads "&amp;b=", which does not contain "&b=", so only a raw one is
        // found here.
        EXPECT_EQ(tags.Find("&b="), wxNOT_FOUND) << tags;
        size_t count = 0;
        // The final quote closes the attribute, so a match also proves that nothing follows the
        // address inside it.
        const wxString written = "https://x.example/m.swf?a=1&amp;b=&lt;2&gt;&#39;\"";
        for (size_t at = tags.find(written); at != wxString::npos; at = tags.find(written, at + 1))
            ++count;
        EXPECT_EQ(count, form == kEmbedOnly ? 1u : 2u) << tags;
    }
}

TEST_F(HtmlTags, AnAlternateTextIsEscapedAndPlacedByTheForm)
{
    // A quote in the alternate text becomes an entity, unlike one in the address, which becomes
    // %22. The HTML form puts ALT before the line feed that ends the attributes, the EMBED-only
    // form puts it after, and the XHTML form writes the text as the object's content.
    EXPECT_TRUE(Tags(kHtml, false, "m.swf", "<a & \"b\">")
                    .EndsWith("ALT=\"&lt;a &amp; &quot;b&quot;&gt;\"\n></EMBED></OBJECT>"));
    EXPECT_TRUE(Tags(kEmbedOnly, false, "m.swf", "x").EndsWith(" \nALT=\"x\"></EMBED>"));
    EXPECT_TRUE(Tags(kXhtml, false, "m.swf", "x").EndsWith("/>\nx</object>"));
    // Text that already looks like an entity is escaped again, so a reader sees the characters as
    // they were typed. Calling Escape twice therefore changes the result.
    EXPECT_EQ(CHtmlTagBuilder::Escape("&lt;"), "&amp;lt;");
    // The raw quote turns into %22 while the %22 already there stays as it is: the percent sign is
    // not encoded again.
    EXPECT_EQ(CHtmlTagBuilder::EscapeURL("a\"b&c<d%22"), "a%22b&amp;c&lt;d%22");
}

TEST_F(HtmlTags, TheDefaultAddressIsTheRememberedPublishName)
{
    document->SetFilename("/home/someone/show.qlo");
    CTestBuilder builder(document.get());
    // The folder is dropped and .qlo gives way to .swf; the builder's own url field, still
    // "movie.swf", plays no part.
    EXPECT_EQ(builder.DefaultUrl(), "show.swf");
    EXPECT_EQ(builder.GetDocSize(), wxSize(550, 400));
}

}  // namespace
