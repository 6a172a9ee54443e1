// Kestrune tests — keyboard walks on both layouts and the layout swap.
#include "calc/keyboard/keyboardwalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct SeenWalk {
    qsizetype start;
    qsizetype length;
    KeyboardLayout layout;

    bool operator==(const SeenWalk &) const = default;
};

void PrintTo(const SeenWalk &walk, std::ostream *out)
{
    *out << (walk.layout == KeyboardLayout::Qwerty ? "Qwerty" : "Jcuken") << "(" << walk.start
         << ", " << walk.length << ")";
}

std::vector<SeenWalk> walksIn(const QString &text)
{
    std::vector<SeenWalk> seen;
    for (const KeyboardWalk &walk : keyboardWalks(text))
        seen.push_back({walk.start, walk.length, walk.layout});
    return seen;
}

constexpr KeyboardLayout Q = KeyboardLayout::Qwerty;
constexpr KeyboardLayout J = KeyboardLayout::Jcuken;

struct WalkCase {
    const char *name;
    const char *text; // UTF-8
    std::vector<SeenWalk> walks;
};

class KeyboardWalks : public testing::TestWithParam<WalkCase> {};

TEST_P(KeyboardWalks, FindsEveryRunOfNeighbouringKeys)
{
    EXPECT_EQ(walksIn(QString::fromUtf8(GetParam().text)), GetParam().walks);
}

const WalkCase WalkCases[] = {
    {"QwertyTopRow", "qwerty", {{0, 6, Q}}},
    {"RightToLeft", "ytrewq", {{0, 6, Q}}},
    {"ThreeKeysAreEnough", "asd", {{0, 3, Q}}},
    {"TwoKeysAreNot", "as", {}},
    {"ShiftDoesNotMatter", "qWe", {{0, 3, Q}}},
    {"ShiftedDigitRow", "!@#$", {{0, 4, Q}}},
    {"PunctuationEndOfRow", "kl;'", {{0, 4, Q}}},
    {"BottomRow", "zxcvbnm,./", {{0, 10, Q}}},
    {"InsideAWord", "Pass1234word", {{4, 4, Q}}},
    {"TurnSharesAKey", "qwewq", {{0, 3, Q}, {2, 3, Q}}},
    {"RowChangeBreaksTheWalk", "qweasd", {{0, 3, Q}, {3, 3, Q}}},
    {"SkippedKeyIsNoWalk", "qetu", {}},
    {"ColumnIsNotARow", "qaz", {}},
    {"JcukenHomeRow", "фыва", {{0, 4, J}}},
    {"JcukenBackwardsUpper", "ЕКУЦЙ", {{0, 5, J}}},
    {"JcukenBottomRowToTheDot", "ьбю.", {{0, 4, J}}},
    // № lies beyond the characters the keys are tabled for.
    {"JcukenShiftedDigitsWithNumeroSign", "\"№;", {{0, 3, J}}},
    {"DigitRowOnceAsQwerty", "12345", {{0, 5, Q}}},
    {"BothLayoutsInOneText", "qwe-йцу", {{0, 3, Q}, {4, 3, J}}},
    {"MixedLayoutsAreNoWalk", "qцe", {}},
    {"Empty", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardWalks, testing::ValuesIn(WalkCases),
                         [](const testing::TestParamInfo<WalkCase> &info) {
                             return std::string(info.param.name);
                         });

struct SwapCase {
    const char *name;
    const char *english; // UTF-8
    const char *russian;
};

class LayoutSwap : public testing::TestWithParam<SwapCase> {};

TEST_P(LayoutSwap, EnglishKeysGiveTheRussianText)
{
    EXPECT_EQ(englishLayoutToRussian(QString::fromUtf8(GetParam().english)),
              QString::fromUtf8(GetParam().russian));
}

TEST_P(LayoutSwap, RussianKeysGiveTheEnglishText)
{
    EXPECT_EQ(russianLayoutToEnglish(QString::fromUtf8(GetParam().russian)),
              QString::fromUtf8(GetParam().english));
}

const SwapCase SwapCases[] = {
    {"Password", "gfhjkm", "пароль"},
    {"CapitalsFollowShift", "Gfhjkm", "Пароль"},
    {"PunctuationKeysCarryLetters", "[jhjij", "хорошо"},
    {"YoOnTheBacktick", "`krf", "ёлка"},
    {"ShiftedPunctuationKeys", "{}:\"<>~", "ХЪЖЭБЮЁ"},
    {"SlashAndQuestionMark", "/?", ".,"},
    {"DigitsAndSpacesKept", "ntcn 123", "тест 123"},
    {"WholeBottomRow", "zxcvbnm,.", "ячсмитьбю"},
};

INSTANTIATE_TEST_SUITE_P(Words, LayoutSwap, testing::ValuesIn(SwapCases),
                         [](const testing::TestParamInfo<SwapCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(LayoutSwap, KeepsCharactersOnNeitherLayout)
{
    const QString text = QString::fromUtf8("1 @#€ü");
    EXPECT_EQ(englishLayoutToRussian(text), text);
    EXPECT_EQ(russianLayoutToEnglish(text), text);
}
} // namespace
