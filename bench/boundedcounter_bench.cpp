// Kestrune benchmark — the bounded counter on its own, one core, as the dictionary tally
// drives it (the hash given, the table prefetched eight adds ahead), over passwords held in
// memory: the first lines of KESTRUNE_BENCH_DISTINCT, or of bench/make_distinct_list.py's
// list in the temporary folder. Streams: every key new (the summary prunes throughout), keys
// drawn with a weight about 1/rank from 4 M (pruned, with repeats), and from 100 000 (the
// exact table). The first adds fill the table untimed. And one exact table added to another.
// Counter: ns_per_add.
#include "calc/dictionary/boundedcounter.h"
#include "calc/dictionary/dictionary.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr std::size_t PrefetchDistance = 8;

struct Keys {
    QByteArray bytes;
    std::vector<std::string_view> lines;
};

const Keys &listKeys()
{
    static const Keys keys = [] {
        QString path = qEnvironmentVariable("KESTRUNE_BENCH_DISTINCT");
        if (path.isEmpty())
            path = QDir::temp().filePath(QStringLiteral("kestrune-distinct-14M.txt"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s (run bench/make_distinct_list.py)", qPrintable(path));
        Keys read;
        read.bytes = file.read(qint64{64} << 20);
        std::string_view rest(read.bytes.constData(), static_cast<std::size_t>(read.bytes.size()));
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            if (end == std::string_view::npos)
                break;
            read.lines.push_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        return read;
    }();
    return keys;
}

// The keys' bytes lie in the stream's order, as the tally's lines do.
struct Stream {
    std::string bytes;
    std::vector<std::string_view> keys;
    std::vector<quint64> hashes;
};

// Key k of the first `distinct` lines drawn with a weight about 1/k; distinct == 0: the
// lines in order, each once.
Stream makeStream(std::size_t length, std::size_t distinct)
{
    const std::vector<std::string_view> &lines = listKeys().lines;
    Stream stream;
    QRandomGenerator generator(5);
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t index = i;
        if (distinct != 0) {
            const double u = generator.generateDouble();
            index = static_cast<std::size_t>(std::pow(static_cast<double>(distinct), u)) - 1;
        }
        stream.bytes += lines.at(index);
        ends.push_back(stream.bytes.size());
    }
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        stream.keys.emplace_back(stream.bytes.data() + start, end - start);
        stream.hashes.push_back(BoundedCounter::hashOf(stream.keys.back()));
        start = end;
    }
    return stream;
}

void addRange(BoundedCounter &counter, const Stream &stream, std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i) {
        if (i + PrefetchDistance < end)
            counter.prefetch(stream.hashes[i + PrefetchDistance]);
        counter.add(stream.keys[i], stream.hashes[i], 1);
    }
}

void countStream(benchmark::State &state, const Stream &stream, std::size_t untimed)
{
    double seconds = 0;
    for (auto _ : state) {
        BoundedCounter counter({SummaryEntries, SummaryBytes, PrunedSummaryEntries});
        addRange(counter, stream, 0, untimed);
        const auto start = std::chrono::steady_clock::now();
        addRange(counter, stream, untimed, stream.keys.size());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(counter.size());
    }
    const auto adds = static_cast<double>(state.iterations() * (stream.keys.size() - untimed));
    state.counters["ns_per_add"] = seconds * 1e9 / adds;
}

void BM_DistinctKeys(benchmark::State &state)
{
    static const Stream stream = makeStream(4'000'000, 0);
    countStream(state, stream, 1'000'000);
}
BENCHMARK(BM_DistinctKeys)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RepeatingKeysPruned(benchmark::State &state)
{
    static const Stream stream = makeStream(8'000'000, 4'000'000);
    countStream(state, stream, 2'000'000);
}
BENCHMARK(BM_RepeatingKeysPruned)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RepeatingKeysExact(benchmark::State &state)
{
    static const Stream stream = makeStream(8'000'000, 100'000);
    countStream(state, stream, 1'000'000);
}
BENCHMARK(BM_RepeatingKeysExact)->Unit(benchmark::kMillisecond)->MinTime(2);

// Two reading threads' exact tables of distinct strings joined, as the base words of a list
// of distinct lines are: each string a new one in the first table.
void BM_AddingAnExactCounter(benchmark::State &state)
{
    static const Stream stream = makeStream(500'000, 0);
    const std::size_t half = stream.keys.size() / 2;
    double seconds = 0;
    for (auto _ : state) {
        BoundedCounter first({SummaryEntries, SummaryBytes, PrunedSummaryEntries});
        BoundedCounter second({SummaryEntries, SummaryBytes, PrunedSummaryEntries});
        addRange(first, stream, 0, half);
        addRange(second, stream, half, stream.keys.size());
        const auto start = std::chrono::steady_clock::now();
        first.addAll(second);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(first.size());
    }
    const auto adds = static_cast<double>(state.iterations() * (stream.keys.size() - half));
    state.counters["ns_per_add"] = seconds * 1e9 / adds;
}
BENCHMARK(BM_AddingAnExactCounter)->Unit(benchmark::kMillisecond)->MinTime(2);
} // namespace

BENCHMARK_MAIN();
