// Text outside the accepted language is rejected with length 0 and a diagnostic that says why
// and where (line, and column counted in characters); it is never compiled into something else.

#include "CompileHelpers.h"

#include "ascompiler/AsParser.h"

#include <gtest/gtest.h>

#include <functional>

using NActionScript::SDiagnostic;

namespace {

struct SRejection {
    const char* source;
    int version;
    const char* reasonPart;  // found in the reason
    int line;
    int column;
};

const SRejection kRejections[] = {
    // unbalanced braces and brackets
    {"if (a) { stop();", 8, "'{' is never closed", 1, 8},
    {"stop(); }", 8, "'}' without a matching '{'", 1, 9},
    {"x = (1 + 2;", 8, "expected ')'", 1, 11},
    {"x = [1, 2;", 8, "expected ']'", 1, 10},
    {"f(1;", 8, "expected ')' after the arguments", 1, 4},
    // unknown operators and characters
    {"x = a <> b;", 8, "expected an expression, found '>'", 1, 8},
    {"x = a ** b;", 8, "expected an expression, found '*'", 1, 8},
    {"x = 1 @ 2;", 8, "unexpected character '@'", 1, 7},
    {"x = \xE2\x80\x9Chi\xE2\x80\x9D;", 8, "unexpected character", 1, 5},
    {"x = a === b;", 5, "'===' needs SWF 6", 1, 7},
    {"x = a !== b;", 5, "'!==' needs SWF 6", 1, 7},
    {"x = a instanceof B;", 5, "'instanceof' needs SWF 6", 1, 7},
    // strings and comments
    {"trace(\"abc);", 8, "unterminated string", 1, 7},
    {"trace('abc\nd');", 8, "unterminated string", 1, 7},
    {"stop(); /* no end", 8, "unterminated comment", 1, 9},
    {"x = \"\\x4\";", 8, "\\x needs two hexadecimal digits", 1, 6},
    {"x = \"a\\u0000\";", 8, "U+0000", 1, 7},
    {"x = \"\xC5\x9F\";", 5, "U+015F cannot be stored in an SWF 5 string", 1, 5},
    {"x = \"\xFF\";", 8, "not valid UTF-8", 1, 6},
    {"x = 0x;", 8, "hexadecimal number needs digits", 1, 5},
    {"x = 1e+;", 8, "exponent needs digits", 1, 5},
    {"x = 12abc;", 8, "a number runs into a name", 1, 7},
    // statements and calls outside the accepted language
    {"with (o) { x = 1; }", 8, "'with' is not supported", 1, 1},
    {"tellTarget(\"a\") { stop(); }", 8, "'tellTarget' is not supported", 1, 1},
    {"loadMovie(\"a.swf\", 1);", 8, "'loadMovie' is not supported", 1, 1},
    {"return 1;", 8, "'return' outside a function", 1, 1},
    {"if (a) break;", 8, "'break' outside a loop or 'switch'", 1, 8},
    // switch, for ... in, try and type names: their forms, and the versions they need
    {"switch (x) { stop(); }", 8, "expected 'case' or 'default'", 1, 14},
    {"switch (x) { default: default: }", 8, "one 'default' at most", 1, 23},
    {"switch (x) { case 1 stop(); }", 8, "expected ':' after the case value", 1, 21},
    {"case 1: stop();", 8, "'case' outside a 'switch'", 1, 1},
    {"switch (x) { case 1: continue; }", 8, "'continue' outside a loop", 1, 22},
    {"switch (x) { case 1: stop(); }", 4, "'switch' needs SWF 5 or later", 1, 1},
    {"for (var a = 1 in o) { }", 8, "one variable without a value", 1, 6},
    {"for (a.b in o) { }", 8, "needs a variable name before 'in'", 1, 6},
    {"for (k in o) { }", 4, "'for ... in' needs SWF 5 or later", 1, 1},
    {"for (k in _root.o) { }", 5, "over anything but a variable needs SWF 6", 1, 11},
    {"try { x(); }", 8, "expected 'catch' or 'finally'", 1, 13},
    {"try { x(); } catch (e) { } catch (f) { }", 8, "one 'catch' at most", 1, 28},
    {"catch (e) { }", 8, "'catch' without a 'try'", 1, 1},
    {"while (a) { try { break; } finally { } }", 8, "'break' cannot leave a 'try'", 1, 19},
    {"throw;", 8, "expected the value to throw", 1, 6},
    {"try { x(); } catch (e) { }", 6, "'try' needs SWF 7 or later", 1, 1},
    {"try { x(); } finally { y(); }", 5, "'try' needs SWF 7 or later", 1, 1},
    {"throw \"bad\";", 6, "'throw' needs SWF 7 or later", 1, 1},
    {"var n: = 1;", 8, "expected a type name after ':'", 1, 8},
    {"function f(a:String):mx. {}", 8, "expected a type name after '.'", 1, 26},
    {"else stop();", 8, "'else' without an 'if'", 1, 1},
    {"1 = 2;", 8, "cannot be assigned to", 1, 3},
    {"f()++;", 8, "cannot be assigned to", 1, 4},
    {"x = ;", 8, "expected an expression, found ';'", 1, 5},
    {"var 3 = 1;", 8, "expected a variable name", 1, 5},
    {"var if = 1;", 8, "'if' cannot be used as a variable name", 1, 5},
    {"stop() play();", 8, "expected ';'", 1, 8},
    {"gotoAndPlay(1, 2);", 8, "'gotoAndPlay' takes 1 argument", 1, 1},
    {"stop(1);", 8, "'stop' takes 0 arguments", 1, 1},
    {"getURL(\"u\", \"w\", \"PUT\");", 8, "\"GET\" or \"POST\"", 1, 18},
    {"x = getProperty(\"mc\", y);", 8, "movie-clip property name", 1, 23},
    // SWF 4 has no objects, members, functions or typed operators
    {"x = o.p;", 4, "member access needs SWF 5 or later", 1, 5},
    {"x = Math.PI;", 4, "member access needs SWF 5 or later", 1, 5},
    {"x = _root[k];", 4, "member access with brackets needs SWF 5", 1, 5},
    {"x = _root._x.y;", 4, "the property _x is not a movie clip", 1, 11},
    {"x = Math.round(y = 2);", 4, "Math.round of an expression that changes something needs SWF 5", 1, 5},
    {"_root.getURL(\"a\");", 4, "calling a method needs SWF 5", 1, 1},
    {"stop();\nf();", 4, "calling the function 'f' needs SWF 5", 2, 1},
    {"function f() {}", 4, "a function needs SWF 5", 1, 1},
    {"f = function () {};", 4, "a function needs SWF 5", 1, 5},
    {"x = new Object();", 4, "'new' needs SWF 5", 1, 5},
    {"x = [1];", 4, "an array needs SWF 5", 1, 5},
    {"x = {a: 1};", 4, "an object needs SWF 5", 1, 5},
    {"x = this;", 4, "'this' needs SWF 5", 1, 5},
    {"x = a === b;", 4, "'===' needs SWF 6", 1, 7},
    {"x = a % 2;", 4, "'%' needs SWF 5", 1, 7},
    {"x %= 2;", 4, "'%=' needs SWF 5", 1, 3},
    {"x = a & b;", 4, "'&' needs SWF 5", 1, 7},
    {"x = ~a;", 4, "'~' needs SWF 5", 1, 5},
    {"x = typeof a;", 4, "'typeof' needs SWF 5", 1, 5},
    {"delete a;", 4, "'delete' needs SWF 5", 1, 1},
    {"x = (s = \"b\") > \"a\";", 4, "'>' between texts whose operands change something", 1, 15},
    {"x = \"\xC5\x9F\";", 4, "U+015F cannot be stored in an SWF 4 string", 1, 5},
    // lines and columns count characters, not bytes
    {"stop();\nplay();\n  x = @;", 8, "unexpected character '@'", 3, 7},
    {"x = \"\xC3\xA9\"; @", 8, "unexpected character '@'", 1, 10},
};

}  // namespace

TEST(RejectedScript, SaysWhyAndWhereAndReturnsNothing)
{
    for (const SRejection& r : kRejections) {
        SDiagnostic diagnostic;
        int length = -1;
        unsigned char* bytes = compileSWFActionCodeWithDiagnostic(r.source, &length, r.version, diagnostic);
        EXPECT_EQ(bytes, nullptr) << r.source;
        delete[] bytes;
        EXPECT_EQ(length, 0) << r.source;
        EXPECT_NE(diagnostic.reason.find(r.reasonPart), std::string::npos)
            << r.source << "\nreason: " << diagnostic.reason;
        EXPECT_EQ(diagnostic.line, r.line) << r.source;
        EXPECT_EQ(diagnostic.column, r.column) << r.source << "\nreason: " << diagnostic.reason;
        // The plain entry point agrees.
        EXPECT_TRUE(quillo_test::CompileScript(r.source, r.version).empty()) << r.source;
    }
}

TEST(RejectedScript, DeepNestingIsRefusedNotOverflowed)
{
    const std::string parens = "x = " + std::string(100000, '(') + "1" + std::string(100000, ')') + ";";
    std::string blocks;
    for (int i = 0; i < 50000; ++i)
        blocks += "if (a) { ";
    const std::string unary = "x = " + std::string(100000, '!') + "a;";
    std::string assignments;
    for (int i = 0; i < 100000; ++i)
        assignments += "a = ";
    assignments += "1;";
    for (const std::string& source : {parens, blocks, unary, assignments}) {
        SDiagnostic diagnostic;
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(NActionScript::CompileActionScript(source, 8, bytes, diagnostic));
        EXPECT_NE(diagnostic.reason.find("deeply"), std::string::npos) << diagnostic.reason;
    }
}

TEST(RejectedScript, EveryBracketBlockOrBodyIsOneLevelOfTheNestingLimit)
{
    // Each (, [, { and each body without braces counts once: the limit itself compiles, one
    // more level is refused, whatever the mix.
    const auto nest = [](int levels, const std::string& open, const std::string& inner, const std::string& close) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += open;
        text += inner;
        for (int i = 0; i < levels; ++i)
            text += close;
        return text;
    };
    const int limit = NActionScript::kMaxNesting;
    struct SCase {
        const char* name;
        std::function<std::string(int)> script;
    };
    const SCase cases[] = {
        {"parentheses", [&](int n) { return "x = " + nest(n, "(", "1", ")") + ";"; }},
        {"blocks", [&](int n) { return nest(n, "{", "x = 1;", "}"); }},
        {"ifs with blocks", [&](int n) { return nest(n, "if (a) {", "x = 1;", "}"); }},
        {"ifs without braces", [&](int n) { return nest(n, "if (a) ", "x = 1;", ""); }},
        {"loops", [&](int n) { return nest(n, "while (a) ", "x = 1;", ""); }},
        {"brackets and calls", [&](int n) { return "x = " + nest(n / 2, "[f(", "1", ")]") + ";"; }},
        {"functions", [&](int n) { return nest(n, "function f() { ", "x = 1;", "}"); }},
    };
    for (const SCase& c : cases) {
        EXPECT_FALSE(quillo_test::CompileScript(c.script(limit), 8).empty()) << c.name;
        SDiagnostic diagnostic;
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(NActionScript::CompileActionScript(c.script(limit + 2), 8, bytes, diagnostic)) << c.name;
        EXPECT_NE(diagnostic.reason.find("nests too deeply"), std::string::npos) << c.name << ": " << diagnostic.reason;
    }
    // One past, exactly.
    SDiagnostic diagnostic;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(NActionScript::CompileActionScript(cases[0].script(limit + 1), 8, bytes, diagnostic));
    EXPECT_EQ(diagnostic.column, 4 + limit + 1);
}

TEST(RejectedScript, LongChainsAreNotDeep)
{
    // Branches of an else-if chain and terms of left-grouping operators follow one another:
    // however many there are, they are compiled.
    const auto chain = [](const std::string& first, const std::string& each, int times, const std::string& last) {
        std::string text = first;
        for (int i = 0; i < times; ++i)
            text += each;
        return text + last;
    };
    const std::string cases[] = {
        chain("if (a == 0) x = 0;", " else if (a == 1) x = 1;", 500, " else x = 2;"),
        chain("x = 1", " + 1", 5000, ";"),
        chain("x = a", " - b * 2", 5000, ";"),
        chain("x = a", " || b && c", 3000, ";"),
        chain("x = s", " + \"t\"", 3000, ";"),
        chain("x = (1", ", 2", 3000, ");"),
    };
    for (int version : {4, 8}) {
        for (const std::string& source : cases) {
            const std::string listing = quillo_test::CompileToListing(source, version);
            EXPECT_EQ(listing.find("rejected"), std::string::npos) << listing.substr(0, 200);
            EXPECT_EQ(listing.find("malformed"), std::string::npos) << listing.substr(0, 200);
        }
    }
}

TEST(RejectedScript, ScriptsBeyondTheSizeLimitAreRefusedBeforeBeingRead)
{
    const size_t limit = NActionScript::kMaxSourceBytes;
    std::string within;
    while (within.size() + 4 <= limit)
        within += "x=1;";
    std::vector<uint8_t> bytes;
    SDiagnostic diagnostic;
    EXPECT_TRUE(NActionScript::CompileActionScript(within, 8, bytes, diagnostic)) << diagnostic.reason;
    for (const std::string& source : {within + "x=1;", std::string(4 * limit, ')'), std::string(10 * limit, ';')}) {
        diagnostic = SDiagnostic();
        EXPECT_FALSE(NActionScript::CompileActionScript(source, 8, bytes, diagnostic));
        EXPECT_NE(diagnostic.reason.find("longer than 1024 KB"), std::string::npos) << diagnostic.reason;
        EXPECT_EQ(diagnostic.line, 1);
        EXPECT_EQ(diagnostic.column, 1);
    }
}

TEST(RejectedScript, BadArgumentsOfTheEntryPoint)
{
    int length = -1;
    SDiagnostic diagnostic;
    EXPECT_EQ(compileSWFActionCodeWithDiagnostic(nullptr, &length, 8, diagnostic), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(diagnostic.reason.empty());
    EXPECT_EQ(compileSWFActionCode("stop();", nullptr, 8), nullptr);
    // Versions without a code generator.
    for (int version : {-1, 0, 3, 10, 255}) {
        length = -1;
        EXPECT_EQ(compileSWFActionCode("stop();", &length, version), nullptr) << version;
        EXPECT_EQ(length, 0) << version;
    }
}

TEST(RejectedScript, LimitsOfTheRecordFormat)
{
    const auto repeat = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += text;
        return all;
    };
    const std::string big(40000, 'a');
    // Two long strings in one expression: each push record stays within its 16-bit length.
    const std::vector<uint8_t> joined = quillo_test::CompileScript("x = \"" + big + "\" + \"" + big + "\";", 8);
    ASSERT_FALSE(joined.empty());
    EXPECT_TRUE(quillo_test::ListActions(joined).ok);

    struct SCase {
        std::string source;
        const char* reasonPart;
    };
    const SCase cases[] = {
        // 12 bytes per assignment: an If across 6000 of them cannot reach.
        {"if (a) {" + repeat("x=1;", 6000) + "}", "too long for a jump"},
        {"function f() {" + repeat("x=1;", 6000) + "}", "function body is too long"},
        {"trace(\"" + std::string(70000, 'a') + "\");", "too long for one action"},
        {"getURL(\"" + std::string(70000, 'a') + "\");", "too long for one action"},
    };
    for (const SCase& c : cases) {
        SDiagnostic diagnostic;
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(NActionScript::CompileActionScript(c.source, 8, bytes, diagnostic));
        EXPECT_NE(diagnostic.reason.find(c.reasonPart), std::string::npos) << diagnostic.reason;
        EXPECT_EQ(diagnostic.line, 1);
    }
}

TEST(RejectedScript, NulBytesNeverReachAString)
{
    // SWF strings end at a NUL byte, so none may get inside one, whichever way it is written.
    using namespace std::string_literals;
    struct SCase {
        std::string source;
        int column;
    };
    const SCase cases[] = {
        {"getURL(\"a\\\0b\", \"_self\");"s, 10},  // a NUL after a backslash (found by the fuzzer)
        {"x = \"a\0b\";"s, 7},
        {"x = 1;\0"s, 7},
    };
    for (const SCase& c : cases) {
        SDiagnostic diagnostic;
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(NActionScript::CompileActionScript(c.source, 8, bytes, diagnostic));
        EXPECT_NE(diagnostic.reason.find("NUL"), std::string::npos) << diagnostic.reason;
        EXPECT_EQ(diagnostic.column, c.column) << diagnostic.reason;
    }
}
