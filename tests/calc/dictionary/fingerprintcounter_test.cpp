// Kestrune tests — counting strings by fingerprint: exact counts across flushes and parts,
// fingerprints that share a key, counts beyond an entry's field, the limit and the sketch
// beyond it, repeats combined while adding, many counts looked up at once, and a cancelled
// finish and join.
#include "calc/bytecounter.h"
#include "calc/dictionary/distinctsketch.h"
#include "calc/dictionary/fingerprintcounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
Fingerprint printOf(int number)
{
    return FingerprintCounter::fingerprintOf(std::to_string(number));
}
} // namespace

// Two parts of many strings each: the union runs on two threads over the partitions, so
// strings in either half of them are counted, and counted once.
TEST(FingerprintCounter, LargePartsJoinExactly)
{
    auto first = std::make_unique<FingerprintCounter>(std::size_t{1} << 24);
    auto second = std::make_unique<FingerprintCounter>(std::size_t{1} << 24);
    for (int number = 0; number < 300'000; ++number)
        first->add(printOf(number), 1);
    for (int number = 200'000; number < 500'000; ++number)
        second->add(printOf(number), 1);
    first->addAll(std::move(second));
    EXPECT_EQ(first->distinct(), 500'000);
    EXPECT_EQ(first->countOf(printOf(250'000)), 2u);
}

// Counts looked up many at once (split over two threads, with the places fetched ahead)
// are those looked up one by one: strings in one part, in both, and in neither.
TEST(FingerprintCounter, ManyCountsAtOnceAreTheCountsOneByOne)
{
    auto first = std::make_unique<FingerprintCounter>(std::size_t{1} << 24);
    auto second = std::make_unique<FingerprintCounter>(std::size_t{1} << 24);
    for (int number = 0; number < 100'000; ++number) {
        first->add(printOf(number), 1 + number % 3);
        second->add(printOf(number + 50'000), 2);
    }
    first->addAll(std::move(second));
    std::vector<Fingerprint> prints;
    for (int number = 0; number < 160'001; number += 7)
        prints.push_back(printOf(number));
    const std::vector<quint64> counts = first->countsOf(prints);
    ASSERT_EQ(counts.size(), prints.size());
    for (std::size_t index = 0; index < prints.size(); ++index)
        EXPECT_EQ(counts[index], first->countOf(prints[index])) << index;
    EXPECT_EQ(counts[1], 2u);      // 7: in the first part only, 1 + 7 % 3
    EXPECT_EQ(counts[10'000], 4u); // 70 000: in both, 1 + 70 000 % 3 and 2
    EXPECT_EQ(counts[22'857], 0u); // 159 999: in neither
    EXPECT_TRUE(first->countsOf({}).empty());
}

// More strings than one buffer holds, each added once and every tenth four times more:
// the counts come out exact after the buffer has been merged into the run many times.
TEST(FingerprintCounter, CountsAcrossManyFlushes)
{
    FingerprintCounter counter(std::size_t{1} << 24);
    constexpr int Strings = 1'500'000;
    for (int round = 0; round < 5; ++round) {
        for (int number = 0; number < Strings; ++number) {
            if (round == 0 || number % 10 == 0)
                counter.add(printOf(number), 1);
        }
    }
    EXPECT_TRUE(counter.isExact());
    EXPECT_EQ(counter.distinct(), Strings);
    EXPECT_EQ(counter.countOf(printOf(0)), 5u);
    EXPECT_EQ(counter.countOf(printOf(7)), 1u);
    EXPECT_EQ(counter.countOf(printOf(1'499'990)), 5u);
    EXPECT_EQ(counter.countOf(printOf(Strings)), 0u);
}

// Counts beyond what an entry's field holds stay exact: a string added one at a time among
// others (so that it leaves its recent slot now and then, and its entries' sums pass the
// field), one added with a count beyond 32 bits, and one counted in place past the field, in
// two parts joined, looked up one by one and many at once.
TEST(FingerprintCounter, CountsBeyondAnEntrysFieldStayExact)
{
    auto first = std::make_unique<FingerprintCounter>(std::size_t{1} << 24);
    auto second = std::make_unique<FingerprintCounter>(std::size_t{1} << 24);
    constexpr int Rounds = 150'000;
    for (int number = 0; number < Rounds; ++number) {
        first->add(printOf(-1), 1);
        first->add(printOf(number), 1);
    }
    second->add(printOf(-1), 5'000'000'000);
    for (int number = 0; number < 1000; ++number)
        second->add(printOf(-2), 100);
    first->addAll(std::move(second));
    EXPECT_EQ(first->distinct(), Rounds + 2);
    EXPECT_EQ(first->countOf(printOf(-1)), 5'000'000'000u + Rounds);
    EXPECT_EQ(first->countOf(printOf(-2)), 100'000u);
    const std::vector<Fingerprint> prints{printOf(-1), printOf(-2), printOf(5), printOf(Rounds)};
    const std::vector<quint64> expected{5'000'000'000u + Rounds, 100'000u, 1u, 0u};
    EXPECT_EQ(first->countsOf(prints), expected);
}

// Two strings whose keys agree are told apart by their check bits.
TEST(FingerprintCounter, SameKeyOtherCheckIsAnotherString)
{
    FingerprintCounter counter(100);
    counter.add({42, 1}, 3);
    counter.add({42, 2}, 5);
    counter.add({42, 1}, 1);
    EXPECT_EQ(counter.distinct(), 2);
    EXPECT_EQ(counter.countOf({42, 1}), 4u);
    EXPECT_EQ(counter.countOf({42, 2}), 5u);
    EXPECT_EQ(counter.countOf({42, 3}), 0u);
}

// The parts of two threads: strings in both count once, their counts add up.
TEST(FingerprintCounter, PartsJoinWithoutCountingTwice)
{
    auto first = std::make_unique<FingerprintCounter>(1000);
    auto second = std::make_unique<FingerprintCounter>(1000);
    for (int number = 0; number < 600; ++number)
        first->add(printOf(number), 1);
    for (int number = 400; number < 900; ++number)
        second->add(printOf(number), 2);
    first->addAll(std::move(second));
    EXPECT_TRUE(first->isExact());
    EXPECT_EQ(first->distinct(), 900);
    EXPECT_EQ(first->countOf(printOf(399)), 1u);
    EXPECT_EQ(first->countOf(printOf(500)), 3u);
    EXPECT_EQ(first->countOf(printOf(899)), 2u);
}

// Past the limit the run holds no more (memory stays flat), the strings it holds still
// count, and the number of distinct strings is the sketch's, within its bound.
TEST(FingerprintCounter, BeyondTheLimitTheSketchEstimates)
{
    constexpr std::size_t Limit = 10'000;
    constexpr int Strings = 2'000'000;
    FingerprintCounter counter(Limit);
    for (int number = 0; number < Strings; ++number)
        counter.add(printOf(number), 1);
    EXPECT_FALSE(counter.isExact());
    const long double estimate = counter.distinct();
    EXPECT_LE(std::fabs(estimate - Strings), Strings * DistinctSketch::RelativeErrorBound);
    quint64 held = 0;
    for (int number = 0; number < Strings; ++number)
        held += counter.countOf(printOf(number)) != 0 ? 1 : 0;
    EXPECT_EQ(held, Limit);
}

// Parts joined when only one is past its limit: the estimate counts the strings of the part
// that held all of its own too, and those of both once. Giving that part's strings to the
// sketch stops when cancelled, and a later count takes it up.
TEST(FingerprintCounter, EstimateOfPartsCountsThePartBelowItsLimit)
{
    constexpr int Strings = 200'000;
    auto full = std::make_unique<FingerprintCounter>(1000);
    auto roomy = std::make_unique<FingerprintCounter>(std::size_t{1} << 24);
    for (int number = 0; number < Strings; ++number) {
        full->add(printOf(number), 1);
        roomy->add(printOf(number + Strings / 2), 1);
    }
    full->addAll(std::move(roomy));
    ASSERT_TRUE(full->finish({}));
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(full->countDistinct(CountControl{&cancel, {}}));
    constexpr long double Union = Strings * 3 / 2;
    EXPECT_LE(std::fabs(full->distinct() - Union), Union * DistinctSketch::RelativeErrorBound);
    EXPECT_FALSE(full->isExact());
}

// Strings that come back again and again are combined while they are added, so what waits
// to be sorted stays near the number of distinct strings, not of adds.
TEST(FingerprintCounter, RepeatsAreCombinedWhileAdding)
{
    FingerprintCounter counter(std::size_t{1} << 24);
    constexpr int Strings = 100'000;
    constexpr int Rounds = 30;
    for (int round = 0; round < Rounds; ++round) {
        for (int number = 0; number < Strings; ++number)
            counter.add(printOf(number), 1);
    }
    EXPECT_LT(counter.waiting(), std::size_t{Rounds} * Strings / 4);
    EXPECT_EQ(counter.distinct(), Strings);
    EXPECT_EQ(counter.countOf(printOf(12'345)), quint64{Rounds});
    EXPECT_EQ(counter.waiting(), 0u);
}

// A cancelled finish stops before it has sorted everything; a later one takes up the rest.
TEST(FingerprintCounter, CancelledFinishLeavesTheRestForLater)
{
    FingerprintCounter counter(std::size_t{1} << 24);
    constexpr int Strings = 1'000'000;
    for (int number = 0; number < Strings; ++number)
        counter.add(printOf(number), 1);
    std::atomic<bool> cancel{true};
    const CountControl cancelled{&cancel, {}};
    EXPECT_FALSE(counter.finish(cancelled));
    EXPECT_FALSE(counter.countDistinct(cancelled));
    EXPECT_GT(counter.waiting(), 0u);
    EXPECT_TRUE(counter.countDistinct({}));
    EXPECT_EQ(counter.waiting(), 0u);
    EXPECT_EQ(counter.distinct(), Strings);
}

// The join of two finished parts stops when cancelled, and a later count still gives the union.
TEST(FingerprintCounter, CancelledJoinOfPartsCountsLater)
{
    auto first = std::make_unique<FingerprintCounter>(1000);
    auto second = std::make_unique<FingerprintCounter>(1000);
    for (int number = 0; number < 600; ++number) {
        first->add(printOf(number), 1);
        second->add(printOf(number + 300), 1);
    }
    first->addAll(std::move(second));
    ASSERT_TRUE(first->finish({})); // only the join is left
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(first->countDistinct(CountControl{&cancel, {}}));
    EXPECT_TRUE(first->countDistinct({}));
    EXPECT_EQ(first->distinct(), 900);
}

// A long run of distinct strings sends later adds past the table of recent ones, straight to
// the partitions, until the table is tried again: counts stay exact across the switches both
// ways, for strings counted in the table and past it, with counts beyond an entry's field,
// and for a string whose count is split between a slot of the table and the partitions.
TEST(FingerprintCounter, AddsPastTheRecentTableCountTheSame)
{
    FingerprintCounter counter(std::size_t{1} << 24);
    std::vector<std::pair<Fingerprint, quint64>> expected;
    // Held in a slot before the table is left out, then added again past it.
    counter.add(printOf(-1), 3);
    constexpr int Distinct = 200'000; // the table is left out after about 10 000
    for (int number = 0; number < Distinct; ++number)
        counter.add(printOf(number), 1);
    counter.add(printOf(-1), 4);
    counter.add(printOf(-2), 5'000'000'000);
    for (int round = 0; round < 70'000; ++round)
        counter.add(printOf(-3), 1);
    // Past the million adds that skip the table: it is tried again, and kept, as these repeat.
    for (int round = 0; round < 1'200'000; ++round)
        counter.add(printOf(round % 1000), 2);
    counter.add(printOf(-2), 7);
    expected.emplace_back(printOf(-1), 7);
    expected.emplace_back(printOf(-2), 5'000'000'007);
    expected.emplace_back(printOf(-3), 70'000);
    expected.emplace_back(printOf(0), 1 + 2 * 1200);
    expected.emplace_back(printOf(999), 1 + 2 * 1200);
    expected.emplace_back(printOf(1000), 1);
    expected.emplace_back(printOf(Distinct - 1), 1);
    expected.emplace_back(printOf(Distinct), 0);
    for (const auto &[print, count] : expected)
        EXPECT_EQ(counter.countOf(print), count);
    EXPECT_EQ(counter.distinct(), Distinct + 3);
}
