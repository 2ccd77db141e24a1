// Every script text that the publisher and the SWF writers generate, filled with sample values,
// must compile for each SWF version they target, into well-formed action lists that can be
// joined one after another.

#include "CompileHelpers.h"

#include <gtest/gtest.h>

using quillo_test::CompileScript;
using quillo_test::CompileToListing;
using quillo_test::ListActions;

namespace {

const std::string kTabs(10, '\t');

// Action lines of item and page scripts: page jumps (absolute, and relative ones that lead
// before the first page), stop, play, URLs with and without a window, the user's own script
// (followed by ";"), conditions around each, the preview's hit-test wrapper and its dummy.
const std::vector<std::string> kActionLines = {
    "_parent.gotoAndPlay(\"_page2\");",
    "this.gotoAndPlay(\"_page-1\");",
    "setTarget(\"_parent\");gotoAndPlay(\"_page3\");setTarget(\"\");",
    "setTarget(\"this\");gotoAndPlay(\"_page-4\");setTarget(\"\");",
    "gotoAndPlay(\"_page0\");",
    "gotoAndPlay(\"_page-2\");",
    "_parent.stop();",
    "this.stop();",
    "setTarget(\"_parent\");stop();setTarget(\"\");",
    "stop();",
    "_parent.play();",
    "this.play();",
    "setTarget(\"_parent\");play();setTarget(\"\");",
    "play();",
    "getURL(\"http://example.com/page?a=1&b=two\",\"_self\");",
    "getURL(\"http://example.com/\",\"_blank\");",
    "getURL(\"mailto:someone@example.com\");",
    "getURL(\"http://example.com/\\\"quoted\\\"/C:\\\\dir/caf\xC3\xA9\",\"frame \\\"1\\\"\");",
    // the user's own script, with and without a semicolon of its own
    "score = score + 10;",
    "score = score + 10;;",
    "_root.total += 1;;",
    "trace(\"clicked\");;",
    // conditions: the action line inside, or an empty action line
    "if ( score > 10 ){  this.play();; }",
    "if ( _root.ready == true ){  _parent.gotoAndPlay(\"_page2\");; }",
    "if ( score > 10 ){  ; }",
    "if ( a && !b ){  getURL(\"http://example.com/\",\"_self\");; }",
    "if ( n != 0 ){  x = 1;;; }",
    // preview: the release actions wrapped in a hit test, then the dummy press action
    "if (hitTest(_root._xmouse, _root._ymouse, true) ) {_parent.gotoAndPlay(\"_page2\");}",
    "if (hitTest(_root._xmouse, _root._ymouse, true) ) {_parent.stop();getURL(\"http://example.com/\");if ( x ){  _parent.play();; }}",
    "_dummy = 0;",
};

// The script that fits a dynamic text field into its box (clip named movie12).
const std::vector<std::string> kFitScript = {
    "this.movie12.txtX = this.movie12.txtfield._width;",
    "this.movie12.txtY = this.movie12.txtfield._height;",
    "this.movie12.newY = this.movie12.boundY;",
    "this.movie12.newX = ( this.movie12.newY * this.movie12.txtX ) / this.movie12.txtY;",
    "if ( this.movie12.newX > this.movie12.boundX ) { this.movie12.newX = this.movie12.boundX; "
    "this.movie12.newY = ( this.movie12.txtY * this.movie12.newX ) / this.movie12.txtX; };;",
    "this.movie12.txtfield._xscale = ( this.movie12.newX * this.movie12.hundred ) / this.movie12.txtX;",
    "this.movie12.txtfield._yscale = ( this.movie12.newY * this.movie12.hundred ) / this.movie12.txtY;",
};

// The loop or stop action at the movie's end, and the loading page's three frame scripts for a
// real publish and for the preview (user scripts, so each gets a closing ";").
std::vector<std::string> MovieScripts()
{
    return {
        "gotoAndPlay(\"_page0\");",
        "gotoAndPlay(\"_page1\");",
        "stop();",
        "if (_framesloaded>=_totalframes) { gotoAndPlay(\"_root._page1\"); };",
        "if (_framesloaded>=_totalframes){gotoAndPlay(5);} " + kTabs +
            "_loadper = Math.round ((_framesloaded/_totalframes)*100); " + kTabs +
            "_root._progitem._xscale=_loadper;" + kTabs + ";",
        "_root.gotoAndPlay(3);;",
        "tcNow = 0; tcOrg = 0;;",
        "tcNow = tcNow + 150; " + kTabs + "dt = tcNow - tcOrg; " + kTabs +
            "if (dt >= 3000){_root.gotoAndPlay(5);} " + kTabs + "_loadper = Math.round(dt/30); " + kTabs +
            "if (_loadper>100){_loadper = 100;} " + kTabs + "_root._progitem._xscale=_loadper; " + kTabs + ";",
    };
}

}  // namespace

TEST(GeneratedScripts, EveryTemplateCompilesForSwf5To9)
{
    std::vector<std::string> all = kActionLines;
    all.insert(all.end(), kFitScript.begin(), kFitScript.end());
    for (const std::string& script : MovieScripts())
        all.push_back(script);
    for (int version = 5; version <= 9; ++version) {
        for (const std::string& script : all) {
            const std::vector<uint8_t> bytes = CompileScript(script, version);
            ASSERT_FALSE(bytes.empty()) << CompileToListing(script, version) << "\n" << script << "\nSWF " << version;
            const quillo_test::SActionListing listing = ListActions(bytes);
            EXPECT_TRUE(listing.ok) << listing.error << "\n" << script;
        }
    }
}

TEST(GeneratedScripts, PiecesJoinIntoOneWellFormedList)
{
    // The writers compile line by line and join the pieces; branches of each piece must stay
    // relative to it wherever it lands.
    std::vector<uint8_t> joined;
    for (const std::string& line : kFitScript) {
        const std::vector<uint8_t> piece = CompileScript(line, 8);
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    for (const std::string& line : kActionLines) {
        const std::vector<uint8_t> piece = CompileScript(line, 8);
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    const quillo_test::SActionListing listing = ListActions(joined);
    EXPECT_TRUE(listing.ok) << listing.error;
}

TEST(GeneratedScripts, ConditionAndFitScriptCompileToWhatTheyMean)
{
    // The fit script's test: members of this.movie12 compared, the block runs when greater.
    EXPECT_EQ(CompileToListing(kFitScript[4], 8),
              "Push \"this\"; GetVariable; Push \"movie12\"; GetMember; Push \"newX\"; GetMember; "
              "Push \"this\"; GetVariable; Push \"movie12\"; GetMember; Push \"boundX\"; GetMember; "
              "Greater; Not; If 196; "
              "Push \"this\"; GetVariable; Push \"movie12\"; GetMember; Push \"newX\" \"this\"; GetVariable; "
              "Push \"movie12\"; GetMember; Push \"boundX\"; GetMember; SetMember; "
              "Push \"this\"; GetVariable; Push \"movie12\"; GetMember; Push \"newY\" \"this\"; GetVariable; "
              "Push \"movie12\"; GetMember; Push \"txtY\"; GetMember; Push \"this\"; GetVariable; "
              "Push \"movie12\"; GetMember; Push \"newX\"; GetMember; Multiply; Push \"this\"; GetVariable; "
              "Push \"movie12\"; GetMember; Push \"txtX\"; GetMember; Divide; SetMember");
    // A condition around an empty action line is a test with nothing to do.
    EXPECT_EQ(CompileToListing("if ( score > 10 ){  ; }", 8),
              "Push \"score\"; GetVariable; Push 10; Greater; Not; If 0");
    // The preview's wrapper asks the clip itself for a hit test at the mouse position.
    EXPECT_EQ(CompileToListing("if (hitTest(_root._xmouse, _root._ymouse, true) ) {_parent.stop();}", 8),
              "Push true \"_root\"; GetVariable; Push \"_ymouse\"; GetMember; Push \"_root\"; GetVariable; "
              "Push \"_xmouse\"; GetMember; Push 3 \"hitTest\"; CallFunction; Not; If 29; "
              "Push 0 \"_parent\"; GetVariable; Push \"stop\"; CallMethod; Pop");
}

TEST(GeneratedScripts, LoadingPageScriptReadsPropertiesOfItsOwnTimeline)
{
    EXPECT_EQ(CompileToListing(MovieScripts()[3], 8),
              "Push \"\" 12; GetProperty; Push \"\" 5; GetProperty; Less2; Not; Not; If 21; "
              "Push \"_root._page1\"; GotoFrame2 1");
}
