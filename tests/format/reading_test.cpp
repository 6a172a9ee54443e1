// Kestrune tests — lenient reading of typed reals and integers, and fixed-point texts.
#include "format/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace {
constexpr long double LargestExtended = std::numeric_limits<long double>::max();

struct ReadRealCase {
    const char *name;
    QString text;
    long double value;
};

class ReadRealTest : public ::testing::TestWithParam<ReadRealCase> {};

TEST_P(ReadRealTest, ReadsLeniently)
{
    const long double value = ReadReal(GetParam().text);
    EXPECT_EQ(value, GetParam().value) << static_cast<double>(value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadRealTest,
    ::testing::Values(
        ReadRealCase{"empty", QString(), 0.0L}, ReadRealCase{"blanks", u"   "_s, 0.0L},
        ReadRealCase{"loneMinus", u"-"_s, 0.0L}, ReadRealCase{"lonePlus", u"+"_s, 0.0L},
        ReadRealCase{"lonePoint", u"."_s, 0.0L}, ReadRealCase{"twoSigns", u"--5"_s, 0.0L},
        ReadRealCase{"exponentWithoutMantissa", u"e5"_s, 0.0L},
        ReadRealCase{"percent", u"50%"_s, 50.0L},
        ReadRealCase{"fractionPercentRunsTogether", u"2.5%"_s, 25.0L},
        ReadRealCase{"negativePercentLosesSign", u"-5%"_s, 5.0L},
        ReadRealCase{"negative", u"-5"_s, -5.0L}, ReadRealCase{"groupedThousand", u"1 000"_s, 1.0L},
        ReadRealCase{"decimalComma", u"2,5"_s, 2.0L}, ReadRealCase{"leadingPoint", u".5"_s, 0.5L},
        ReadRealCase{"trailingPoint", u"5."_s, 5.0L},
        ReadRealCase{"negativeLeadingPoint", u"-.5"_s, -0.5L},
        ReadRealCase{"leadingBlanks", u"   42"_s, 42.0L},
        ReadRealCase{"trailingBlankIsMisfit", u"-42 "_s, 42.0L},
        ReadRealCase{"exponent", u"1.5e3"_s, 1500.0L},
        ReadRealCase{"negativeExponent", u"+1.5E-3"_s, 1.5e-3L},
        ReadRealCase{"extendedPrecision", u"0.1"_s, 0.1L},
        ReadRealCase{"manyDigits", u"3.14159265358979323846"_s, 3.14159265358979323846L},
        ReadRealCase{"exponentWithoutDigits", u"1.5e"_s, 15.0L},
        ReadRealCase{"exponentSignWithoutDigits", u"1.5e+"_s, 15.0L},
        ReadRealCase{"misfitAfterExponentKeepsMantissaDigits", u"1.5e5x"_s, 15.0L},
        ReadRealCase{"hexIsNotRead", u"0x10"_s, 0.0L},
        ReadRealCase{"cyrillicAfterDigits", u"12абв"_s, 12.0L},
        ReadRealCase{"cyrillicOnly", u"абв"_s, 0.0L},
        ReadRealCase{"fullwidthDigits", u"１２"_s, 0.0L},
        ReadRealCase{"overflowSaturates", u"1e5000"_s, LargestExtended},
        ReadRealCase{"negativeOverflowSaturates", u"-1e5000"_s, -LargestExtended},
        ReadRealCase{"hugeExponentDigits", u"1e99999999999999999999999"_s, LargestExtended},
        ReadRealCase{"underflowIsZero", u"1e-5000"_s, 0.0L},
        ReadRealCase{"longWellFormed", u"1"_s + QString(4000, u'0'), 1e4000L},
        ReadRealCase{"tooLongWellFormedSaturates", QString(5000, u'1'), LargestExtended},
        ReadRealCase{"tooLongFallbackSaturates", QString(5000, u'1') + u"%"_s, LargestExtended},
        ReadRealCase{"thousandsOfLeadingZeros", QString(10000, u'0') + u"7%"_s, 7.0L}),
    [](const auto &info) { return std::string(info.param.name); });

struct ReadIntCase {
    const char *name;
    QString text;
    qint32 value;
};

class ReadIntTest : public ::testing::TestWithParam<ReadIntCase> {};

TEST_P(ReadIntTest, ReadsLeniently)
{
    EXPECT_EQ(ReadInt(GetParam().text), GetParam().value);
}

constexpr qint32 Largest = std::numeric_limits<qint32>::max();
constexpr qint32 Lowest = std::numeric_limits<qint32>::min();

INSTANTIATE_TEST_SUITE_P(
    Table, ReadIntTest,
    ::testing::Values(
        ReadIntCase{"empty", QString(), 0}, ReadIntCase{"blanks", u"  "_s, 0},
        ReadIntCase{"loneSign", u"-"_s, 0}, ReadIntCase{"twoSigns", u"--5"_s, 0},
        ReadIntCase{"groupedStopsAtBlank", u"200 000"_s, 200}, ReadIntCase{"plain", u"16"_s, 16},
        ReadIntCase{"negative", u"-3"_s, -3}, ReadIntCase{"plus", u"+7"_s, 7},
        ReadIntCase{"leadingBlanks", u"   12"_s, 12},
        ReadIntCase{"misfitDropsSign", u"-12abc"_s, 12},
        ReadIntCase{"trailingBlankDropsSign", u"-3 "_s, 3},
        ReadIntCase{"decimalPoint", u"12.5"_s, 12}, ReadIntCase{"exponentIsMisfit", u"1e3"_s, 1},
        ReadIntCase{"dollarHex", u"$FF"_s, 255}, ReadIntCase{"lowerHex", u"$ff"_s, 255},
        ReadIntCase{"xHex", u"x1A"_s, 26}, ReadIntCase{"capitalXHex", u"X1a"_s, 26},
        ReadIntCase{"zeroXHex", u"0x10"_s, 16}, ReadIntCase{"zeroCapitalXHex", u"0X10"_s, 16},
        ReadIntCase{"negativeHex", u"-$10"_s, -16}, ReadIntCase{"prefixOnly", u"$"_s, 0},
        ReadIntCase{"zeroXOnly", u"0x"_s, 0}, ReadIntCase{"hexMisfit", u"$1G"_s, 1},
        ReadIntCase{"doubleZeroBeforeX", u"00x5"_s, 0},
        ReadIntCase{"hexDigitsInDecimal", u"12ab"_s, 12}, ReadIntCase{"cyrillic", u"7дней"_s, 7},
        ReadIntCase{"fullwidthDigits", u"１２"_s, 0},
        ReadIntCase{"largest", u"2147483647"_s, Largest},
        ReadIntCase{"beyondLargestSaturates", u"2147483648"_s, Largest},
        ReadIntCase{"lowest", u"-2147483648"_s, Lowest},
        ReadIntCase{"belowLowestSaturates", u"-2147483649"_s, Lowest},
        ReadIntCase{"twentyDigitsSaturate", u"99999999999999999999"_s, Largest},
        ReadIntCase{"fullHexSaturates", u"$FFFFFFFF"_s, Largest},
        ReadIntCase{"lowestHex", u"-0x80000000"_s, Lowest},
        ReadIntCase{"misfitSaturatesWithoutSign", u"-99999999999x"_s, Largest},
        ReadIntCase{"thousandsOfLeadingZeros", QString(5000, u'0') + u"5"_s, 5},
        ReadIntCase{"thousandsOfDigits", QString(5000, u'1'), Largest}),
    [](const auto &info) { return std::string(info.param.name); });

struct FixTextCase {
    const char *name;
    long double x;
    qint32 width;
    qint32 decimals;
    std::string text;
};

class FixTextTest : public ::testing::TestWithParam<FixTextCase> {};

TEST_P(FixTextTest, WritesFixedPoint)
{
    const FixTextCase &c = GetParam();
    EXPECT_EQ(FixText(c.x, c.width, c.decimals).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixTextTest,
    ::testing::Values(
        FixTextCase{"one", 1.0L, 6, 4, "1.0000"},
        FixTextCase{"paddedTen", 10.0L, 15, 2, std::string(10, ' ') + "10.00"},
        FixTextCase{"exactFraction", 0.78125L, 2, 5, "0.78125"},
        FixTextCase{"halfInLastDecimal", 1.0L / 32768.0L, 2, 14, "0.00003051757813"},
        FixTextCase{"halfToInteger", 2.5L, 0, 0, "3"},
        FixTextCase{"oddHalfToInteger", 3.5L, 0, 0, "4"},
        FixTextCase{"negativeHalfAwayFromZero", -2.5L, 0, 0, "-3"},
        FixTextCase{"exactHalfInDecimals", 0.125L, 0, 2, "0.13"},
        FixTextCase{"negativeExactHalfInDecimals", -0.125L, 0, 2, "-0.13"},
        FixTextCase{"decimalHalfJustBelowInBinary", 1.005L, 0, 2, "1.01"},
        FixTextCase{"halfCarriesIntoNewDigit", 9.995L, 0, 2, "10.00"},
        FixTextCase{"carryToInteger", 0.96L, 0, 0, "1"}, FixTextCase{"belowHalf", 0.49L, 0, 0, "0"},
        FixTextCase{"zero", 0.0L, 0, 0, "0"}, FixTextCase{"zeroDecimals", 0.0L, 3, 2, "0.00"},
        FixTextCase{"negativeZero", -0.0L, 0, 1, "0.0"},
        FixTextCase{"negativeRoundsToZeroUnsigned", -0.001L, 0, 2, "0.00"},
        FixTextCase{"eighteenSignificantDigits", 123456789.123456789L, 0, 9, "123456789.123456789"},
        FixTextCase{"noBinaryNoiseBeyondEighteenDigits", 0.1L, 0, 20, "0.10000000000000000000"},
        FixTextCase{"largeValue", 1e20L, 0, 1, "100000000000000000000.0"},
        FixTextCase{"tinyValue", 1e-20L, 0, 3, "0.000"},
        FixTextCase{"negativeWidthAndDecimals", 5.0L, -3, -2, "5"},
        FixTextCase{"notANumber", std::numeric_limits<long double>::quiet_NaN(), 5, 2, "  Nan"},
        FixTextCase{"plusInfinity", std::numeric_limits<long double>::infinity(), 0, 2, "+Inf"},
        FixTextCase{"minusInfinity", -std::numeric_limits<long double>::infinity(), 6, 2,
                    "  -Inf"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FixText, BoundsHugeWidthAndDecimals)
{
    const QString wide = FixText(1.0L, std::numeric_limits<qint32>::max(), 0);
    EXPECT_EQ(wide.size(), 1000);
    EXPECT_TRUE(wide.endsWith(u" 1"_s));
    const QString precise = FixText(1.0L, 0, std::numeric_limits<qint32>::max());
    EXPECT_EQ(precise, u"1."_s + QString(100, u'0'));
}

TEST(FixText, WritesTheWholeIntegerPartOfTheLargestValue)
{
    const QString text = FixText(LargestExtended, 0, 0);
    EXPECT_EQ(text.size(), 4933);
    EXPECT_TRUE(text.startsWith(u"118973149535723177"_s));
    EXPECT_EQ(text.mid(18), QString(4933 - 18, u'0'));
}
} // namespace
