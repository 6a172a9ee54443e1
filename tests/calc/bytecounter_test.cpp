// Kestrune tests — counting the bytes of real files, pipes and devices, their failures and
// cancellation.
#include "calc/bytecounter.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
ByteTally naiveTally(const QByteArray &bytes)
{
    ByteTally tally;
    for (const char byte : bytes)
        ++tally.counts[static_cast<quint8>(byte)];
    tally.total = static_cast<quint64>(bytes.size());
    return tally;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

QString makeFifo(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("pipe"));
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        ADD_FAILURE() << "cannot make a pipe at " << path.toStdString();
    return path;
}

FileReadError openFailure(const QString &path)
{
    try {
        countFileBytes(path);
    } catch (const FileReadError &error) {
        return error;
    }
    ADD_FAILURE() << "no error for " << path.toStdString();
    return FileReadError(FileReadError::Stage::Read, {}, {});
}
} // namespace

struct SizeCase {
    const char *name;
    qsizetype size;
};

class ByteCountSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ByteCountSizeTest, CountsEveryByteExactly)
{
    const QTemporaryDir dir;
    const QByteArray bytes = randomBytes(GetParam().size, 7);
    const std::optional<ByteTally> tally = countFileBytes(writeFile(dir, "data.bin", bytes));
    ASSERT_TRUE(tally);
    const ByteTally expected = naiveTally(bytes);
    EXPECT_EQ(tally->total, static_cast<quint64>(bytes.size()));
    EXPECT_EQ(tally->counts, expected.counts);
}

// Block boundaries of the old reader (2048), the 16-byte step of the counting loop, and a
// file large enough to be split between threads with an uneven tail.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ByteCountSizeTest,
    ::testing::Values(SizeCase{"Empty", 0}, SizeCase{"OneByte", 1}, SizeCase{"FifteenBytes", 15},
                      SizeCase{"Exactly2048", 2048}, SizeCase{"Exactly2049", 2049},
                      SizeCase{"SplitBetweenThreads", 9 * 1024 * 1024 + 13}),
    [](const ::testing::TestParamInfo<SizeCase> &info) { return info.param.name; });

TEST(ByteCount, RunsOfOneValueDoNotOverflowTheTables)
{
    const QTemporaryDir dir;
    const QByteArray bytes(3 * 1024 * 1024 + 1, 'z');
    const std::optional<ByteTally> tally = countFileBytes(writeFile(dir, "z.bin", bytes));
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->counts['z'], static_cast<quint64>(bytes.size()));
}

// The total and the counts pass 2^32 exactly; the holes of a sparse file read as zeros.
TEST(ByteCount, SparseFileBeyondFourGibibytes)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sparse.bin"));
    const quint64 size = (quint64{1} << 32) + 5;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ASSERT_EQ(::pwrite(fd, "AB", 2, static_cast<off_t>(size - 2)), 2);
    ::close(fd);

    const std::optional<ByteTally> tally = countFileBytes(path);
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->total, size);
    EXPECT_EQ(tally->counts[0], size - 2);
    EXPECT_EQ(tally->counts['A'], 1u);
    EXPECT_EQ(tally->counts['B'], 1u);
}

TEST(ByteCount, MissingFileNamesTheFileAndTheReason)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.txt"));
    const FileReadError error = openFailure(path);
    EXPECT_EQ(error.stage(), FileReadError::Stage::Open);
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(error.reason(), QStringLiteral("No such file or directory"));
}

TEST(ByteCount, DirectoryCannotBeOpened)
{
    const QTemporaryDir dir;
    const FileReadError error = openFailure(dir.path());
    EXPECT_EQ(error.stage(), FileReadError::Stage::Open);
    EXPECT_EQ(error.reason(), QStringLiteral("Is a directory"));
}

TEST(ByteCount, UnreadableFileCannotBeOpened)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    const QTemporaryDir dir;
    const QString path = writeFile(dir, "secret.bin", "secret");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    const FileReadError error = openFailure(path);
    EXPECT_EQ(error.stage(), FileReadError::Stage::Open);
    EXPECT_EQ(error.reason(), QStringLiteral("Permission denied"));
}

// The memory of a process opens like a file but fails on the first read.
TEST(ByteCount, ReadErrorGivesNoPartialCount)
{
    const FileReadError error = openFailure(QStringLiteral("/proc/self/mem"));
    EXPECT_EQ(error.stage(), FileReadError::Stage::Read);
    EXPECT_FALSE(error.reason().isEmpty());
}

TEST(ByteCount, ProgressEndsAtTheFileSize)
{
    const QTemporaryDir dir;
    const QString path = writeFile(dir, "data.bin", randomBytes(10 * 1024 * 1024, 3));
    std::atomic<quint64> largest{0};
    std::atomic<quint64> reportedSize{0};
    CountControl control;
    control.progress = [&](quint64 bytesRead, quint64 fileSize) {
        quint64 seen = largest.load();
        while (bytesRead > seen && !largest.compare_exchange_weak(seen, bytesRead)) {
        }
        reportedSize = fileSize;
    };
    ASSERT_TRUE(countFileBytes(path, control));
    EXPECT_EQ(largest.load(), 10u * 1024 * 1024);
    EXPECT_EQ(reportedSize.load(), 10u * 1024 * 1024);
}

TEST(ByteCount, CancelledCountGivesNoResult)
{
    const QTemporaryDir dir;
    const QString path = writeFile(dir, "data.bin", randomBytes(16 * 1024 * 1024, 5));
    std::atomic<bool> cancel{false};
    std::atomic<quint64> lastProgress{0};
    CountControl control;
    control.cancelRequested = &cancel;
    control.progress = [&](quint64 bytesRead, quint64) {
        lastProgress = bytesRead;
        cancel = true;
    };
    EXPECT_FALSE(countFileBytes(path, control));
    // Every thread stops after at most one more block.
    EXPECT_LT(lastProgress.load(), 4u * 1024 * 1024);

    std::atomic<bool> cancelledBefore{true};
    EXPECT_FALSE(countFileBytes(path, CountControl{&cancelledBefore, {}}));
}

// Opening a pipe nobody writes to must neither block nor end the count empty; Cancel still
// reaches the waiting reader.
TEST(ByteCount, PipeWithoutWriterStopsWhenCancelled)
{
    using namespace std::chrono_literals;
    const QTemporaryDir dir;
    const QString path = makeFifo(dir);
    std::atomic<bool> cancel{false};
    auto counting = std::async(std::launch::async, [&] {
        return countFileBytes(path, CountControl{&cancel, {}});
    });
    EXPECT_EQ(counting.wait_for(300ms), std::future_status::timeout) << "ended without a writer";
    cancel = true;
    if (counting.wait_for(1s) != std::future_status::ready) {
        // Release the reader with an empty writer so the test can end.
        ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
        FAIL() << "Cancel did not reach the reader within a second";
    }
    EXPECT_FALSE(counting.get());
}

// The writer comes after the reader and pauses halfway with the pipe empty; only its
// closing ends the count.
TEST(ByteCount, PipeIsCountedUntilTheWriterCloses)
{
    const QTemporaryDir dir;
    const QString path = makeFifo(dir);
    const QByteArray bytes = randomBytes(3 * 1024 * 1024 + 7, 11);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QFile pipe(path);
        if (!pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const qsizetype half = bytes.size() / 2;
        pipe.write(bytes.left(half));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        pipe.write(bytes.mid(half));
    });
    const std::optional<ByteTally> tally = countFileBytes(path);
    writer.join();
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->total, static_cast<quint64>(bytes.size()));
    EXPECT_EQ(tally->counts, naiveTally(bytes).counts);
}

// A device that never ends is counted until Cancel, its size unknown.
TEST(ByteCount, EndlessDeviceIsCountedUntilCancelled)
{
    constexpr quint64 Enough = 4 * 1024 * 1024;
    std::atomic<bool> cancel{false};
    std::atomic<quint64> lastProgress{0};
    std::atomic<quint64> reportedSize{1};
    CountControl control;
    control.cancelRequested = &cancel;
    control.progress = [&](quint64 bytesRead, quint64 fileSize) {
        lastProgress = bytesRead;
        reportedSize = fileSize;
        if (bytesRead >= Enough)
            cancel = true;
    };
    EXPECT_FALSE(countFileBytes(QStringLiteral("/dev/zero"), control));
    EXPECT_GE(lastProgress.load(), Enough);
    EXPECT_EQ(reportedSize.load(), 0u);
}
