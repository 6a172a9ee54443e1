// Kestrune tests — whole numbers read from text, digit groups, unit words, powers, row labels.
#include "format/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace {
std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

struct ValExtCase {
    const char *name;
    QString text;
    qint64 value;
};

class ValExtTest : public ::testing::TestWithParam<ValExtCase> {};

TEST_P(ValExtTest, ReadsTheDigitsAndNothingElse)
{
    EXPECT_EQ(Val_ext(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValExtTest,
    ::testing::Values(
        ValExtCase{"largest", u"9223372036854775807"_s, std::numeric_limits<qint64>::max()},
        ValExtCase{"oneBeyondLargest", u"9223372036854775808"_s, 0},
        ValExtCase{"twentyNines", u"99999999999999999999"_s, 0},
        ValExtCase{"leadingZeros", u"00012"_s, 12}, ValExtCase{"innerBlank", u"12 34"_s, 1234},
        ValExtCase{"groupedMillion", u"1 000 000"_s, 1000000},
        ValExtCase{"minusDropped", u"-5"_s, 5}, ValExtCase{"pointDropped", u"2.5"_s, 25},
        ValExtCase{"exponentLetterDropped", u"1e6"_s, 16}, ValExtCase{"empty", QString(), 0},
        ValExtCase{"noDigit", u"abc -+."_s, 0}, ValExtCase{"zero", u"0"_s, 0},
        ValExtCase{"cyrillicBetweenDigits", u"12абв3"_s, 123},
        ValExtCase{"fullwidthDigitsAreNotDigits", u"１２"_s, 0},
        ValExtCase{"thousandsOfLeadingZeros", QString(5000, u'0') + u"12"_s, 12},
        ValExtCase{"thousandsOfNines", QString(5000, u'9'), 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct ChisloCase {
    const char *name;
    quint8 width;
    long double x;
    std::string text;
};

class ChisloTest : public ::testing::TestWithParam<ChisloCase> {};

TEST_P(ChisloTest, WritesGroupsOrScientificText)
{
    EXPECT_EQ(Chislo(GetParam().width, GetParam().x).toStdString(), GetParam().text);
}

constexpr long double Infinity = std::numeric_limits<long double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, ChisloTest,
    ::testing::Values(
        ChisloCase{"zero", 21, 0.0L, blanks(22) + "0 "},
        ChisloCase{"fourDigits", 21, 1234.0L, blanks(18) + "1 234 "},
        ChisloCase{"sevenDigits", 21, 1234567.0L, blanks(14) + "1 234 567 "},
        ChisloCase{"tenToFifteen", 21, 1e15L, blanks(2) + "1 000 000 000 000 000 "},
        ChisloCase{"fifteenNines", 21, 999999999999999.0L, blanks(4) + "999 999 999 999 999 "},
        ChisloCase{"halfRoundsAway", 21, 2.5L, blanks(22) + "3 "},
        ChisloCase{"oddHalfRoundsAway", 21, 3.5L, blanks(22) + "4 "},
        ChisloCase{"belowHalf", 21, 0.4L, blanks(22) + "0 "},
        ChisloCase{"negativeHalf", 21, -2.5L, blanks(21) + "-3 "},
        ChisloCase{"smallNegativeRoundsToZero", 21, -0.4L, blanks(22) + "0 "},
        ChisloCase{"largestGroupedValue", 21, 9999999999999998.0L,
                   blanks(2) + "9 999 999 999 999 998 "},
        ChisloCase{"halfBelowThresholdRoundsUp", 21, 9999999999999998.5L,
                   blanks(2) + "9 999 999 999 999 999 "},
        ChisloCase{"largestNegativeGrouped", 21, -9999999999999998.0L, " -9 999 999 999 999 998 "},
        ChisloCase{"threshold", 21, 9999999999999999.0L, " 1.00000000000000E+0016"},
        ChisloCase{"tenToSixteen", 21, 1e16L, " 1.00000000000000E+0016"},
        ChisloCase{"tenToTwenty", 21, 1e20L, " 1.00000000000000E+0020"},
        ChisloCase{"negativeLarge", 21, -1e20L, "-1.00000000000000E+0020"},
        ChisloCase{"sixteenthDigitRoundsUp", 21, 123456789012345678.0L, " 1.23456789012346E+0017"},
        ChisloCase{"exactHalfRoundsUp", 21, 123456789012344500.0L, " 1.23456789012345E+0017"},
        ChisloCase{"justBelowHalf", 21, 123456789012344499.0L, " 1.23456789012344E+0017"},
        ChisloCase{"carryIntoExponent", 21, 99999999999999950000.0L, " 1.00000000000000E+0020"},
        ChisloCase{"largestExtended", 21, std::numeric_limits<long double>::max(),
                   " 1.18973149535723E+4932"},
        ChisloCase{"notANumber", 21, std::numeric_limits<long double>::quiet_NaN(),
                   blanks(20) + "Nan"},
        ChisloCase{"plusInfinity", 21, Infinity, blanks(19) + "+Inf"},
        ChisloCase{"minusInfinity", 21, -Infinity, blanks(19) + "-Inf"},
        ChisloCase{"narrowFieldNeverCuts", 1, 1234.0L, blanks(16) + "1 234 "}),
    [](const auto &info) { return std::string(info.param.name); });

struct ZnakCase {
    const char *name;
    quint8 unit;
    bool withSpace;
    qint64 count;
    Language language;
    QString text;
};

class ZnakAOvTest : public ::testing::TestWithParam<ZnakCase> {};

TEST_P(ZnakAOvTest, PicksTheWordForTheCount)
{
    const ZnakCase &c = GetParam();
    EXPECT_EQ(Znak_a_ov(c.unit, c.withSpace, c.count, c.language), c.text);
}

constexpr Language Ru = Language::Russian;
constexpr Language En = Language::English;

INSTANTIATE_TEST_SUITE_P(
    Table, ZnakAOvTest,
    ::testing::Values(ZnakCase{"ru21Years", 6, false, 21, Ru, u" год,"_s},
                      ZnakCase{"ru112Years", 6, false, 112, Ru, u" лет,"_s},
                      ZnakCase{"ru3MonthsSpaced", 5, true, 3, Ru, u" месяца "_s},
                      ZnakCase{"ru0DaysSpaced", 4, true, 0, Ru, u" дней "_s},
                      ZnakCase{"ru11", 1, true, 11, Ru, u" секунд "_s},
                      ZnakCase{"ru12", 2, true, 12, Ru, u" минут "_s},
                      ZnakCase{"ru13", 3, true, 13, Ru, u" часов "_s},
                      ZnakCase{"ru14", 4, true, 14, Ru, u" дней "_s},
                      ZnakCase{"ru19", 6, true, 19, Ru, u" лет "_s},
                      ZnakCase{"ru111", 6, true, 111, Ru, u" лет "_s},
                      ZnakCase{"ru101", 3, true, 101, Ru, u" час "_s},
                      ZnakCase{"ru1000", 2, true, 1000, Ru, u" минут "_s},
                      ZnakCase{"ru1Second", 1, false, 1, Ru, u" секунда,"_s},
                      ZnakCase{"ru24Hours", 3, false, 24, Ru, u" часа,"_s},
                      ZnakCase{"ruNegativeOne", 6, false, -1, Ru, u" год,"_s},
                      ZnakCase{"ruNegativeTwelve", 6, false, -12, Ru, u" лет,"_s},
                      ZnakCase{"ruLowestCount", 6, false, std::numeric_limits<qint64>::min(), Ru,
                               u" лет,"_s},
                      ZnakCase{"en1Day", 4, true, 1, En, u" day "_s},
                      ZnakCase{"en21Days", 4, true, 21, En, u" days "_s},
                      ZnakCase{"en22Days", 4, true, 22, En, u" days "_s},
                      ZnakCase{"en25Days", 4, true, 25, En, u" days "_s},
                      ZnakCase{"en11", 4, true, 11, En, u" days "_s},
                      ZnakCase{"en12", 1, false, 12, En, u" seconds,"_s},
                      ZnakCase{"en13", 2, false, 13, En, u" minutes,"_s},
                      ZnakCase{"en14", 3, false, 14, En, u" hours,"_s},
                      ZnakCase{"en101", 5, false, 101, En, u" months,"_s},
                      ZnakCase{"en1000", 6, false, 1000, En, u" years,"_s},
                      ZnakCase{"en23", 2, false, 23, En, u" minutes,"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PluralWord, AnswersEmptyOutsideTheTable)
{
    EXPECT_EQ(PluralWord(12, 3), u"years"_s);
    EXPECT_EQ(PluralWord(1, 1), u"секунда"_s);
    for (const auto &[unit, form] : {std::pair{0, 1}, {13, 1}, {1, 0}, {1, 4}, {-1, -1}})
        EXPECT_TRUE(PluralWord(unit, form).isEmpty()) << unit << ' ' << form;
}

TEST(KMGInt, GivesExactPowersOfTheBase)
{
    EXPECT_EQ(KMG_int(0, true), 1.0L);
    EXPECT_EQ(KMG_int(0, false), 1.0L);
    EXPECT_EQ(KMG_int(1, true), 1024.0L);
    EXPECT_EQ(KMG_int(3, true), 1073741824.0L);
    EXPECT_EQ(KMG_int(3, false), 1000000000.0L);
    EXPECT_EQ(KMG_int(6, true), 1152921504606846976.0L);
    EXPECT_EQ(KMG_int(6, false), 1000000000000000000.0L);
    EXPECT_EQ(KMG_int(-1, true), 1.0L / 1024.0L);
    EXPECT_EQ(KMG_int(-2, false), 1.0L / 1000000.0L);
    EXPECT_TRUE(std::isinf(KMG_int(std::numeric_limits<qint32>::max(), false)));
    EXPECT_EQ(KMG_int(std::numeric_limits<qint32>::min(), true), 0.0L);
}

TEST(Stars, LabelsShortLengthsWithAsterisks)
{
    EXPECT_EQ(Stars(0), QString());
    EXPECT_EQ(Stars(1), u"*"_s);
    EXPECT_EQ(Stars(6), u"******"_s);
    EXPECT_EQ(Stars(7), u"7"_s);
    EXPECT_EQ(Stars(255), u"255"_s);
    EXPECT_EQ(Stars(65535), u"65535"_s);
}
} // namespace
