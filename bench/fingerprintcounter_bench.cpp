// Kestrune benchmark — the fingerprint counter on its own, as a reading thread of the 14 M
// list drives it: 7.2 M distinct strings each added once (the passwords), 14 M adds drawn
// with a weight about 1/rank from 6 M strings (the base words), and the union of two threads'
// parts of 7.2 M distinct strings, a quarter of them in both. Fingerprints are drawn from a
// fixed random stream, the counter's slot prefetched eight adds ahead as the tally does.
// Timed: the adds, the finish and (Union) the join, in process CPU time. Counters:
// ns_per_add, and peak_mb: the process's peak resident memory, the fingerprints drawn
// (16 bytes each) and earlier benchmarks included; run one with --benchmark_filter for its own.
#include "calc/dictionary/fingerprintcounter.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {
constexpr std::size_t Ahead = 8;
constexpr std::size_t Limit = std::size_t{3} << 24;
constexpr std::size_t Passwords = 7'200'000;

Fingerprint printOf(quint64 number)
{
    // SplitMix64's finaliser: numbers become uniform keys, as hashes of strings are.
    quint64 key = number + 0x9E3779B97F4A7C15ULL;
    key = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9ULL;
    key = (key ^ (key >> 27)) * 0x94D049BB133111EBULL;
    key ^= key >> 31;
    return {key, static_cast<quint16>(number * 0x9E37)};
}

std::vector<Fingerprint> distinctPrints(quint64 first, std::size_t count)
{
    std::vector<Fingerprint> prints;
    prints.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        prints.push_back(printOf(first + i));
    return prints;
}

std::vector<Fingerprint> weightedPrints(std::size_t count, std::size_t distinct)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> uniform(0, 1);
    std::vector<Fingerprint> prints;
    prints.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        prints.push_back(printOf(
            static_cast<quint64>(std::pow(static_cast<double>(distinct), uniform(random)))));
    return prints;
}

void addAll(FingerprintCounter &counter, const std::vector<Fingerprint> &prints)
{
    for (std::size_t i = 0; i < prints.size(); ++i) {
        if (i + Ahead < prints.size())
            counter.prefetch(prints[i + Ahead]);
        counter.add(prints[i], 1);
    }
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Counts what the loop since `start` took for `adds` adds an iteration.
void report(benchmark::State &state, double start, std::size_t adds)
{
    const double seconds = processCpuSeconds() - start;
    state.counters["ns_per_add"] =
        seconds * 1e9 / (static_cast<double>(state.iterations()) * static_cast<double>(adds));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// Each iteration adds the prints to a new counter and sorts them.
void addAndSort(benchmark::State &state, const std::vector<Fingerprint> &prints)
{
    const double start = processCpuSeconds();
    for (auto _ : state) {
        FingerprintCounter counter(Limit);
        addAll(counter, prints);
        counter.finish({});
        benchmark::DoNotOptimize(counter.waiting());
    }
    report(state, start, prints.size());
}

void BM_DistinctAddedOnce(benchmark::State &state)
{
    addAndSort(state, distinctPrints(0, Passwords));
}
BENCHMARK(BM_DistinctAddedOnce)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();

void BM_WeightedRepeats(benchmark::State &state)
{
    addAndSort(state, weightedPrints(14'000'000, 6'000'000));
}
BENCHMARK(BM_WeightedRepeats)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();

void BM_Union(benchmark::State &state)
{
    const std::vector<Fingerprint> first = distinctPrints(0, Passwords);
    const std::vector<Fingerprint> second = distinctPrints(Passwords * 3 / 4, Passwords);
    const double start = processCpuSeconds();
    for (auto _ : state) {
        auto counter = std::make_unique<FingerprintCounter>(Limit);
        auto other = std::make_unique<FingerprintCounter>(Limit);
        addAll(*counter, first);
        addAll(*other, second);
        counter->finish({});
        other->finish({});
        counter->addAll(std::move(other));
        counter->countDistinct({});
        benchmark::DoNotOptimize(counter->distinct());
    }
    report(state, start, first.size() + second.size());
}
BENCHMARK(BM_Union)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
} // namespace

BENCHMARK_MAIN();
