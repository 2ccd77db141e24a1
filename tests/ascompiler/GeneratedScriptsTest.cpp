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

// Action lines of item and page scripts in the forms made for target codes up to 49, which
// address other timelines with setTarget: page jumps (absolute, and relative ones that lead
// before the first page), stop, play, URLs with and without a window, the user's own script
// (followed by ";"), conditions around each, and the preview's dummy press action.
const std::vector<std::string> kTimelineActionLines = {
    "setTarget(\"_parent\");gotoAndPlay(\"_page3\");setTarget(\"\");",
    "setTarget(\"this\");gotoAndPlay(\"_page-4\");setTarget(\"\");",
    "gotoAndPlay(\"_page0\");",
    "gotoAndPlay(\"_page-2\");",
    "setTarget(\"_parent\");stop();setTarget(\"\");",
    "stop();",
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
    "if ( score > 10 ){  play();; }",
    "if ( _root.ready == true ){  gotoAndPlay(\"_page2\");; }",
    "if ( score > 10 ){  ; }",
    "if ( a && !b ){  getURL(\"http://example.com/\",\"_self\");; }",
    "if ( n != 0 ){  x = 1;;; }",
    "_dummy = 0;",
};

// The same in the dot-syntax forms of target codes from 50.
const std::vector<std::string> kDotSyntaxActionLines = {
    "_parent.gotoAndPlay(\"_page2\");",
    "this.gotoAndPlay(\"_page-1\");",
    "_parent.stop();",
    "this.stop();",
    "_parent.play();",
    "this.play();",
    "if ( score > 10 ){  this.play();; }",
    "if ( _root.ready == true ){  _parent.gotoAndPlay(\"_page2\");; }",
};

// The preview's release actions wrapped in a hit test (its dummy press action is above).
const std::vector<std::string> kPreviewWrappers = {
    "if (hitTest(_root._xmouse, _root._ymouse, true) ) {gotoAndPlay(\"_page2\");}",
    "if (hitTest(_root._xmouse, _root._ymouse, true) ) {_parent.gotoAndPlay(\"_page2\");}",
    "if (hitTest(_root._xmouse, _root._ymouse, true) ) {_parent.stop();getURL(\"http://example.com/\");if ( x ){  "
    "_parent.play();; }}",
};

std::vector<std::string> AllActionLines()
{
    std::vector<std::string> all = kTimelineActionLines;
    all.insert(all.end(), kDotSyntaxActionLines.begin(), kDotSyntaxActionLines.end());
    all.insert(all.end(), kPreviewWrappers.begin(), kPreviewWrappers.end());
    return all;
}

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
            "_loadper = Math.round ((_framesloaded/_totalframes)*100); " + kTabs + "_root._progitem._xscale=_loadper;" +
            kTabs + ";",
        "_root.gotoAndPlay(3);;",
        "tcNow = 0; tcOrg = 0;;",
        "tcNow = tcNow + 150; " + kTabs + "dt = tcNow - tcOrg; " + kTabs + "if (dt >= 3000){_root.gotoAndPlay(5);} " +
            kTabs + "_loadper = Math.round(dt/30); " + kTabs + "if (_loadper>100){_loadper = 100;} " + kTabs +
            "_root._progitem._xscale=_loadper; " + kTabs + ";",
    };
}

}  // namespace

TEST(GeneratedScripts, EveryTemplateCompilesForSwf5To9)
{
    std::vector<std::string> all = AllActionLines();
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
    for (const std::string& line : AllActionLines()) {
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

TEST(GeneratedScripts, TemplatesOfTargetCodes21And11CompileForSwf7AndSwf4)
{
    // Target code 21 is published as SWF 7 and code 11 as SWF 4; both get the forms without
    // dot syntax, compiled line by line and joined into one event's action list.
    for (int version : {7, 4}) {
        std::vector<uint8_t> joined;
        for (const std::string& line : kTimelineActionLines) {
            const std::vector<uint8_t> piece = CompileScript(line, version);
            ASSERT_FALSE(piece.empty()) << CompileToListing(line, version) << "\n" << line << "\nSWF " << version;
            joined.insert(joined.end(), piece.begin(), piece.end());
        }
        const quillo_test::SActionListing listing = ListActions(joined);
        EXPECT_TRUE(listing.ok) << listing.error << "\nSWF " << version;
        if (version == 4) {
            EXPECT_EQ(quillo_test::BeyondSwf4(listing), "");
        }
    }
    EXPECT_EQ(CompileToListing("if ( _root.ready == true ){  gotoAndPlay(\"_page2\");; }", 4),
              "Push \"/:ready\"; GetVariable; Push f:1.0; Equals; Not; If 11; GoToLabel \"_page2\"; Play");
}

TEST(GeneratedScripts, Swf4RefusesThePreviewHitTestButKeepsItsDummy)
{
    // The hit test is a function call, which SWF 4 does not have. The generator then drops the
    // wrapped release record and still writes the dummy press record, which compiles.
    for (const std::string& wrapper : kPreviewWrappers) {
        EXPECT_FALSE(CompileScript(wrapper, 7).empty()) << wrapper;
        NActionScript::SDiagnostic diagnostic;
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(NActionScript::CompileActionScript(wrapper, 4, bytes, diagnostic)) << wrapper;
        EXPECT_EQ(diagnostic.reason, "calling the function 'hitTest' needs SWF 5 or later");
        EXPECT_EQ(diagnostic.column, 5);
    }
    EXPECT_EQ(CompileToListing("_dummy = 0;", 4), "Push \"_dummy\" f:0.0; SetVariable");
}

TEST(GeneratedScripts, Swf4CallsTimelinesOnAPathThroughSetTarget)
{
    // A timeline call on a path runs with the path as the target and then returns to the
    // script's own timeline; a computed frame is read before the target changes. "this" has
    // no SWF 4 form and stays refused.
    quillo_test::ExpectListings(
        {
            {"_root.gotoAndPlay(3);", "SetTarget \"/\"; GotoFrame 2; Play; SetTarget \"\""},
            {"_parent.stop();", "SetTarget \"..\"; Stop; SetTarget \"\""},
            {"_level2.play();", "SetTarget \"_level2\"; Play; SetTarget \"\""},
            {"_root.menu.nextFrame();", "SetTarget \"/menu\"; NextFrame; SetTarget \"\""},
            {"_parent.gotoAndStop(\"_page2\");", "SetTarget \"..\"; GoToLabel \"_page2\"; SetTarget \"\""},
            {"_root.gotoAndPlay(n);", "Push \"n\"; GetVariable; SetTarget \"/\"; GotoFrame2 1; SetTarget \"\""},
            {"if ( _root.ready == true ){  _parent.gotoAndPlay(\"_page2\");; }",
             "Push \"/:ready\"; GetVariable; Push f:1.0; Equals; Not; If 21; "
             "SetTarget \"..\"; GoToLabel \"_page2\"; Play; SetTarget \"\""},
            {"this.stop();",
             "rejected: member access needs SWF 5 or later (SWF 4 reaches other timelines only "
             "by paths from _root, _parent or _levelN)"},
            {"_root.getURL(\"a\");", "rejected: calling a method needs SWF 5 or later"},
            {"_parent.stop(1);", "rejected: 'stop' takes 0 arguments"},
        },
        4);
}

TEST(GeneratedScripts, Swf4RoundsWithMathRoundHalvesUpward)
{
    // floor(x + 0.5) as int(x + 0.5) less (x + 0.5 < int(x + 0.5)); the argument is read three
    // times, so one that changes something is refused.
    quillo_test::ExpectListings(
        {
            {"x = Math.round(y);",
             "Push \"x\" \"y\"; GetVariable; Push f:0.5; Add; ToInteger; Push \"y\"; GetVariable; Push f:0.5; "
             "Add; Push \"y\"; GetVariable; Push f:0.5; Add; ToInteger; Less; Subtract; SetVariable"},
            {"Math.round(2);",
             "Push f:2.0 f:0.5; Add; ToInteger; Push f:2.0 f:0.5; Add; Push f:2.0 f:0.5; Add; "
             "ToInteger; Less; Subtract; Pop"},
            {"x = Math.round(y++);",
             "rejected: Math.round of an expression that changes something needs SWF 5 or later"},
            {"x = Math.round(1, 2);", "rejected: 'Math.round' takes 1 argument"},
            {"x = Math.floor(2.5);", "rejected: calling a method needs SWF 5 or later"},
        },
        4);
}

TEST(GeneratedScripts, LoadingPageScriptsForSwf4)
{
    // What SWF 4 makes of the movie scripts: every one compiles, the loading page's rounding
    // and its jumps on _root included.
    const std::vector<std::string> scripts = MovieScripts();
    const char* const outcomes[] = {
        "GoToLabel \"_page0\"; Play",
        "GoToLabel \"_page1\"; Play",
        "Stop",
        "Push \"\" f:12.0; GetProperty; Push \"\" f:5.0; GetProperty; Less; Not; Not; If 21; "
        "Push \"_root._page1\"; GotoFrame2 1",
        "Push \"\" f:12.0; GetProperty; Push \"\" f:5.0; GetProperty; Less; Not; Not; If 6; GotoFrame 4; Play; "
        "Push \"_loadper\" \"\" f:12.0; GetProperty; Push \"\" f:5.0; GetProperty; Divide; Push f:100.0; Multiply; "
        "Push f:0.5; Add; ToInteger; Push \"\" f:12.0; GetProperty; Push \"\" f:5.0; GetProperty; Divide; "
        "Push f:100.0; Multiply; Push f:0.5; Add; Push \"\" f:12.0; GetProperty; Push \"\" f:5.0; GetProperty; "
        "Divide; Push f:100.0; Multiply; Push f:0.5; Add; ToInteger; Less; Subtract; SetVariable; "
        "Push \"/_progitem\" f:2.0 \"_loadper\"; GetVariable; SetProperty",
        "SetTarget \"/\"; GotoFrame 2; Play; SetTarget \"\"",
        "Push \"tcNow\" f:0.0; SetVariable; Push \"tcOrg\" f:0.0; SetVariable",
        "Push \"tcNow\" \"tcNow\"; GetVariable; Push f:150.0; Add; SetVariable; Push \"dt\" \"tcNow\"; GetVariable; "
        "Push \"tcOrg\"; GetVariable; Subtract; SetVariable; Push \"dt\"; GetVariable; Push f:3000.0; Less; Not; "
        "Not; If 15; SetTarget \"/\"; GotoFrame 4; Play; SetTarget \"\"; Push \"_loadper\" \"dt\"; GetVariable; "
        "Push f:30.0; Divide; Push f:0.5; Add; ToInteger; Push \"dt\"; GetVariable; Push f:30.0; Divide; "
        "Push f:0.5; Add; Push \"dt\"; GetVariable; Push f:30.0; Divide; Push f:0.5; Add; ToInteger; Less; "
        "Subtract; SetVariable; Push f:100.0 \"_loadper\"; GetVariable; Less; Not; If 19; "
        "Push \"_loadper\" f:100.0; SetVariable; Push \"/_progitem\" f:2.0 \"_loadper\"; GetVariable; SetProperty",
    };
    ASSERT_EQ(scripts.size(), std::size(outcomes));
    for (size_t i = 0; i < scripts.size(); ++i)
        EXPECT_EQ(CompileToListing(scripts[i], 4), outcomes[i]) << scripts[i];
}
