// Kestrune benchmarks — one Calculate of the bitcoin page and one click of the converter.
#include "calc/bitcoin.h"
#include "format/rowmarks.h"

#include <benchmark/benchmark.h>

namespace {
void MiningTableOfStartValues(benchmark::State &state)
{
    MiningInput input;
    input.dollarsPerBitcoin = QStringLiteral("10");
    input.rublesPerBitcoin = QStringLiteral("320");
    input.rewardPerBlock = QStringLiteral("25");
    input.difficulty = QStringLiteral("2190866");
    input.megahashesPerSecond = QStringLiteral("1");
    RowMarks marks;
    for (auto _ : state)
        benchmark::DoNotOptimize(miningTable(input, marks));
}
BENCHMARK(MiningTableOfStartValues);

void RecountRatesInDollars(benchmark::State &state)
{
    const RateTexts rates{QStringLiteral("1"), QStringLiteral("320"), QStringLiteral("10")};
    for (auto _ : state)
        benchmark::DoNotOptimize(recountRates(rates, BaseCurrency::Dollar));
}
BENCHMARK(RecountRatesInDollars);
} // namespace

BENCHMARK_MAIN();
