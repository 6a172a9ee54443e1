// Kestrune — Maurer's "universal statistical" test.
#include "calc/randomness/universal.h"

#include "calc/randomness/specialfunctions.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {
// The expected value and the variance of fn for a random sequence, by block length 1..16,
// as the publication tabulates them.
struct UniversalMoments {
    double expected;
    double variance;
};
constexpr std::array<UniversalMoments, UniversalLongestBlock> Moments = {{
    {0.7326495, 0.690},
    {1.5374383, 1.338},
    {2.4016068, 1.901},
    {3.3112247, 2.358},
    {4.2534266, 2.705},
    {5.2177052, 2.954},
    {6.1962507, 3.125},
    {7.1836656, 3.238},
    {8.1764248, 3.311},
    {9.1723243, 3.356},
    {10.170032, 3.384},
    {11.168765, 3.401},
    {12.168070, 3.410},
    {13.167693, 3.416},
    {14.167488, 3.419},
    {15.167379, 3.421},
}};

constexpr Bilingual BlockOutOfRange = {u"длина блока L вне пределов 6…16",
                                       u"block length L outside 6…16"};
constexpr Bilingual TooShort = {u"последовательность короче 1010 · 2^L · L бит",
                                u"sequence shorter than 1010 · 2^L · L bits"};
constexpr Bilingual TooShortForAny = {u"последовательность короче 387 840 бит",
                                      u"sequence shorter than 387 840 bits"};

std::size_t shortestSequence(int blockLength)
{
    const std::size_t values = std::size_t{1} << blockLength;
    return (UniversalInitialisationPerValue + UniversalTestPerValue) * values *
           static_cast<std::size_t>(blockLength);
}
} // namespace

int universalBlockLength(std::size_t bits)
{
    int chosen = 0;
    for (int length = UniversalShortestBlock; length <= UniversalLongestBlock; ++length)
        if (bits >= shortestSequence(length))
            chosen = length;
    return chosen;
}

int universalBlockLengthUsed(int blockLength, std::size_t bits)
{
    return blockLength == 0 ? universalBlockLength(bits) : blockLength;
}

double universalStatistic(const Bits &bits, int blockLength, int initialisationBlocks)
{
    const std::size_t blocks = bits.size() / static_cast<std::size_t>(blockLength);
    // The block number (from 1) where each value was last seen; 0: not yet.
    std::vector<std::size_t> lastSeen(std::size_t{1} << blockLength, 0);
    double sum = 0;
    const std::uint8_t *bit = bits.data();
    for (std::size_t block = 1; block <= blocks; ++block) {
        unsigned value = 0;
        for (int index = 0; index < blockLength; ++index)
            value = (value << 1) | *bit++;
        if (block > static_cast<std::size_t>(initialisationBlocks))
            sum += std::log2(static_cast<double>(block - lastSeen[value]));
        lastSeen[value] = block;
    }
    const auto testBlocks =
        static_cast<double>(blocks - static_cast<std::size_t>(initialisationBlocks));
    return sum / testBlocks;
}

BatteryResult universalTest(const Bits &bits, int blockLength)
{
    const int length = universalBlockLengthUsed(blockLength, bits.size());
    if (blockLength != 0 && (length < UniversalShortestBlock || length > UniversalLongestBlock))
        return {{}, BlockOutOfRange};
    if (length == 0)
        return {{}, TooShortForAny};
    if (bits.size() < shortestSequence(length))
        return {{}, TooShort};

    const int initialisation = UniversalInitialisationPerValue << length;
    const double statistic = universalStatistic(bits, length, initialisation);
    const auto testBlocks = static_cast<double>(bits.size() / static_cast<std::size_t>(length) -
                                                static_cast<std::size_t>(initialisation));
    const double inverseLength = 1.0 / length;
    // The publication's correction of the standard deviation for blocks that are not
    // independent.
    const double c = 0.7 - 0.8 * inverseLength +
                     (4 + 32 * inverseLength) * std::pow(testBlocks, -3 * inverseLength) / 15;
    const UniversalMoments &moments = Moments[static_cast<std::size_t>(length - 1)];
    const double sigma = c * std::sqrt(moments.variance / testBlocks);
    return {{erfcOf(std::fabs(statistic - moments.expected) / (std::numbers::sqrt2 * sigma))},
            std::nullopt};
}
