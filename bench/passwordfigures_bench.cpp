// Kestrune benchmark — the figures each password of a list adds on its own (shape, endings,
// years, date names, positions, bytes, length by sets) and its mask and base word, apart and
// from one scan, per password on one core, over a list of 14 344 391 distinct passwords held
// in memory:
// KESTRUNE_BENCH_DISTINCT, or bench/make_distinct_list.py's list in the temporary folder
// (made once, as bench/dictionary_anchor.sh makes it). Counter: ns_per_password.
#include "calc/dictionary/passwordfamilies.h"
#include "calc/dictionary/passwordmasks.h"
#include "calc/dictionary/passwordscan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {
constexpr int ListLines = 14'344'391;

QString listPath()
{
    const QString chosen = qEnvironmentVariable("KESTRUNE_BENCH_DISTINCT");
    if (!chosen.isEmpty())
        return chosen;
    const QString path = QDir::temp().filePath(QStringLiteral("kestrune-distinct-14M.txt"));
    if (!QFileInfo::exists(path)) {
        const int exit =
            QProcess::execute(QStringLiteral("python3"),
                              {QStringLiteral(KESTRUNE_SOURCE_DIR "/bench/make_distinct_list.py"),
                               QString::number(ListLines), path});
        if (exit != 0)
            qFatal("cannot make %s", qPrintable(path));
    }
    return path;
}

// The list's bytes and its passwords, read once for all the benchmarks.
struct PasswordList {
    QByteArray bytes;
    std::vector<std::string_view> passwords;
};

const PasswordList &passwordList()
{
    static const PasswordList list = [] {
        PasswordList read;
        QFile file(listPath());
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        read.bytes = file.readAll();
        // One password a line, as the list maker writes them.
        const std::string_view all(read.bytes.constData(),
                                   static_cast<std::size_t>(read.bytes.size()));
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = std::min(all.find('\n', start), all.size());
            if (end > start)
                read.passwords.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return read;
    }();
    return list;
}

template <typename PerPassword> void timePerPassword(benchmark::State &state, PerPassword &&work)
{
    const std::vector<std::string_view> &passwords = passwordList().passwords;
    for (auto _ : state) {
        for (const std::string_view password : passwords)
            work(password);
    }
    const auto done = static_cast<double>(state.iterations() * passwords.size());
    state.counters["ns_per_password"] =
        benchmark::Counter(done, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FamilyCounts(benchmark::State &state)
{
    const auto counts = std::make_unique<FamilyCounts>();
    timePerPassword(state, [&counts](std::string_view password) { counts->add(password, 1); });
    benchmark::DoNotOptimize(counts->shapes);
}
BENCHMARK(BM_FamilyCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MaskAndBaseWord(benchmark::State &state)
{
    const auto key = std::make_unique<MaskKey>();
    std::array<char, MaxListLineBytes> buffer;
    timePerPassword(state, [&key, &buffer](std::string_view password) {
        *key = MaskKey(password);
        benchmark::DoNotOptimize(key->bytes().data());
        benchmark::DoNotOptimize(baseWord(password, buffer).size());
    });
}
BENCHMARK(BM_MaskAndBaseWord)->Unit(benchmark::kMillisecond)->UseRealTime();

// The one scan of a password's bytes alone.
void BM_PasswordScan(benchmark::State &state)
{
    timePerPassword(state, [](std::string_view password) {
        const PasswordScan scan = scanPassword(password);
        benchmark::DoNotOptimize(scan);
    });
}
BENCHMARK(BM_PasswordScan)->Unit(benchmark::kMillisecond)->UseRealTime();

// All of the above as a list's tally counts it: one scan of the bytes, then the families in
// narrow counters, the mask and the base word from the scan.
void BM_ScannedFigures(benchmark::State &state)
{
    const auto counter = std::make_unique<FamilyCounter>();
    const auto key = std::make_unique<MaskKey>();
    std::array<char, MaxListLineBytes> buffer;
    timePerPassword(state, [&](std::string_view password) {
        const PasswordScan scan = scanPassword(password);
        counter->add(password, scan, 1);
        *key = maskKeyOf(password, scan);
        benchmark::DoNotOptimize(key->bytes().data());
        benchmark::DoNotOptimize(baseWordOf(password, scan, buffer).size());
    });
    benchmark::DoNotOptimize(counter->counts().shapes);
}
BENCHMARK(BM_ScannedFigures)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
