// What compiled scripts do when an independent player runs them: small movies, written here
// byte by byte, carry the compiled bytes in DoAction records, and Ruffle plays them. Each
// script traces what ActionScript 1 gives for it.

#include "CompileHelpers.h"
#include "swfplayer/RuffleBatch.h"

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

constexpr unsigned kShowFrame = 1, kSetBackgroundColor = 9, kDoAction = 12, kPlaceObject2 = 26,
                   kDefineSprite = 39, kFrameLabel = 43, kFileAttributes = 69;

struct SFrame {
    std::string label;            // a FrameLabel when not empty
    std::vector<Bytes> doActions; // one DoAction record each (the End byte is added)
};

// withClip: frame 1 first places an empty sprite (id 1) named "mc" at depth 1.
Bytes Movie(int version, const std::vector<SFrame>& frames, bool withClip)
{
    Bytes movie = {
        'F', 'W', 'S', uint8_t(version),
        0, 0, 0, 0,  // file length, filled in at the end
        // Stage RECT with 14-bit fields 0, 8000, 0, 6000: 01110 | 0 | 8000 | 0 | 6000, padded.
        0x70, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0xBB, 0x80,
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
    for (size_t i = 0; i < frames.size(); ++i) {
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

const SCase kCases[] = {
    {"arithmetic", 5,
     "trace(1 + 2 * 3); trace((1 + 2) * 3); trace(10 - 4 - 3); trace(7 % 3); trace(-2 * -3);"
     "trace(2 + 3 * 4 - 10 / 4); x = 5; x += 2; x *= 3; trace(x); y = x++; trace(y + \",\" + x);"
     "z = --x; trace(z);",
     {"7", "9", "3", "1", "6", "11.5", "21", "21,22", "21"}},
    {"strings", 5,
     "s = \"a\" + 1 + 2; trace(s); trace(1 + 2 + \"a\"); trace(\"x\" + (1 + 2));"
     "trace(\"q\\\"uote\\\\\"); trace(\"caf\\u00e9 \xE2\x82\xAC\"); trace((\"caf\xC3\xA9\").length);",
     {"a12", "3a", "x3", "q\"uote\\", "caf\xC3\xA9 \xE2\x82\xAC", "4"}},
    {"comparisons", 5,
     "trace(1 < 2); trace(2 > 1); trace(2 <= 1); trace(2 >= 2); trace(1 == 1); trace(1 != 1);"
     "trace(\"a\" < \"b\"); trace(1 == \"1\");",
     {"true", "true", "false", "true", "true", "false", "true", "true"}},
    {"strict comparisons", 6,
     "trace(1 === \"1\"); trace(1 === 1); trace(1 !== 1); trace(\"b\" > \"a\");",
     {"false", "true", "false", "true"}},
    {"if and else", 5,
     "x = 5; if (x > 3) { trace(\"big\"); } else { trace(\"small\"); }"
     "if (x < 3) trace(\"no\"); else if (x == 5) trace(\"five\"); else trace(\"other\");"
     "if (x) { }; if (!x) trace(\"not\");",
     {"big", "five"}},
    {"loops", 5,
     "s = 0; for (i = 1; i <= 4; i++) { s += i; } trace(s);"
     "n = 0; while (n < 3) n++; trace(n);"
     "d = 10; do { d -= 4; } while (d > 0); trace(d);"
     "t = \"\"; for (var k = 0; k < 5; k++) { if (k == 1) continue; if (k == 3) break; t += k; } trace(t);",
     {"10", "3", "-2", "02"}},
    {"short circuit", 5,
     "a = 0; false && (a = 1); trace(a); true || (a = 2); trace(a); true && (a = 3); trace(a);"
     "trace(0 || \"x\"); trace(5 && 6); trace(\"\" || \"e\"); trace(0 && f());",
     {"0", "0", "3", "x", "6", "e", "0"}},
    {"members of _root and this", 5,
     "_root.score = 4; trace(_root.score); this.bonus = 2; trace(this.bonus + _root.score);"
     "_root[\"k\" + 1] = \"v\"; trace(_root.k1); trace(score); o = new Object(); o.n = 1; o.n += 4; o.n++;"
     "trace(o.n); arr = [1, 2, 3]; trace(arr.length + arr[1]); obj = {p: \"q\"}; trace(obj.p);",
     {"4", "6", "v", "4", "6", "5", "q"}},
    {"Math.round", 5,
     "trace(Math.round(2.5)); trace(Math.round(-2.5)); trace(Math.round(2.4));"
     "trace(Math.round ((3/4)*100));",
     {"3", "-2", "2", "75"}},
    {"named clip properties", 5,
     "mc._xscale = 50; trace(mc._xscale); setTarget(\"mc\"); _yscale = 25; setTarget(\"\");"
     "trace(mc._yscale); trace(getProperty(\"mc\", _xscale)); trace(_xscale);"
     "trace(_framesloaded >= _totalframes);",
     {"50", "25", "50", "100", "true"}},
    {"generated action lines", 5,
     "score = 12; if ( score > 10 ){  trace(\"above\");; } if ( score > 20 ){  ; }"
     "if ( score < 20 ){  _dummy = 0;; } trace(_dummy);",
     {"above", "0"}},
    {"functions", 5,
     "trace(sq(4)); function sq(v) { return v * v; } f = function (a, b) { return a - b; };"
     "trace(f(9, 4)); function fact(n) { if (n <= 1) { return 1; } return n * fact(n - 1); }"
     "trace(fact(5));",
     {"16", "5", "120"}},
};

std::vector<SFrame> TableFrames(int version, std::vector<std::string>& expected)
{
    SFrame frame;
    for (const SCase& c : kCases) {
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

}  // namespace

TEST(ScriptSemantics, CompiledScriptsDoWhatActionScriptSaysInRuffle)
{
    quillo_test::CRuffleBatch batch;
    std::vector<std::vector<std::string>> expected;
    for (int version = 5; version <= 9; ++version) {
        std::vector<std::string> traces;
        const std::vector<SFrame> frames = TableFrames(version, traces);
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
