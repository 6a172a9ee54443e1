// Kestrune tests — the aperiodic templates, and both template matching tests on the
// publication's examples and on sequences they must fail.
#include "calc/randomness/templates.h"

#include "calc/randomness/specialfunctions.h"
#include "support/expansionofe.h"
#include "support/publicationexamples.h"

#include <algorithm>
#include <cmath>

namespace {
using expansion::bitsOfE;
using expansion::MillionBits;

struct TemplateCount {
    int length;
    std::size_t count;
};

class AperiodicTemplates : public ::testing::TestWithParam<TemplateCount> {};

// How many m-bit words have no border (OEIS A003000): 2, 4, 6, 12, 20, 40, 74, 148, 284, …,
// up to the longest templates the user may choose, as the publication tabulates them.
TEST_P(AperiodicTemplates, AreAsManyAsTheWordsWithoutBorder)
{
    EXPECT_EQ(aperiodicTemplates(GetParam().length).size(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Lengths, AperiodicTemplates,
                         ::testing::Values(TemplateCount{2, 2}, TemplateCount{3, 4},
                                           TemplateCount{4, 6}, TemplateCount{5, 12},
                                           TemplateCount{8, 74}, TemplateCount{9, 148},
                                           TemplateCount{10, 284}, TemplateCount{11, 568},
                                           TemplateCount{15, 8848}, TemplateCount{16, 17622},
                                           TemplateCount{21, 562152}),
                         [](const ::testing::TestParamInfo<TemplateCount> &info) {
                             return std::to_string(info.param.length) + "Bits";
                         });

TEST(AperiodicTemplates, AreAscendingAndNeverOverlapThemselves)
{
    EXPECT_EQ(aperiodicTemplates(3), (std::vector<std::uint32_t>{0b001, 0b011, 0b100, 0b110}));
    const std::vector<std::uint32_t> nine = aperiodicTemplates(9);
    EXPECT_TRUE(std::is_sorted(nine.begin(), nine.end()));
    EXPECT_EQ(nine.front(), 0b000000001U);
    EXPECT_EQ(nine.back(), 0b111111110U);
    // 000000011 is aperiodic, 010101010 overlaps itself after two bits.
    EXPECT_TRUE(std::binary_search(nine.begin(), nine.end(), 0b000000011U));
    EXPECT_FALSE(std::binary_search(nine.begin(), nine.end(), 0b010101010U));
    EXPECT_TRUE(aperiodicTemplates(1).empty());
    EXPECT_TRUE(aperiodicTemplates(22).empty());
}

class TemplateExamples : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(TemplateExamples, GiveThePrintedPValue)
{
    expectPrintedPValue(GetParam());
}

// Section 2.7.4: template 001, the first of m = 3, in two blocks of 10 bits. On e: the
// template 000000001, the first of m = 9.
INSTANTIATE_TEST_SUITE_P(
    Publication, TemplateExamples,
    ::testing::Values(WorkedExample{"NonOverlapping_2_7_4",
                                    [] {
                                        return nonOverlappingTemplateTest(
                                            bitsOfText("10100100101110010110"), 3, 2);
                                    },
                                    0.344154},
                      WorkedExample{"NonOverlapping_E",
                                    [] { return nonOverlappingTemplateTest(bitsOfE(MillionBits)); },
                                    0.078790}),
    exampleName);

TEST(NonOverlappingTemplateTest, GivesOnePValuePerTemplateInTheirOrder)
{
    // In the worked example's blocks 1010010010 and 1110010110 (mean 1, variance 0.46875),
    // 001 and 100 occur twice and once, 110 never and twice.
    const BatteryResult result =
        nonOverlappingTemplateTest(bitsOfText("10100100101110010110"), 3, 2);
    ASSERT_EQ(result.pValues.size(), 4U);
    EXPECT_DOUBLE_EQ(result.pValues[2], result.pValues[0]);
    EXPECT_NEAR(result.pValues[3], std::exp(-2 / 0.46875 / 2), 1e-15);
    EXPECT_EQ(nonOverlappingTemplateTest(bitsOfE(MillionBits)).pValues.size(), 148U);
}

// Section 2.8.8 counts 329, 164, 150, 111, 78 and 136 blocks of e in the six classes, but
// prints the χ² = 8.965859 and P-value 0.110434 of the chances before their correction
// (0.367879, 0.183940, …); section 3.8 gives the corrected chances the test uses.
TEST(OverlappingTemplateTest, CountsThePublishedClassesOfE)
{
    const std::vector<double> counts = {329, 164, 150, 111, 78, 136};
    const std::vector<double> chances = {0.364091, 0.185659, 0.139381,
                                         0.100571, 0.070432, 0.139865};
    double chiSquare = 0;
    for (std::size_t k = 0; k < counts.size(); ++k)
        chiSquare += std::pow(counts[k] - 968 * chances[k], 2) / (968 * chances[k]);
    const BatteryResult result = overlappingTemplateTest(bitsOfE(MillionBits));
    ASSERT_TRUE(result.applies());
    EXPECT_NEAR(result.pValues[0], igamc(2.5, chiSquare / 2), 1e-13);
}

TEST(OverlappingTemplateTest, ClassChancesAreThePublished)
{
    const std::vector<double> published = {0.364091, 0.185659, 0.139381,
                                           0.100571, 0.070432, 0.139865};
    EXPECT_EQ(overlappingClassChances(9, OverlappingBlockLength, OverlappingClasses), published);
}

TEST(TemplateTests, DoNotApplyOutsideTheirBounds)
{
    const Bits &bits = bitsOfE(10000);
    EXPECT_FALSE(nonOverlappingTemplateTest(bits, 1).applies());
    EXPECT_FALSE(nonOverlappingTemplateTest(bits, 22).applies());
    EXPECT_FALSE(nonOverlappingTemplateTest(bits, 9, 0).applies());
    EXPECT_FALSE(nonOverlappingTemplateTest(bits, 9, 101).applies());
    EXPECT_FALSE(nonOverlappingTemplateTest(Bits(71, 0), 9, 8).applies());
    EXPECT_TRUE(nonOverlappingTemplateTest(Bits(72, 0), 9, 8).applies());
    EXPECT_FALSE(overlappingTemplateTest(bits, 8).applies());
    EXPECT_FALSE(overlappingTemplateTest(bits, 11).applies());
    EXPECT_FALSE(overlappingTemplateTest(Bits(1031, 1)).applies());
    EXPECT_TRUE(overlappingTemplateTest(Bits(1032, 1)).applies());
}

TEST(TemplateTests, FailSequencesWithTooManyOnesRuns)
{
    // e with a run of nine ones forced every 600 bits: such runs far more often than chance.
    Bits bits = bitsOfE(MillionBits);
    for (std::size_t k = 0; k + 9 < bits.size(); k += 600)
        std::fill(bits.begin() + static_cast<std::ptrdiff_t>(k),
                  bits.begin() + static_cast<std::ptrdiff_t>(k + 9), 1);
    EXPECT_LT(overlappingTemplateTest(bits).pValues[0], 1e-6);
    // 111111111 is periodic and not searched; 011111111 now precedes each forced run.
    const std::vector<std::uint32_t> nine = aperiodicTemplates(9);
    const auto index = static_cast<std::size_t>(
        std::lower_bound(nine.begin(), nine.end(), 0b011111111U) - nine.begin());
    EXPECT_LT(nonOverlappingTemplateTest(bits).pValues[index], 1e-6);
}
} // namespace
