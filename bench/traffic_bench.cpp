// Kestrune benchmarks — one Calculate of the traffic table (48 rows, both volume columns).
#include "calc/traffic.h"

#include <benchmark/benchmark.h>

namespace {

void trafficTable(benchmark::State &state, const char *speed, int unit, bool decimal)
{
    const TrafficInput input{QString::fromLatin1(speed), unit, decimal, Language::Russian};
    for (auto _ : state)
        benchmark::DoNotOptimize(TrafficTable(input));
}

BENCHMARK_CAPTURE(trafficTable, OneMbitBinary, "1", 3, false);
// The largest listed speed: volumes up to 3.4e19 bytes, split on 128 bits.
BENCHMARK_CAPTURE(trafficTable, ThousandGBytesDecimal, "1000", 6, true);

} // namespace

BENCHMARK_MAIN();
