// Kestrune tests — the bitcoin mining table, the rate converter and the block reward.
#include "calc/bitcoin.h"
#include "format/duration.h"
#include "format/errors.h"
#include "format/rowmarks.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
MiningInput startInput(Language language = Language::Russian)
{
    MiningInput input;
    input.dollarsPerBitcoin = QStringLiteral("10");
    input.rublesPerBitcoin = QStringLiteral("320");
    input.rewardPerBlock = QStringLiteral("25");
    input.difficulty = QStringLiteral("2190866");
    input.megahashesPerSecond = QStringLiteral("1");
    input.language = language;
    return input;
}

MiningTable tableOf(const MiningInput &input)
{
    RowMarks marks;
    return miningTable(input, marks);
}

std::string cell(const MiningTable &table, int row, int column)
{
    return table[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)].toStdString();
}

// The message a refused input gives, or "no error".
QString refusalOf(const MiningInput &input)
{
    RowMarks marks;
    try {
        miningTable(input, marks);
    } catch (const CalculationError &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no error");
}
} // namespace

// One block at the start values takes 2^32 * 2190866 / 10^6 = 9409697819.92 seconds.
TEST(MiningTable, StartValuesGiveTheFirstAndLastRowsExactly)
{
    RowMarks marks;
    marks.RowCounter = 7;
    const MiningTable table = miningTable(startInput(), marks);
    EXPECT_EQ(cell(table, 1, 0), "1.0000");
    EXPECT_EQ(cell(table, 1, 1), "          10.00");
    EXPECT_EQ(cell(table, 1, 2), "         320.00");
    EXPECT_EQ(cell(table, 1, 3), " 11 лет,11 месяцев,15 дней,[17:03:45] "); // 376387913 s
    EXPECT_EQ(cell(table, 45, 0), "90000.0000");
    EXPECT_EQ(cell(table, 45, 1), "      900000.00");
    EXPECT_EQ(cell(table, 45, 2), "    28800000.00");
    EXPECT_EQ(cell(table, 45, 3),
              " 1 076 371 год,3 месяца,10 дней,[15:43:14] "); // 33874912151706 s
    EXPECT_EQ(marks.RowCounter, 7);
}

TEST(MiningTable, AmountsStepByTheLeadingDigitOverFiveDecades)
{
    const MiningTable table = tableOf(startInput());
    const std::array<std::pair<int, const char *>, 6> amounts{{{2, "2.0000"},
                                                               {9, "9.0000"},
                                                               {10, "10.0000"},
                                                               {18, "90.0000"},
                                                               {19, "100.0000"},
                                                               {37, "10000.0000"}}};
    for (const auto &[row, amount] : amounts)
        EXPECT_EQ(cell(table, row, 0), amount) << "row " << row;
}

TEST(MiningTable, EnglishWordsTheTimes)
{
    const MiningTable table = tableOf(startInput(Language::English));
    EXPECT_EQ(cell(table, 1, 3), " 11 years,11 months,15 days,[17:03:45] ");
    EXPECT_EQ(cell(table, 45, 3), " 1 076 371 years,3 months,10 days,[15:43:14] ");
}

// No hashing finds no block: every time says so, while the amounts stay.
TEST(MiningTable, ZeroHashRateMeansNever)
{
    MiningInput zero = startInput();
    for (const char *text : {"0", "", "fast"}) {
        zero.megahashesPerSecond = QString::fromLatin1(text);
        const MiningTable table = tableOf(zero);
        for (const MiningRow &row : table)
            EXPECT_EQ(row[3], QStringLiteral(" Никогда")) << "hash rate \"" << text << '"';
        EXPECT_EQ(table[44][2], tableOf(startInput())[44][2]);
    }
    zero.language = Language::English;
    EXPECT_EQ(tableOf(zero)[0][3], QStringLiteral(" Never"));
}

class ZeroRewardTest : public ::testing::TestWithParam<const char *> {};

TEST_P(ZeroRewardTest, IsRefusedWithTheFieldNamed)
{
    MiningInput input = startInput();
    input.rewardPerBlock = QString::fromUtf8(GetParam());
    EXPECT_EQ(refusalOf(input), QStringLiteral("«Награда на блок» должна быть числом больше нуля"));
    input.language = Language::English;
    EXPECT_EQ(refusalOf(input),
              QStringLiteral("\"Награда на блок\" (reward per block) must be a number above zero"));
}

INSTANTIATE_TEST_SUITE_P(Texts, ZeroRewardTest,
                         ::testing::Values("0", "0.000", "-0", "", "   ", "none", "-"));

// A block of 2^32 * 10^12 / 10^6 seconds makes 50000 bitcoin the last amount below 2^63
// seconds; the rows after it say so and the table goes on to row 45.
TEST(MiningTable, SecondsBeyondSixtyFourBitsGiveTheTimeLimit)
{
    for (const Language language : {Language::Russian, Language::English}) {
        MiningInput input = startInput(language);
        input.difficulty = QStringLiteral("1e12");
        const MiningTable table = tableOf(input);
        EXPECT_EQ(cell(table, 41, 0), "50000.0000");
        EXPECT_EQ(cell(table, 41, 3).substr(0, 17), " 272 944 143 541 "); // 8.59e18 seconds
        for (int row = 42; row <= 45; ++row) {
            EXPECT_EQ(table[static_cast<std::size_t>(row - 1)][3], TimeLimitText.text(language));
        }
    }
    EXPECT_EQ(TimeLimitText.text(Language::Russian), QStringLiteral(" Предел времени"));
    EXPECT_EQ(TimeLimitText.text(Language::English), QStringLiteral(" Time limit"));
}

struct TimeCellCase {
    const char *name;
    long double seconds;
    const char *cell;
    friend void PrintTo(const TimeCellCase &c, std::ostream *out) { *out << c.name; }
};

class MiningTimeCellTest : public ::testing::TestWithParam<TimeCellCase> {};

TEST_P(MiningTimeCellTest, RoundsHalfToEvenAndStopsAtSixtyFourBits)
{
    RowMarks marks;
    EXPECT_EQ(miningTimeCell(GetParam().seconds, Language::Russian, marks).toStdString(),
              GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(
    Seconds, MiningTimeCellTest,
    ::testing::Values(
        TimeCellCase{"halfDownToEven", 376387912.5L, " 11 лет,11 месяцев,15 дней,[17:03:44] "},
        TimeCellCase{"halfUpToEven", 376387913.5L, " 11 лет,11 месяцев,15 дней,[17:03:46] "},
        TimeCellCase{"zero", 0.4L, " 00:00:01 "},
        TimeCellCase{"largestCount", 0x1p63L - 1, " 293 071 542 536 лет,6 месяцев,[07:33:59] "},
        TimeCellCase{"halfBelowTwoToThe63RoundsUpToIt", 0x1p63L - 0.5L, " Предел времени"},
        TimeCellCase{"twoToThe63", 0x1p63L, " Предел времени"},
        TimeCellCase{"infinite", std::numeric_limits<long double>::infinity(), " Предел времени"},
        TimeCellCase{"notANumber", std::numeric_limits<long double>::quiet_NaN(),
                     " Предел времени"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MiningTimeCell, RecordsTheColourOfTheRowBeingWritten)
{
    RowMarks marks;
    marks.RowCounter = 3;
    miningTimeCell(100000, Language::English, marks);
    EXPECT_EQ(marks.RowColours[3], DurationColours[4]); // a day and some hours
}

struct NegativeCase {
    const char *name;
    const char *difficulty;
    const char *megahashes;
    const char *reward;
    friend void PrintTo(const NegativeCase &c, std::ostream *out) { *out << c.name; }
};

class NegativeInputTest : public ::testing::TestWithParam<NegativeCase> {};

TEST_P(NegativeInputTest, GivesNoTimeButKeepsTheAmounts)
{
    const NegativeCase &c = GetParam();
    MiningInput input = startInput();
    input.difficulty = QString::fromLatin1(c.difficulty);
    input.megahashesPerSecond = QString::fromLatin1(c.megahashes);
    input.rewardPerBlock = QString::fromLatin1(c.reward);
    const MiningTable table = tableOf(input);
    for (const MiningRow &row : table)
        EXPECT_EQ(row[3], QStringLiteral(" Отрицательные данные"));
    EXPECT_EQ(cell(table, 45, 2), "    28800000.00");

    input.language = Language::English;
    EXPECT_EQ(tableOf(input)[0][3], QStringLiteral(" Negative input"));
}

INSTANTIATE_TEST_SUITE_P(Fields, NegativeInputTest,
                         ::testing::Values(NegativeCase{"difficulty", "-2190866", "1", "25"},
                                           NegativeCase{"hashRate", "2190866", "-1", "25"},
                                           NegativeCase{"reward", "2190866", "1", "-25"},
                                           NegativeCase{"twoNegativesStillMeanNothing", "-2190866",
                                                        "-1", "25"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MiningTable, ZeroDifficultyTakesTheShortestTime)
{
    MiningInput input = startInput();
    input.difficulty = QStringLiteral("0");
    EXPECT_EQ(cell(tableOf(input), 45, 3), " 00:00:01 ");
}

struct RecountCase {
    const char *name;
    RateTexts before;
    BaseCurrency base;
    RateTexts after;
    friend void PrintTo(const RecountCase &c, std::ostream *out) { *out << c.name; }
};

class RecountRatesTest : public ::testing::TestWithParam<RecountCase> {};

TEST_P(RecountRatesTest, ExpressesTheRatesInTheBase)
{
    const RecountCase &c = GetParam();
    const RateTexts after = recountRates(c.before, c.base);
    EXPECT_EQ(after.bitcoin, c.after.bitcoin);
    EXPECT_EQ(after.rubles, c.after.rubles);
    EXPECT_EQ(after.dollars, c.after.dollars);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RecountRatesTest,
    ::testing::Values(RecountCase{"dollarBase",
                                  {"1", "320", "10"},
                                  BaseCurrency::Dollar,
                                  {"0.1000000000", "32.0000000000", "1.0000000000"}},
                      RecountCase{"bitcoinBaseAfterDollar",
                                  {"0.1000000000", "32.0000000000", "1.0000000000"},
                                  BaseCurrency::Bitcoin,
                                  {"1.0000000000", "320.0000000000", "10.0000000000"}},
                      RecountCase{"rubleBase",
                                  {"1", "320", "10"},
                                  BaseCurrency::Ruble,
                                  {"0.0031250000", "1.0000000000", "0.0312500000"}},
                      RecountCase{"zeroDollarRate",
                                  {"1", "320", "0"},
                                  BaseCurrency::Bitcoin,
                                  {"1.0000000000", "320.0000000000", "0.0000000001"}},
                      RecountCase{
                          "emptyBaseRate",
                          {"", "320", "10"},
                          BaseCurrency::Bitcoin,
                          {"1.0000000000", "3200000000000.0000000000", "100000000000.0000000000"}},
                      RecountCase{"lenientReading",
                                  {"1", "3 20", "1,5"},
                                  BaseCurrency::Bitcoin,
                                  {"1.0000000000", "3.0000000000", "1.0000000000"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct RewardCase {
    const char *blocks;
    const char *reward;
    friend void PrintTo(const RewardCase &c, std::ostream *out) { *out << c.blocks; }
};

class RewardTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardTest, HalvesEvery210000Blocks)
{
    EXPECT_EQ(rewardText(QString::fromLatin1(GetParam().blocks)).toStdString(), GetParam().reward)
        << "blocks " << GetParam().blocks;
}

INSTANTIATE_TEST_SUITE_P(
    BlockCounts, RewardTest,
    ::testing::Values(RewardCase{"200000", "50.00000"}, RewardCase{"209999", "50.00000"},
                      RewardCase{"210000", "25.00000"}, RewardCase{"420000", "12.50000"},
                      RewardCase{"630000", "6.25000"}, RewardCase{"840000", "3.12500"},
                      RewardCase{"1050000", "1.56250"}, RewardCase{"1469999", "0.78125"},
                      RewardCase{"1470000", "0.00010"}, RewardCase{"-1", "50.00000"},
                      RewardCase{"-209999", "50.00000"}, RewardCase{"-210000", "0.00010"},
                      RewardCase{"200 000", "50.00000"}, RewardCase{"", "50.00000"}));
