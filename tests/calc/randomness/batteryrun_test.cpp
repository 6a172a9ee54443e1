// Kestrune tests — the battery over a file: each sequence's P-values as the tests give them on
// the same bits, FIPS counts and bit figures as one pass over the whole data gives them, the
// sequences asked for and no more, Cancel, and a short-period generator failing in the table.
#include "calc/randomness/batteryrun.h"
#include "calc/randomness/batterytable.h"
#include "format/errors.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>

namespace {
QByteArray goodBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

// The low byte of x ← 1664525·x + 1013904223 mod 2^32: its period is 256 bytes.
QByteArray congruentialBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    quint32 state = 12345;
    for (char &byte : bytes) {
        state = 1664525U * state + 1013904223U;
        byte = static_cast<char>(state & 0xFFU);
    }
    return bytes;
}

class BatteryRunTest : public ::testing::Test {
protected:
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(QStringLiteral("data.bin"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_folder;
};

// The bits from `first` on, `count` of them, cut straight from the bytes.
Bits bitsAt(const QByteArray &bytes, std::size_t first, std::size_t count)
{
    const Bits all = bitsOfBytes(bytes);
    return Bits(all.begin() + static_cast<std::ptrdiff_t>(first),
                all.begin() + static_cast<std::ptrdiff_t>(first + count));
}

// A length that is no whole number of bytes, so sequences start inside bytes and inside the
// reader's pieces.
TEST_F(BatteryRunTest, EachSequenceGetsThePValuesOfItsOwnBits)
{
    constexpr std::size_t SequenceBits = 1'000'003;
    const QByteArray bytes = goodBytes(3 * 125'001 + 17, 7);
    BatteryOptions options;
    options.sequenceBits = SequenceBits;
    options.threads = 3;
    const std::optional<BatteryReport> report = runBattery(writeFile(bytes), options);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->sequences, 3U);
    ASSERT_EQ(report->tests.size(), batteryTests().size());
    for (std::size_t sequence = 0; sequence < 3; ++sequence) {
        const Bits bits = bitsAt(bytes, sequence * SequenceBits, SequenceBits);
        for (std::size_t test = 0; test < batteryTests().size(); ++test) {
            const BatteryResult direct = runBatteryTest(batteryTests()[test], bits);
            const BatteryResult &run = report->tests[test].perSequence[sequence];
            EXPECT_EQ(run.pValues, direct.pValues) << "test " << test << ", sequence " << sequence;
            EXPECT_EQ(run.applies(), direct.applies()) << "test " << test;
        }
    }
}

// Every changeable parameter away from its default: each sequence gets what the tests give
// with the same parameters, the tests they belong to give other P-values than by default,
// and the rows name them.
TEST_F(BatteryRunTest, ChangedParametersReachEveryTest)
{
    constexpr std::size_t SequenceBits = 1'000'000;
    const QByteArray bytes = goodBytes(125'000, 13);
    BatteryOptions options;
    options.sequenceBits = SequenceBits;
    options.threads = 2;
    BatteryParameters &changed = options.parameters;
    changed.blockFrequencyLength = 20000;
    changed.templateLength = 10;
    changed.overlappingTemplateLength = 10;
    changed.universalBlockLength = 6;
    changed.linearComplexityBlockLength = 1000;
    changed.serialLength = 12;
    changed.entropyLength = 8;
    const std::optional<BatteryReport> report = runBattery(writeFile(bytes), options);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->sequences, 1U);
    const Bits bits = bitsAt(bytes, 0, SequenceBits);
    const std::set<std::size_t> parametrised = {1, 6, 7, 8, 9, 10, 11};
    for (std::size_t test = 0; test < batteryTests().size(); ++test) {
        const BatteryResult direct = runBatteryTest(batteryTests()[test], bits, changed);
        const BatteryResult &run = report->tests[test].perSequence[0];
        ASSERT_TRUE(run.applies()) << "test " << test;
        EXPECT_EQ(run.pValues, direct.pValues) << "test " << test;
        const BatteryResult byDefault = runBatteryTest(batteryTests()[test], bits);
        EXPECT_EQ(run.pValues != byDefault.pValues, parametrised.contains(test)) << "test " << test;
    }
    const QList<BatteryRow> rows = batteryRows(*report, Language::English);
    EXPECT_EQ(rows[1].cells[0], QStringLiteral("Frequency within a block (M = 20000)"));
    EXPECT_TRUE(rows[6].cells[0].startsWith(u"Non-overlapping template matching (m = 10): no. "));
    EXPECT_TRUE(rows[6].cells[0].endsWith(u" of 284"));
    EXPECT_EQ(rows[8].cells[0], QStringLiteral("Maurer's universal statistical (L = 6)"));
    EXPECT_TRUE(rows[10].cells[0].startsWith(u"Serial (m = 12)"));
}

TEST_F(BatteryRunTest, RefusesAParameterOutsideItsBoundsForN)
{
    BatteryOptions options;
    options.sequenceBits = 100'000;
    options.parameters.linearComplexityBlockLength = 600;
    try {
        runBattery(writeFile(goodBytes(12'500, 2)), options);
        ADD_FAILURE() << "not refused";
    } catch (const CalculationError &error) {
        EXPECT_STREQ(error.what(), "Linear complexity M: '600' is not a whole number from 500 to "
                                   "500 for n = 100000, nor the default 500");
    }
}

TEST_F(BatteryRunTest, FipsAndBitFiguresCoverTheWholeFileAsOnePass)
{
    // Several of the reader's pieces, the last one partial and not a whole FIPS block.
    const QByteArray bytes = goodBytes(3'000'001, 11);
    BatteryOptions options;
    options.sequenceTests = false;
    options.fips = true;
    options.bitFigures = true;
    const std::optional<BatteryReport> report = runBattery(writeFile(bytes), options);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->bytesRead, 3'000'001U);
    const FipsCounts whole = fipsCounts(bytes);
    ASSERT_TRUE(report->fips);
    EXPECT_EQ(report->fips->bitsReceived, whole.bitsReceived);
    EXPECT_EQ(report->fips->blocks, whole.blocks);
    EXPECT_EQ(report->fips->passed, whole.passed);
    EXPECT_EQ(report->fips->failures, whole.failures);
    const BitFigures figures = bitFigures(bitSumsOf(bytes));
    ASSERT_TRUE(report->bitFigures);
    EXPECT_EQ(report->bitFigures->mean, figures.mean);
    EXPECT_EQ(report->bitFigures->monteCarloPi, figures.monteCarloPi);
    EXPECT_EQ(report->bitFigures->serialCorrelation, figures.serialCorrelation);
    EXPECT_EQ(report->bitFigures->chiSquare, figures.chiSquare);
}

TEST_F(BatteryRunTest, ReadsOnlyTheSequencesAskedFor)
{
    BatteryOptions options;
    options.sequenceBits = 8000;
    options.sequences = 2;
    const std::optional<BatteryReport> report =
        runBattery(writeFile(goodBytes(3'000'000, 3)), options);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->sequences, 2U);
    EXPECT_EQ(report->tests.front().perSequence.size(), 2U);
    // One piece of the reader, not the file.
    EXPECT_LT(report->bytesRead, 1'000'000U);
}

// The row of the test whose English name starts with start.
const BatteryRow &rowOf(const QList<BatteryRow> &rows, const char16_t *start)
{
    for (const BatteryRow &row : rows)
        if (row.cells.front().startsWith(QStringView(start)))
            return row;
    ADD_FAILURE() << "no row for the test";
    return rows.front();
}

// Too short for most tests: those rows say why, with no number in them.
TEST_F(BatteryRunTest, ShortSequencesAreNotApplicableWithTheReason)
{
    BatteryOptions options;
    options.sequenceBits = 8000;
    const std::optional<BatteryReport> report = runBattery(writeFile(goodBytes(3000, 5)), options);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->sequences, 3U);
    const QList<BatteryRow> rows = batteryRows(*report, Language::English);
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(batteryTests().size()));
    EXPECT_TRUE(rowOf(rows, u"Frequency (monobit)").passed.has_value());
    for (const char16_t *test : {u"Overlapping template", u"Maurer", u"Linear complexity",
                                 u"Random excursions", u"Random excursions variant"}) {
        const BatteryRow &row = rowOf(rows, test);
        EXPECT_FALSE(row.passed.has_value()) << row.cells.front().toStdString();
        EXPECT_EQ(row.cells[1], QStringLiteral("not applicable"));
        EXPECT_GT(row.cells[5].size(), 15); // the reason
        EXPECT_TRUE(row.cells[3].isEmpty());
    }
}

TEST_F(BatteryRunTest, AFileWithoutAWholeSequenceSaysSo)
{
    BatteryOptions options;
    options.sequenceBits = 8001;
    const std::optional<BatteryReport> report = runBattery(writeFile(goodBytes(1000, 5)), options);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->sequences, 0U);
    for (const BatteryRow &row : batteryRows(*report, Language::English)) {
        EXPECT_FALSE(row.passed.has_value());
        EXPECT_EQ(row.cells[5], QStringLiteral("the file holds no whole sequence"));
    }
}

// The sequences tested count up to those the run tests, known from the file's size.
TEST_F(BatteryRunTest, ProgressCountsTheSequencesTested)
{
    constexpr std::size_t SequenceBits = 8000;
    const QString path = writeFile(goodBytes(5 * SequenceBits / 8 + 7, 3));
    const struct {
        std::size_t asked;
        quint64 tested;
    } cases[] = {{0, 5}, {3, 3}, {9, 5}};
    for (const auto &[asked, tested] : cases) {
        std::mutex mutex;
        quint64 furthest = 0;
        std::vector<quint64> totals;
        CountControl control;
        control.itemProgress = [&](quint64 done, quint64 total) {
            const std::lock_guard lock(mutex);
            furthest = std::max(furthest, done);
            totals.push_back(total);
        };
        BatteryOptions options;
        options.sequenceBits = SequenceBits;
        options.sequences = asked;
        options.threads = 2;
        ASSERT_TRUE(runBattery(path, options, control)) << asked;
        EXPECT_EQ(furthest, tested) << asked;
        EXPECT_EQ(std::set<quint64>(totals.begin(), totals.end()), std::set<quint64>{tested})
            << asked;
    }
}

// Cancelled at its first progress: no result, and the reading stops there instead of going
// on to the end of the file.
TEST_F(BatteryRunTest, CancelEndsTheRunWithoutAResult)
{
    constexpr quint64 FileBytes = 20 * 125'000;
    const QString path = writeFile(goodBytes(FileBytes, 9));
    std::atomic<bool> cancel{false};
    std::atomic<quint64> furthest{0};
    CountControl control;
    control.cancelRequested = &cancel;
    control.progress = [&](quint64 done, quint64) {
        cancel = true;
        furthest = std::max<quint64>(furthest, done);
    };
    BatteryOptions options;
    options.threads = 2;
    const std::optional<BatteryReport> report = runBattery(path, options, control);
    EXPECT_FALSE(report);
    EXPECT_TRUE(cancel);
    EXPECT_LT(furthest, FileBytes);
}

// Its bytes repeat every 256: the tests that look for patterns must fail it in the table,
// while the same run over good bytes passes them.
TEST_F(BatteryRunTest, ShortPeriodGeneratorFailsThePatternTests)
{
    BatteryOptions options;
    options.sequences = 2;
    const QList<BatteryRow> bad = batteryRows(
        *runBattery(writeFile(congruentialBytes(2 * 125'000)), options), Language::English);
    const QList<BatteryRow> good =
        batteryRows(*runBattery(writeFile(goodBytes(2 * 125'000, 1)), options), Language::English);
    for (const char16_t *test :
         {u"Maurer", u"Linear complexity", u"Serial", u"Approximate entropy"}) {
        EXPECT_EQ(rowOf(bad, test).passed, false) << rowOf(bad, test).cells.front().toStdString();
        EXPECT_EQ(rowOf(bad, test).cells[1], QStringLiteral("failed"));
        EXPECT_EQ(rowOf(good, test).passed, true) << rowOf(good, test).cells.front().toStdString();
    }
}
} // namespace
