// What compiled scripts do when an independent player runs them: small movies, written here
// byte by byte, carry the compiled bytes in DoAction records (and in a button's condition
// actions), and Ruffle plays them. Each script traces what ActionScript gives for it in the
// movie's SWF version.

#include "CompileHelpers.h"
#include "swfplayer/RuffleBatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using quillo_test::CompileScript;
using Bytes = std::vector<uint8_t>;

namespace {

// ---------------------------------------------------------------------------------------------
// Movies by hand: a 400x300 pixel stage (8000x6000 twips) at 12 frames per second.

void PutU16(Bytes& out, unsigned value)
{
    out.push_back(uint8_t(value & 0xFF));
    out.push_back(uint8_t(value >> 8));
}

// A tag: record header (short form when the body is under 63 bytes, else the long form with a
// 32-bit length) and body.
void PutTag(Bytes& out, unsigned code, const Bytes& body)
{
    if (body.size() < 63) {
        PutU16(out, (code << 6) | unsigned(body.size()));
    } else {
        PutU16(out, (code << 6) | 0x3F);
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t((body.size() >> (8 * i)) & 0xFF));
    }
    out.insert(out.end(), body.begin(), body.end());
}

constexpr unsigned kShowFrame = 1, kSetBackgroundColor = 9, kDoAction = 12, kPlaceObject2 = 26, kDefineButton2 = 34,
                   kDefineSprite = 39, kFrameLabel = 43, kFileAttributes = 69;

struct SFrame {
    std::string label;             // a FrameLabel when not empty
    std::vector<Bytes> doActions;  // one DoAction record each (the End byte is added)
    Bytes tags = {};               // whole records written first in the frame (placements)
};

// withClip: frame 1 first places an empty sprite (id 1) named "mc" at depth 1. definitions:
// whole records written before the first frame.
Bytes Movie(int version, const std::vector<SFrame>& frames, bool withClip, const Bytes& definitions = {})
{
    Bytes movie = {
        'F', 'W', 'S', uint8_t(version),
        // clang-format off
        0, 0, 0, 0,  // file length, filled in at the end
        // Stage RECT with 14-bit fields 0, 8000, 0, 6000: 01110 | 0 | 8000 | 0 | 6000, padded.
        0x70, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0xBB, 0x80,
        // clang-format on
    };
    PutU16(movie, 12 << 8);  // frame rate 12.0 in 8.8 fixed point
    PutU16(movie, unsigned(frames.size()));
    if (version >= 8)
        PutTag(movie, kFileAttributes, {0, 0, 0, 0});
    PutTag(movie, kSetBackgroundColor, {0xFF, 0xFF, 0xFF});
    if (withClip) {
        // DefineSprite id 1 with one empty frame: ShowFrame (0x0040) and End.
        PutTag(movie, kDefineSprite, {0x01, 0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00});
    }
    movie.insert(movie.end(), definitions.begin(), definitions.end());
    for (size_t i = 0; i < frames.size(); ++i) {
        movie.insert(movie.end(), frames[i].tags.begin(), frames[i].tags.end());
        if (i == 0 && withClip) {
            // PlaceObject2: flags HasName (0x20) | HasCharacter (0x02), depth 1, id 1, "mc".
            PutTag(movie, kPlaceObject2, {0x22, 0x01, 0x00, 0x01, 0x00, 'm', 'c', 0x00});
        }
        if (!frames[i].label.empty()) {
            Bytes name(frames[i].label.begin(), frames[i].label.end());
            name.push_back(0);
            PutTag(movie, kFrameLabel, name);
        }
        for (Bytes actions : frames[i].doActions) {
            actions.push_back(0x00);  // ActionEndFlag
            PutTag(movie, kDoAction, actions);
        }
        PutTag(movie, kShowFrame, {});
    }
    PutU16(movie, 0);  // End
    const size_t length = movie.size();
    for (int i = 0; i < 4; ++i)
        movie[4 + size_t(i)] = uint8_t((length >> (8 * i)) & 0xFF);
    return movie;
}

Bytes Compiled(const std::string& script, int version)
{
    Bytes bytes = CompileScript(script, version);
    EXPECT_FALSE(bytes.empty()) << quillo_test::CompileToListing(script, version) << "\n" << script;
    return bytes;
}

// ---------------------------------------------------------------------------------------------

struct SCase {
    const char* name;
    int minVersion;
    const char* script;
    std::vector<std::string> traces;
};

const std::vector<SCase> kCases = {
    {"arithmetic",
     5,
     "trace(1 + 2 * 3); trace((1 + 2) * 3); trace(10 - 4 - 3); trace(7 % 3); trace(-2 * -3);"
     "trace(2 + 3 * 4 - 10 / 4); x = 5; x += 2; x *= 3; trace(x); y = x++; trace(y + \",\" + x);"
     "z = --x; trace(z);",
     {"7", "9", "3", "1", "6", "11.5", "21", "21,22", "21"}},
    {"strings",
     5,
     "s = \"a\" + 1 + 2; trace(s); trace(1 + 2 + \"a\"); trace(\"x\" + (1 + 2));"
     "trace(\"q\\\"uote\\\\\"); trace(\"caf\\u00e9 \xE2\x82\xAC\"); trace((\"caf\xC3\xA9\").length);",
     {"a12", "3a", "x3", "q\"uote\\", "caf\xC3\xA9 \xE2\x82\xAC", "4"}},
    {"comparisons",
     5,
     "trace(1 < 2); trace(2 > 1); trace(2 <= 1); trace(2 >= 2); trace(1 == 1); trace(1 != 1);"
     "trace(\"a\" < \"b\"); trace(1 == \"1\");",
     {"true", "true", "false", "true", "true", "false", "true", "true"}},
    {"strict comparisons",
     6,
     "trace(1 === \"1\"); trace(1 === 1); trace(1 !== 1); trace(\"b\" > \"a\");",
     {"false", "true", "false", "true"}},
    {"if and else",
     5,
     "x = 5; if (x > 3) { trace(\"big\"); } else { trace(\"small\"); }"
     "if (x < 3) trace(\"no\"); else if (x == 5) trace(\"five\"); else trace(\"other\");"
     "if (x) { }; if (!x) trace(\"not\");",
     {"big", "five"}},
    {"loops",
     5,
     "s = 0; for (i = 1; i <= 4; i++) { s += i; } trace(s);"
     "n = 0; while (n < 3) n++; trace(n);"
     "d = 10; do { d -= 4; } while (d > 0); trace(d);"
     "t = \"\"; for (var k = 0; k < 5; k++) { if (k == 1) continue; if (k == 3) break; t += k; } trace(t);",
     {"10", "3", "-2", "02"}},
    {"short circuit",
     5,
     "a = 0; false && (a = 1); trace(a); true || (a = 2); trace(a); true && (a = 3); trace(a);"
     "trace(0 || \"x\"); trace(5 && 6); trace(\"\" || \"e\"); trace(0 && f());",
     {"0", "0", "3", "x", "6", "e", "0"}},
    {"members of _root and this",
     5,
     "_root.score = 4; trace(_root.score); this.bonus = 2; trace(this.bonus + _root.score);"
     "_root[\"k\" + 1] = \"v\"; trace(_root.k1); trace(score); o = new Object(); o.n = 1; o.n += 4; o.n++;"
     "trace(o.n); arr = [1, 2, 3]; trace(arr.length + arr[1]); obj = {p: \"q\"}; trace(obj.p);",
     {"4", "6", "v", "4", "6", "5", "q"}},
    {"Math.round",
     5,
     "trace(Math.round(2.5)); trace(Math.round(-2.5)); trace(Math.round(2.4));"
     "trace(Math.round ((3/4)*100));",
     {"3", "-2", "2", "75"}},
    {"named clip properties",
     5,
     "mc._xscale = 50; trace(mc._xscale); setTarget(\"mc\"); _yscale = 25; setTarget(\"\");"
     "trace(mc._yscale); trace(getProperty(\"mc\", _xscale)); trace(_xscale);"
     "trace(_framesloaded >= _totalframes);",
     {"50", "25", "50", "100", "true"}},
    {"generated action lines",
     5,
     "score = 12; if ( score > 10 ){  trace(\"above\");; } if ( score > 20 ){  ; }"
     "if ( score < 20 ){  _dummy = 0;; } trace(_dummy);",
     {"above", "0"}},
    {"functions",
     5,
     "trace(sq(4)); function sq(v) { return v * v; } f = function (a, b) { return a - b; };"
     "trace(f(9, 4)); function fact(n) { if (n <= 1) { return 1; } return n * fact(n - 1); }"
     "trace(fact(5));",
     {"16", "5", "120"}},
    {"comma operator",
     5,
     "for (i = 0, j = 10; i < 3; i++, j--) { } trace(i + \",\" + j); x = (1, 2); trace(x); a = 1, b = 2; trace(a + b);",
     {"3,7", "2", "3"}},
    {"type annotations",
     5,
     "function add(a:Number, b:Number):Number { return a + b; } var s:String = \"x\"; trace(add(2, 3) + s);"
     "function nothing():Void { } var m:mx.core.Thing; trace(m);",
     {"5x", "undefined"}},
    {"switch",
     5,
     "function name(n) { switch (n) { case 1: return \"one\"; case 2: case 3: return \"two or three\";"
     " default: return \"many\"; } } trace(name(1)); trace(name(3)); trace(name(9));"
     "s = \"\"; for (i = 0; i < 4; i++) { switch (i) { case 0: s += \"a\"; case 1: s += \"b\"; break;"
     " case 2: continue; default: s += \"d\"; } s += \"|\"; } trace(s);"
     "switch (7) { default: trace(\"default first\"); case 8: trace(\"falls on\"); } trace(\"after\");",
     {"one", "two or three", "many", "ab|b|d|", "default first", "falls on", "after"}},
    {"switch compares strictly",
     6,
     "switch (\"1\") { case 1: trace(\"loose\"); break; default: trace(\"strict\"); }",
     {"strict"}},
    {"for in",
     5,
     "o = new Object(); o.a = 1; o.b = 2; o.c = 3; t = 0; n = 0; for (k in o) { t += o[k]; n++; } trace(t + \"/\" + n);"
     "found = \"\"; for (var k2 in o) { if (o[k2] == 2) { found = k2; break; } } trace(found);"
     "function has(obj, v) { for (var p in obj) { if (obj[p] == v) return p; } return \"none\"; }"
     "trace(has(o, 3)); trace(has(o, 7)); pairs = 0; for (x in o) for (y in o) pairs++; trace(pairs);"
     "for (k in o) { if (k == \"a\") continue; n++; } trace(n);",
     {"6/3", "b", "c", "none", "9", "5"}},
    {"for in over any value", 6, "_root.q = {u: 1, v: 2}; m = 0; for (k in _root.q) m += _root.q[k]; trace(m);", {"3"}},
    {"try catch finally",
     7,
     "try { throw \"boom\"; } catch (e) { trace(\"caught \" + e); } finally { trace(\"finally\"); }"
     "function risky(n) { if (n > 1) throw new Error(\"big\"); return n; }"
     "try { trace(risky(1)); trace(risky(2)); trace(\"not here\"); } catch (err:Error) { trace(err.message); }"
     "try { trace(\"plain\"); } finally { trace(\"after\"); }"
     "try { try { throw 1; } finally { trace(\"inner finally\"); } } catch (e2) { trace(\"outer \" + e2); }",
     {"caught boom", "finally", "1", "big", "plain", "after", "inner finally", "outer 1"}},
};

// The same kinds of script for SWF 4, where + adds numbers unless an operand is a text in the
// source, truth values are 1 and 0, a variable never set reads as the empty text, and other
// timelines are reached by paths.
const std::vector<SCase> kSwf4Cases = {
    {"arithmetic",
     4,
     "trace(1 + 2 * 3); trace((1 + 2) * 3); trace(10 - 4 - 3); trace(-2 * -3); trace(2 + 3 * 4 - 10 / 4);"
     "x = 5; x += 2; x *= 3; trace(x); y = x++; trace(y); trace(x); z = --x; trace(z); trace(-x);"
     "trace(0.1 + 0.2 == 0.3); trace(0.5 * 3); trace(16777217 - 1); trace(+\"12\" + 1);",
     {"7", "9", "3", "6", "11.5", "21", "21", "22", "21", "-21", "0", "1.5", "16777216", "13"}},
    {"numbers in texts",
     4,
     // A variable holding a text adds as a number; a text that is no number counts as 0.
     "s = \"5\"; trace(s + 1); trace(s * s); n = \"abc\"; trace(n + 1); trace(n == 0);",
     {"6", "25", "1", "1"}},
    {"string concatenation",
     4,
     "s = \"a\" + 1 + 2; trace(s); trace(1 + 2 + \"a\"); trace(\"x\" + (1 + 2)); t = \"b\"; t += \"c\";"
     "trace(t); trace(\"q\\\"uote\\\\\"); trace(\"caf\\u00e9 \xE2\x82\xAC\"); trace(length(\"caf\xC3\xA9\"));"
     "trace(chr(65) + chr(66)); trace(substring(\"hello\", 2, 3)); u = \"1\"; trace(u + \"2\");"
     "trace(\"[\" + unset + \"]\"); trace(ord(\"a\") + 1); trace(\"n\" + newline + \"l\" == \"n\\nl\");",
     {"a12", "3a", "x3", "bc", "q\"uote\\", "caf\xC3\xA9 \xE2\x82\xAC", "4", "AB", "ell", "12", "[]", "98", "1"}},
    {"comparisons",
     4,
     "trace(1 < 2); trace(2 > 1); trace(2 <= 1); trace(2 >= 2); trace(1 == 1); trace(1 != 1);"
     "trace(\"a\" < \"b\"); trace(\"b\" > \"a\"); trace(\"b\" <= \"a\"); trace(\"10\" == 10);"
     "trace(\"abc\" == \"abd\"); a = \"abc\"; b = \"abd\"; trace(a == b); trace(a + \"\" == b);"
     "i = 1; trace(i++ > i); trace(i);",
     {"1", "1", "0", "1", "1", "0", "1", "1", "0", "1", "0", "1", "0", "0", "2"}},
    {"if on variables",
     4,
     "x = 5; if (x > 3) { trace(\"big\"); } else { trace(\"small\"); }"
     "if (x < 3) trace(\"no\"); else if (x == 5) trace(\"five\"); else trace(\"other\");"
     "if (!x) trace(\"not\"); name = \"bob\"; if (name == \"bob\") trace(\"bob\");"
     "if (name != \"bob\") trace(\"not bob\"); flag = true; if (flag) trace(\"flag\");"
     "if (unset) trace(\"never\"); if (unset == \"\") trace(\"unset is empty\");"
     "zero = 0; if (zero == undefined) trace(\"zero is unset\"); if (unset == undefined) trace(\"unset\");"
     "if (x >= 5 && name == \"bob\") trace(\"both\"); if (x > 9 || x < 0) trace(\"neither\");",
     {"big", "five", "bob", "flag", "unset is empty", "unset", "both"}},
    {"loops",
     4,
     "s = 0; for (i = 1; i <= 4; i++) { s += i; } trace(s);"
     "n = 0; while (n < 3) n++; trace(n);"
     "d = 10; do { d -= 4; } while (d > 0); trace(d);"
     "t = \"\"; for (var k = 0; k < 5; k++) { if (k == 1) continue; if (k == 3) break; t = t + \"\" + k; } trace(t);",
     {"10", "3", "-2", "02"}},
    {"short circuit",
     4,
     "a = 0; false && (a = 1); trace(a); true || (a = 2); trace(a); true && (a = 3); trace(a);"
     "trace(0 || 5); trace(5 && 6); trace(2 > 1 && 1 > 2); x = a && 4; trace(x); trace(c ? \"yes\" : \"no\");",
     {"0", "0", "3", "1", "1", "0", "1", "no"}},
    {"paths and properties",
     4,
     "score = 4; _root.bonus = 3; trace(_root.score + _root.bonus); _root.mc._xscale = 50;"
     "trace(_root.mc._xscale); setTarget(\"mc\"); _yscale = 25; inner = \"set\"; trace(_parent.score);"
     "_parent.bonus += 1; setTarget(\"\"); trace(getProperty(\"mc\", _yscale)); trace(eval(\"/mc:inner\"));"
     "trace(_root.mc.inner); trace(_level0.bonus); setProperty(\"/mc\", _xscale, 75);"
     "trace(getProperty(\"/mc\", _xscale)); trace(_framesloaded >= _totalframes);",
     {"7", "50", "4", "25", "set", "set", "4", "75", "1"}},
    {"generated action lines",
     4,
     "score = 12; if ( score > 10 ){  trace(\"above\");; } if ( score > 20 ){  ; }"
     "if ( score < 20 ){  _dummy = 0;; } trace(_dummy);",
     {"above", "0"}},
    {"Math.round",
     4,
     "trace(Math.round(2.5)); trace(Math.round(-2.5)); trace(Math.round(-2.6)); trace(Math.round(0.49));"
     "v = \"-1.5\"; trace(Math.round(v)); trace(Math.round ((3/4)*100));",
     {"3", "-2", "-3", "0", "-1", "75"}},
    {"comma operator and annotations",
     4,
     "for (i = 0, j = 10; i < 3; i++, j--) { } trace(i + \",\" + j); x = (1, 2); trace(x); a = 1, b = 2; trace(a + b);"
     "var n:Number = 5; trace(n);",
     {"3,7", "2", "3", "5"}},
};

std::vector<SFrame> TableFrames(const std::vector<SCase>& cases, int version, std::vector<std::string>& expected)
{
    SFrame frame;
    for (const SCase& c : cases) {
        if (version < c.minVersion)
            continue;
        frame.doActions.push_back(Compiled(std::string("trace(\"-- ") + c.name + "\");", version));
        frame.doActions.push_back(Compiled(c.script, version));
        expected.push_back(std::string("-- ") + c.name);
        expected.insert(expected.end(), c.traces.begin(), c.traces.end());
    }
    // Two pieces joined in one DoAction, the way the writers join the lines of one event:
    // the first piece's loop branches back inside itself, the second runs after it.
    Bytes joined = Compiled("for (i = 0; i < 2; i++) { trace(\"piece one \" + i); }", version);
    const Bytes second = Compiled("if (i == 2) { trace(\"piece two\"); } else { trace(\"wrong\"); }", version);
    joined.insert(joined.end(), second.begin(), second.end());
    frame.doActions.push_back(joined);
    expected.insert(expected.end(), {"piece one 0", "piece one 1", "piece two"});
    return {frame};
}

// Frames that jump from one to the next in every way the timeline functions allow: a label, a
// computed frame number, a label behind a path, and the movie-clip methods with a label and a
// frame number.
std::vector<SFrame> GotoFrames(int version)
{
    return {
        {"", {Compiled("trace(\"f1\"); gotoAndStop(\"_page2\");", version)}},
        {"_page2", {Compiled("trace(\"f2\"); next = 3; gotoAndStop(next);", version)}},
        {"", {Compiled("trace(\"f3\"); gotoAndPlay(\"_root._page4\");", version)}},
        {"_page4", {Compiled("trace(\"f4\"); this.gotoAndPlay(\"_page5\");", version)}},
        {"_page5", {Compiled("trace(\"f5\"); _root.gotoAndStop(6);", version)}},
        {"", {Compiled("trace(\"f6\");", version)}},
    };
}

// The same jumps in SWF 4, which has no methods: labels behind a slash path and a dot path,
// and a call on _root's timeline.
std::vector<SFrame> Swf4GotoFrames()
{
    return {
        {"", {Compiled("trace(\"f1\"); gotoAndStop(\"_page2\");", 4)}},
        {"_page2", {Compiled("trace(\"f2\"); next = 3; gotoAndStop(next);", 4)}},
        {"", {Compiled("trace(\"f3\"); gotoAndPlay(\"/:_page4\");", 4)}},
        {"_page4", {Compiled("trace(\"f4\"); gotoAndPlay(\"_root._page5\");", 4)}},
        {"_page5", {Compiled("trace(\"f5\"); _root.gotoAndStop(6);", 4)}},
        {"", {Compiled("trace(\"f6\");", 4)}},
    };
}

// SWF 4, two frames. Frame 1 holds a button (id 2) made of a 200x150 pixel box (id 1) at
// (100, 50); releasing the mouse over it runs the compiled script. Frame 2, labelled "_page1",
// traces "page one" with its frame number and stops.
Bytes Swf4ButtonMovie(const std::string& releaseScript)
{
    Bytes box = {
        // clang-format off
        0x01, 0x00,                                      // shape id 1
        0x70, 0xFA, 0x0B, 0xB8, 0x07, 0xD0, 0x7D, 0x00,  // bounds (2000, 6000, 1000, 4000) twips
        0x01, 0x00, 0x00, 0x00, 0xFF,                    // one fill style: solid blue
        0x00, 0x10,                                      // no line styles; 1 fill bit, 0 line bits
        // move to (2000, 1000) with fill 1; edges +4000 x, +3000 y, -4000 x, -3000 y; end
        0x15, 0xC3, 0xE8, 0x07, 0xD1, 0xEC, 0x7D, 0x07, 0x6A, 0xEE, 0x3B, 0x20, 0xC1, 0xDB, 0x44, 0x80, 0x00,
        // clang-format on
    };
    Bytes button = {
        // clang-format off
        0x02, 0x00,  // button id 2
        0x00,        // not tracked as a menu
        0x0A, 0x00,  // ActionOffset: 2 (this field) + 7 (the record) + 1 (end flag) = 10
        // Button record: hit-test, down, over and up states (0x0F), character 1, depth 1,
        // identity matrix (one zero byte), no colour transform (one zero byte).
        0x0F, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x00,        // end of button records
        0x00, 0x00,  // the only condition action: offset to the next is 0
        0x08, 0x00,  // condition CondOverDownToOverUp: released over the button
        // clang-format on
    };
    const Bytes actions = Compiled(releaseScript, 4);
    button.insert(button.end(), actions.begin(), actions.end());
    button.push_back(0x00);  // ActionEndFlag

    Bytes definitions;
    PutTag(definitions, 2, box);  // DefineShape
    PutTag(definitions, kDefineButton2, button);
    Bytes placeButton;
    // PlaceObject2: HasCharacter (0x02), depth 1, character 2.
    PutTag(placeButton, kPlaceObject2, {0x02, 0x01, 0x00, 0x02, 0x00});
    return Movie(
        4, {{"", {}, placeButton}, {"_page1", {Compiled("trace(\"page one \" + _currentframe); stop();", 4)}, {}}},
        false, definitions);
}

}  // namespace

TEST(ScriptSemantics, CompiledScriptsDoWhatActionScriptSaysInRuffle)
{
    quillo_test::CRuffleBatch batch;
    std::vector<std::vector<std::string>> expected;
    for (int version = 5; version <= 9; ++version) {
        std::vector<std::string> traces;
        const std::vector<SFrame> frames = TableFrames(kCases, version, traces);
        batch.Add({"script table, SWF " + std::to_string(version), Movie(version, frames, true)});
        expected.push_back(traces);
        batch.Add({"timeline jumps, SWF " + std::to_string(version), Movie(version, GotoFrames(version), false)});
        expected.push_back({"f1", "f2", "f3", "f4", "f5", "f6"});
    }
    const std::vector<quillo_test::SMovieResult> results = batch.Run();
    ASSERT_EQ(results.size(), expected.size());
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_TRUE(results[i].Ok()) << results[i].name << "\n" << results[i].Report();
        EXPECT_EQ(results[i].traces, expected[i]) << results[i].name;
    }
}

TEST(ScriptSemantics, Swf4ScriptsGiveTheSwf4ResultsInRuffle)
{
    quillo_test::CRuffleBatch batch;
    std::vector<std::string> tableTraces;
    batch.Add({"script table, SWF 4", Movie(4, TableFrames(kSwf4Cases, 4, tableTraces), true)});
    batch.Add({"timeline jumps, SWF 4", Movie(4, Swf4GotoFrames(), false)});
    // The page jump of a button's release action, as generated for target codes up to 49.
    quillo_test::SMovieRequest button{"button to _page1, SWF 4", Swf4ButtonMovie("gotoAndPlay(\"_page1\");"), 0};
    button.clicks.push_back({200, 125, "page one", 3});
    batch.Add(button);

    const std::vector<quillo_test::SMovieResult> results = batch.Run();
    ASSERT_EQ(results.size(), 3u);
    for (const quillo_test::SMovieResult& result : results) {
        EXPECT_TRUE(result.Ok()) << result.name << "\n" << result.Report();
        ASSERT_TRUE(result.metadata) << result.name;
        EXPECT_EQ(result.metadata->swfVersion, 4) << result.name;
    }
    EXPECT_THAT(results[0].traces, testing::ElementsAreArray(tableTraces));
    EXPECT_EQ(results[1].traces, (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5", "f6"}));
    EXPECT_EQ(results[2].traces, std::vector<std::string>{"page one 2"});
}
