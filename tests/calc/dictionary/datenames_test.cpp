// Kestrune tests — month and weekday names in words against Qt's own lower-casing: where the
// search for places a name may start lets through bytes that only look like a name's (the
// same last six bits), at the edges of 64 places, and in many random words.
#include "calc/dictionary/datenames.h"

#include "support/plaindates.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>

namespace {
quint32 datesOf(std::initializer_list<std::size_t> rows)
{
    quint32 dates = 0;
    for (const std::size_t row : rows)
        dates |= quint32{1} << row;
    return dates;
}

struct WordCase {
    const char *name;
    std::string word;
    quint32 dates;
};

class WordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordTest, NamesWhatTheLowerCasedWordHolds)
{
    EXPECT_EQ(namedDates(GetParam().word), GetParam().dates);
    EXPECT_EQ(namedDates(GetParam().word), plainDates(GetParam().word));
}

const std::string Filler(62, 'x');

INSTANTIATE_TEST_SUITE_P(
    Words, WordTest,
    ::testing::Values(WordCase{"Empty", "", 0}, WordCase{"TooShort", "de", 0},
                      WordCase{"ThreeLettersAlone", "DEC", datesOf({11})},
                      WordCase{"AtTheEnd", "xxdEc", datesOf({11})},
                      // '2' (0x32), 'R' (0x52) and 'r' (0x72) end in the same six bits, as do ')'
                      // and 'i', '9' and 'y', 0x90 and 0xD0.
                      WordCase{"DigitsLikeLetters", "ma2ma)ma9", 0},
                      WordCase{"LettersAfterLookalikes", "ma2MAR", datesOf({2})},
                      WordCase{"LeadByteLookalike", "\xD0\x9F\x90\xD0\xBD", 0},
                      WordCase{"AcrossSixtyFourPlaces", Filler + "JanUary", datesOf({0})},
                      // 64 places are searched at once: the last of them, and the first beyond.
                      WordCase{"AtTheSixtyFourthPlace", Filler + "xdec", datesOf({11})},
                      WordCase{"AtTheSixtyFifthPlace", Filler + "xxdec", datesOf({11})},
                      WordCase{"CyrillicAfterSixtyFourPlaces", Filler + "xxxxxxМай", datesOf({4})},
                      WordCase{"BothSidesOfSixtyFourPlaces", "май" + Filler + "oct",
                               datesOf({4, 9})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NamedDates, RandomWordsMatchTheLowerCasedText)
{
    // Mostly letters the spellings start with, in either case, so that names and near names
    // are frequent, with their lookalikes; now and then Cyrillic or a stray byte, and words
    // past 64 places.
    const std::string ascii = "janfebmrpyulgsoctvdeiwhkJANFEBMRPYULGSOCTVDEIWHK0129)@`[{";
    const std::array<std::string, 7> others{"я", "Н", "в", "ь", "\xD0", "\x90", "\xFF"};
    std::mt19937_64 random(20);
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int i = 0; i < 20000; ++i) {
        std::string word;
        const std::size_t length = 1 + pick(pick(3) == 0 ? 200 : 16);
        while (word.size() < length)
            word += pick(20) == 0 ? others[pick(others.size())]
                                  : std::string(1, ascii[pick(ascii.size())]);
        ASSERT_EQ(namedDates(word), plainDates(word)) << word;
    }
}
} // namespace
