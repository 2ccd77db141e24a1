// Speed of glyph outlines at the size the SWF font writer and the 3D text builder ask for.
// The writers ask one character at a time, so the per-character case is the one that counts.

#include "toolbox/GetGlyphOutline.h"

#include <benchmark/benchmark.h>

namespace {

const wxString kLine = "The quick brown fox jumps over the lazy dog 0123456789";

SGlyphFont Font1024(const char* face)
{
    SGlyphFont font;
    font.face = face;
    font.pointSize = 1024;
    return font;
}

void OutlineLine(benchmark::State& state, const char* face)
{
    const SGlyphFont font = Font1024(face);
    for (auto _ : state) {
        const CGetGlyphOutline outline(font, kLine);
        benchmark::DoNotOptimize(outline.m_GlyphPaths.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLine.length()));
}

void OutlineEachCharacter(benchmark::State& state, const char* face)
{
    const SGlyphFont font = Font1024(face);
    for (auto _ : state) {
        for (const wxUniChar c : kLine) {
            const CGetGlyphOutline outline(font, wxString(c));
            benchmark::DoNotOptimize(outline.m_GlyphPaths.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLine.length()));
}

}  // namespace

// DejaVu Sans: TrueType, quadratic outlines as they are. FreeSans.otf: CFF, cubics split.
BENCHMARK_CAPTURE(OutlineLine, TrueType, "DejaVu Sans");
BENCHMARK_CAPTURE(OutlineLine, Cff, "FreeSans");
BENCHMARK_CAPTURE(OutlineEachCharacter, TrueType, "DejaVu Sans");
BENCHMARK_CAPTURE(OutlineEachCharacter, Cff, "FreeSans");
