// Kestrune tests — the key-dictionary analysis of small lists worked out by hand, of a list
// large enough to be split between threads and of named pipes, cancellation and file errors.
#include "calc/dictionary/dictionary.h"
#include "calc/dictionary/distinctsketch.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
QString writeList(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

DictionaryReport analyse(const QByteArray &bytes, bool withCounts,
                         std::size_t exactDistinctLimit = ExactDistinctLimit)
{
    const QTemporaryDir dir;
    const std::optional<DictionaryReport> report =
        analyseDictionary(DictionaryInput{.path = writeList(dir, bytes),
                                          .withCounts = withCounts,
                                          .exactDistinctLimit = exactDistinctLimit});
    if (!report)
        ADD_FAILURE() << "no report";
    return report.value_or(DictionaryReport{});
}

QString makeFifo(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("pipe"));
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        ADD_FAILURE() << "cannot make a pipe at " << path.toStdString();
    return path;
}

using Counts = std::vector<std::pair<QByteArray, quint64>>;

Counts counts(const std::vector<CountedPassword> &passwords)
{
    Counts result;
    for (const CountedPassword &password : passwords)
        result.emplace_back(password.bytes, password.count);
    return result;
}

struct MaskRow {
    QString mask;
    quint64 count;
    long double keyspace;
    quint64 cumulative;
    bool operator==(const MaskRow &) const = default;
};

std::vector<MaskRow> maskRows(const DictionaryReport &report)
{
    std::vector<MaskRow> rows;
    for (const MaskFigure &mask : report.masks)
        rows.push_back({mask.mask, mask.count, mask.keyspace, mask.cumulative});
    return rows;
}

std::array<quint64, CharsetClassCount> classes(std::initializer_list<std::pair<int, quint64>> used)
{
    std::array<quint64, CharsetClassCount> counts{};
    for (const auto &[index, count] : used)
        counts[static_cast<std::size_t>(index)] = count;
    return counts;
}

constexpr long double L8 = 208827064576.0L; // 26^8

// Plain lines: LF and CRLF, two empty lines, a line of 1025 bytes, bytes that are not
// UTF-8, a Cyrillic word in UTF-8 and a last line without its end.
const QByteArray PlainList =
    QByteArray("password\n"
               "password\r\n"
               "Password1\n"
               "123456\n"
               "\n"
               "\r\n"
               "abc123\n"
               "ab c!\n") +
    QByteArray(1025, 'a') +
    QByteArray("\n"
               "\xff\xfe"
               "ab\n"
               "\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c\n" // пароль
               "123456");

// `uniq -c` lines: an empty password counted twice, a count alone, a line without a count,
// a password with a blank, CRLF, and a last line without its end.
const QByteArray CountedList = "      5 password\n"
                               "      3 123456\r\n"
                               "      2 \n"
                               "      4\n"
                               "oops\n"
                               "      1 two words\n"
                               "     12 Pass word!";
} // namespace

TEST(DictionaryAnalysis, PlainListTotals)
{
    const DictionaryReport report = analyse(PlainList, false);
    EXPECT_EQ(report.passwords, 9u);
    EXPECT_EQ(report.distinctPasswords, 7u);
    EXPECT_EQ(report.emptyLines, 2u);
    EXPECT_EQ(report.tooLongLines, 1u);
    EXPECT_EQ(report.linesWithoutCount, 0u);
    EXPECT_EQ(report.shortest(), 4);
    EXPECT_EQ(report.longest(), 12);
    EXPECT_EQ(report.lengthTotal, 64u); // 2x8 + 9 + 3x6 + 5 + 4 + 12
    EXPECT_NEAR(static_cast<double>(report.meanLength()), 64.0 / 9, 1e-12);
    EXPECT_EQ(report.distinctMasks, 7u);
    EXPECT_FALSE(report.passwordsEstimated || report.baseWordsEstimated || report.masksEstimated);

    const std::vector<quint64> lengths{0, 0, 0, 0, 1, 1, 3, 0, 2, 1, 0, 0, 1};
    EXPECT_EQ(report.lengthCounts, lengths);
    // lower only: password x2; digits only: 123456 x2; lower + digits: abc123; mixed case +
    // digits: Password1; lower + specials: "ab c!"; other bytes: the last two words.
    EXPECT_EQ(report.classCounts, classes({{0, 2}, {2, 2}, {4, 1}, {7, 1}, {8, 1}, {15, 2}}));
}

// Tried by passwords per second: ?d^6 cracks 2 of 10^6, then 1 of 128^2 x 26^2, 1 of
// 26^3 x 10^3, 1 of 26^3 x 33^2, 2 of 26^8, 1 of 26^8 x 10, 1 of 128^12.
TEST(DictionaryAnalysis, PlainListMasksInTrialOrder)
{
    const DictionaryReport report = analyse(PlainList, false);
    const std::vector<MaskRow> expected{
        {"?d?d?d?d?d?d", 2, 1e6L, 2},
        {"?b?b?l?l", 1, 11075584.0L, 3},
        {"?l?l?l?d?d?d", 1, 17576000.0L, 4},
        {"?l?l?s?l?s", 1, 19140264.0L, 5},
        {"?l?l?l?l?l?l?l?l", 2, L8, 7},
        {"?u?l?l?l?l?l?l?l?d", 1, L8 * 10, 8},
        {"?b?b?b?b?b?b?b?b?b?b?b?b", 1, 19342813113834066795298816.0L, 9},
    };
    EXPECT_EQ(maskRows(report), expected);
}

TEST(DictionaryAnalysis, PlainListMostCommonPasswordsAndBaseWords)
{
    const DictionaryReport report = analyse(PlainList, false);
    const Counts passwords{{"123456", 2},
                           {"password", 2},
                           {"Password1", 1},
                           {"ab c!", 1},
                           {"abc123", 1},
                           {"\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c", 1},
                           {"\xff\xfe"
                            "ab",
                            1}};
    EXPECT_EQ(counts(report.topPasswords), passwords);
    // Password1 joins password; 123456 has no base word; other bytes are never stripped.
    const Counts baseWords{{"password", 3},
                           {"ab c", 1},
                           {"abc", 1},
                           {"\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c", 1},
                           {"\xff\xfe"
                            "ab",
                            1}};
    EXPECT_EQ(counts(report.topBaseWords), baseWords);
}

TEST(DictionaryAnalysis, CountedListFigures)
{
    const DictionaryReport report = analyse(CountedList, true);
    EXPECT_TRUE(report.withCounts);
    EXPECT_EQ(report.passwords, 21u);
    EXPECT_EQ(report.distinctPasswords, 4u);
    EXPECT_EQ(report.emptyLines, 6u);
    EXPECT_EQ(report.linesWithoutCount, 1u);
    EXPECT_EQ(report.tooLongLines, 0u);
    const std::vector<quint64> lengths{0, 0, 0, 0, 0, 0, 3, 0, 5, 1, 12};
    EXPECT_EQ(report.lengthCounts, lengths);
    EXPECT_EQ(report.classCounts, classes({{0, 5}, {2, 3}, {8, 1}, {13, 12}}));

    const std::vector<MaskRow> masks{
        {"?d?d?d?d?d?d", 3, 1e6L, 3},
        {"?l?l?l?l?l?l?l?l", 5, L8, 8},
        {"?l?l?l?s?l?l?l?l?l", 1, L8 * 33, 9},
        {"?u?l?l?l?s?l?l?l?l?s", 12, L8 * 33 * 33, 21},
    };
    EXPECT_EQ(maskRows(report), masks);
    const Counts passwords{{"Pass word!", 12}, {"password", 5}, {"123456", 3}, {"two words", 1}};
    EXPECT_EQ(counts(report.topPasswords), passwords);
    const Counts baseWords{{"pass word", 12}, {"password", 5}, {"two words", 1}};
    EXPECT_EQ(counts(report.topBaseWords), baseWords);
}

TEST(DictionaryAnalysis, ListWithoutRepeatsHasNoBaseWords)
{
    const DictionaryReport report = analyse("alpha\nBeta\ngamma1\n", false);
    EXPECT_EQ(report.passwords, 3u);
    EXPECT_EQ(report.topPasswords.size(), 3u);
    EXPECT_TRUE(report.topBaseWords.empty());
}

TEST(DictionaryAnalysis, EmptyAndBinaryFilesGiveFigures)
{
    const DictionaryReport nothing = analyse({}, false);
    EXPECT_EQ(nothing.passwords, 0u);
    EXPECT_EQ(nothing.shortest(), 0);
    EXPECT_EQ(nothing.longest(), 0);
    EXPECT_EQ(nothing.meanLength(), 0);
    EXPECT_TRUE(nothing.masks.empty());

    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 37 + 11) % 256);
    const DictionaryReport report = analyse(binary, true);
    // 16 line feeds cut the block into 17 pieces; none starts with a count.
    EXPECT_EQ(report.passwords + report.emptyLines + report.tooLongLines + report.linesWithoutCount,
              17u);
}

// A list of more than 8 MiB is read by two threads from a line boundary; every line must be
// counted once, whatever line the boundary falls in.
TEST(DictionaryAnalysis, ListSplitBetweenThreadsCountsEveryLineOnce)
{
    QByteArray list;
    std::map<QByteArray, quint64> expected;
    quint64 emptyLines = 0;
    for (int i = 0; list.size() < 9 * 1024 * 1024; ++i) {
        const QByteArray word = "pw" + QByteArray::number(i % 5003) + (i % 3 ? "x" : "");
        if (i % 1000 == 999) {
            list += "\r\n";
            ++emptyLines;
            continue;
        }
        list += word + (i % 2 ? "\n" : "\r\n");
        ++expected[word];
    }
    list += "last";
    ++expected["last"];
    const DictionaryReport report = analyse(list, false);
    quint64 passwords = 0;
    for (const auto &entry : expected)
        passwords += entry.second;
    EXPECT_EQ(report.passwords, passwords);
    EXPECT_EQ(report.distinctPasswords, expected.size());
    EXPECT_EQ(report.emptyLines, emptyLines);
    ASSERT_FALSE(report.topPasswords.empty());
    EXPECT_EQ(report.topPasswords[0].count,
              std::max_element(expected.begin(), expected.end(), [](auto &a, auto &b) {
                  return a.second < b.second;
              })->second);
}

// More distinct passwords than the summary holds, in one part (under 8 MiB): the counts
// come from the fingerprints and stay exact; only which of the passwords seen once fill the
// rest of the top list is open, and the list says so.
QByteArray manyDistinctList(int distinct, int repeated)
{
    QByteArray list;
    list.reserve(8'000'000);
    for (int i = 0; i < distinct; ++i) {
        char word[] = "aaaaa0\n";
        for (int position = 4, rest = i; position >= 0; --position, rest /= 26)
            word[position] = static_cast<char>('a' + rest % 26);
        word[5] = static_cast<char>('0' + i % 10);
        list.append(word, 7);
        if (i % 36 == 0 && i / 36 < repeated)
            list.append("password\n");
    }
    return list;
}

TEST(DictionaryAnalysis, ManyDistinctPasswordsAreCountedExactly)
{
    constexpr int Distinct = 1'100'000;
    constexpr int Repeated = 30'000;
    const QByteArray list = manyDistinctList(Distinct, Repeated);
    ASSERT_LT(list.size(), 8 * 1024 * 1024);
    const DictionaryReport report = analyse(list, false);
    EXPECT_FALSE(report.distinctPasswordsEstimated || report.distinctMasksEstimated ||
                 report.masksEstimated);
    EXPECT_TRUE(report.passwordsEstimated && report.baseWordsEstimated);
    EXPECT_EQ(report.distinctPasswords, static_cast<quint64>(Distinct + 1));
    EXPECT_EQ(report.passwords, static_cast<quint64>(Distinct + Repeated));
    EXPECT_EQ(report.lengthCounts, std::vector<quint64>({0, 0, 0, 0, 0, 0, Distinct, 0, Repeated}));
    EXPECT_EQ(report.classCounts, classes({{0, Repeated}, {4, Distinct}}));
    const std::vector<MaskRow> masks{
        {"?l?l?l?l?l?d", Distinct, 118813760.0L, Distinct},
        {"?l?l?l?l?l?l?l?l", Repeated, L8, Distinct + Repeated},
    };
    EXPECT_EQ(maskRows(report), masks);
    ASSERT_GE(report.topPasswords.size(), 2u);
    EXPECT_EQ(counts(report.topPasswords)[0],
              std::make_pair(QByteArray("password"), quint64{Repeated}));
    EXPECT_EQ(report.topPasswords[1].count, 1u);
    ASSERT_FALSE(report.topBaseWords.empty());
    EXPECT_EQ(counts(report.topBaseWords)[0],
              std::make_pair(QByteArray("password"), quint64{Repeated}));
}

// Beyond the exact limit the number of distinct passwords is the sketch's estimate, within
// its stated bound; the totals and the most common password stay exact.
TEST(DictionaryAnalysis, BeyondTheExactLimitDistinctPasswordsAreEstimatedWithinTheBound)
{
    constexpr int Distinct = 1'100'000;
    constexpr int Repeated = 30'000;
    const DictionaryReport report = analyse(manyDistinctList(Distinct, Repeated), false, 200'000);
    EXPECT_TRUE(report.distinctPasswordsEstimated);
    EXPECT_TRUE(report.passwordsEstimated);
    const long double exact = Distinct + 1;
    EXPECT_LE(std::abs(static_cast<long double>(report.distinctPasswords) - exact),
              exact * DistinctSketch::RelativeErrorBound);
    EXPECT_EQ(report.passwords, static_cast<quint64>(Distinct + Repeated));
    ASSERT_FALSE(report.topPasswords.empty());
    EXPECT_EQ(report.topPasswords[0].bytes, "password");
}

// A list of distinct lines never shows base words, so a part read from a file counts them
// only when the whole list turns out to repeat (or to hold more distinct passwords than are
// counted exactly), reading the file again. Two parts of over half a million distinct
// passwords each, word + number, word w of 40 on (w + 1) lines of every 820.
TEST(DictionaryAnalysis, BaseWordsLeftForLaterAreCountedWhenTheListRepeats)
{
    constexpr int Lines = 1400 * 820;
    const auto wordOf = [](int line) {
        int w = 0;
        for (int rest = line % 820; rest > w; rest -= ++w) {
        }
        return QByteArray(1, static_cast<char>('a' + w % 26)) + "word" +
               QByteArray(1, static_cast<char>('a' + w / 26));
    };
    QByteArray distinct;
    distinct.reserve(15'000'000);
    for (int line = 0; line < Lines; ++line)
        distinct += wordOf(line) + QByteArray::number(line) + '\n';
    ASSERT_GT(distinct.size(), 8 * 1024 * 1024);
    // Twelve bytes, which the filter below keeps.
    const QByteArray repeated = wordOf(100'000) + "100000\n";

    struct Case {
        const char *name;
        QByteArray list;
        std::size_t exactLimit;
        std::optional<LengthRange> lengths;
        bool baseWordsShown;
    };
    const std::vector<Case> cases{
        {"distinct lines", distinct, ExactDistinctLimit, std::nullopt, false},
        {"one repeat at the end", distinct + repeated, ExactDistinctLimit, std::nullopt, true},
        {"a repeat, filtered", distinct + repeated, ExactDistinctLimit, LengthRange{11, 13}, true},
        {"beyond the exact limit", distinct, 100'000, std::nullopt, true},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        std::map<QByteArray, quint64> expected;
        for (const QByteArray &line : test.list.split('\n')) {
            if (line.isEmpty() ||
                (test.lengths && (static_cast<std::size_t>(line.size()) < test.lengths->shortest ||
                                  static_cast<std::size_t>(line.size()) > test.lengths->longest)))
                continue;
            ++expected[line.left(line.indexOf("word") + 5)];
        }
        Counts largest(expected.begin(), expected.end());
        std::stable_sort(largest.begin(), largest.end(),
                         [](const auto &a, const auto &b) { return a.second > b.second; });
        largest.resize(std::min<std::size_t>(largest.size(), TopBaseWordCount));

        const QTemporaryDir dir;
        const std::optional<DictionaryReport> report =
            analyseDictionary(DictionaryInput{.path = writeList(dir, test.list),
                                              .exactDistinctLimit = test.exactLimit,
                                              .lengths = test.lengths});
        ASSERT_TRUE(report);
        if (!test.baseWordsShown) {
            EXPECT_TRUE(report->topBaseWords.empty());
            continue;
        }
        EXPECT_FALSE(report->baseWordsEstimated);
        EXPECT_EQ(counts(report->topBaseWords), largest);
    }
}

TEST(DictionaryAnalysis, CancelledAnalysisGivesNothing)
{
    const QTemporaryDir dir;
    const QString path = writeList(dir, QByteArray(10 * 1024 * 1024, 'a').replace(0, 1, "\n"));
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(analyseDictionary(DictionaryInput{.path = path, .withCounts = false},
                                   CountControl{&cancel, {}}));

    // Cancelled from the progress report, after the first block.
    cancel = false;
    int reports = 0;
    const CountControl control{&cancel, [&](quint64, quint64) {
                                   ++reports;
                                   cancel = true;
                               }};
    EXPECT_FALSE(analyseDictionary(DictionaryInput{.path = path, .withCounts = false}, control));
    EXPECT_GE(reports, 1);
}

// Cancel stops every reader at its next block: what is read after it is at most a block a
// reader, not the rest of the file.
TEST(DictionaryAnalysis, CancelStopsEveryReader)
{
    const QTemporaryDir dir;
    constexpr qsizetype Size = 32 * 1024 * 1024;
    const QString path = writeList(dir, QByteArray("password\n").repeated(Size / 9));
    constexpr quint64 Block = 1024 * 1024;
    std::atomic<bool> cancel{false};
    std::atomic<quint64> readWhenCancelled{0};
    std::atomic<quint64> largest{0};
    const CountControl control{&cancel, [&](quint64 done, quint64) {
                                   quint64 seen = largest.load();
                                   while (done > seen &&
                                          !largest.compare_exchange_weak(seen, done)) {
                                   }
                                   if (!cancel.exchange(true))
                                       readWhenCancelled = done;
                               }};
    EXPECT_FALSE(analyseDictionary(DictionaryInput{path, false}, control));
    EXPECT_LE(largest.load(), readWhenCancelled.load() + 4 * Block);
}

// Cancel set as the last byte is read, in two parts: the reading is complete, and the work
// after it (each part's sort of its fingerprints, the join and the report) stops without a
// result.
TEST(DictionaryAnalysis, CancelAfterTheReadingGivesNothing)
{
    const QTemporaryDir dir;
    const QByteArray list = manyDistinctList(1'100'000, 0).repeated(2);
    ASSERT_GT(list.size(), 8 * 1024 * 1024);
    const QString path = writeList(dir, list);
    std::atomic<bool> cancel{false};
    const CountControl control{&cancel, [&cancel](quint64 done, quint64 size) {
                                   if (done == size)
                                       cancel = true;
                               }};
    EXPECT_FALSE(analyseDictionary(DictionaryInput{.path = path, .withCounts = false}, control));
    EXPECT_TRUE(cancel.load());
}

// Read by both threads: their lines add up, the last one without a line feed included.
TEST(DictionaryAnalysis, ProgressReachesTheFileSizeAndItsLines)
{
    const QTemporaryDir dir;
    const QByteArray list = QByteArray("abc\n").repeated(3 * 1024 * 1024) + "\n\nlast";
    const QString path = writeList(dir, list);
    std::atomic<quint64> largest{0};
    std::atomic<quint64> mostLines{0};
    CountControl control{nullptr, [&largest, &list](quint64 done, quint64 size) {
                             EXPECT_EQ(size, static_cast<quint64>(list.size()));
                             quint64 seen = largest.load();
                             while (done > seen && !largest.compare_exchange_weak(seen, done)) {
                             }
                         }};
    control.itemProgress = [&mostLines](quint64 lines, quint64 total) {
        EXPECT_EQ(total, 0u);
        quint64 seen = mostLines.load();
        while (lines > seen && !mostLines.compare_exchange_weak(seen, lines)) {
        }
    };
    ASSERT_TRUE(analyseDictionary(DictionaryInput{.path = path, .withCounts = false}, control));
    EXPECT_EQ(largest.load(), static_cast<quint64>(list.size()));
    EXPECT_EQ(mostLines.load(), 3u * 1024 * 1024 + 3);
}

TEST(DictionaryAnalysis, MissingFileAndFolderFailToOpen)
{
    const QTemporaryDir dir;
    for (const QString &path : {dir.filePath(QStringLiteral("missing.txt")), dir.path()}) {
        try {
            analyseDictionary(DictionaryInput{.path = path, .withCounts = false});
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const FileReadError &error) {
            EXPECT_EQ(error.stage(), FileReadError::Stage::Open);
            EXPECT_EQ(error.path(), path);
            EXPECT_FALSE(error.reason().isEmpty());
        }
    }
}

// Opening a named pipe nobody writes to must not block the analysis where Cancel cannot
// reach it, nor end it as an empty list.
TEST(DictionaryAnalysis, PipeWithoutWriterStopsWhenCancelled)
{
    using namespace std::chrono_literals;
    const QTemporaryDir dir;
    const QString path = makeFifo(dir);
    std::atomic<bool> cancel{false};
    auto analysis = std::async(std::launch::async, [&] {
        return analyseDictionary(DictionaryInput{.path = path, .withCounts = false},
                                 CountControl{&cancel, {}});
    });
    EXPECT_EQ(analysis.wait_for(300ms), std::future_status::timeout) << "ended without a writer";
    cancel = true;
    if (analysis.wait_for(1s) != std::future_status::ready) {
        // Release the reader with an empty writer so the test can end.
        ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
        FAIL() << "Cancel did not reach the analysis within a second";
    }
    EXPECT_FALSE(analysis.get());
}

// The writer comes after the reader and pauses with the pipe empty in the middle of a line;
// the figures are those of the same list read from a file.
TEST(DictionaryAnalysis, PipeIsAnalysedUntilTheWriterCloses)
{
    const QTemporaryDir dir;
    const QString path = makeFifo(dir);
    const QByteArray list = (CountedList + '\n').repeated(5000);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QFile pipe(path);
        if (!pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const qsizetype half = list.size() / 2 + 3;
        pipe.write(list.left(half));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        pipe.write(list.mid(half));
    });
    const std::optional<DictionaryReport> piped =
        analyseDictionary(DictionaryInput{.path = path, .withCounts = true});
    writer.join();
    ASSERT_TRUE(piped);
    const DictionaryReport expected = analyse(list, true);
    EXPECT_EQ(piped->passwords, expected.passwords);
    EXPECT_EQ(piped->passwords, 5000u * 21);
    EXPECT_EQ(piped->emptyLines, expected.emptyLines);
    EXPECT_EQ(piped->linesWithoutCount, expected.linesWithoutCount);
    EXPECT_EQ(piped->distinctPasswords, expected.distinctPasswords);
    EXPECT_EQ(piped->lengthCounts, expected.lengthCounts);
    EXPECT_EQ(piped->classCounts, expected.classCounts);
    EXPECT_EQ(maskRows(*piped), maskRows(expected));
    EXPECT_EQ(counts(piped->topPasswords), counts(expected.topPasswords));
    EXPECT_EQ(counts(piped->topBaseWords), counts(expected.topBaseWords));
}
