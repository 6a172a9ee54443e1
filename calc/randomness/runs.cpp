// Kestrune — the runs tests of the statistical battery.
#include "calc/randomness/runs.h"

#include "calc/randomness/reasons.h"
#include "calc/randomness/specialfunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>

namespace {
constexpr Bilingual ShorterThanSmallestBlocks = {u"последовательность короче 128 бит",
                                                 u"sequence shorter than 128 bits"};

constexpr std::size_t MostClasses = 7;

// One row of the publication's table: from how many bits the block length M applies, the
// longest runs that bound the first and last classes (runs up to `shortest` fall in the
// first class, from `shortest + classes − 1` in the last), and each class's probability.
struct LongestRunBlocks {
    std::size_t fromBits;
    std::size_t blockLength;
    int shortest;
    std::size_t classes;
    std::array<double, MostClasses> probabilities;
};

// For M = 8 and 128 the exact probabilities (the publication rounds them to four decimals);
// for M = 10 000 the publication's own four-decimal values, which its reference P-values
// are computed from (they come from an approximation: the exact first class is 0.0866).
constexpr std::array<LongestRunBlocks, 3> LongestRunTable = {{
    {128, 8, 1, 4, {0.21484375, 0.3671875, 0.23046875, 0.1875}},
    {6272,
     128,
     4,
     6,
     {0.1174035788, 0.2429559593, 0.2493634832, 0.1751770603, 0.1027010713, 0.1123988471}},
    {750000, 10000, 10, 7, {0.0882, 0.2092, 0.2483, 0.1933, 0.1208, 0.0675, 0.0727}},
}};

// The table's row for n bits: the last whose length n reaches; rend() below 128 bits.
auto rowFor(std::size_t n)
{
    return std::find_if(LongestRunTable.rbegin(), LongestRunTable.rend(),
                        [n](const LongestRunBlocks &row) { return n >= row.fromBits; });
}

int longestRunOfOnes(Bits::const_iterator begin, Bits::const_iterator end)
{
    int longest = 0;
    int run = 0;
    for (auto bit = begin; bit != end; ++bit) {
        run = *bit ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}
} // namespace

BatteryResult runsTest(const Bits &bits)
{
    if (bits.size() < 2)
        return {{}, ShorterThanTwoBits};
    const auto n = static_cast<std::int64_t>(bits.size());
    const auto ones = static_cast<std::int64_t>(std::accumulate(bits.begin(), bits.end(), 0LL));
    // |π − 1/2| ≥ 2/√n, in integers: (2·ones − n)² ≥ 16n.
    const std::int64_t excess = 2 * ones - n;
    if (excess * excess >= 16 * n)
        return {{0.0}, {}};
    std::int64_t runs = 1;
    for (std::size_t k = 1; k < bits.size(); ++k)
        runs += bits[k] != bits[k - 1];
    const double length = static_cast<double>(n);
    const double share = static_cast<double>(ones) / length;
    const double spread = share * (1 - share);
    const double deviation = std::fabs(static_cast<double>(runs) - 2 * length * spread);
    return {{erfcOf(deviation / (2 * std::sqrt(2 * length) * spread))}, {}};
}

std::size_t longestRunBlockLength(std::size_t n)
{
    const auto row = rowFor(n);
    return row == LongestRunTable.rend() ? 0 : row->blockLength;
}

BatteryResult longestRunOfOnesTest(const Bits &bits)
{
    const auto row = rowFor(bits.size());
    if (row == LongestRunTable.rend())
        return {{}, ShorterThanSmallestBlocks};
    const std::size_t blocks = bits.size() / row->blockLength;
    std::array<std::size_t, MostClasses> counts{};
    for (std::size_t block = 0; block < blocks; ++block) {
        const auto begin = bits.begin() + static_cast<std::ptrdiff_t>(block * row->blockLength);
        const int longest =
            longestRunOfOnes(begin, begin + static_cast<std::ptrdiff_t>(row->blockLength));
        const int lastClass = static_cast<int>(row->classes) - 1;
        ++counts[static_cast<std::size_t>(std::clamp(longest - row->shortest, 0, lastClass))];
    }
    double chiSquare = 0;
    for (std::size_t k = 0; k < row->classes; ++k) {
        const double expected = static_cast<double>(blocks) * row->probabilities[k];
        const double difference = static_cast<double>(counts[k]) - expected;
        chiSquare += difference * difference / expected;
    }
    return {{igamc(static_cast<double>(row->classes - 1) / 2, chiSquare / 2)}, {}};
}
