// Action bytes for SWF 4, worked out by hand from the SWF action record format. SWF 4 pushes
// only strings (type 0, NUL-terminated) and 32-bit floats (type 1, little-endian IEEE single);
// it has no StackSwap, PushDuplicate, registers, Greater, Increment or typed operators, and
// numbers and texts have operators of their own (Add/StringAdd, Equals/StringEquals,
// Less/StringLess). Every compile below also goes through the SWF 4 action-set check of
// CompileHelpers.h.

#include "CompileHelpers.h"

#include <gtest/gtest.h>

using quillo_test::CompileScript;
using quillo_test::ExpectListings;
using Bytes = std::vector<uint8_t>;

TEST(Swf4ActionBytes, HandWorkedRecords)
{
    struct SGolden {
        const char* source;
        Bytes bytes;
    };
    const SGolden goldens[] = {
        // Push "x" (type 0, 'x', NUL: 3 bytes) and the float 1.5 = 0x3FC00000 (type 1 and
        // 00 00 C0 3F: 5 bytes), 8 bytes of push data; SetVariable (0x1D).
        {"x = 1.5;", {0x96, 0x08, 0x00, 0x00, 'x', 0x00, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0x1D}},
        // 0.1 has no exact float: it goes as the text "0.1" (type 0, 3 characters, NUL).
        {"x = 0.1;", {0x96, 0x08, 0x00, 0x00, 'x', 0x00, 0x00, '0', '.', '1', 0x00, 0x1D}},
        // A string literal operand makes + join texts: Push "a" "n" (6 bytes), GetVariable,
        // StringAdd (0x21), Trace (0x26).
        {"trace(\"a\" + n);", {0x96, 0x06, 0x00, 0x00, 'a', 0x00, 0x00, 'n', 0x00, 0x1C, 0x21, 0x26}},
        // Otherwise + adds numbers: Push "n", GetVariable, Push 1.0f = 0x3F800000, Add (0x0A).
        {"trace(n + 1);",
         {0x96, 0x03, 0x00, 0x00, 'n', 0x00, 0x1C, 0x96, 0x05, 0x00, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x0A, 0x26}},
        // a > b is b < a: b is pushed first. Less (0x0F), Not (0x12), If (0x9D) over the
        // one-byte Stop: offset 1.
        {"if (a > b) stop();",
         // clang-format off
         {0x96, 0x03, 0x00, 0x00, 'b', 0x00, 0x1C, 0x96, 0x03, 0x00, 0x00, 'a', 0x00, 0x1C, 0x0F, 0x12, 0x9D,
          0x02, 0x00, 0x01, 0x00, 0x07}},
        // clang-format on
        // A variable of the main timeline by its slash path "/:score" (1 + 8 bytes) and the
        // float 4.0 = 0x40800000 (5 bytes): 14 bytes of push data.
        {"_root.score = 4;",
         {0x96, 0x0E, 0x00, 0x00, '/', ':', 's', 'c', 'o', 'r', 'e', 0x00, 0x01, 0x00, 0x00, 0x80, 0x40, 0x1D}},
        // Timeline actions are the records of SWF 3: GoToLabel (0x8C) and Play (0x06).
        {"gotoAndPlay(\"_page1\");", {0x8C, 0x07, 0x00, '_', 'p', 'a', 'g', 'e', '1', 0x00, 0x06}},
        // SWF 4 stores the Western Windows code page: é is E9 and € is 80, as for SWF 5.
        {"trace(\"\xC3\xA9\xE2\x82\xAC\");", {0x96, 0x04, 0x00, 0x00, 0xE9, 0x80, 0x00, 0x26}},
        // A script that does nothing is a Jump to the next action.
        {";", {0x99, 0x02, 0x00, 0x00, 0x00}},
    };
    for (const SGolden& golden : goldens)
        EXPECT_EQ(CompileScript(golden.source, 4), golden.bytes) << golden.source;
}

TEST(Swf4ActionBytes, NumbersArePushedAsFloatsOrAsTheirText)
{
    ExpectListings(
        {
            // Exact in a float: whole numbers up to 2^24 and beyond when the low bits are zero,
            // halves, negative zero.
            {"x = 3000000000; y = -0.5; z = -0;",
             "Push \"x\" f:3000000000.0; SetVariable; Push \"y\" f:-0.5; SetVariable; Push \"z\" f:-0.0; SetVariable"},
            // Not exact: the shortest text that reads back as the same number.
            {"x = 16777217; y = 1e300; z = 0.3;",
             "Push \"x\" \"16777217\"; SetVariable; Push \"y\" \"1e+300\"; SetVariable; Push \"z\" \"0.3\"; "
             "SetVariable"},
            // Truth values are 1 and 0; null and undefined are the empty text an unset variable has.
            {"a = true; b = false; c = null; d = undefined;",
             "Push \"a\" f:1.0; SetVariable; Push \"b\" f:0.0; SetVariable; Push \"c\" \"\"; SetVariable; "
             "Push \"d\" \"\"; SetVariable"},
            {"x = stop();", "Push \"x\"; Stop; Push \"\"; SetVariable"},
        },
        4);
}

TEST(Swf4ActionBytes, TextOperatorsWhenAnOperandIsKnownToBeText)
{
    ExpectListings(
        {
            {"x = a + b;", "Push \"x\" \"a\"; GetVariable; Push \"b\"; GetVariable; Add; SetVariable"},
            // ("a" + 1) is a text, so + 2 joins too; (1 + 2) is a number until "a" joins it.
            {"x = \"a\" + 1 + 2;", "Push \"x\" \"a\" f:1.0; StringAdd; Push f:2.0; StringAdd; SetVariable"},
            {"x = 1 + 2 + \"a\";", "Push \"x\" f:1.0 f:2.0; Add; Push \"a\"; StringAdd; SetVariable"},
            // Texts from the string functions, from a conditional of texts and from an assignment.
            {"x = chr(65) + n;", "Push \"x\" f:65.0; AsciiToChar; Push \"n\"; GetVariable; StringAdd; SetVariable"},
            {"x = substring(s, 1, 2) == t;",
             "Push \"x\" \"s\"; GetVariable; Push f:1.0 f:2.0; StringExtract; Push \"t\"; GetVariable; StringEquals; "
             "SetVariable"},
            {"x = (c ? \"y\" : \"n\") + 1;",
             "Push \"x\" \"c\"; GetVariable; If 11; Push \"n\"; Jump 6; Push \"y\"; Push f:1.0; StringAdd; "
             "SetVariable"},
            {"x = (c ? \"y\" : 2) + 1;",
             "Push \"x\" \"c\"; GetVariable; If 13; Push f:2.0; Jump 6; Push \"y\"; Push f:1.0; Add; SetVariable"},
            {"s += \"!\"; n += 1;",
             "Push \"s\" \"s\"; GetVariable; Push \"!\"; StringAdd; SetVariable; Push \"n\" \"n\"; GetVariable; "
             "Push f:1.0; Add; SetVariable"},
            {"x = a != \"b\"; y = a == 1;",
             "Push \"x\" \"a\"; GetVariable; Push \"b\"; StringEquals; Not; SetVariable; Push \"y\" \"a\"; "
             "GetVariable; "
             "Push f:1.0; Equals; SetVariable"},
            // An unset variable is the empty text, which undefined stands for.
            {"x = v == undefined;", "Push \"x\" \"v\"; GetVariable; Push \"\"; StringEquals; SetVariable"},
            // length and ord give numbers.
            {"x = length(s) + ord(s);",
             "Push \"x\" \"s\"; GetVariable; StringLength; Push \"s\"; GetVariable; CharToAscii; Add; SetVariable"},
        },
        4);
}

TEST(Swf4ActionBytes, ComparisonsWithLessOnly)
{
    ExpectListings(
        {
            {"x = a < b;", "Push \"x\" \"a\"; GetVariable; Push \"b\"; GetVariable; Less; SetVariable"},
            {"x = a >= 2;", "Push \"x\" \"a\"; GetVariable; Push f:2.0; Less; Not; SetVariable"},
            // > and <= write the right side first when neither side changes anything.
            {"x = a <= \"b\";", "Push \"x\" \"b\" \"a\"; GetVariable; StringLess; Not; SetVariable"},
            {"x = getProperty(\"mc\", _x) > int(y);",
             "Push \"x\" \"y\"; GetVariable; ToInteger; Push \"mc\" f:0.0; GetProperty; Less; SetVariable"},
            // With a side that changes something, numbers compare as 0 < a - b in source order.
            {"x = i++ > i;",
             "Push \"x\" f:0.0 \"i\"; GetVariable; Push f:0.0; Add; Push \"i\" \"i\"; GetVariable; Push f:1.0; Add; "
             "SetVariable; Push \"i\"; GetVariable; Subtract; Less; SetVariable"},
            {"x = random(9) <= 4;",
             "Push \"x\" f:0.0 f:9.0; RandomNumber; Push f:4.0; Subtract; Less; Not; SetVariable"},
        },
        4);
}

TEST(Swf4ActionBytes, LogicalOperatorsGiveTruthValues)
{
    ExpectListings(
        {
            // The right side runs only when needed; as a value the whole is 1 or 0. If skips the
            // right side (Push 4, GetVariable, Not, Not, Jump 5 = 14 bytes); Jump skips Push 0.
            {"x = a && b;",
             "Push \"x\" \"a\"; GetVariable; Not; If 14; Push \"b\"; GetVariable; Not; Not; Jump 8; Push f:0.0; "
             "SetVariable"},
            {"x = a || b;",
             "Push \"x\" \"a\"; GetVariable; If 14; Push \"b\"; GetVariable; Not; Not; Jump 8; Push f:1.0; "
             "SetVariable"},
            // As a statement nothing is kept.
            {"a && stop();", "Push \"a\"; GetVariable; Not; If 1; Stop"},
            {"x = !a;", "Push \"x\" \"a\"; GetVariable; Not; SetVariable"},
        },
        4);
}

TEST(Swf4ActionBytes, PlacesAreVariablesPathsOrProperties)
{
    ExpectListings(
        {
            {"_x = _xscale + 1;", "Push \"\" f:0.0 \"\" f:2.0; GetProperty; Push f:1.0; Add; SetProperty"},
            // Other timelines by slash paths: the main one, the parent, a level, clips inside them.
            {"x = _root.a; y = _parent.b;",
             "Push \"x\" \"/:a\"; GetVariable; SetVariable; Push \"y\" \"..:b\"; GetVariable; SetVariable"},
            {"x = _root.mc.inner._parent.v; y = _level1.a.b;",
             "Push \"x\" \"/mc/inner/..:v\"; GetVariable; SetVariable; Push \"y\" \"_level1/a:b\"; GetVariable; "
             "SetVariable"},
            {"_root._progitem._xscale = _loadper;", "Push \"/_progitem\" f:2.0 \"_loadper\"; GetVariable; SetProperty"},
            {"x = _parent._parent._alpha;", "Push \"x\" \"../..\" f:6.0; GetProperty; SetVariable"},
            // An assignment's value is read back from its place, there being no register to keep it.
            {"a = b = 1;", "Push \"a\" \"b\" f:1.0; SetVariable; Push \"b\"; GetVariable; SetVariable"},
            {"y = ++x;",
             "Push \"y\" \"x\" \"x\"; GetVariable; Push f:1.0; Add; SetVariable; Push \"x\"; GetVariable; SetVariable"},
            // x-- gives the old value as a number, read before the update.
            {"y = x--;",
             "Push \"y\" \"x\"; GetVariable; Push f:0.0; Add; Push \"x\" \"x\"; GetVariable; Push f:1.0; Subtract; "
             "SetVariable; SetVariable"},
            {"i++;", "Push \"i\" \"i\"; GetVariable; Push f:1.0; Add; SetVariable"},
            // Declarations set timeline variables; one without a value does nothing.
            {"var a = 1, b;", "Push \"a\" f:1.0; SetVariable"},
            {"x = -y + +z;",
             "Push \"x\" \"y\"; GetVariable; Push f:-1.0; Multiply; Push \"z\"; GetVariable; Push f:0.0; Add; Add; "
             "SetVariable"},
        },
        4);
}

TEST(Swf4ActionBytes, TimelineBuiltins)
{
    ExpectListings(
        {
            {"gotoAndStop(1); gotoAndStop(n + 1); gotoAndPlay(\"/:_page2\");",
             "GotoFrame 0; Push \"n\"; GetVariable; Push f:1.0; Add; GotoFrame2 0; Push \"/:_page2\"; GotoFrame2 1"},
            {"getURL(\"u\", \"_self\"); getURL(u, \"_blank\", \"POST\");",
             "GetURL \"u\" \"_self\"; Push \"u\"; GetVariable; Push \"_blank\"; GetURL2 2"},
            {"setTarget(\"/mc\"); stop(); setTarget(\"\"); setTarget(t);",
             "SetTarget \"/mc\"; Stop; SetTarget \"\"; Push \"t\"; GetVariable; SetTarget2"},
            {"x = getTimer() + random(5) + int(2.5);",
             "Push \"x\"; GetTime; Push f:5.0; RandomNumber; Add; Push f:2.5; ToInteger; Add; SetVariable"},
            {"x = eval(\"/:a\"); setProperty(\"mc\", _visible, false);",
             "Push \"x\" \"/:a\"; GetVariable; SetVariable; Push \"mc\" f:7.0 f:0.0; SetProperty"},
            {"fscommand(c, a);",
             "Push \"FSCommand:\" \"c\"; GetVariable; StringAdd; Push \"a\"; GetVariable; GetURL2 0"},
            {"stopDrag(); nextFrame(); prevFrame(); stopAllSounds(); toggleHighQuality(); removeMovieClip(\"mc\");",
             "EndDrag; NextFrame; PreviousFrame; StopSounds; ToggleQuality; Push \"mc\"; RemoveSprite"},
            {"x = mbchr(66) + mbsubstring(s, 1, 2) + mblength(s) + mbord(s);",
             "Push \"x\" f:66.0; MBAsciiToChar; Push \"s\"; GetVariable; Push f:1.0 f:2.0; MBStringExtract; StringAdd; "
             "Push \"s\"; GetVariable; MBStringLength; StringAdd; Push \"s\"; GetVariable; MBCharToAscii; StringAdd; "
             "SetVariable"},
            {"while (i < 3) i++;",
             "Push \"i\"; GetVariable; Push f:3.0; Less; Not; If 25; Push \"i\" \"i\"; GetVariable; Push f:1.0; Add; "
             "SetVariable; Jump -47"},
        },
        4);
}
