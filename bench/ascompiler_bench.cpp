// Speed of the ActionScript compiler on the scripts a publish run compiles most: the page and
// item action lines and the dynamic-text fit script (compiled line by line, as the writers do),
// and the loading page's progress script.

#include "ascompiler/ActionScriptCompiler.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kPageScript = {
    "this.movie12.txtX = this.movie12.txtfield._width;",
    "this.movie12.txtY = this.movie12.txtfield._height;",
    "this.movie12.newY = this.movie12.boundY;",
    "this.movie12.newX = ( this.movie12.newY * this.movie12.txtX ) / this.movie12.txtY;",
    "if ( this.movie12.newX > this.movie12.boundX ) { this.movie12.newX = this.movie12.boundX; "
    "this.movie12.newY = ( this.movie12.txtY * this.movie12.newX ) / this.movie12.txtX; };;",
    "this.movie12.txtfield._xscale = ( this.movie12.newX * this.movie12.hundred ) / this.movie12.txtX;",
    "this.movie12.txtfield._yscale = ( this.movie12.newY * this.movie12.hundred ) / this.movie12.txtY;",
    "if (hitTest(_root._xmouse, _root._ymouse, true) ) {_parent.gotoAndPlay(\"_page2\");}",
    "if ( score > 10 ){  this.play();; }",
    "getURL(\"http://example.com/page?a=1&b=two\",\"_self\");",
    "_dummy = 0;",
};

void BM_CompilePageScript(benchmark::State& state)
{
    const int version = int(state.range(0));
    for (auto _ : state) {
        for (const std::string& line : kPageScript) {
            int length = 0;
            unsigned char* bytes = compileSWFActionCode(line.c_str(), &length, version);
            benchmark::DoNotOptimize(bytes);
            delete[] bytes;
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kPageScript.size()));
}
BENCHMARK(BM_CompilePageScript)->Arg(5)->Arg(8);

void BM_CompileLoadingScript(benchmark::State& state)
{
    const std::string tabs(10, '\t');
    const std::string script = "tcNow = tcNow + 150; " + tabs + "dt = tcNow - tcOrg; " + tabs +
                               "if (dt >= 3000){_root.gotoAndPlay(5);} " + tabs +
                               "_loadper = Math.round(dt/30); " + tabs + "if (_loadper>100){_loadper = 100;} " +
                               tabs + "_root._progitem._xscale=_loadper; " + tabs + ";";
    for (auto _ : state) {
        int length = 0;
        unsigned char* bytes = compileSWFActionCode(script.c_str(), &length, 9);
        benchmark::DoNotOptimize(bytes);
        delete[] bytes;
    }
}
BENCHMARK(BM_CompileLoadingScript);

}  // namespace
