// Kestrune — counting the byte values of a file, at the speed the machine can read it.
#include "calc/bytecounter.h"

#include "calc/fileinput.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

namespace {
// Large enough to make the system calls cheap, small enough to stay in the core's cache
// while it is counted.
constexpr std::size_t BlockSize = 256 * 1024;
// Smaller files, and files whose size is unknown, are read by one thread from start to end.
constexpr quint64 ParallelFrom = 8 * 1024 * 1024;
constexpr unsigned MaxThreads = 8;

// Four tables counted in turn: consecutive equal bytes no longer wait for each other's
// increment. A block is far below 2^32 bytes, so the 32-bit entries cannot overflow
// before they are added into the 64-bit tally.
class InterleavedTables {
public:
    void count(const unsigned char *data, std::size_t size)
    {
        std::size_t i = 0;
        for (; i + 16 <= size; i += 16) {
            quint64 low = 0;
            quint64 high = 0;
            std::memcpy(&low, data + i, 8);
            std::memcpy(&high, data + i + 8, 8);
            countWord(low);
            countWord(high);
        }
        for (; i < size; ++i)
            ++m_tables[0][data[i]];
    }

    void addInto(ByteTally &tally)
    {
        for (std::size_t value = 0; value < ByteValues; ++value) {
            tally.counts[value] += quint64{m_tables[0][value]} + m_tables[1][value] +
                                   m_tables[2][value] + m_tables[3][value];
        }
        m_tables = {};
    }

private:
    void countWord(quint64 word)
    {
        ++m_tables[0][word & 0xFF];
        ++m_tables[1][(word >> 8) & 0xFF];
        ++m_tables[2][(word >> 16) & 0xFF];
        ++m_tables[3][(word >> 24) & 0xFF];
        ++m_tables[0][(word >> 32) & 0xFF];
        ++m_tables[1][(word >> 40) & 0xFF];
        ++m_tables[2][(word >> 48) & 0xFF];
        ++m_tables[3][word >> 56];
    }

    std::array<std::array<quint32, ByteValues>, 4> m_tables{};
};

// What the counting threads of one file share.
struct CountJob {
    const InputFile &file;
    const CountControl &control;
    quint64 fileSize;
    std::atomic<quint64> bytesRead{0};
    std::atomic<bool> failed{false};

    bool stopRequested() const
    {
        return failed.load(std::memory_order_relaxed) ||
               (control.cancelRequested &&
                control.cancelRequested->load(std::memory_order_relaxed));
    }
};

// A part of the file: [begin, end), or from begin to wherever the file ends.
struct Range {
    quint64 begin = 0;
    std::optional<quint64> end;
    bool positional = true; // pread at offsets; false: plain sequential reads
};

void countRange(CountJob &job, const Range &range, ByteTally &tally)
{
    const auto buffer = std::make_unique<unsigned char[]>(BlockSize);
    InterleavedTables tables;
    quint64 offset = range.begin;
    while (!range.end || offset < *range.end) {
        if (job.stopRequested())
            return;
        const std::size_t wanted =
            range.end ? static_cast<std::size_t>(std::min<quint64>(BlockSize, *range.end - offset))
                      : BlockSize;
        const std::size_t size =
            job.file.read(reinterpret_cast<char *>(buffer.get()), wanted,
                          range.positional ? std::optional(offset) : std::nullopt);
        if (size == 0)
            break;
        tables.count(buffer.get(), size);
        tables.addInto(tally);
        tally.total += size;
        offset += size;
        const quint64 done = job.bytesRead.fetch_add(size, std::memory_order_relaxed) + size;
        if (job.control.progress)
            job.control.progress(done, job.fileSize);
    }
}

// Equal parts for every thread; the last one also takes whatever the file has grown by.
std::vector<Range> splitFile(quint64 size, bool regular)
{
    const unsigned cores = std::max(1u, std::min(MaxThreads, std::thread::hardware_concurrency()));
    if (!regular || size < ParallelFrom || cores == 1)
        return {Range{0, std::nullopt, regular}};
    std::vector<Range> ranges;
    const quint64 part = size / cores / BlockSize * BlockSize;
    for (unsigned index = 0; index < cores; ++index) {
        const quint64 begin = part * index;
        const bool last = index + 1 == cores;
        ranges.push_back(Range{begin, last ? std::nullopt : std::optional(begin + part), true});
    }
    return ranges;
}
} // namespace

FileReadError::FileReadError(Stage stage, const QString &path, const QString &reason)
    : CalculationError((path + QStringLiteral(": ") + reason).toStdString()), m_stage(stage),
      m_path(path), m_reason(reason)
{
}

std::optional<ByteTally> countFileBytes(const QString &path, const CountControl &control)
{
    const InputFile file(path);
    CountJob job{file, control, file.size()};
    const std::vector<Range> ranges = splitFile(job.fileSize, file.isRegular());
    std::vector<ByteTally> tallies(ranges.size());
    std::vector<std::exception_ptr> failures(ranges.size());
    const auto run = [&](std::size_t index) {
        try {
            countRange(job, ranges[index], tallies[index]);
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
    if (job.stopRequested())
        return std::nullopt;
    ByteTally result;
    for (const ByteTally &tally : tallies) {
        for (std::size_t value = 0; value < ByteValues; ++value)
            result.counts[value] += tally.counts[value];
        result.total += tally.total;
    }
    return result;
}
