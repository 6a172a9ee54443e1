// Kestrune tests — the texts of the key-dictionary table, the way passwords are shown, the
// attack-rate presets and the length chart.
#include "calc/bruteforce/bruteforce.h"
#include "calc/canvas.h"
#include "calc/colours.h"
#include "calc/dictionary/dictionarytable.h"
#include "calc/dictionary/lengthchart.h"
#include "format/duration.h"
#include "format/numbers.h"

#include <QFont>
#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace {
// Figures of a small counted list: 21 passwords, 4 distinct.
DictionaryReport countedReport()
{
    DictionaryReport report;
    report.withCounts = true;
    report.passwords = 21;
    report.emptyLines = 6;
    report.linesWithoutCount = 1;
    report.distinctPasswords = 4;
    report.distinctMasks = 4;
    report.lengthCounts = {0, 0, 0, 0, 0, 0, 3, 0, 5, 1, 12};
    report.lengthTotal = 3 * 6 + 5 * 8 + 9 + 12 * 10;
    report.classCounts[0] = 5;
    report.classCounts[2] = 3;
    report.classCounts[8] = 1;
    report.classCounts[13] = 12;
    report.masks = {{QStringLiteral("?d?d?d?d?d?d"), 3, 1e6L, 3},
                    {QStringLiteral("?l?l?l?l?l?l?l?l"), 5, 208827064576.0L, 8}};
    report.topPasswords = {{"Pass word!", 12}, {"password", 5}};
    report.topBaseWords = {{"pass word", 12}};
    return report;
}

QStringList headings(const QList<DictionaryRow> &rows)
{
    QStringList titles;
    for (const DictionaryRow &row : rows) {
        if (row.heading)
            titles << row.cells[0];
    }
    return titles;
}

const DictionaryRow *rowNamed(const QList<DictionaryRow> &rows, const QString &name)
{
    for (const DictionaryRow &row : rows) {
        if (row.cells[0] == name)
            return &row;
    }
    ADD_FAILURE() << "no row " << name.toStdString();
    return nullptr;
}

QString count(long double value)
{
    return Chislo(21, value);
}
} // namespace

struct ShownCase {
    const char *name;
    QByteArray bytes;
    QString shown;
};

class PasswordTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(PasswordTextTest, ShowsTextOrHex)
{
    EXPECT_EQ(passwordText(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, PasswordTextTest,
    ::testing::Values(
        ShownCase{"Ascii", "pass word!", QStringLiteral("pass word!")},
        ShownCase{"Utf8Cyrillic", "\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c",
                  QStringLiteral("пароль")},
        ShownCase{"InvalidUtf8",
                  "\xff\xfe"
                  "ab",
                  QStringLiteral("$HEX[fffe6162]")},
        ShownCase{"OverlongSlash", "\xc0\xaf", QStringLiteral("$HEX[c0af]")},
        ShownCase{"EncodedSurrogate", "\xed\xa0\x80", QStringLiteral("$HEX[eda080]")},
        ShownCase{"CutSequence", "ab\xd0", QStringLiteral("$HEX[6162d0]")},
        ShownCase{"NulByte", QByteArray("a\0b", 3), QStringLiteral("$HEX[610062]")},
        ShownCase{"Tab", "a\tb", QStringLiteral("$HEX[610962]")},
        ShownCase{"C1Control", "\xc2\x85", QStringLiteral("$HEX[c285]")},
        ShownCase{"LooksLikeHex", "$HEX[41]", QStringLiteral("$HEX[244845585b34315d]")},
        ShownCase{"ByteOrderMarkKept", "\xef\xbb\xbfx", QStringLiteral("\uFEFFx")},
        ShownCase{"OneSpace", " ", QStringLiteral("\u2423")},
        ShownCase{"ThreeSpaces", "   ", QStringLiteral("\u2423\u2423\u2423")},
        ShownCase{"SpaceInside", "a b", QStringLiteral("a b")},
        ShownCase{"VisibleSpaceSignItself", "\xe2\x90\xa3", QStringLiteral("$HEX[e290a3]")}),
    [](const ::testing::TestParamInfo<ShownCase> &info) { return info.param.name; });

TEST(DictionaryTable, SectionsInOrderInBothLanguages)
{
    const DictionaryReport report = countedReport();
    // The report has no digits at the end, so no section of most common last digits.
    const QStringList english{"Totals",
                              "Length, bytes",
                              "Character sets",
                              "Shapes: runs of letters, digits and specials",
                              "Starts and ends",
                              "Last digit",
                              "Years 1975–2030 (four digits in a row)",
                              "Month and weekday names (English and Russian, full and short)",
                              "Most common characters at positions 1–16",
                              "Specials: passwords that hold each",
                              "Keyboard walks (neighbouring keys of one row)",
                              "Most common Russian words typed on the English layout",
                              "Password policy: length 8 or more, three of the four sets "
                              "(Windows complexity)",
                              "Masks in attack order: most passwords per second first",
                              "Most common passwords",
                              "Most common base words (without leading and trailing digits and "
                              "specials, lower-cased)"};
    EXPECT_EQ(headings(dictionaryTable(report, 1000, Language::English)), english);
    const QStringList russian = headings(dictionaryTable(report, 1000, Language::Russian));
    ASSERT_EQ(russian.size(), english.size());
    EXPECT_EQ(russian[0], QStringLiteral("Итоги"));
    EXPECT_EQ(russian[2], QStringLiteral("Наборы символов"));

    DictionaryReport withoutBaseWords = report;
    withoutBaseWords.topBaseWords.clear();
    EXPECT_EQ(headings(dictionaryTable(withoutBaseWords, 1000, Language::English)).size(),
              english.size() - 1);
}

TEST(DictionaryTable, NamesTheFileFirst)
{
    DictionaryTableOptions options;
    options.fileName = QStringLiteral("/lists/leak.txt");
    const QList<DictionaryRow> rows = dictionaryTable(countedReport(), options, Language::English);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].cells[0], QStringLiteral("Totals: leak.txt"));
    EXPECT_TRUE(rows[0].heading);
}

// Every password once: a note instead of passwords picked among equals.
TEST(DictionaryTable, ListWithoutRepeatsSaysSo)
{
    DictionaryReport report = countedReport();
    report.withCounts = false;
    report.passwords = 3;
    report.distinctPasswords = 3;
    report.topPasswords = {{"a", 1}, {"b", 1}, {"c", 1}};
    report.topBaseWords.clear();
    const QList<DictionaryRow> rows = dictionaryTable(report, 1000, Language::English);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last().cells[0],
              QStringLiteral("No password repeats: each of the 3 occurs once"));
    EXPECT_EQ(rows[rows.size() - 2].cells[0], QStringLiteral("Most common passwords"));

    report.passwords = 4; // one repeats
    EXPECT_EQ(dictionaryTable(report, 1000, Language::English).last().cells[0],
              QStringLiteral("c"));
}

struct OrderCase {
    const char *name;
    MaskOrder order;
    QStringList masks;
};

class MaskOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(MaskOrderTest, MasksAndCumulativeShares)
{
    DictionaryReport report = countedReport();
    report.masks.push_back({QStringLiteral("?u?u?u"), 4, 17576.0L, 0});
    DictionaryTableOptions options;
    options.rate = 1000;
    options.order = GetParam().order;
    const QList<DictionaryRow> rows = dictionaryTable(report, options, Language::English);
    QStringList masks;
    QString lastCumulative;
    for (const DictionaryRow &row : rows) {
        if (row.cells[0].startsWith(u'?')) {
            masks << row.cells[0];
            lastCumulative = row.cells[5];
        }
    }
    EXPECT_EQ(masks, GetParam().masks);
    EXPECT_EQ(lastCumulative, QStringLiteral("57.143 %")); // 12 of 21, in any order
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MaskOrderTest,
    ::testing::Values(
        // 4 / 17576 > 3 / 10^6 > 5 / 26^8
        OrderCase{
            "PerSecond", MaskOrder::PerSecond, {"?u?u?u", "?d?d?d?d?d?d", "?l?l?l?l?l?l?l?l"}},
        OrderCase{
            "Occurrence", MaskOrder::Occurrence, {"?l?l?l?l?l?l?l?l", "?u?u?u", "?d?d?d?d?d?d"}},
        OrderCase{"Keyspace", MaskOrder::Keyspace, {"?u?u?u", "?d?d?d?d?d?d", "?l?l?l?l?l?l?l?l"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DictionaryTable, BudgetTakesMasksInOrderUntilSpent)
{
    DictionaryTableOptions options;
    options.rate = 1000;
    options.budgetSeconds = 1000; // exactly the six digits' 10^6 keys
    const QList<DictionaryRow> rows = dictionaryTable(countedReport(), options, Language::English);
    EXPECT_TRUE(headings(rows).contains(QStringLiteral("Within 1 000 s at this rate")));
    const DictionaryRow *masks =
        rowNamed(rows, QStringLiteral("masks of the list above, in order"));
    ASSERT_TRUE(masks);
    EXPECT_EQ(masks->cells[1], count(1));
    const DictionaryRow *covered =
        rowNamed(rows, QStringLiteral("passwords of the list they cover"));
    ASSERT_TRUE(covered);
    EXPECT_EQ(covered->cells[1], count(3));

    EXPECT_EQ(planWithin(countedReport().masks, 1000, 999).masks, 0u);
    EXPECT_EQ(planWithin(countedReport().masks, 1000, 1e12).passwords, 8u);
}

struct MaskFileCase {
    const char *name;
    MaskOrder order;
    long double rate;
    std::optional<long double> budgetSeconds;
    QByteArray file;
};

class MaskFileTest : public ::testing::TestWithParam<MaskFileCase> {};

// The file holds the plan the table shows: every mask in order, or those within the budget.
TEST_P(MaskFileTest, HoldsThePlanOneMaskALine)
{
    std::vector<MaskFigure> masks = countedReport().masks;
    masks.push_back({QStringLiteral("?u?u?u"), 4, 17576.0L, 0});
    const MaskFileCase &plan = GetParam();
    EXPECT_EQ(hcmaskFile(masks, plan.order, plan.rate, plan.budgetSeconds), plan.file);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, MaskFileTest,
    ::testing::Values(MaskFileCase{"EveryMaskWithoutABudget", MaskOrder::Occurrence, 1000,
                                   std::nullopt, "?l?l?l?l?l?l?l?l\n?u?u?u\n?d?d?d?d?d?d\n"},
                      // 17.576 s and 1000 s fit in 1020 s; the eight letters' 2.1e8 s do not.
                      MaskFileCase{"TwoMasksWithinTheBudget", MaskOrder::Keyspace, 1000, 1020.0L,
                                   "?u?u?u\n?d?d?d?d?d?d\n"},
                      // The most common mask alone takes longer than a day: an empty plan.
                      MaskFileCase{"NothingFitsBeforeTheFirst", MaskOrder::Occurrence, 1000,
                                   86400.0L, ""},
                      // Without a rate the table shows no plan, only the masks in order.
                      MaskFileCase{"BudgetWithoutARateKeepsEveryMask", MaskOrder::PerSecond, 0,
                                   86400.0L, "?u?u?u\n?d?d?d?d?d?d\n?l?l?l?l?l?l?l?l\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DictionaryTable, TotalsAsOnPageA)
{
    const QList<DictionaryRow> rows = dictionaryTable(countedReport(), 1000, Language::English);
    const auto value = [&rows](const char *name) {
        const DictionaryRow *row = rowNamed(rows, QString::fromLatin1(name));
        return row ? row->cells[1] : QString();
    };
    EXPECT_EQ(value("Passwords"), count(21));
    EXPECT_EQ(value("Distinct passwords"), count(4));
    EXPECT_EQ(value("Empty lines"), count(6));
    EXPECT_EQ(value("Longer than 1024 bytes (skipped)"), count(0));
    EXPECT_EQ(value("Lines without a count (skipped)"), count(1));
    EXPECT_EQ(value("Shortest, bytes"), count(6));
    EXPECT_EQ(value("Longest, bytes"), count(10));
    EXPECT_EQ(value("Mean length, bytes"), QStringLiteral("8.90")); // 187 / 21
    EXPECT_EQ(value("Distinct masks"), count(4));
}

TEST(DictionaryTable, LengthAndClassRowsWithShares)
{
    const QList<DictionaryRow> rows = dictionaryTable(countedReport(), 1000, Language::English);
    const DictionaryRow *ten = rowNamed(rows, QStringLiteral("10"));
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->cells[1], count(12));
    EXPECT_EQ(ten->cells[2], QStringLiteral("57.143 %"));
    EXPECT_FALSE(rowNamed(rows, QStringLiteral("6")) == nullptr);
    // Lengths nobody used have no row; every class has one.
    const auto lengths = std::find_if(rows.begin(), rows.end(), [](const DictionaryRow &row) {
        return row.cells[0] == QStringLiteral("Length, bytes");
    });
    for (auto row = lengths + 1; row != rows.end() && !row->heading; ++row)
        EXPECT_NE(row->cells[0], QStringLiteral("7"));
    const DictionaryRow *mixed = rowNamed(rows, QStringLiteral("mixed case + specials"));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->cells[2], QStringLiteral("57.143 %"));
    const DictionaryRow *upper = rowNamed(rows, QStringLiteral("upper only"));
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->cells[1], count(0));
}

TEST(DictionaryTable, MaskTimesUsePageAWording)
{
    const QList<DictionaryRow> rows = dictionaryTable(countedReport(), 1000, Language::English);
    const DictionaryRow *digits = rowNamed(rows, QStringLiteral("?d?d?d?d?d?d"));
    ASSERT_TRUE(digits);
    EXPECT_EQ(digits->cells[1], count(3));
    EXPECT_EQ(digits->cells[2], QStringLiteral("14.286 %"));
    EXPECT_EQ(digits->cells[3], count(1e6L));
    EXPECT_EQ(digits->cells[4], QStringLiteral(" 00:16:40")); // 1000 seconds
    EXPECT_EQ(digits->colour, DurationColours[2]);            // minutes
    EXPECT_EQ(digits->cells[5], QStringLiteral("14.286 %"));

    const DictionaryRow *lower = rowNamed(rows, QStringLiteral("?l?l?l?l?l?l?l?l"));
    ASSERT_TRUE(lower);
    RowMarks marks;
    marks.RowCounter = 1;
    EXPECT_EQ(lower->cells[4], RaschetTime(208827064576.0L, 1000, Language::English, marks));
    EXPECT_EQ(lower->colour, marks.RowColours[1]);
    EXPECT_EQ(lower->cells[5], QStringLiteral("38.095 %")); // 8 of 21

    const QList<DictionaryRow> withoutRate = dictionaryTable(countedReport(), 0, Language::English);
    const DictionaryRow *noTime = rowNamed(withoutRate, QStringLiteral("?d?d?d?d?d?d"));
    ASSERT_TRUE(noTime);
    EXPECT_TRUE(noTime->cells[4].isEmpty());
    EXPECT_EQ(noTime->colour, 0u);
}

TEST(DictionaryTable, EstimatesAreSaid)
{
    DictionaryReport report = countedReport();
    report.distinctPasswords = 61'234'567;
    report.distinctPasswordsEstimated = true;
    report.passwordsEstimated = true;
    const QList<DictionaryRow> rows = dictionaryTable(report, 1000, Language::English);
    const DictionaryRow *distinct = rowNamed(rows, QStringLiteral("Distinct passwords"));
    ASSERT_TRUE(distinct);
    EXPECT_EQ(distinct->cells[1], QStringLiteral(" ≈ 61 234 567 (estimate, ± 1.2 %)"));
    EXPECT_TRUE(headings(rows).contains(QStringLiteral("Most common passwords (estimates)")));
    EXPECT_FALSE(headings(rows).contains(QStringLiteral("Most common passwords")));
    bool noted = false;
    for (const DictionaryRow &row : rows)
        noted = noted || row.cells[0].startsWith(QStringLiteral("Counts marked \"estimates\""));
    EXPECT_TRUE(noted);
}

TEST(LengthChart, ColumnsStandOnTheBaselineScaledToTheTallest)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Colours::ButtonFace);
    DictionaryReport report;
    report.lengthCounts = {0, 0, 5, 10};
    drawLengthChart(image, report);
    // Baseline at 80, room 70: length 3 reaches 10, length 2 reaches 45, length 1 is flat.
    EXPECT_EQ(image.pixel(48, 10), Colours::Black);
    EXPECT_EQ(image.pixel(53, 20), Colours::Teal);
    EXPECT_EQ(image.pixel(53, 9), Colours::ButtonFace);
    EXPECT_EQ(image.pixel(37, 44), Colours::ButtonFace);
    EXPECT_EQ(image.pixel(37, 50), Colours::Teal);
    EXPECT_EQ(image.pixel(21, 79), Colours::ButtonFace);
}

// Teal runs along one pixel row: one per column that reaches that row.
int tealRuns(const QImage &image, int y)
{
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool teal = image.pixel(x, y) == Colours::Teal;
        runs += teal && !inside;
        inside = teal;
    }
    return runs;
}

struct LengthColumnsCase {
    const char *name;
    int width;
    int longest;
    int columns; // the last one gathers the longer lengths when fewer than `longest`
};

class LengthChartColumnsTest : public ::testing::TestWithParam<LengthColumnsCase> {};

// Every length has a column, 16 pixels apart where they fit and closer where they do not.
TEST_P(LengthChartColumnsTest, EveryLengthIsShown)
{
    const LengthColumnsCase &chart = GetParam();
    QImage image(chart.width, 100, QImage::Format_RGB32);
    image.fill(Colours::ButtonFace);
    DictionaryReport report;
    // Up to the last column's length, and the longest: every column the same or taller.
    report.lengthCounts.assign(static_cast<std::size_t>(chart.longest) + 1, 0);
    std::fill_n(report.lengthCounts.begin() + 1, chart.columns, 7);
    report.lengthCounts.back() = 7;
    drawLengthChart(image, report);
    EXPECT_EQ(tealRuns(image, 78), chart.columns);
    // The last column stands at the right end of the strip.
    bool tealNearTheEnd = false;
    for (int x = chart.width - 30; x < chart.width; ++x)
        tealNearTheEnd = tealNearTheEnd || image.pixel(x, 78) == Colours::Teal;
    EXPECT_TRUE(tealNearTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Widths, LengthChartColumnsTest,
                         ::testing::Values(LengthColumnsCase{"SixteenPixelsEach", 200, 11, 11},
                                           LengthColumnsCase{"Closer", 200, 40, 40},
                                           LengthColumnsCase{"DefaultStripLongList", 572, 39, 39},
                                           LengthColumnsCase{"BinaryFile", 572, 5000, 139}),
                         [](const ::testing::TestParamInfo<LengthColumnsCase> &info) {
                             return info.param.name;
                         });

// Lengths 1 to 1000, once each, on 200 pixels: 46 columns 4 pixels apart, the last holding
// the 955 passwords of 46 characters or more, the tallest, labelled "≥46" at the right edge.
TEST(LengthChart, TheLastColumnGathersTheLongerLengths)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Colours::ButtonFace);
    DictionaryReport report;
    report.lengthCounts.assign(1001, 1);
    report.lengthCounts[0] = 0;
    drawLengthChart(image, report);
    const int last = 16 + 4 * 45;
    EXPECT_EQ(image.pixel(last + 1, 10), Colours::Black);
    EXPECT_EQ(image.pixel(last + 1, 11), Colours::Teal);
    EXPECT_EQ(image.pixel(16 + 1, 11), Colours::ButtonFace);

    QImage label(200, 20, QImage::Format_RGB32);
    label.fill(Colours::ButtonFace);
    const QFont font = Canvas::labelFont();
    const QString longer = QStringLiteral("≥46");
    Canvas::drawText(label, {200 - Canvas::textBox(label, {}, longer, font).width(), 0}, longer,
                     font, Colours::Black, Colours::ButtonFace);
    const int labelLeft = 200 - Canvas::textBox(label, {}, longer, font).width();
    EXPECT_EQ(image.copy(labelLeft, 80, 200 - labelLeft, 20),
              label.copy(labelLeft, 0, 200 - labelLeft, 20));
}
