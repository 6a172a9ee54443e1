// Kestrune — the key-dictionary analysis: reading the list once, on both cores.
#include "calc/dictionary/dictionary.h"

#include "calc/dictionary/deferredbasewords.h"
#include "calc/dictionary/dictionarytally.h"
#include "calc/fileinput.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <type_traits>

namespace {
constexpr std::size_t BlockSize = 1024 * 1024;
constexpr std::size_t SearchBlockSize = 64 * 1024;
// Smaller files, and files whose size is unknown, are read by one thread.
constexpr quint64 ParallelFrom = 8 * 1024 * 1024;
// Each thread keeps its own tables, so more threads would mean more memory; two already
// use both cores of the machines this is built for.
constexpr unsigned MaxThreads = 2;

struct AnalysisJob {
    const InputFile &file;
    const DictionaryInput &input;
    const CountControl &control;
    std::atomic<quint64> bytesRead{0};
    std::atomic<quint64> linesRead{0};
    std::atomic<bool> failed{false};

    bool stopRequested() const
    {
        return failed.load(std::memory_order_relaxed) || control.cancelled();
    }
};

// Lines that start in [begin, end); without an end, to the end of the file.
struct LineRange {
    quint64 begin = 0;
    std::optional<quint64> end;
};

// Where the first line that starts at or after offset begins: just past the line feed
// that ends the line holding offset - 1, or the end of the file.
quint64 lineStartFrom(const InputFile &file, quint64 offset)
{
    if (offset == 0)
        return 0;
    const auto buffer = std::make_unique_for_overwrite<char[]>(SearchBlockSize);
    for (quint64 position = offset - 1;;) {
        const std::size_t got = file.readAt(buffer.get(), SearchBlockSize, position);
        if (got == 0)
            return position;
        if (const void *feed = std::memchr(buffer.get(), '\n', got))
            return position + static_cast<quint64>(static_cast<const char *>(feed) - buffer.get()) +
                   1;
        position += got;
    }
}

std::vector<LineRange> splitAtLines(const InputFile &file)
{
    const unsigned cores = std::max(1u, std::min(MaxThreads, std::thread::hardware_concurrency()));
    if (!file.isRegular() || file.size() < ParallelFrom || cores == 1)
        return {LineRange{}};
    std::vector<LineRange> ranges;
    quint64 begin = 0;
    for (unsigned index = 1; index < cores; ++index) {
        const quint64 end = std::max(begin, lineStartFrom(file, file.size() / cores * index));
        ranges.push_back(LineRange{begin, end});
        begin = end;
    }
    ranges.push_back(LineRange{begin, std::nullopt});
    return ranges;
}

// Feeds the range's lines to the tally, or to the deferred base words when the file is read
// again (which shows no progress, and stops once they are counted). Returns false when
// stopped before the end.
template <typename Tally> bool readRange(AnalysisJob &job, const LineRange &range, Tally &tally)
{
    constexpr bool readAgain = std::is_same_v<Tally, DeferredBaseWords>;
    const auto buffer = std::make_unique_for_overwrite<char[]>(BlockSize);
    ListLineSplitter splitter(job.input.withCounts);
    quint64 lines = 0;
    const auto sink = [&tally, &lines](const ListLine &line) {
        tally.add(line);
        ++lines;
    };
    const auto reportLines = [&job, &lines] {
        const quint64 done = job.linesRead.fetch_add(lines, std::memory_order_relaxed) + lines;
        lines = 0;
        if (job.control.itemProgress && !readAgain)
            job.control.itemProgress(done, 0);
    };
    quint64 offset = range.begin;
    while (!range.end || offset < *range.end) {
        if constexpr (readAgain) {
            if (tally.done())
                return tally.finish();
        }
        if (job.stopRequested())
            return false;
        const std::size_t wanted =
            range.end ? static_cast<std::size_t>(std::min<quint64>(BlockSize, *range.end - offset))
                      : BlockSize;
        // Nothing read: cancelled while waiting for a pipe's data.
        const std::optional<std::size_t> read =
            job.file.isRegular() ? job.file.readAt(buffer.get(), wanted, offset)
                                 : job.file.readNext(buffer.get(), wanted, job.control);
        if (!read)
            return false;
        const std::size_t got = *read;
        if (got == 0)
            break;
        lines += tally.addBlock(std::string_view(buffer.get(), got), splitter);
        offset += got;
        const quint64 done = job.bytesRead.fetch_add(got, std::memory_order_relaxed) + got;
        if (job.control.progress && !readAgain)
            job.control.progress(done, job.file.size());
        reportLines();
    }
    splitter.finish(sink);
    reportLines();
    return tally.finish();
}

// Each range on a thread of its own. False when stopped or cancelled.
template <typename Tally>
bool readRanges(AnalysisJob &job, const std::vector<LineRange> &ranges,
                std::vector<std::unique_ptr<Tally>> &tallies)
{
    std::vector<std::exception_ptr> failures(ranges.size());
    std::atomic<bool> stopped{false};
    const auto run = [&](std::size_t index) {
        try {
            if (!readRange(job, ranges[index], *tallies[index]))
                stopped = true;
        } catch (...) {
            failures[index] = std::current_exception();
            job.failed = true;
        }
    };
    std::vector<std::thread> helpers;
    const auto joinHelpers = [&helpers] {
        for (std::thread &helper : helpers)
            helper.join();
    };
    try {
        for (std::size_t index = 1; index < ranges.size(); ++index)
            helpers.emplace_back(run, index);
    } catch (...) {
        job.failed = true; // no thread to spare: stop the ones already started
        joinHelpers();
        throw;
    }
    run(0);
    joinHelpers();

    for (const std::exception_ptr &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    return !stopped && !job.stopRequested();
}
} // namespace

std::optional<LengthRange> readLengthRange(QStringView text)
{
    const QList<QStringView> bounds = text.trimmed().split(u'-');
    if (bounds.size() > 2)
        return std::nullopt;
    bool shortestRead = false;
    bool longestRead = false;
    LengthRange range;
    range.shortest = bounds.front().toULongLong(&shortestRead);
    range.longest = bounds.back().toULongLong(&longestRead);
    if (!shortestRead || !longestRead || range.shortest == 0 || range.longest < range.shortest ||
        range.longest > MaxListLineBytes)
        return std::nullopt;
    return range;
}

int DictionaryReport::shortest() const
{
    const auto first = std::find_if(lengthCounts.begin(), lengthCounts.end(),
                                    [](quint64 count) { return count != 0; });
    return first == lengthCounts.end() ? 0 : static_cast<int>(first - lengthCounts.begin());
}

int DictionaryReport::longest() const
{
    return lengthCounts.empty() ? 0 : static_cast<int>(lengthCounts.size() - 1);
}

long double DictionaryReport::meanLength() const
{
    return passwords == 0
               ? 0.0L
               : static_cast<long double>(lengthTotal) / static_cast<long double>(passwords);
}

std::optional<DictionaryReport> analyseDictionary(const DictionaryInput &input,
                                                  const CountControl &control)
{
    const InputFile file(input.path);
    AnalysisJob job{file, input, control};
    const std::vector<LineRange> ranges = splitAtLines(file);
    std::vector<std::unique_ptr<DictionaryTally>> tallies;
    for (const LineRange &range : ranges) {
        // A regular file can be read again, for base words left out the first time.
        std::optional<quint64> rereadableBytes;
        if (file.isRegular())
            rereadableBytes = range.end.value_or(file.size()) - range.begin;
        tallies.push_back(std::make_unique<DictionaryTally>(input, control, rereadableBytes));
    }
    if (!readRanges(job, ranges, tallies))
        return std::nullopt;
    std::vector<std::optional<PasswordSpan>> deferred;
    for (const auto &tally : tallies)
        deferred.push_back(tally->deferredBaseWords());
    for (std::size_t index = 1; index < tallies.size(); ++index) {
        tallies[0]->addAll(std::move(*tallies[index]));
        tallies[index].reset();
    }
    if (control.cancelled())
        return std::nullopt;

    if (std::any_of(deferred.begin(), deferred.end(), [](const auto &span) { return span; }) &&
        tallies[0]->passwordsRepeat(input.withCounts)) {
        std::vector<std::unique_ptr<DeferredBaseWords>> parts(ranges.size());
        for (std::size_t index = 0; index < ranges.size(); ++index) {
            // A part without deferred base words reads nothing.
            parts[index] = std::make_unique<DeferredBaseWords>(
                input, deferred[index].value_or(PasswordSpan{}), control);
        }
        if (!readRanges(job, ranges, parts))
            return std::nullopt;
        for (auto &part : parts)
            tallies[0]->addDeferredBaseWords(std::move(*part));
    }
    if (control.cancelled())
        return std::nullopt;
    return tallies[0]->report(input.withCounts);
}
