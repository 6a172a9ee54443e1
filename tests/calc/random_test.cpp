// Kestrune tests — the seeded random source: a seed repeats its draws on every machine.
#include "calc/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<double> draws(RandomSource &random, int count)
{
    std::vector<double> values;
    for (int index = 0; index < count; ++index)
        values.push_back(random.uniform());
    return values;
}
} // namespace

TEST(SeededRandomTest, SameSeedRepeatsAndAnotherSeedDiffers)
{
    SeededRandom first(42);
    SeededRandom again(42);
    SeededRandom other(43);
    const std::vector<double> drawn = draws(first, 1000);
    EXPECT_EQ(drawn, draws(again, 1000));
    EXPECT_NE(drawn, draws(other, 1000));
    for (const double value : drawn) {
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
    }
}

// The 64-bit Mersenne Twister's 10000th output for the default seed 5489 is fixed by the C++
// standard; each real is its top 53 bits, so a seed gives the same reals everywhere.
TEST(SeededRandomTest, DrawsFollowTheStandardEngine)
{
    SeededRandom random(5489);
    double last = 0;
    for (int draw = 1; draw <= 10000; ++draw)
        last = random.uniform();
    EXPECT_EQ(last, static_cast<double>(9981545732273789042ULL >> 11) * 0x1.0p-53);
}
