// Kestrune tests — the battery's parameters: what is refused for which n and how the refusal
// reads, the publication's defaults taken at any n, and a changed parameter reaching its test.
#include "calc/randomness/battery.h"
#include "calc/randomness/batteryparameters.h"

#include "support/publicationexamples.h"

#include <QSet>

#include <cmath>

namespace {
struct RefusalCase {
    std::string name;
    int BatteryParameters::*member;
    int value;
    std::size_t n;
    const char16_t *refusal; // in English, named by the caption; nullptr: taken
};

void PrintTo(const RefusalCase &refusalCase, std::ostream *out)
{
    *out << refusalCase.name;
}

class ParameterRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ParameterRefusals, FollowTheBoundsForN)
{
    const RefusalCase &refusalCase = GetParam();
    BatteryParameters parameters;
    parameters.*refusalCase.member = refusalCase.value;
    const std::optional<ParameterRefusal> refusal = parameterRefusal(parameters, refusalCase.n);
    if (!refusalCase.refusal) {
        EXPECT_FALSE(refusal);
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->parameter->member, refusalCase.member);
    const QString name = refusal->parameter->caption.text(Language::English);
    EXPECT_EQ(refusal->message(name, QString::number(refusalCase.value), Language::English),
              QString::fromUtf16(refusalCase.refusal));
}

using P = BatteryParameters;
INSTANTIATE_TEST_SUITE_P(
    Bounds, ParameterRefusals,
    ::testing::Values(
        RefusalCase{"BlockBelowTwenty", &P::blockFrequencyLength, 19, 1000,
                    u"Block frequency M: '19' is not a whole number from 20 to 1000 for n = 1000, "
                    u"nor the default 128"},
        RefusalCase{"BlockTwenty", &P::blockFrequencyLength, 20, 1000, nullptr},
        RefusalCase{"BlockHundredBlocks", &P::blockFrequencyLength, 10000, 1000000,
                    u"Block frequency M: '10000' is not a whole number from 10001 to 1000000 for "
                    u"n = 1000000, nor the default 128"},
        RefusalCase{"BlockNinetyNineBlocks", &P::blockFrequencyLength, 10001, 1000000, nullptr},
        RefusalCase{"BlockLongerThanN", &P::blockFrequencyLength, 1001, 1000,
                    u"Block frequency M: '1001' is not a whole number from 20 to 1000 for n = "
                    u"1000, nor the default 128"},
        RefusalCase{"BlockDefaultAtAMillion", &P::blockFrequencyLength, 128, 1000000, nullptr},
        RefusalCase{"TemplateOne", &P::templateLength, 1, 1000000,
                    u"Non-overlapping template m: '1' is not a whole number from 2 to 21"},
        RefusalCase{"TemplateTwentyOne", &P::templateLength, 21, 1000000, nullptr},
        RefusalCase{"TemplateTwentyTwo", &P::templateLength, 22, 1000000,
                    u"Non-overlapping template m: '22' is not a whole number from 2 to 21"},
        RefusalCase{"OverlappingEight", &P::overlappingTemplateLength, 8, 1000000,
                    u"Overlapping template m: '8' is not a whole number from 9 to 10"},
        RefusalCase{"OverlappingTen", &P::overlappingTemplateLength, 10, 1000000, nullptr},
        RefusalCase{"OverlappingEleven", &P::overlappingTemplateLength, 11, 1000000,
                    u"Overlapping template m: '11' is not a whole number from 9 to 10"},
        RefusalCase{"UniversalFive", &P::universalBlockLength, 5, 1000000,
                    u"Universal L (0: by n): '5' is not a whole number from 6 to 7 for n = "
                    u"1000000, nor the default 0"},
        RefusalCase{"UniversalSevenAtAMillion", &P::universalBlockLength, 7, 1000000, nullptr},
        RefusalCase{"UniversalEightAtAMillion", &P::universalBlockLength, 8, 1000000,
                    u"Universal L (0: by n): '8' is not a whole number from 6 to 7 for n = "
                    u"1000000, nor the default 0"},
        RefusalCase{"UniversalEightFromItsTableRow", &P::universalBlockLength, 8, 2068480, nullptr},
        RefusalCase{"UniversalSixteenAtItsRow", &P::universalBlockLength, 16, 1059061760, nullptr},
        RefusalCase{"UniversalSeventeen", &P::universalBlockLength, 17, 2000000000,
                    u"Universal L (0: by n): '17' is not a whole number from 6 to 16 for n = "
                    u"2000000000, nor the default 0"},
        RefusalCase{"UniversalBelowItsTable", &P::universalBlockLength, 6, 387839,
                    u"Universal L (0: by n): '6' does not fit n = 387839: only the default 0 "
                    u"does"},
        RefusalCase{"UniversalByTableAtAnyN", &P::universalBlockLength, 0, 1000, nullptr},
        RefusalCase{"LinearBelowFiveHundred", &P::linearComplexityBlockLength, 499, 1000000,
                    u"Linear complexity M: '499' is not a whole number from 500 to 5000 for n = "
                    u"1000000, nor the default 500"},
        RefusalCase{"LinearTwoHundredBlocks", &P::linearComplexityBlockLength, 5000, 1000000,
                    nullptr},
        RefusalCase{"LinearFewerBlocks", &P::linearComplexityBlockLength, 5000, 999999,
                    u"Linear complexity M: '5000' is not a whole number from 500 to 4999 for n = "
                    u"999999, nor the default 500"},
        RefusalCase{"LinearAboveFiveThousand", &P::linearComplexityBlockLength, 5001, 10000000,
                    u"Linear complexity M: '5001' is not a whole number from 500 to 5000 for n = "
                    u"10000000, nor the default 500"},
        RefusalCase{"SerialOne", &P::serialLength, 1, 1000000,
                    u"Serial m: '1' is not a whole number from 2 to 16 for n = 1000000, nor the "
                    u"default 16"},
        RefusalCase{"SerialSeventeen", &P::serialLength, 17, 1000000,
                    u"Serial m: '17' is not a whole number from 2 to 16 for n = 1000000, nor the "
                    u"default 16"},
        RefusalCase{"SerialSeventeenAtTwoToTheTwenty", &P::serialLength, 17, 1U << 20, nullptr},
        RefusalCase{"SerialOnThirtyTwoBits", &P::serialLength, 3, 32,
                    u"Serial m: '3' is not a whole number from 2 to 2 for n = 32, nor the default "
                    u"16"},
        RefusalCase{"SerialOnSixteenBits", &P::serialLength, 2, 16,
                    u"Serial m: '2' does not fit n = 16: only the default 16 does"},
        RefusalCase{"SerialDefaultOnFewBits", &P::serialLength, 16, 1000, nullptr},
        RefusalCase{"EntropyZero", &P::entropyLength, 0, 1000000,
                    u"Approximate entropy m: '0' is not a whole number from 1 to 13 for n = "
                    u"1000000, nor the default 10"},
        RefusalCase{"EntropyThirteen", &P::entropyLength, 13, 1000000, nullptr},
        RefusalCase{"EntropyFourteen", &P::entropyLength, 14, 1000000,
                    u"Approximate entropy m: '14' is not a whole number from 1 to 13 for n = "
                    u"1000000, nor the default 10"}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });

TEST(BatteryParameters, DefaultsAreTakenAtAnyLength)
{
    for (const std::size_t n : {1U, 100U, 1000U, 1000000U})
        EXPECT_FALSE(parameterRefusal({}, n)) << n;
}

TEST(BatteryParameters, RefusalReadsInRussian)
{
    BatteryParameters parameters;
    parameters.serialLength = 17;
    const std::optional<ParameterRefusal> refusal = parameterRefusal(parameters, 1000000);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(
        refusal->message(QStringLiteral("--serial-m"), QStringLiteral("17"), Language::Russian),
        u"--serial-m: «17» — нужно целое число от 2 до 16 при n = 1000000 или 16 (по "
        u"умолчанию)");
}

// The help and the tooltips state each default as the table holds it; the options, keys and
// captions name one parameter each.
TEST(BatteryParameters, DescriptionsNameTheirDefaultsAndNamesAreUnique)
{
    QSet<QString> names;
    for (const BatteryParameter &parameter : batteryParameters()) {
        const QString standard = QString::number(defaultValue(parameter));
        for (const Language language : {Language::Russian, Language::English}) {
            const QString description = parameter.description.text(language);
            EXPECT_TRUE(
                description.contains(QStringLiteral(" ") + standard + QStringLiteral(";")) ||
                description.contains(QStringLiteral(" ") + standard + QStringLiteral(" ")) ||
                description.contains(QStringLiteral(" ") + standard + QStringLiteral(":")))
                << description.toStdString();
            names.insert(parameter.caption.text(language));
        }
        names.insert(QString::fromLatin1(parameter.option));
        names.insert(QString::fromLatin1(parameter.key));
    }
    EXPECT_EQ(names.size(), 4 * static_cast<qsizetype>(batteryParameters().size()));
}

const BatteryTest &blockFrequency()
{
    return batteryTests()[1];
}

// Section 2.2.8's example: the 100 bits of π in blocks of M = 10, through the battery's own
// entry with its parameter changed.
TEST(BatteryParameters, ChangedBlockLengthGivesThePrintedExample)
{
    BatteryParameters parameters;
    parameters.blockFrequencyLength = 10;
    const BatteryResult result =
        runBatteryTest(blockFrequency(), bitsOfText(HundredBitsOfPi), parameters);
    ASSERT_TRUE(result.applies());
    EXPECT_NEAR(result.pValues[0], 0.706438, PrintedDigits);
}

// Two blocks of 50: with one degree of freedom per block, P = Q(1, χ²/2) = e^(−χ²/2), with
// χ² = 4 M Σ (ones / M − 1/2)², worked out here from the bits themselves.
TEST(BatteryParameters, ChangedBlockLengthGivesTheChiSquareOfItsBlocks)
{
    const Bits bits = bitsOfText(HundredBitsOfPi);
    constexpr int Half = 50;
    double squares = 0;
    for (std::size_t block = 0; block < 2; ++block) {
        int ones = 0;
        for (std::size_t bit = 0; bit < Half; ++bit)
            ones += bits[block * Half + bit];
        const double share = static_cast<double>(ones) / Half - 0.5;
        squares += share * share;
    }
    const double predicted = std::exp(-4.0 * Half * squares / 2);
    BatteryParameters parameters;
    parameters.blockFrequencyLength = Half;
    const BatteryResult result = runBatteryTest(blockFrequency(), bits, parameters);
    ASSERT_TRUE(result.applies());
    EXPECT_NEAR(result.pValues[0], predicted, 1e-12);
    // Far from the example's P-value with M = 10.
    EXPECT_GT(std::fabs(result.pValues[0] - 0.706438), 0.1);
}
} // namespace
