// Kestrune — the table of the statistical test battery.
#include "calc/randomness/battery.h"

#include "calc/randomness/cusum.h"
#include "calc/randomness/excursions.h"
#include "calc/randomness/frequency.h"
#include "calc/randomness/linearcomplexity.h"
#include "calc/randomness/rank.h"
#include "calc/randomness/reasons.h"
#include "calc/randomness/runs.h"
#include "calc/randomness/serial.h"
#include "calc/randomness/spectral.h"
#include "calc/randomness/templates.h"
#include "calc/randomness/universal.h"

#include <array>

namespace {
constexpr Bilingual ShorterThanThousand = {u"последовательность короче 1000 бит",
                                           u"sequence shorter than 1000 bits"};
constexpr Bilingual ShorterThanMillion = {u"последовательность короче 10⁶ бит",
                                          u"sequence shorter than 10⁶ bits"};
constexpr Bilingual FewerThanRankMatrices = {u"последовательность короче 38 912 бит (38 матриц)",
                                             u"sequence shorter than 38 912 bits (38 matrices)"};

constexpr std::size_t Hundred = 100;
constexpr std::size_t Thousand = 1000;
constexpr std::size_t Million = 1000000;
constexpr std::size_t RankMatrices = 38 * 1024;

constexpr Bilingual NameWithParameter = {u"%1 (%2)", u"%1 (%2)"};

QString equation(const char16_t *symbol, int value)
{
    return QStringLiteral("%1 = %2").arg(QString::fromUtf16(symbol)).arg(value);
}

BatteryResult frequencyRun(const Bits &bits, const BatteryParameters &)
{
    return frequencyTest(bits);
}

BatteryResult blockFrequencyRun(const Bits &bits, const BatteryParameters &parameters)
{
    return blockFrequencyTest(bits, parameters.blockFrequencyLength);
}

BatteryResult runsRun(const Bits &bits, const BatteryParameters &)
{
    return runsTest(bits);
}

BatteryResult longestRunRun(const Bits &bits, const BatteryParameters &)
{
    return longestRunOfOnesTest(bits);
}

BatteryResult rankRun(const Bits &bits, const BatteryParameters &)
{
    return binaryMatrixRankTest(bits);
}

BatteryResult spectralRun(const Bits &bits, const BatteryParameters &)
{
    return spectralTest(bits);
}

BatteryResult nonOverlappingRun(const Bits &bits, const BatteryParameters &parameters)
{
    return nonOverlappingTemplateTest(bits, parameters.templateLength);
}

BatteryResult overlappingRun(const Bits &bits, const BatteryParameters &parameters)
{
    return overlappingTemplateTest(bits, parameters.overlappingTemplateLength);
}

BatteryResult universalRun(const Bits &bits, const BatteryParameters &parameters)
{
    return universalTest(bits, parameters.universalBlockLength);
}

BatteryResult linearComplexityRun(const Bits &bits, const BatteryParameters &parameters)
{
    return linearComplexityTest(bits, parameters.linearComplexityBlockLength);
}

BatteryResult serialRun(const Bits &bits, const BatteryParameters &parameters)
{
    return serialTest(bits, parameters.serialLength);
}

BatteryResult approximateEntropyRun(const Bits &bits, const BatteryParameters &parameters)
{
    return approximateEntropyTest(bits, parameters.entropyLength);
}

BatteryResult cumulativeSumsRun(const Bits &bits, const BatteryParameters &)
{
    return cumulativeSumsTest(bits);
}

BatteryResult excursionsRun(const Bits &bits, const BatteryParameters &)
{
    return randomExcursionsTest(bits);
}

BatteryResult excursionsVariantRun(const Bits &bits, const BatteryParameters &)
{
    return randomExcursionsVariantTest(bits);
}

QString blockFrequencyShown(const BatteryParameters &parameters, std::size_t)
{
    return equation(u"M", parameters.blockFrequencyLength);
}

// Fixed by the publication's table of M by n, shown all the same.
QString longestRunShown(const BatteryParameters &, std::size_t n)
{
    const std::size_t length = longestRunBlockLength(n);
    return length == 0 ? QString() : equation(u"M", static_cast<int>(length));
}

QString nonOverlappingShown(const BatteryParameters &parameters, std::size_t)
{
    return equation(u"m", parameters.templateLength);
}

QString overlappingShown(const BatteryParameters &parameters, std::size_t)
{
    return equation(u"m", parameters.overlappingTemplateLength);
}

QString universalShown(const BatteryParameters &parameters, std::size_t n)
{
    const int length = universalBlockLengthUsed(parameters.universalBlockLength, n);
    return length == 0 ? QString() : equation(u"L", length);
}

QString linearComplexityShown(const BatteryParameters &parameters, std::size_t)
{
    return equation(u"M", parameters.linearComplexityBlockLength);
}

QString serialShown(const BatteryParameters &parameters, std::size_t)
{
    return equation(u"m", parameters.serialLength);
}

QString approximateEntropyShown(const BatteryParameters &parameters, std::size_t)
{
    return equation(u"m", parameters.entropyLength);
}

constexpr std::array Tests = {
    BatteryTest{{u"Частотный (монобит)", u"Frequency (monobit)"},
                frequencyRun,
                LengthRecommendation{Hundred, ShorterThanHundredBits}},
    BatteryTest{{u"Частотный в блоках", u"Frequency within a block"},
                blockFrequencyRun,
                LengthRecommendation{Hundred, ShorterThanHundredBits},
                blockFrequencyShown},
    BatteryTest{
        {u"Серии", u"Runs"}, runsRun, LengthRecommendation{Hundred, ShorterThanHundredBits}},
    BatteryTest{{u"Самая длинная серия единиц в блоке", u"Longest run of ones in a block"},
                longestRunRun,
                std::nullopt,
                longestRunShown},
    BatteryTest{{u"Ранг двоичных матриц 32 × 32", u"Binary matrix rank (32 × 32)"},
                rankRun,
                LengthRecommendation{RankMatrices, FewerThanRankMatrices}},
    BatteryTest{{u"Дискретное преобразование Фурье (спектральный)",
                 u"Discrete Fourier transform (spectral)"},
                spectralRun,
                LengthRecommendation{Thousand, ShorterThanThousand}},
    BatteryTest{{u"Непересекающиеся шаблоны", u"Non-overlapping template matching"},
                nonOverlappingRun,
                std::nullopt,
                nonOverlappingShown},
    BatteryTest{{u"Пересекающиеся шаблоны", u"Overlapping template matching"},
                overlappingRun,
                LengthRecommendation{Million, ShorterThanMillion},
                overlappingShown},
    // The universal, serial and approximate entropy tests check bounds of their own, which
    // depend on their parameters.
    BatteryTest{{u"Универсальный тест Маурера", u"Maurer's universal statistical"},
                universalRun,
                std::nullopt,
                universalShown},
    BatteryTest{{u"Линейная сложность", u"Linear complexity"},
                linearComplexityRun,
                LengthRecommendation{Million, ShorterThanMillion},
                linearComplexityShown},
    BatteryTest{{u"Периодичность", u"Serial"}, serialRun, std::nullopt, serialShown},
    BatteryTest{{u"Приближённая энтропия", u"Approximate entropy"},
                approximateEntropyRun,
                std::nullopt,
                approximateEntropyShown},
    BatteryTest{{u"Кумулятивные суммы (вперёд и назад)", u"Cumulative sums (forward and backward)"},
                cumulativeSumsRun,
                LengthRecommendation{Hundred, ShorterThanHundredBits}},
    BatteryTest{{u"Случайные экскурсии", u"Random excursions"},
                excursionsRun,
                LengthRecommendation{Million, ShorterThanMillion}},
    BatteryTest{{u"Случайные экскурсии, вариант", u"Random excursions variant"},
                excursionsVariantRun,
                LengthRecommendation{Million, ShorterThanMillion}},
};
} // namespace

std::span<const BatteryTest> batteryTests()
{
    return Tests;
}

QString batteryTestName(const BatteryTest &test, const BatteryParameters &parameters, std::size_t n,
                        Language language)
{
    const QString name = test.name.text(language);
    const QString parameter = test.shownParameter ? test.shownParameter(parameters, n) : QString();
    return parameter.isEmpty() ? name : NameWithParameter.text(language).arg(name, parameter);
}

BatteryResult runBatteryTest(const BatteryTest &test, const Bits &bits,
                             const BatteryParameters &parameters)
{
    if (test.recommended && bits.size() < test.recommended->bits)
        return {{}, test.recommended->shorter};
    return test.run(bits, parameters);
}
