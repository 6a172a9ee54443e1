// Kestrune tests — the traffic table, its unit split and the byte-unit labels.
#include "calc/speedunits.h"
#include "calc/traffic.h"
#include "format/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString blanks(int count)
{
    return QString(count, u' ');
}

struct SplitCase {
    const char *name;
    long double bytes;
    bool decimal;
    Language language;
    const char *text;
};

class UnitSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(UnitSplitTest, WritesEveryNonZeroUnit)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(utf8(RaschetTraffic(c.bytes, c.decimal, c.language)), c.text);
}

constexpr Language Ru = Language::Russian;
constexpr Language En = Language::English;

INSTANTIATE_TEST_SUITE_P(
    Table, UnitSplitTest,
    ::testing::Values(
        SplitCase{"OneMinuteOfMbitBinary", 7864320, false, Ru, " 7 МБайт 512 КБайт "},
        SplitCase{"OneMinuteOfMbitDecimal", 7864320, true, Ru, " 7 МБайт 864 КБайт 320 Байт "},
        SplitCase{"HourOfOneByteBinary", 3600, false, Ru, " 3 КБайт 528 Байт "},
        SplitCase{"HourOfOneByteDecimal", 3600, true, Ru, " 3 КБайт 600 Байт "},
        SplitCase{"KibibyteBinaryRussian", 1024, false, Ru, " 1 КБайт "},
        SplitCase{"KibibyteDecimalRussian", 1024, true, Ru, " 1 КБайт 24 Байт "},
        SplitCase{"KibibyteBinaryEnglish", 1024, false, En, " 1 KBytes "},
        SplitCase{"KibibyteDecimalEnglish", 1024, true, En, " 1 KBytes 24 Bytes "},
        SplitCase{"FractionTruncates", 1023.9L, false, Ru, " 1023 Байт "},
        SplitCase{"BelowOneByte", 0.6L, false, Ru, " "}, SplitCase{"Zero", 0, true, En, " "},
        SplitCase{"TwoToThe63", 0x1p63L, false, Ru, " 8 ЭБайт "},
        SplitCase{"ZebibyteAppears", 0x1p70L, false, Ru, " 1 ЗБайт "},
        SplitCase{"YobibyteAppears", 0x1p80L, false, En, " 1 YBytes "},
        SplitCase{"YobibytesAreNotLimited", 0x1p90L, false, Ru, " 1024 ЙБайт "},
        SplitCase{"ZettabyteDecimal", 1e21L, true, En, " 1 ZBytes "},
        SplitCase{"YottabyteDecimal", 1e24L, true, Ru, " 1 ЙБайт "},
        SplitCase{"LargestBelow2To128", 0x1p128L - 0x1p64L, false, Ru,
                  " 281474976710655 ЙБайт 1023 ЗБайт 1008 ЭБайт "},
        SplitCase{"NegativeCarriesMinus", -7864320, false, Ru, " -7 МБайт 512 КБайт "},
        SplitCase{"NegativeEnglishDecimal", -1024, true, En, " -1 KBytes 24 Bytes "},
        SplitCase{"NegativeBelowOneByteHasNoSign", -0.6L, false, Ru, " "},
        SplitCase{"TwoTo128Russian", 0x1p128L, false, Ru, " за пределами 2^128 байт "},
        SplitCase{"TwoTo128English", 0x1p128L, true, En, " beyond 2^128 bytes "},
        SplitCase{"NegativeBeyond", -0x1p130L, false, En, " beyond 2^128 bytes "},
        SplitCase{"Infinity", HUGE_VALL, false, Ru, " за пределами 2^128 байт "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TrafficBytesText, NegativeVolumeHasMinusBeforeItsDigits)
{
    EXPECT_EQ(TrafficBytesText(-7864320), blanks(13) + QStringLiteral("-7 864 320 "));
    EXPECT_EQ(TrafficBytesText(-1e20L), QStringLiteral("-1.00000000000000E+0020"));
    EXPECT_EQ(TrafficBytesText(-0.4L), Chislo(21, 0));
    EXPECT_EQ(TrafficBytesText(7864320), blanks(14) + QStringLiteral("7 864 320 "));
}

struct PeriodCase {
    int row; // table row, 1..48
    const char *russian;
    const char *english;
    qint64 bytesAtOneBytePerSecond;
};

class TrafficPeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(TrafficPeriodTest, LabelsAndLengths)
{
    const PeriodCase &c = GetParam();
    const auto index = static_cast<std::size_t>(c.row - 1);
    const auto russian = TrafficTable({QStringLiteral("1"), 0, false, Language::Russian});
    const auto english = TrafficTable({QStringLiteral("1"), 0, false, Language::English});
    EXPECT_EQ(utf8(russian[index].period), c.russian);
    EXPECT_EQ(utf8(english[index].period), c.english);
    EXPECT_EQ(russian[index].bytes,
              Chislo(21, static_cast<long double>(c.bytesAtOneBytePerSecond)));
}

INSTANTIATE_TEST_SUITE_P(Table, TrafficPeriodTest,
                         ::testing::Values(PeriodCase{1, "1 минута ", "1 minute ", 60},
                                           PeriodCase{2, "2 минуты ", "2 minutes ", 120},
                                           PeriodCase{9, "9 минут ", "9 minutes ", 540},
                                           PeriodCase{10, "10 минут ", "10 minutes ", 600},
                                           PeriodCase{14, "50 минут ", "50 minutes ", 3000},
                                           PeriodCase{15, "1 час ", "1 hour ", 3600},
                                           PeriodCase{26, "12 часов ", "12 hours ", 43200},
                                           PeriodCase{27, "1 день ", "1 day ", 86164},
                                           PeriodCase{36, "10 дней ", "10 days ", 861640},
                                           PeriodCase{37, "1 месяц ", "1 month ", 2622617},
                                           PeriodCase{48, "12 месяцев ", "12 months ", 31471404}));

TEST(TrafficTable, OneMegabitPerSecondForAMinute)
{
    const auto binary = TrafficTable({QStringLiteral("1"), 3, false, Language::Russian});
    EXPECT_EQ(binary[0].bytes, blanks(14) + QStringLiteral("7 864 320 "));
    EXPECT_EQ(utf8(binary[0].split), " 7 МБайт 512 КБайт ");
    const auto decimal = TrafficTable({QStringLiteral("1"), 3, true, Language::Russian});
    EXPECT_EQ(utf8(decimal[0].split), " 7 МБайт 864 КБайт 320 Байт ");
}

TEST(TrafficTable, SpeedIsReadLeniently)
{
    // "1 000" stops at the blank and reads as 1.
    const auto grouped = TrafficTable({QStringLiteral("1 000"), 0, false, Language::Russian});
    EXPECT_EQ(utf8(grouped[0].split), " 60 Байт ");
    // A hundredth of a byte a second: 0.6 bytes round to 1 but split to nothing.
    const auto hundredth = TrafficTable({QStringLiteral("0.01"), 0, false, Language::Russian});
    EXPECT_EQ(hundredth[0].bytes, blanks(22) + QStringLiteral("1 "));
    EXPECT_EQ(hundredth[0].split, QStringLiteral(" "));
    const auto empty = TrafficTable({QString(), 3, false, Language::Russian});
    EXPECT_EQ(empty[47].bytes, blanks(22) + QStringLiteral("0 "));
    EXPECT_EQ(empty[47].split, QStringLiteral(" "));
}

TEST(TrafficTable, ListedGigabyteSpeedsReachZettaRangeWithoutFailing)
{
    for (const char *speed : {"500", "750", "1000"}) {
        const auto rows = TrafficTable({QString::fromLatin1(speed), 6, false, Language::English});
        for (const TrafficRow &row : rows) {
            EXPECT_TRUE(row.split.contains(u"Bytes")) << speed << " " << utf8(row.split);
            EXPECT_FALSE(row.split.contains(u"beyond")) << speed;
        }
    }
    const auto top = TrafficTable({QStringLiteral("1000"), 6, false, Language::Russian});
    EXPECT_EQ(utf8(top[47].split), " 29 ЭБайт 317 ПБайт 480 ТБайт 992 ГБайт ");
    const auto topDecimal = TrafficTable({QStringLiteral("1000"), 6, true, Language::Russian});
    EXPECT_EQ(utf8(topDecimal[47].split),
              " 33 ЭБайт 792 ПБайт 162 ТБайт 734 ГБайт 800 МБайт 896 КБайт ");
    EXPECT_EQ(top[47].bytes, Chislo(21, 33792162734800896000.0L));
}

TEST(TrafficTable, NegativeSpeedWritesSignedVolumes)
{
    const auto rows = TrafficTable({QStringLiteral("-1"), 3, false, Language::Russian});
    EXPECT_EQ(rows[0].bytes, blanks(13) + QStringLiteral("-7 864 320 "));
    EXPECT_EQ(utf8(rows[0].split), " -7 МБайт 512 КБайт ");
}

TEST(TrafficTable, VolumeBeyond128BitsIsNamedNotFailed)
{
    const auto rows = TrafficTable({QStringLiteral("1e25"), 6, false, Language::English});
    // A minute at 10^25 GB/s still fits in 128 bits; twelve months do not.
    EXPECT_TRUE(rows[0].split.contains(u" YBytes ")) << utf8(rows[0].split);
    EXPECT_EQ(utf8(rows[47].split), " beyond 2^128 bytes ");
}

TEST(TrafficTable, UnknownUnitCountsAsBytesPerSecond)
{
    EXPECT_EQ(SpeedFactor(-1), 1);
    EXPECT_EQ(SpeedFactor(7), 1);
    EXPECT_EQ(SpeedFactor(6), 1073741824);
}

struct LabelCase {
    const char *name;
    int unit;
    bool binary;
    Language language;
    const char *text;
};

class ByteUnitLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ByteUnitLabelTest, SizeThenName)
{
    const LabelCase &c = GetParam();
    EXPECT_EQ(utf8(ByteUnitLabel(c.unit, c.binary, c.language)), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ByteUnitLabelTest,
    ::testing::Values(
        LabelCase{"ByteRussian", 0, true, Ru, "                      1  / байт"},
        LabelCase{"KibibyteRussian", 1, true, Ru, "                  1 024  / кибибайт"},
        LabelCase{"KilobyteEnglish", 1, false, En, "                  1 000  / kilobyte"},
        LabelCase{"ExbibyteScientific", 6, true, Ru, " 1.15292150460685E+0018 / эксбибайт"},
        LabelCase{"ExabyteKeepsItsBlank", 6, false, En, " 1.00000000000000E+0018 / exabyte "},
        LabelCase{"Yobibyte", 8, true, En, " 1.20892581961463E+0024 / yobibyte"},
        LabelCase{"Yottabyte", 8, false, Ru, " 1.00000000000000E+0024 / йотабайт"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
