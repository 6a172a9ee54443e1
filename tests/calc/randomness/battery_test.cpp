// Kestrune tests — the battery's table, its length recommendations, and a known-bad generator
// that it must catch while the simplest test lets it through.
#include "calc/randomness/battery.h"

#include "calc/randomness/summary.h"
#include "support/expansionofe.h"

#include <gtest/gtest.h>

#include <QString>
#include <set>

namespace {
// A linear congruential generator modulo 2^31 whose low byte is taken: that byte runs
// through all 256 values with period 256, so the bits repeat every 2048 and every byte value
// is equally frequent.
QByteArray lowBytesOfCongruentialGenerator(qsizetype count)
{
    QByteArray bytes(count, '\0');
    std::uint32_t state = 1;
    for (char &byte : bytes) {
        state = (state * 1103515245U + 12345U) & 0x7FFFFFFFU;
        byte = static_cast<char>(state & 0xFFU);
    }
    return bytes;
}

const BatteryTest &testNamed(const char16_t *englishName)
{
    for (const BatteryTest &test : batteryTests())
        if (QString::fromUtf16(test.name.en) == QString::fromUtf16(englishName))
            return test;
    throw std::invalid_argument("no such test");
}

TEST(Battery, ListsEachTestOnceWithBothNames)
{
    std::set<QString> russian;
    std::set<QString> english;
    for (const BatteryTest &test : batteryTests()) {
        EXPECT_TRUE(russian.insert(test.name.text(Language::Russian)).second);
        EXPECT_TRUE(english.insert(test.name.text(Language::English)).second);
        EXPECT_NE(test.run, nullptr);
    }
    EXPECT_EQ(QString::fromUtf16(batteryTests().front().name.en), u"Frequency (monobit)");
}

// Named with the default parameters on 10⁶ bits, the fixed ones included.
TEST(Battery, ListsTheFifteenTestsInThePublicationsOrder)
{
    const char16_t *const order[] = {u"Frequency (monobit)",
                                     u"Frequency within a block (M = 128)",
                                     u"Runs",
                                     u"Longest run of ones in a block (M = 10000)",
                                     u"Binary matrix rank (32 × 32)",
                                     u"Discrete Fourier transform (spectral)",
                                     u"Non-overlapping template matching (m = 9)",
                                     u"Overlapping template matching (m = 9)",
                                     u"Maurer's universal statistical (L = 7)",
                                     u"Linear complexity (M = 500)",
                                     u"Serial (m = 16)",
                                     u"Approximate entropy (m = 10)",
                                     u"Cumulative sums (forward and backward)",
                                     u"Random excursions",
                                     u"Random excursions variant"};
    ASSERT_EQ(batteryTests().size(), std::size(order));
    for (std::size_t index = 0; index < std::size(order); ++index)
        EXPECT_EQ(
            batteryTestName(batteryTests()[index], {}, expansion::MillionBits, Language::English),
            QString::fromUtf16(order[index]));
}

// The names follow the parameters; a parameter that n fits to no value is left out.
TEST(Battery, NamesTheParametersUsed)
{
    BatteryParameters changed;
    changed.blockFrequencyLength = 20000;
    changed.templateLength = 10;
    changed.universalBlockLength = 6;
    changed.serialLength = 5;
    const auto named = [&](std::size_t index, std::size_t n, Language language) {
        return batteryTestName(batteryTests()[index], changed, n, language);
    };
    EXPECT_EQ(named(1, 1000000, Language::English), u"Frequency within a block (M = 20000)");
    EXPECT_EQ(named(1, 1000000, Language::Russian), u"Частотный в блоках (M = 20000)");
    EXPECT_EQ(named(3, 6272, Language::English), u"Longest run of ones in a block (M = 128)");
    EXPECT_EQ(named(3, 127, Language::English), u"Longest run of ones in a block");
    EXPECT_EQ(named(6, 1000000, Language::English), u"Non-overlapping template matching (m = 10)");
    EXPECT_EQ(named(8, 1000000, Language::English), u"Maurer's universal statistical (L = 6)");
    EXPECT_EQ(named(10, 1000000, Language::English), u"Serial (m = 5)");
    EXPECT_EQ(batteryTestName(batteryTests()[8], {}, 387839, Language::English),
              u"Maurer's universal statistical");
}

TEST(Battery, RunsEveryTestOnAMillionBitsOfE)
{
    for (const BatteryTest &test : batteryTests()) {
        const BatteryResult result =
            runBatteryTest(test, expansion::bitsOfE(expansion::MillionBits));
        ASSERT_TRUE(result.applies()) << test.name.text(Language::English).toStdString();
        for (const double p : result.pValues)
            EXPECT_TRUE(p >= 0 && p <= 1);
    }
}

TEST(Battery, SaysWhyBelowTheRecommendedLength)
{
    const Bits ninetyNine = expansion::bitsOfE(99);
    const BatteryResult shortFrequency =
        runBatteryTest(testNamed(u"Frequency (monobit)"), ninetyNine);
    ASSERT_FALSE(shortFrequency.applies());
    EXPECT_TRUE(shortFrequency.pValues.empty());
    EXPECT_EQ(shortFrequency.notApplicable->text(Language::English),
              u"sequence shorter than 100 bits");
    EXPECT_EQ(shortFrequency.notApplicable->text(Language::Russian),
              u"последовательность короче 100 бит");
    EXPECT_TRUE(
        runBatteryTest(testNamed(u"Frequency (monobit)"), expansion::bitsOfE(100)).applies());
    EXPECT_FALSE(
        runBatteryTest(testNamed(u"Overlapping template matching"), expansion::bitsOfE(999999))
            .applies());
    // A test without a recommendation still says why its own limits are not met.
    const BatteryResult shortRun =
        runBatteryTest(testNamed(u"Longest run of ones in a block"), ninetyNine);
    ASSERT_FALSE(shortRun.applies());
    EXPECT_EQ(shortRun.notApplicable->text(Language::English), u"sequence shorter than 128 bits");
}

TEST(Battery, CatchesTheLowByteOfACongruentialGenerator)
{
    const Bits bits = bitsOfBytes(lowBytesOfCongruentialGenerator(125000));
    // Every byte value equally often: the monobit test sees nothing wrong.
    EXPECT_GE(runBatteryTest(testNamed(u"Frequency (monobit)"), bits).pValues[0], 0.01);
    // The period of 2048 bits shows in the spectrum and in the patterns.
    EXPECT_LT(runBatteryTest(testNamed(u"Discrete Fourier transform (spectral)"), bits).pValues[0],
              1e-6);
    EXPECT_LT(runBatteryTest(testNamed(u"Overlapping template matching"), bits).pValues[0], 1e-6);
    const BatteryResult templates =
        runBatteryTest(testNamed(u"Non-overlapping template matching"), bits);
    const auto summary = summariseSequences(templates.pValues);
    EXPECT_LT(summary->proportion, 0.5);
}
} // namespace
