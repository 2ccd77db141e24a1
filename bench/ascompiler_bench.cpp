// Speed of the ActionScript compiler on the scripts a publish run compiles most: the page and
// item action lines and the dynamic-text fit script (compiled line by line, as the writers do),
// and the loading page's progress script; and on hostile texts: the longest script accepted,
// one far longer, and a text that is wrong from its first character.

#include "ascompiler/ActionScriptCompiler.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The fit script's lines with %1% standing for the clip's name, as the writer fills them in.
const char* const kFitTemplate[] = {
    "this.%1%.txtX = this.%1%.txtfield._width;",
    "this.%1%.txtY = this.%1%.txtfield._height;",
    "this.%1%.newY = this.%1%.boundY;",
    "this.%1%.newX = ( this.%1%.newY * this.%1%.txtX ) / this.%1%.txtY;",
    "if ( this.%1%.newX > this.%1%.boundX ) { this.%1%.newX = this.%1%.boundX; "
    "this.%1%.newY = ( this.%1%.txtY * this.%1%.newX ) / this.%1%.txtX; };;",
    "this.%1%.txtfield._xscale = ( this.%1%.newX * this.%1%.hundred ) / this.%1%.txtX;",
    "this.%1%.txtfield._yscale = ( this.%1%.newY * this.%1%.hundred ) / this.%1%.txtY;",
};

std::string Fill(std::string line, const std::string& name)
{
    for (size_t at = line.find("%1%"); at != std::string::npos; at = line.find("%1%", at + name.size()))
        line.replace(at, 3, name);
    return line;
}

// One page's worth: the fit script of a text clip and the action lines of a few items.
std::vector<std::string> PageScript()
{
    std::vector<std::string> lines;
    for (const char* line : kFitTemplate)
        lines.push_back(Fill(line, "movie17"));
    lines.push_back("if (hitTest(_root._xmouse, _root._ymouse, true) ) {_parent.gotoAndPlay(\"_page3\");}");
    lines.push_back("if ( total >= 3 ){  this.play();; }");
    lines.push_back("getURL(\"http://example.com/order?item=4\",\"_blank\");");
    lines.push_back("_dummy = 0;");
    return lines;
}

void BM_CompilePageScript(benchmark::State& state)
{
    const int version = int(state.range(0));
    const std::vector<std::string> page = PageScript();
    for (auto _ : state) {
        for (const std::string& line : page) {
            int length = 0;
            unsigned char* bytes = compileSWFActionCode(line.c_str(), &length, version);
            benchmark::DoNotOptimize(bytes);
            delete[] bytes;
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(page.size()));
}
BENCHMARK(BM_CompilePageScript)->Arg(5)->Arg(8);

void BM_CompileLoadingScript(benchmark::State& state)
{
    const std::string tabs(10, '\t');
    const std::string script = "tcNow = tcNow + 150; " + tabs + "dt = tcNow - tcOrg; " + tabs +
                               "if (dt >= 3000){_root.gotoAndPlay(5);} " + tabs + "_loadper = Math.round(dt/30); " +
                               tabs + "if (_loadper>100){_loadper = 100;} " + tabs +
                               "_root._progitem._xscale=_loadper; " + tabs + ";";
    for (auto _ : state) {
        int length = 0;
        unsigned char* bytes = compileSWFActionCode(script.c_str(), &length, 9);
        benchmark::DoNotOptimize(bytes);
        delete[] bytes;
    }
}
BENCHMARK(BM_CompileLoadingScript);

// Just under the size limit: 1 MB of short assignments, tokens read as the parser goes.
void BM_CompileLargestScript(benchmark::State& state)
{
    std::string script;
    while (script.size() + 4 <= 1024 * 1024)
        script += "x=1;";
    for (auto _ : state) {
        int length = 0;
        unsigned char* bytes = compileSWFActionCode(script.c_str(), &length, 8);
        benchmark::DoNotOptimize(bytes);
        delete[] bytes;
    }
    state.SetBytesProcessed(state.iterations() * int64_t(script.size()));
}
BENCHMARK(BM_CompileLargestScript)->Unit(benchmark::kMillisecond);

// Texts that are refused: 10 MB (over the limit), and 1 MB of one stray character (refused at
// the first one).
void BM_RefuseHostileScript(benchmark::State& state)
{
    const std::string script = state.range(0) == 0 ? std::string(10 * 1024 * 1024, ';') : std::string(1024 * 1024, ')');
    for (auto _ : state) {
        int length = 0;
        unsigned char* bytes = compileSWFActionCode(script.c_str(), &length, 8);
        benchmark::DoNotOptimize(bytes);
        delete[] bytes;
    }
}
BENCHMARK(BM_RefuseHostileScript)->Arg(0)->Arg(1);

}  // namespace
