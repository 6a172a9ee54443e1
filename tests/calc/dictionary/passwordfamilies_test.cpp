// Kestrune tests — the figures each password adds to on its own: shapes, dates named,
// endings, years, characters by position, worked out by hand.
#include "calc/dictionary/passwordfamilies.h"
#include "calc/dictionary/passwordscan.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
std::size_t shapeNamed(const char *key)
{
    for (std::size_t index = 0; index < ShapeCount; ++index) {
        if (std::strcmp(Shapes[index].key, key) == 0)
            return index;
    }
    ADD_FAILURE() << "no shape " << key;
    return ShapeCount;
}

struct ShapeCase {
    const char *name;
    const char *password;
    const char *shape;
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

struct DateCase {
    const char *name;
    const char *password;
    std::vector<std::size_t> dates; // rows of DateNames
};

class DateTest : public ::testing::TestWithParam<DateCase> {};

// A password and the passwords (0 or 1) that count for each byte it is checked for.
struct SpecialsCase {
    const char *name;
    std::string password;
    std::vector<std::pair<unsigned char, quint64>> counted;
};

class SpecialsTest : public ::testing::TestWithParam<SpecialsCase> {};

// Every special twice over, in a password of `letters` letters and then them: each special
// counts once, however many others the password holds.
SpecialsCase everySpecialTwice(const char *name, std::size_t letters)
{
    SpecialsCase specials{name, std::string(letters, 'w'), {}};
    for (const char pass : {'a', 'b'}) {
        for (int byte = ' '; byte <= '~'; ++byte) {
            if (std::isalnum(byte) == 0) {
                specials.password += static_cast<char>(byte);
                if (pass == 'a')
                    specials.counted.emplace_back(static_cast<unsigned char>(byte), 1);
            }
        }
    }
    return specials;
}
} // namespace

TEST_P(ShapeTest, RunsOfLettersDigitsAndSpecials)
{
    EXPECT_EQ(shapeIndex(GetParam().password), shapeNamed(GetParam().shape));
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, ShapeTest,
    ::testing::Values(ShapeCase{"LettersDigits", "Abc123", "stringdigit"},
                      ShapeCase{"Letters", "abcXYZ", "allstring"},
                      ShapeCase{"DigitsLetters", "12ab", "digitstring"},
                      ShapeCase{"LettersDigitsLetters", "ab1cd", "stringdigitstring"},
                      ShapeCase{"Digits", "1234", "alldigit"},
                      ShapeCase{"DigitsLettersDigits", "1ab2", "digitstringdigit"},
                      ShapeCase{"LettersSpecialsDigits", "abc!12", "stringspecialdigit"},
                      ShapeCase{"LettersSpecialsLetters", "ab.cd", "stringspecialstring"},
                      ShapeCase{"LettersSpecials", "abc!?", "stringspecial"},
                      ShapeCase{"SpecialsLetters", "#ab", "specialstring"},
                      ShapeCase{"SpecialsLettersSpecials", "*ab*", "specialstringspecial"},
                      ShapeCase{"Specials", "! !", "allspecial"},
                      ShapeCase{"LettersDigitsSpecials", "a1!", "other"},
                      ShapeCase{"FourRuns", "Ab1Cd2", "other"},
                      ShapeCase{"NonAscii", "пароль", "other"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(DateTest, NamesInAnySpellingAndCase)
{
    quint32 expected = 0;
    for (const std::size_t date : GetParam().dates)
        expected |= quint32{1} << date;
    EXPECT_EQ(namedDates(GetParam().password), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, DateTest,
    ::testing::Values(DateCase{"EnglishShort", "jan1990", {0}},
                      DateCase{"EnglishFullCapitals", "SUNDAY", {18}},
                      DateCase{"CyrillicMixedCase", "ЯнварЬ", {0}},
                      DateCase{"CyrillicCapitalsFromTheSecondHalf", "СЕНТЯБРЬ", {8}},
                      DateCase{"RussianInLatin", "pyatnica13", {16}},
                      DateCase{"CyrillicShortWeekday", "ПН", {12}},
                      DateCase{"TwoNames", "may-JUN", {4, 5}},
                      DateCase{"InsideAWord", "smarty", {2}}, DateCase{"None", "qwerty", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FamilyCounts, EndingsYearsAndPositions)
{
    FamilyCounts counts;
    counts.add("Password1", 2);
    counts.add("Summer2019!", 1);
    counts.add("abc12", 1);
    counts.add("x123", 1);
    counts.add("12345", 1);
    counts.add("19751976", 1);
    counts.add("a!!", 1);

    EXPECT_EQ(counts.capitalThenDigit, 2u);
    EXPECT_EQ(counts.capitalThenSpecial, 1u);
    // Exactly n digits at the end after something else: Password1 (twice), abc12, x123.
    EXPECT_EQ(counts.endDigitRuns, (std::array<quint64, 4>{0, 2, 1, 1}));
    EXPECT_EQ(counts.lastDigit, (std::array<quint64, 10>{0, 2, 1, 1, 0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(counts.endings[0][12], 1u);  // abc12
    EXPECT_EQ(counts.endings[0][45], 1u);  // 12345
    EXPECT_EQ(counts.endings[0][76], 1u);  // 19751976
    EXPECT_EQ(counts.endings[1][123], 1u); // x123
    EXPECT_EQ(counts.endings[1][345], 1u); // 12345
    EXPECT_EQ(counts.endings[3][12345], 1u);
    EXPECT_EQ(counts.endings[3][51976], 1u);
    EXPECT_EQ(counts.endings[2][1976], 1u);

    EXPECT_EQ(counts.years[2019 - FirstYear], 1u);
    EXPECT_EQ(counts.years[1975 - FirstYear], 1u);
    EXPECT_EQ(counts.years[1976 - FirstYear], 1u);
    // 9751 and 7519 are not years.
    quint64 yearTotal = 0;
    for (const quint64 year : counts.years)
        yearTotal += year;
    EXPECT_EQ(yearTotal, 3u);

    EXPECT_EQ(counts.positions[0]['P'], 2u);
    EXPECT_EQ(counts.positions[0]['1'], 2u);
    EXPECT_EQ(counts.positions[1]['!'], 1u);
    EXPECT_EQ(counts.positions[10]['!'], 1u); // Summer2019! has 11 bytes
    EXPECT_EQ(counts.withSpecial['!'], 2u);   // once for a!!, once for Summer2019!

    quint64 shapeTotal = 0;
    for (const quint64 shape : counts.shapes)
        shapeTotal += shape;
    EXPECT_EQ(shapeTotal, 8u);
    EXPECT_EQ(counts.lengthSets[9][0b0111], 2u); // Password1: lower, upper, digit
}

// Each special counts once a password, however often it comes and wherever: in the first
// 16 bytes, up to 32, and beyond. A byte above 127 is never a special, nor does it stand
// for the special that shares its low six bits (0xA1 and '!').
TEST_P(SpecialsTest, EachSpecialOnceAPassword)
{
    const SpecialsCase &expected = GetParam();
    const auto counts = std::make_unique<FamilyCounts>();
    counts->add(expected.password, 1);
    for (const auto &[byte, passwords] : expected.counted)
        EXPECT_EQ(counts->withSpecial[byte], passwords) << "byte " << int{byte};
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpecialsTest,
    ::testing::Values(
        SpecialsCase{"Repeated", "a!!b!", {{'!', 1}, {'a', 0}}},
        SpecialsCase{"SpaceAndTilde", "~ x ~", {{' ', 1}, {'~', 1}}},
        SpecialsCase{"PastSixteenBytes", "abcdefghijklmnop-q-r#", {{'-', 1}, {'#', 1}}},
        SpecialsCase{"StrayByteFirst", "\xA1xyz!", {{'!', 1}, {0xA1, 0}}},
        SpecialsCase{"StrayByteOnly", "\xA1xyz", {{'!', 0}, {0xA1, 0}}},
        SpecialsCase{
            "LongerThan32", std::string(40, 'w') + "\xA1.!.!", {{'.', 1}, {'!', 1}, {0xA1, 0}}},
        SpecialsCase{"LongWithoutSpecials", std::string(40, 'w') + "\xA1", {{'!', 0}, {0xA1, 0}}},
        everySpecialTwice("EverySpecialTwice", 0), everySpecialTwice("AfterLetters", 20)),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FamilyCounts, PartsAddUp)
{
    FamilyCounts whole;
    FamilyCounts first;
    FamilyCounts second;
    for (const char *password : {"Jan1990", "abc!", "Пароль2020"}) {
        whole.add(password, 3);
        first.add(password, 1);
        second.add(password, 2);
    }
    first.addAll(second);
    EXPECT_EQ(first.shapes, whole.shapes);
    EXPECT_EQ(first.years, whole.years);
    EXPECT_EQ(first.dates, whole.dates);
    EXPECT_EQ(first.positions, whole.positions);
    EXPECT_EQ(first.endings, whole.endings);
    EXPECT_EQ(first.lengthSets, whole.lengthSets);
}

// The narrow counters keep only each password's longest ending, and spread it over the
// shorter ones when they fold into the totals: every ending the totals count directly must
// come out the same, for runs of digits of every length, across foldings, for counts the
// narrow counters cannot hold and for counters added together.
TEST(FamilyCounter, EndingsSpreadFromTheLongestMatchTheTotals)
{
    std::mt19937_64 random(4);
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    FamilyCounter first;
    FamilyCounter second;
    const auto exact = std::make_unique<FamilyCounts>();
    // Over 65 535 passwords a counter: the narrow counters fold several times.
    for (int i = 0; i < 150'000; ++i) {
        std::string password = pick(4) == 0 ? "" : std::string(1 + pick(3), "aZ!"[pick(3)]);
        for (std::size_t digits = pick(9); digits > 0; --digits)
            password += static_cast<char>('0' + pick(10));
        if (password.empty())
            continue;
        const quint64 count = i % 5000 == 0 ? 70'000 : 1 + pick(2);
        (i % 3 == 0 ? second : first).add(password, scanPassword(password), count);
        exact->add(password, count);
    }
    first.addAll(second);
    const FamilyCounts counted = first.counts();
    EXPECT_EQ(counted.endings, exact->endings);
    EXPECT_EQ(counted.lastDigit, exact->lastDigit);
    EXPECT_EQ(counted.endDigitRuns, exact->endDigitRuns);
    EXPECT_EQ(counted.lengthSets, exact->lengthSets);
}

// Every folding of the 16-bit counters adds to 32-bit ones, which go to the totals before
// they could overflow: here after some 65 537 foldings of 65 535 passwords each, the most
// a 16-bit counter holds, all at one counter.
TEST(FamilyCounter, FoldsPastWhatThirtyTwoBitsHold)
{
    FamilyCounter counter;
    const std::string password = "Ab!12345";
    const PasswordScan scan = scanPassword(password);
    constexpr quint64 Folds = (quint64{1} << 32) / 65'535 + 2;
    for (quint64 fold = 0; fold < Folds; ++fold)
        counter.add(password, scan, 65'535);
    const quint64 total = Folds * 65'535;
    const FamilyCounts counts = counter.counts();
    EXPECT_EQ(counts.positions[0]['A'], total);
    EXPECT_EQ(counts.capitalThenDigit, total);
    EXPECT_EQ(counts.endings[3][12345], total);
    EXPECT_EQ(counts.endings[0][45], total);
    EXPECT_EQ(counts.lengthSets[8][15], total);
    EXPECT_EQ(counts.withSpecial['!'], total);
}
