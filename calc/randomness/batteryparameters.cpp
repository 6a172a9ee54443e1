// Kestrune — the parameters of the battery's tests and their bounds. Each bound comes from
// the recommendations of the publication's section on its test, as cited at each.
#include "calc/randomness/batteryparameters.h"

#include "calc/randomness/linearcomplexity.h"
#include "calc/randomness/templates.h"
#include "calc/randomness/universal.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {
constexpr Bilingual WholeOutOfBounds = {u"%1: «%2» — нужно целое число от %3 до %4",
                                        u"%1: '%2' is not a whole number from %3 to %4"};
constexpr Bilingual OutOfBoundsForLength = {
    u"%1: «%2» — нужно целое число от %3 до %4 при n = %5 или %6 (по умолчанию)",
    u"%1: '%2' is not a whole number from %3 to %4 for n = %5, nor the default %6"};
constexpr Bilingual NoneFitsLength = {
    u"%1: «%2» — при n = %3 подходит только значение по умолчанию %4",
    u"%1: '%2' does not fit n = %3: only the default %4 does"};

// Section 2.2.7: M ≥ 20, M > 0.01 n and N = ⌊n / M⌋ < 100 blocks (the two last are one
// rule), and at least one block.
constexpr long long FrequencyShortestBlock = 20;
constexpr long long FrequencyMostBlocks = 100;
// Sections 2.11.7 and 2.12.7: m < ⌊log2 n⌋ − 2 for the serial test, m < ⌊log2 n⌋ − 5 for
// the approximate entropy.
constexpr long long SerialShortest = 2;
constexpr long long SerialMargin = 2;
constexpr long long EntropyShortest = 1;
constexpr long long EntropyMargin = 5;

long long floorLog2(std::size_t n)
{
    return n == 0 ? 0 : std::bit_width(n) - 1;
}

ParameterBounds blockFrequencyBounds(std::size_t n)
{
    const auto length = static_cast<long long>(n);
    return {std::max(FrequencyShortestBlock, length / FrequencyMostBlocks + 1), length, true};
}

// Section 2.7.7 recommends m = 9 or 10; its table of aperiodic templates runs from 2 to 21.
ParameterBounds templateBounds(std::size_t)
{
    return {ShortestTemplate, LongestTemplate, false};
}

// Section 2.8.7: m = 9 or 10, for blocks of 1032 bits.
ParameterBounds overlappingBounds(std::size_t)
{
    return {ShortestOverlappingTemplate, LongestOverlappingTemplate, false};
}

// Section 2.9.7: 6 ≤ L ≤ 16, Q = 10 · 2^L, and n ≥ (Q + K) · L with K ≈ 1000 · 2^L test
// blocks, which is its table of n by L.
ParameterBounds universalBounds(std::size_t n)
{
    return {UniversalShortestBlock, universalBlockLength(n), true};
}

// Section 2.10.7: 500 ≤ M ≤ 5000 and N = ⌊n / M⌋ ≥ 200 blocks.
ParameterBounds linearComplexityBounds(std::size_t n)
{
    const auto mostForBlocks = static_cast<long long>(n / LinearComplexityFewestBlocks);
    return {LinearComplexityShortestBlock,
            std::min<long long>(LinearComplexityLongestBlock, mostForBlocks), true};
}

ParameterBounds serialBounds(std::size_t n)
{
    return {SerialShortest, floorLog2(n) - SerialMargin - 1, true};
}

ParameterBounds entropyBounds(std::size_t n)
{
    return {EntropyShortest, floorLog2(n) - EntropyMargin - 1, true};
}

constexpr std::array Parameters = {
    BatteryParameter{&BatteryParameters::blockFrequencyLength,
                     {u"Частотный в блоках, M", u"Block frequency M"},
                     "block-frequency-m",
                     "blockFrequencyM",
                     "M",
                     {u"Длина блока M частотного теста в блоках (по умолчанию 128; M ≥ 20 и "
                      u"M > n/100).",
                      u"The block length M of the frequency within a block (default 128; "
                      u"M ≥ 20 and M > n/100)."},
                     blockFrequencyBounds},
    BatteryParameter{&BatteryParameters::templateLength,
                     {u"Непересекающиеся шаблоны, m", u"Non-overlapping template m"},
                     "template-m",
                     "templateM",
                     "m",
                     {u"Длина m непересекающихся шаблонов (по умолчанию 9; от 2 до 21, "
                      u"советуют 9 или 10).",
                      u"The length m of the non-overlapping templates (default 9; 2 to 21, "
                      u"9 or 10 advised)."},
                     templateBounds},
    BatteryParameter{&BatteryParameters::overlappingTemplateLength,
                     {u"Пересекающийся шаблон, m", u"Overlapping template m"},
                     "overlapping-m",
                     "overlappingM",
                     "m",
                     {u"Длина m пересекающегося шаблона (по умолчанию 9; 9 или 10).",
                      u"The length m of the overlapping template (default 9; 9 or 10)."},
                     overlappingBounds},
    BatteryParameter{&BatteryParameters::universalBlockLength,
                     {u"Универсальный, L (0 — по n)", u"Universal L (0: by n)"},
                     "universal-l",
                     "universalL",
                     "L",
                     {u"Длина блока L универсального теста (по умолчанию 0 — по таблице для n; "
                      u"от 6 до 16 при n ≥ 1010 · 2^L · L).",
                      u"The block length L of the universal test (default 0: from the table "
                      u"for n; 6 to 16 where n ≥ 1010 · 2^L · L)."},
                     universalBounds},
    BatteryParameter{&BatteryParameters::linearComplexityBlockLength,
                     {u"Линейная сложность, M", u"Linear complexity M"},
                     "linear-complexity-m",
                     "linearComplexityM",
                     "M",
                     {u"Длина блока M теста линейной сложности (по умолчанию 500; от 500 до "
                      u"5000, не меньше 200 блоков).",
                      u"The block length M of the linear complexity (default 500; 500 to 5000, "
                      u"at least 200 blocks)."},
                     linearComplexityBounds},
    BatteryParameter{&BatteryParameters::serialLength,
                     {u"Периодичность, m", u"Serial m"},
                     "serial-m",
                     "serialM",
                     "m",
                     {u"Длина m серийного теста (по умолчанию 16; 2 ≤ m < ⌊log2 n⌋ − 2).",
                      u"The pattern length m of the serial test (default 16; "
                      u"2 ≤ m < ⌊log2 n⌋ − 2)."},
                     serialBounds},
    BatteryParameter{&BatteryParameters::entropyLength,
                     {u"Приближённая энтропия, m", u"Approximate entropy m"},
                     "entropy-m",
                     "entropyM",
                     "m",
                     {u"Длина m теста приближённой энтропии (по умолчанию 10; "
                      u"1 ≤ m < ⌊log2 n⌋ − 5).",
                      u"The pattern length m of the approximate entropy (default 10; "
                      u"1 ≤ m < ⌊log2 n⌋ − 5)."},
                     entropyBounds},
};

} // namespace

std::span<const BatteryParameter> batteryParameters()
{
    return Parameters;
}

int defaultValue(const BatteryParameter &parameter)
{
    return BatteryParameters{}.*parameter.member;
}

int effectiveValue(const BatteryParameter &parameter, const BatteryParameters &parameters,
                   std::size_t n)
{
    const int value = parameters.*parameter.member;
    if (parameter.member == &BatteryParameters::universalBlockLength)
        return universalBlockLengthUsed(value, n);
    return value;
}

QString ParameterRefusal::message(const QString &name, const QString &text, Language language) const
{
    const int standard = defaultValue(*parameter);
    if (!bounds.followsLength)
        return WholeOutOfBounds.text(language).arg(name, text).arg(bounds.least).arg(bounds.most);
    if (bounds.most < bounds.least)
        return NoneFitsLength.text(language).arg(name, text).arg(n).arg(standard);
    return OutOfBoundsForLength.text(language)
        .arg(name, text)
        .arg(bounds.least)
        .arg(bounds.most)
        .arg(n)
        .arg(standard);
}

std::optional<ParameterRefusal> parameterRefusal(const BatteryParameters &parameters, std::size_t n)
{
    for (const BatteryParameter &parameter : Parameters) {
        const int value = parameters.*parameter.member;
        if (value == defaultValue(parameter))
            continue;
        const ParameterBounds bounds = parameter.bounds(n);
        if (value < bounds.least || value > bounds.most)
            return ParameterRefusal{&parameter, value, bounds, n};
    }
    return std::nullopt;
}
