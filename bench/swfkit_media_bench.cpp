// Speed of the SWF kit's text records and of the FLV bit reader: a font of many glyph outlines
// with a long text over it, and bit reads of mixed widths through a video-sized buffer.

#include "swfkit/BitWriter.h"
#include "swfkit/DefineFont.h"
#include "swfkit/DefineText.h"
#include "swfkit/FlvBitReader.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace NSwfKit;

namespace {

// A glyph of 24 curved edges round a circle on the em square, as letter outlines are made.
TGlyphOutline RoundGlyph(int seed)
{
    SStyleChange start;
    start.moveTo = SStyleChange::SPoint{512 + 400, -512};
    start.fillStyle1 = 1;
    TGlyphOutline outline{start};
    const double step = 2 * M_PI / 24;
    double px = 912, py = -512;
    for (int i = 1; i <= 24; ++i) {
        const double r = 380 + (seed * 7 + i * 13) % 40;
        const double cx = 512 + r * std::cos((i - 0.5) * step) / std::cos(step / 2);
        const double cy = -512 + r * std::sin((i - 0.5) * step) / std::cos(step / 2);
        const double ax = 512 + r * std::cos(i * step), ay = -512 + r * std::sin(i * step);
        outline.push_back(SCurvedEdge{int(cx - px), int(cy - py), int(ax - cx), int(ay - cy)});
        px += int(cx - px) + int(ax - cx);
        py += int(cy - py) + int(ay - cy);
    }
    return outline;
}

void BM_EncodeFontAndText(benchmark::State& state)
{
    const int glyphs = static_cast<int>(state.range(0));
    std::vector<TGlyphOutline> outlines;
    for (int i = 0; i < glyphs; ++i)
        outlines.push_back(RoundGlyph(i));
    const CDefineFont font(1, outlines);
    STextRecord run;
    run.fontId = 1;
    run.textHeight = 480;
    run.color = SColor{0, 0, 0, 255};
    for (int i = 0; i < 2000; ++i)
        run.glyphs.push_back({i % glyphs, 200 + i % 90});
    const CDefineText2 text(2, SRect{0, 0, 600000, 480}, SMatrix{}, {run});
    for (auto _ : state) {
        CBitWriter out;
        font.Encode(out, SEncodeContext{9});
        text.Encode(out, SEncodeContext{9});
        benchmark::DoNotOptimize(out.Bytes().data());
    }
    state.SetItemsProcessed(state.iterations() * (glyphs + 2000));
}

void BM_FlvBitReads(benchmark::State& state)
{
    std::vector<uint8_t> data(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 131 + 7);
    const int widths[] = {1, 3, 4, 8, 12, 17, 24, 32};
    for (auto _ : state) {
        CFlvBitReader r(data.data(), data.size());
        uint64_t sum = 0;
        for (int i = 0; !r.AtEnd(); ++i)
            sum += r.ReadBits(widths[i & 7]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_EncodeFontAndText)->Arg(64)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlvBitReads)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
