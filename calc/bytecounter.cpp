// Kestrune — counting the byte values of a file, at the speed the machine can read it.
#include "calc/bytecounter.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// Large enough to make the system calls cheap, small enough to stay in the core's cache
// while it is counted.
constexpr std::size_t BlockSize = 256 * 1024;
// Smaller files, and files whose size is unknown, are read by one thread from start to end.
constexpr quint64 ParallelFrom = 8 * 1024 * 1024;
constexpr unsigned MaxThreads = 8;
// A pipe or a device may keep us waiting for data indefinitely: the wait is cut into slices
// this short so that Cancel is seen in time.
constexpr int StreamWaitMilliseconds = 50;

QString systemReason(int error)
{
    return QString::fromStdString(std::system_category().message(error));
}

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

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() { ::close(m_fd); }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// What the counting threads of one file share.
struct CountJob {
    const QString &path;
    const CountControl &control;
    int fd;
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

// How a part of the file is read.
enum class Access {
    Positional, // pread at offsets: regular files
    Sequential, // plain blocking reads: block devices
    Stream,     // non-blocking reads when poll reports data: pipes, terminals, other devices
};

// A part of the file: [begin, end), or from begin to wherever the file ends.
struct Range {
    quint64 begin = 0;
    std::optional<quint64> end;
    Access access = Access::Positional;
};

// Waits until the stream has data or has ended. False when stopped first.
bool waitForStream(const CountJob &job)
{
    pollfd request{job.fd, POLLIN, 0};
    while (!job.stopRequested()) {
        const int ready = ::poll(&request, 1, StreamWaitMilliseconds);
        if (ready < 0 && errno != EINTR)
            throw FileReadError(FileReadError::Stage::Read, job.path, systemReason(errno));
        // A pipe reports hang-up only once a writer has come and gone, so a pipe nobody has
        // opened for writing yet keeps us waiting here rather than ending empty.
        if (ready > 0 && (request.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            return true;
    }
    return false;
}

// The next bytes at offset: their number, 0 at the end of the file, nothing when stopped.
std::optional<std::size_t> readBlock(const CountJob &job, const Range &range, unsigned char *buffer,
                                     quint64 offset)
{
    const std::size_t wanted =
        range.end ? static_cast<std::size_t>(std::min<quint64>(BlockSize, *range.end - offset))
                  : BlockSize;
    for (;;) {
        if (job.stopRequested() || (range.access == Access::Stream && !waitForStream(job)))
            return std::nullopt;
        const ssize_t got = range.access == Access::Positional
                                ? ::pread(job.fd, buffer, wanted, static_cast<off_t>(offset))
                                : ::read(job.fd, buffer, wanted);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR && errno != EAGAIN)
            throw FileReadError(FileReadError::Stage::Read, job.path, systemReason(errno));
    }
}

void countRange(CountJob &job, const Range &range, ByteTally &tally)
{
    const auto buffer = std::make_unique<unsigned char[]>(BlockSize);
    InterleavedTables tables;
    quint64 offset = range.begin;
    while (!range.end || offset < *range.end) {
        const std::optional<std::size_t> got = readBlock(job, range, buffer.get(), offset);
        if (!got)
            return;
        if (*got == 0)
            break;
        const std::size_t size = *got;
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
std::vector<Range> splitFile(quint64 size, Access access)
{
    const unsigned cores = std::max(1u, std::min(MaxThreads, std::thread::hardware_concurrency()));
    if (access != Access::Positional || size < ParallelFrom || cores == 1)
        return {Range{0, std::nullopt, access}};
    std::vector<Range> ranges;
    const quint64 part = size / cores / BlockSize * BlockSize;
    for (unsigned index = 0; index < cores; ++index) {
        const quint64 begin = part * index;
        const bool last = index + 1 == cores;
        ranges.push_back(
            Range{begin, last ? std::nullopt : std::optional(begin + part), Access::Positional});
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
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a pipe waits for a writer and Cancel could not reach it.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw FileReadError(FileReadError::Stage::Open, path, systemReason(errno));
    const FileDescriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw FileReadError(FileReadError::Stage::Open, path, systemReason(errno));
    if (S_ISDIR(status.st_mode))
        throw FileReadError(FileReadError::Stage::Open, path, systemReason(EISDIR));
    const bool regular = S_ISREG(status.st_mode);
    const Access access = regular                   ? Access::Positional
                          : S_ISBLK(status.st_mode) ? Access::Sequential
                                                    : Access::Stream;
    if (access != Access::Stream && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        throw FileReadError(FileReadError::Stage::Open, path, systemReason(errno));
    if (regular)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    CountJob job{path, control, fd, regular ? static_cast<quint64>(status.st_size) : 0};
    const std::vector<Range> ranges = splitFile(job.fileSize, access);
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
