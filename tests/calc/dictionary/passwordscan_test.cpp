// Kestrune tests — one scan of a password's bytes: its sets, last digits, years, mask and
// base word, by hand; and the families counted in narrow counters against the exact totals,
// across their foldings and with counts too large for them.
#include "calc/dictionary/passwordfamilies.h"
#include "calc/dictionary/passwordscan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr ClassSet L = classBit(ByteClass::Lower);
constexpr ClassSet U = classBit(ByteClass::Upper);
constexpr ClassSet D = classBit(ByteClass::Digit);
constexpr ClassSet S = classBit(ByteClass::Special);
constexpr ClassSet O = classBit(ByteClass::Other);

struct ScanCase {
    const char *name;
    std::string password;
    ClassSet sets;
    std::size_t digitsAtEnd;
    std::vector<int> years;
    std::string base;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

void expectSameCounts(const FamilyCounts &counted, const FamilyCounts &exact)
{
    EXPECT_EQ(counted.shapes, exact.shapes);
    EXPECT_EQ(counted.capitalThenDigit, exact.capitalThenDigit);
    EXPECT_EQ(counted.capitalThenSpecial, exact.capitalThenSpecial);
    EXPECT_EQ(counted.endDigitRuns, exact.endDigitRuns);
    EXPECT_EQ(counted.lastDigit, exact.lastDigit);
    EXPECT_EQ(counted.endings, exact.endings);
    EXPECT_EQ(counted.years, exact.years);
    EXPECT_EQ(counted.dates, exact.dates);
    EXPECT_EQ(counted.positions, exact.positions);
    EXPECT_EQ(counted.withSpecial, exact.withSpecial);
    EXPECT_EQ(counted.lengthSets, exact.lengthSets);
}

// Passwords of every family: shapes, endings, years, date names, Cyrillic, stray bytes.
const std::vector<std::string> Passwords{
    "Password1", "Summer2019!", "abc12",       "x123",      "12345", "19751976",         "a!!",
    "Jan1990",   "Пароль2020",  "ПОНЕДЕЛЬНИК", "\x80\x01z", "!@#",   "mar-2030-DEC99999"};
} // namespace

TEST_P(ScanTest, FindsWhatOnePassOverTheBytesGives)
{
    const ScanCase &expected = GetParam();
    const PasswordScan scan = scanPassword(expected.password);
    EXPECT_EQ(scan.sets, expected.sets);
    EXPECT_EQ(scan.digitsAtEnd, expected.digitsAtEnd);
    quint64 years = 0;
    for (const int year : expected.years)
        years |= quint64{1} << (year - FirstYear);
    EXPECT_EQ(scan.years, years);
    std::array<char, MaxListLineBytes> buffer{};
    EXPECT_EQ(std::string(baseWordOf(expected.password, scan, buffer)), expected.base);
    EXPECT_EQ(maskKeyOf(expected.password, scan).bytes(), MaskKey(expected.password).bytes());
}

// 27 bytes are the longest mask a number holds; longer ones are keyed by their bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ScanTest,
    ::testing::Values(ScanCase{"empty", "", 0, 0, {}, ""},
                      ScanCase{"wordDigitSpecial", "Password1!", L | U | D | S, 0, {}, "password"},
                      ScanCase{"digitsOnly", "123456", D, 6, {}, ""},
                      ScanCase{"specialsAround", "!!Ab3c..", L | U | D | S, 0, {}, "ab3c"},
                      ScanCase{"yearsInOneRun", "x19751976", L | D, 8, {1975, 1976}, "x"},
                      ScanCase{"yearsApart", "2030a1974b1999", L | D, 4, {1999, 2030}, "a1974b"},
                      ScanCase{"notYears", "2031-1974-9019", D | S, 4, {}, ""},
                      ScanCase{"cyrillic", "Пароль2020", D | O, 4, {2020}, "Пароль"},
                      ScanCase{"strayBytes", "\x01z\x7F", L | O, 0, {}, "\x01z\x7F"},
                      ScanCase{"longestPacked",
                               "abcdefghijklmnopqrstuvwxyz1",
                               L | D,
                               1,
                               {},
                               "abcdefghijklmnopqrstuvwxyz"},
                      ScanCase{"firstUnpacked",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ12",
                               U | D,
                               2,
                               {},
                               "abcdefghijklmnopqrstuvwxyz"},
                      ScanCase{"longestLine",
                               std::string(MaxListLineBytes - 4, 'q') + "2001",
                               L | D,
                               4,
                               {2001},
                               std::string(MaxListLineBytes - 4, 'q')}),
    [](const ::testing::TestParamInfo<ScanCase> &info) { return std::string(info.param.name); });

TEST(FamilyCounter, MatchesTheExactCountsAcrossFoldsAndLargeCounts)
{
    FamilyCounter counter;
    const auto exact = std::make_unique<FamilyCounts>();
    const auto add = [&](const std::string &password, quint64 count) {
        counter.add(password, scanPassword(password), count);
        exact->add(password, count);
    };
    // Well past the 65 535 a narrow counter holds, one password at a time and in large counts:
    // the narrow counters fold into the totals several times, and a count they cannot hold
    // goes to the totals at once.
    for (int round = 0; round < 12'000; ++round) {
        for (std::size_t i = 0; i < Passwords.size(); ++i)
            add(Passwords[i], i == 0 && round % 1000 == 0 ? 65'535 : 1);
    }
    add(Passwords[1], 65'536);
    add(Passwords[2], quint64{1} << 40);
    expectSameCounts(counter.counts(), *exact);
}

TEST(FamilyCounter, PartsAddUp)
{
    FamilyCounter first;
    FamilyCounter second;
    const auto whole = std::make_unique<FamilyCounts>();
    for (std::size_t i = 0; i < Passwords.size(); ++i) {
        const std::string &password = Passwords[i];
        (i % 2 == 0 ? first : second).add(password, scanPassword(password), 40'000);
        whole->add(password, 40'000);
    }
    first.addAll(second);
    expectSameCounts(first.counts(), *whole);
}

// Up to 16 bytes a password is read as masks of 16 bits, up to 32 as masks of 32 bits,
// longer ones run by run: one more letter in the word across those lengths changes nothing
// but the base word's end.
TEST(PasswordScan, ReadsTheSameWhereTheScanChangesWays)
{
    struct Shaped {
        const char *head;
        const char *tail;
        const char *shape;
    };
    const std::vector<Shaped> cases{{"", "", "allstring"},
                                    {"", "1984", "stringdigit"},
                                    {"77", "", "digitstring"},
                                    {"12", "34", "digitstringdigit"},
                                    {"", "#1", "stringspecialdigit"},
                                    {"", "!", "stringspecial"},
                                    {"#", "", "specialstring"},
                                    {"*", "*", "specialstringspecial"},
                                    {"", "4x", "stringdigitstring"},
                                    {"", "@b", "stringspecialstring"},
                                    {"1", "#x", "other"},
                                    {"", "\xD0\x90", "other"}};
    for (const Shaped &shaped : cases) {
        for (const std::size_t length : {15, 16, 31, 32}) {
            const std::string head(shaped.head);
            const std::string tail(shaped.tail);
            const std::string word(length - head.size() - tail.size(), 'W');
            const PasswordScan shorter = scanPassword(head + word + tail);
            const PasswordScan longer = scanPassword(head + word + "w" + tail);
            SCOPED_TRACE(head + word + tail);
            EXPECT_EQ(std::string(Shapes[shorter.shape].key), shaped.shape);
            EXPECT_EQ(longer.shape, shorter.shape);
            EXPECT_EQ(longer.sets, shorter.sets | L);
            EXPECT_EQ(longer.digitsAtEnd, shorter.digitsAtEnd);
            EXPECT_EQ(longer.years, shorter.years);
            EXPECT_EQ(longer.baseFirst, shorter.baseFirst);
            EXPECT_EQ(longer.baseLast, shorter.baseLast + 1);
        }
    }
    EXPECT_EQ(std::string(Shapes[scanPassword("").shape].key), "other");
    EXPECT_EQ(scanPassword("1984").years, quint64{1} << (1984 - FirstYear));
}
