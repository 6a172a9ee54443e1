// Kestrune tests — writing whole numbers in any base.
#include "calc/numbersystem.h"
#include "format/errors.h"

#include <gtest/gtest.h>

struct Dec2XCase {
    quint32 value;
    qint32 base;
    const char *text;
};

class Dec2XTest : public ::testing::TestWithParam<Dec2XCase> {};

TEST_P(Dec2XTest, WritesPositionalNotation)
{
    const Dec2XCase &c = GetParam();
    EXPECT_EQ(Dec2X(c.value, c.base).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Dec2XTest,
    ::testing::Values(Dec2XCase{255, 2, "11111111"}, Dec2XCase{255, 3, "100110"},
                      Dec2XCase{255, 4, "3333"}, Dec2XCase{255, 16, "FF"}, Dec2XCase{255, 36, "73"},
                      Dec2XCase{35, 36, "Z"}, Dec2XCase{36, 36, "10"}, Dec2XCase{1, 2, "1"},
                      Dec2XCase{1, 36, "1"}, Dec2XCase{128, 2, "10000000"}, Dec2XCase{10, 16, "A"},
                      Dec2XCase{0, 10, "0"}, Dec2XCase{0, 2, "0"}, Dec2XCase{5, 1, "00000"},
                      Dec2XCase{0, 1, ""}, Dec2XCase{4294967295u, 16, "FFFFFFFF"},
                      Dec2XCase{4294967295u, 2, "11111111111111111111111111111111"}));

TEST(Dec2X, RefusesImpossibleBasesWithTheirMessages)
{
    const auto messageOf = [](qint32 base) {
        try {
            Dec2X(7, base);
        } catch (const ConversionError &error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf(0), "Основание системы счисления должно быть больше 0");
    EXPECT_EQ(messageOf(37), "Основание системы счисления должно лежать в пределах от 1 до 36");
    EXPECT_EQ(messageOf(-1), "Основание системы счисления должно лежать в пределах от 1 до 36");
    EXPECT_EQ(messageOf(-2147483647 - 1),
              "Основание системы счисления должно лежать в пределах от 1 до 36");
}
