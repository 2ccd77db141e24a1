// Speed of the SHA-256 digest: publishing hashes every picture's pixels and every shape's
// description to find the ones already written.

#include "toolbox/SHA256.h"

#include <benchmark/benchmark.h>
#include <vector>

static void BM_SHA256(benchmark::State& state)
{
    const std::vector<unsigned char> data(static_cast<size_t>(state.range(0)), 0x5a);
    for (auto _ : state) {
        luSHA256 sha;
        sha.Update(data.data(), data.size());
        sha.Final();
        benchmark::DoNotOptimize(sha.GetDigest());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SHA256)->Arg(64)->Arg(1 << 20);
