// Action bytes of single scripts, worked out by hand from the SWF action record format:
// an action below 0x80 is one byte; from 0x80 on it is code, 16-bit little-endian length, data.
// ActionPush data is a list of (type byte, value): 0 string (NUL-terminated), 2 null,
// 3 undefined, 4 register, 5 boolean, 6 double (high 32 bits first), 7 32-bit integer.
// Branch offsets count from the end of the If/Jump record.

#include "CompileHelpers.h"

#include <gtest/gtest.h>

using quillo_test::CompileScript;
using quillo_test::CompileToListing;
using quillo_test::ExpectListings;
using Bytes = std::vector<uint8_t>;

namespace {

struct SGolden {
    const char* source;
    Bytes bytes;
};

const SGolden kTimelineGoldens[] = {
    // ActionStop
    {"stop();", {0x07}},
    // ActionPlay
    {"play();", {0x06}},
    // ActionGoToLabel (0x8C), length 7 = "_page2" + NUL; the label stops the timeline, so
    // ActionPlay follows.
    {"gotoAndPlay(\"_page2\");", {0x8C, 0x07, 0x00, '_', 'p', 'a', 'g', 'e', '2', 0x00, 0x06}},
    // ActionGotoFrame (0x81), length 2, frame index 4 (frames count from 0), then ActionPlay.
    {"gotoAndPlay(5);", {0x81, 0x02, 0x00, 0x04, 0x00, 0x06}},
    // ActionGetURL (0x83), length 8 = "u" NUL "_self" NUL.
    {"getURL(\"u\",\"_self\");", {0x83, 0x08, 0x00, 'u', 0x00, '_', 's', 'e', 'l', 'f', 0x00}},
    // A method call: push the argument "_page2" (1 + 7 bytes), the argument count 1 (1 + 4) and
    // "_parent" (1 + 8): 22 bytes of push data; GetVariable (0x1C) turns the name into the clip;
    // push the method name "gotoAndPlay" (1 + 12 = 13 bytes); CallMethod (0x52); Pop (0x17)
    // drops the unused result.
    {"_parent.gotoAndPlay(\"_page2\");",
     // clang-format off
     {0x96, 0x16, 0x00, 0x00, '_', 'p', 'a', 'g', 'e', '2', 0x00, 0x07, 0x01, 0x00, 0x00, 0x00,
      0x00, '_', 'p', 'a', 'r', 'e', 'n', 't', 0x00, 0x1C, 0x96, 0x0D, 0x00, 0x00, 'g', 'o', 't',
      'o', 'A', 'n', 'd', 'P', 'l', 'a', 'y', 0x00, 0x52, 0x17}},
    // clang-format on
    // ActionSetTarget (0x8B) "a" (length 2), ActionStop, ActionSetTarget "" (length 1).
    {"setTarget(\"a\");stop();setTarget(\"\");", {0x8B, 0x02, 0x00, 'a', 0x00, 0x07, 0x8B, 0x01, 0x00, 0x00}},
};

}  // namespace

TEST(ActionBytes, TimelineActionsAreTheDedicatedRecordsForEveryVersion)
{
    for (int version = 5; version <= 9; ++version)
        for (const SGolden& golden : kTimelineGoldens)
            EXPECT_EQ(CompileScript(golden.source, version), golden.bytes) << golden.source << " for SWF " << version;
}

TEST(ActionBytes, NumbersPushAsIntegersOrSwappedDoubles)
{
    // x = 1.5: push "x", then the double 1.5 = 0x3FF8000000000000 stored as its high word
    // 3FF80000 (little-endian 00 00 F8 3F) before its low word 00000000; SetVariable (0x1D).
    EXPECT_EQ(CompileScript("x = 1.5;", 8),
              (Bytes{0x96, 0x0C, 0x00, 0x00, 'x', 0x00, 0x06, 0x00, 0x00, 0xF8, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x1D}));
    // x = -2: a negative constant is one integer item, FE FF FF FF.
    EXPECT_EQ(CompileScript("x = -2;", 8),
              (Bytes{0x96, 0x08, 0x00, 0x00, 'x', 0x00, 0x07, 0xFE, 0xFF, 0xFF, 0xFF, 0x1D}));
    // Beyond 32 bits, fractions and negative zero stay doubles.
    EXPECT_EQ(CompileToListing("x = 3000000000; y = 0.1; z = -0; w = 2147483647;", 8),
              "Push \"x\" 3000000000.0; SetVariable; Push \"y\" 0.1; SetVariable; "
              "Push \"z\" -0.0; SetVariable; Push \"w\" 2147483647; SetVariable");
    EXPECT_EQ(CompileToListing("x = 0x1F + 1e3 + .5;", 8), "Push \"x\" 31 1000; Add2; Push 0.5; Add2; SetVariable");
}

TEST(ActionBytes, StringsKeepQuotesBackslashesAndNonAsciiExactly)
{
    // From SWF 6 strings are UTF-8: é is C3 A9, € is E2 82 AC. Escaped quote and backslash
    // become the plain characters.
    const Bytes utf8 = {0x83, 0x13, 0x00, 'a',  '"', 'b', '\\', 'c', 0xC3, 0xA9, 0xE2,
                        0x82, 0xAC, '\'', 0x00, '_', 'b', 'l',  'a', 'n',  'k',  0x00};
    for (int version = 6; version <= 9; ++version)
        EXPECT_EQ(CompileScript("getURL(\"a\\\"b\\\\c\xC3\xA9\xE2\x82\xAC'\", '_blank');", version), utf8);
    // SWF 5 stores the Western Windows code page: é is E9, € is 80.
    EXPECT_EQ(CompileScript("getURL(\"a\\\"b\\\\c\xC3\xA9\xE2\x82\xAC'\", '_blank');", 5),
              (Bytes{0x83, 0x10, 0x00, 'a', '"', 'b', '\\', 'c', 0xE9, 0x80, '\'', 0x00, '_', 'b', 'l', 'a', 'n', 'k',
                     0x00}));
    // Escapes for control and numbered characters.
    EXPECT_EQ(CompileToListing("x = '\\t\\n\\x41\\u00e9\\ud83d\\ude00';", 8),
              "Push \"x\" \"\t\nA\xC3\xA9\xF0\x9F\x98\x80\"; SetVariable");
}

TEST(ActionBytes, ExpressionsFollowPrecedenceAndEvaluationOrder)
{
    struct Case {
        const char* source;
        int version;
        const char* listing;
    };
    const Case cases[] = {
        {"x = 1 + 2 * 3;", 8, "Push \"x\" 1 2 3; Multiply; Add2; SetVariable"},
        {"x = (1 + 2) * 3;", 8, "Push \"x\" 1 2; Add2; Push 3; Multiply; SetVariable"},
        {"x = 10 - 4 - 3;", 8, "Push \"x\" 10 4; Subtract; Push 3; Subtract; SetVariable"},
        {"x = a % b / c;", 8,
         "Push \"x\" \"a\"; GetVariable; Push \"b\"; GetVariable; Modulo; Push \"c\"; GetVariable; "
         "Divide; SetVariable"},
        {"x = !a == -b;", 8,
         "Push \"x\" \"a\"; GetVariable; Not; Push \"b\"; GetVariable; Push -1; Multiply; Equals2; "
         "SetVariable"},
        // Greater arrived with SWF 6; SWF 5 swaps the operands and asks Less2.
        {"x = a > b;", 5, "Push \"x\" \"a\"; GetVariable; Push \"b\"; GetVariable; StackSwap; Less2; SetVariable"},
        {"x = a > b;", 6, "Push \"x\" \"a\"; GetVariable; Push \"b\"; GetVariable; Greater; SetVariable"},
        {"x = a <= b;", 8, "Push \"x\" \"a\"; GetVariable; Push \"b\"; GetVariable; Greater; Not; SetVariable"},
        {"x = a >= b;", 8, "Push \"x\" \"a\"; GetVariable; Push \"b\"; GetVariable; Less2; Not; SetVariable"},
        {"x = a != b;", 8, "Push \"x\" \"a\"; GetVariable; Push \"b\"; GetVariable; Equals2; Not; SetVariable"},
        {"x = a !== b;", 6, "Push \"x\" \"a\"; GetVariable; Push \"b\"; GetVariable; StrictEquals; Not; SetVariable"},
        // The right side of && and || runs only when needed: If skips Pop and the right side
        // (Pop 1 + Push 6 + GetVariable 1 = 8 bytes).
        {"x = a && b;", 8,
         "Push \"x\" \"a\"; GetVariable; PushDuplicate; Not; If 8; Pop; Push \"b\"; GetVariable; SetVariable"},
        {"x = a || b;", 8,
         "Push \"x\" \"a\"; GetVariable; PushDuplicate; If 8; Pop; Push \"b\"; GetVariable; SetVariable"},
        // As a statement no value is kept: If skips the call (Push 11 + CallFunction + Pop).
        {"a && b();", 8, "Push \"a\"; GetVariable; Not; If 13; Push 0 \"b\"; CallFunction; Pop"},
        {"x = c ? 1 : 2;", 8, "Push \"x\" \"c\"; GetVariable; If 13; Push 2; Jump 8; Push 1; SetVariable"},
        {"x = typeof y;", 8, "Push \"x\" \"y\"; GetVariable; TypeOf; SetVariable"},
        {"x = ~y << 2 | 1;", 8,
         "Push \"x\" \"y\"; GetVariable; Push -1; BitXor; Push 2; BitLShift; Push 1; BitOr; SetVariable"},
        {"x = y instanceof Array;", 6,
         "Push \"x\" \"y\"; GetVariable; Push \"Array\"; GetVariable; InstanceOf; SetVariable"},
        {"x = +\"5\";", 8, "Push \"x\" \"5\"; ToNumber; SetVariable"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompileToListing(c.source, c.version), c.listing) << c.source << " for SWF " << c.version;
}

TEST(ActionBytes, PlacesAreVariablesPropertiesOrMembers)
{
    ExpectListings(
        {
            // A bare movie-clip property is GetProperty/SetProperty on the current target ("").
            {"_x = _xscale + 1;", "Push \"\" 0 \"\" 2; GetProperty; Push 1; Add2; SetProperty"},
            {"trace(_framesloaded / _totalframes);",
             "Push \"\" 12; GetProperty; Push \"\" 5; GetProperty; Divide; Trace"},
            // Qualified, a property is a member like any other.
            {"_root._progitem._xscale=_loadper;",
             "Push \"_root\"; GetVariable; Push \"_progitem\"; GetMember; Push \"_xscale\" \"_loadper\"; "
             "GetVariable; SetMember"},
            {"o[k] = 1;", "Push \"o\"; GetVariable; Push \"k\"; GetVariable; Push 1; SetMember"},
            {"x = this;", "Push \"x\" \"this\"; GetVariable; SetVariable"},
            // Compound assignment to a member keeps object and key in registers 2 and 1 to read
            // and write the same member.
            {"o.p += 2;",
             "Push \"o\"; GetVariable; Push \"p\"; StoreRegister 1; Pop; StoreRegister 2; "
             "Push r:1 r:2 r:1; GetMember; Push 2; Add2; SetMember"},
            {"n *= 3;", "Push \"n\" \"n\"; GetVariable; Push 3; Multiply; SetVariable"},
            {"i++;", "Push \"i\" \"i\"; GetVariable; Increment; SetVariable"},
            {"--_alpha;", "Push \"\" 6 \"\" 6; GetProperty; Decrement; SetProperty"},
            // A value kept from an assignment passes through register 0.
            {"a = b = 1;", "Push \"a\" \"b\" 1; StoreRegister 0; SetVariable; Push r:0; SetVariable"},
            {"y = x++;",
             "Push \"y\" \"x\" \"x\"; GetVariable; ToNumber; StoreRegister 0; Increment; SetVariable; "
             "Push r:0; SetVariable"},
            {"y = ++x;",
             "Push \"y\" \"x\" \"x\"; GetVariable; Increment; StoreRegister 0; SetVariable; Push r:0; SetVariable"},
            {"var a = 1, b;", "Push \"a\" 1; DefineLocal; Push \"b\"; DefineLocal2"},
            {"delete o.p; delete v;", "Push \"o\"; GetVariable; Push \"p\"; Delete; Pop; Push \"v\"; Delete2; Pop"},
        },
        8);
}

TEST(ActionBytes, CallsObjectsAndFunctions)
{
    ExpectListings(
        {
            {"x = Math.round(2.5);", "Push \"x\" 2.5 1 \"Math\"; GetVariable; Push \"round\"; CallMethod; SetVariable"},
            {"f(1, \"a\");", "Push \"a\" 1 2 \"f\"; CallFunction; Pop"},
            {"o.m();", "Push 0 \"o\"; GetVariable; Push \"m\"; CallMethod; Pop"},
            {"x = new Array(3);", "Push \"x\" 3 1 \"Array\"; NewObject; SetVariable"},
            {"x = new a.B();", "Push \"x\" 0 \"a\"; GetVariable; Push \"B\"; NewMethod; SetVariable"},
            // Array elements go on the stack last first; object members as name, value pairs.
            {"x = [1, \"b\"];", "Push \"x\" \"b\" 1 2; InitArray; SetVariable"},
            {"x = {a: 1, b: true};", "Push \"x\" \"a\" 1 \"b\" true 2; InitObject; SetVariable"},
            // DefineFunction: name, 1 parameter, body of 7 + 1 bytes (Push "a", GetVariable, Return).
            {"function f(a) { return a; }", "DefineFunction \"f\" (a) 8; Push \"a\"; GetVariable; Return"},
            // Declarations come first, so a function can be called above its definition.
            {"f(); function f() {}", "DefineFunction \"f\" () 0; Push 0 \"f\"; CallFunction; Pop"},
            {"g = function (a, b) { };", "Push \"g\"; DefineFunction \"\" (a, b) 0; SetVariable"},
            {"x = getTimer() + random(5) + int(2.5);",
             "Push \"x\"; GetTime; Push 5; RandomNumber; Add2; Push 2.5; ToInteger; Add2; SetVariable"},
            {"trace(\"x\" + 1);", "Push \"x\" 1; Add2; Trace"},
            {"x = getProperty(\"mc\", _alpha);", "Push \"x\" \"mc\" 6; GetProperty; SetVariable"},
            {"setProperty(\"mc\", _visible, false);", "Push \"mc\" 7 false; SetProperty"},
            {"x = stop();", "Push \"x\"; Stop; Push undefined; SetVariable"},
            {"x = newline;", "Push \"x\" \"\n\"; SetVariable"},
        },
        8);
}

TEST(ActionBytes, TimelineBuiltinsWithComputedArguments)
{
    ExpectListings(
        {
            {"gotoAndStop(\"intro\");", "GoToLabel \"intro\""},
            {"gotoAndStop(1);", "GotoFrame 0"},
            // GotoFrame2 takes a 1-based frame number or a label; its flag byte says play.
            {"gotoAndStop(n + 1);", "Push \"n\"; GetVariable; Push 1; Add2; GotoFrame2 0"},
            {"gotoAndPlay(n);", "Push \"n\"; GetVariable; GotoFrame2 1"},
            {"gotoAndPlay(0);", "Push 0; GotoFrame2 1"},
            // A label behind a path is looked up by the player, which GoToLabel cannot do.
            {"gotoAndPlay(\"_root._page1\");", "Push \"_root._page1\"; GotoFrame2 1"},
            {"nextFrame(); prevFrame(); stopAllSounds();", "NextFrame; PreviousFrame; StopSounds"},
            {"getURL(\"u\");", "GetURL \"u\" \"\""},
            {"getURL(u, \"_blank\");", "Push \"u\"; GetVariable; Push \"_blank\"; GetURL2 0"},
            {"getURL(\"u\", \"w\", \"POST\");", "Push \"u\" \"w\"; GetURL2 2"},
            {"setTarget(t);", "Push \"t\"; GetVariable; SetTarget2"},
            {"fscommand(\"quit\");", "GetURL \"FSCommand:quit\" \"\""},
        },
        8);
}

TEST(ActionBytes, ControlFlowBranchesStayInsideThePiece)
{
    ExpectListings(
        {
            // If skips the then-part (Push 11 + CallFunction + Pop + Jump 5 = 18 bytes); Jump skips
            // the else-part (13 bytes).
            {"if (a) b(); else c();",
             "Push \"a\"; GetVariable; Not; If 18; Push 0 \"b\"; CallFunction; Pop; Jump 13; "
             "Push 0 \"c\"; CallFunction; Pop"},
            {"if (a) { }", "Push \"a\"; GetVariable; Not; If 0"},
            // The loop test is 22 bytes from the top; the body 12 bytes; Jump goes back over all 39.
            {"while (i < 3) i++;",
             "Push \"i\"; GetVariable; Push 3; Less2; Not; If 17; Push \"i\" \"i\"; GetVariable; Increment; "
             "SetVariable; Jump -39"},
            {"do { i--; } while (i);",
             "Push \"i\" \"i\"; GetVariable; Decrement; SetVariable; Push \"i\"; GetVariable; If -24"},
            // continue goes to the update, break past the loop.
            {"for (var i = 0; i < 2; i++) { if (i) continue; break; }",
             "Push \"i\" 0; DefineLocal; Push \"i\"; GetVariable; Push 2; Less2; Not; If 40; Push \"i\"; "
             "GetVariable; Not; If 5; Jump 5; Jump 17; Push \"i\" \"i\"; GetVariable; Increment; SetVariable; "
             "Jump -62"},
            {"for (;;) break;", "Jump 5; Jump -10"},
            // Empty statements and empty blocks write nothing.
            {"stop();;; {  ; } ;", "Stop"},
        },
        8);
}

TEST(ActionBytes, ScriptThatDoesNothingIsAJumpToTheNextAction)
{
    // Length 0 means failure to the caller, so a script of empty statements gives a no-op:
    // ActionJump with offset 0.
    for (const char* source : {";", " \t", ";;", "{ }", "// only a comment"})
        EXPECT_EQ(CompileScript(source, 7), (Bytes{0x99, 0x02, 0x00, 0x00, 0x00})) << '"' << source << '"';
}

TEST(ActionBytes, PiecesCarryNoEndByteAndNoConstantPool)
{
    const Bytes bytes = CompileScript("a = \"x\"; b = \"x\"; if (a == b) { trace(a); }", 9);
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.back(), 0x00);
    const quillo_test::SActionListing listing = quillo_test::ListActions(bytes);
    ASSERT_TRUE(listing.ok) << listing.error;
    for (const std::string& action : listing.actions)
        EXPECT_EQ(action.find("ConstantPool"), std::string::npos);
}

TEST(ActionBytes, SwitchEnumerationAndTryRecords)
{
    // try { stop(); } catch (e) { play(); } finally { nextFrame(); } for SWF 7:
    // ActionTry (0x8F), length 9: flags 0x03 (a catch block, bit 0, and a finally block, bit 1;
    // the caught value goes into a named variable, bit 2 clear), try size 1, catch size 1,
    // finally size 1, the name "e" NUL; then the three blocks: Stop, Play, NextFrame.
    EXPECT_EQ(CompileScript("try { stop(); } catch (e) { play(); } finally { nextFrame(); }", 7),
              (Bytes{0x8F, 0x09, 0x00, 0x03, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 'e', 0x00, 0x07, 0x06, 0x04}));
    // try { stop(); } finally { } : flags 0x02, sizes 1, 0, 0, an empty name; Stop.
    EXPECT_EQ(CompileScript("try { stop(); } finally { }", 7),
              (Bytes{0x8F, 0x08, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07}));
    // throw 1: push the integer 1 (type 7), ActionThrow (0x2A).
    EXPECT_EQ(CompileScript("throw 1;", 7), (Bytes{0x96, 0x05, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x2A}));

    ExpectListings(
        {
            // The value stays while the cases compare (StrictEquals from SWF 6); a match takes
            // it off and jumps to its statements; none goes to default.
            {"switch (x) { case 1: stop(); break; default: play(); }",
             "Push \"x\"; GetVariable; PushDuplicate; Push 1; StrictEquals; Not; If 6; Pop; Jump 6; "
             "Pop; Jump 6; Stop; Jump 1; Play"},
            // A null and the names; each turn (from byte 8) stores a name in register 0, ends
            // at the null (If from 22 to 52), sets the variable; the break (Jump from 36 to 41)
            // goes to the loop that takes the other names off (If from 52 back to 41).
            {"for (k in o) { break; }",
             "Push \"o\"; GetVariable; Enumerate2; StoreRegister 0; Push null; Equals2; If 30; "
             "Push \"k\" r:0; SetVariable; Jump 5; Jump -33; Push null; Equals2; Not; If -11"},
            {"x = (a(), 2);", "Push \"x\" 0 \"a\"; CallFunction; Pop; Push 2; SetVariable"},
        },
        8);
    ExpectListings(
        {
            // SWF 5: == compares, and the object is named for Enumerate.
            {"switch (x) { case 1: stop(); }",
             "Push \"x\"; GetVariable; PushDuplicate; Push 1; Equals2; Not; If 6; Pop; Jump 6; Pop; Jump 1; Stop"},
            {"for (var k in o) { }",
             "Push \"o\"; Enumerate; StoreRegister 0; Push null; Equals2; If 25; Push \"k\" r:0; DefineLocal; "
             "Jump -28; Push null; Equals2; Not; If -11"},
        },
        5);
}
