// Kestrune tests — sorted runs of fingerprints: the partition sort at both sides of its
// counting pass and with keys that all agree, in place and as a whole run, combining equal ones,
// counts beyond an entry's field, merging under a limit and the union of several runs.
#include "calc/dictionary/fingerprintruns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <span>
#include <tuple>
#include <utility>

namespace {
FingerprintEntry entry(quint64 key, quint64 check, quint64 count)
{
    return {key, static_cast<quint32>(check << FingerprintCountBits | count)};
}

// Keys that agree in their top `sharedBits` bits (0 or 12), as in one partition, the rest
// random.
std::vector<FingerprintEntry> partitionEntries(std::size_t size, int sharedBits, quint64 seed)
{
    std::mt19937_64 random(seed);
    const quint64 top = sharedBits == 0 ? 0 : quint64{0x5A5} << (64 - 12);
    std::vector<FingerprintEntry> entries;
    for (std::size_t i = 0; i < size; ++i) {
        const quint64 low = random() >> sharedBits;
        entries.push_back(entry(top | low, random() & 0xFFFF, 1 + i % 3));
    }
    return entries;
}

// Sorted in place and as a whole run (its memory traded with the scratch's, which a larger
// earlier sort left longer than the run).
bool sortedAsExpected(std::vector<FingerprintEntry> entries, int sharedBits)
{
    std::vector<FingerprintEntry> expected = entries;
    std::stable_sort(expected.begin(), expected.end(), fingerprintBefore);
    const auto same = [&expected](const std::vector<FingerprintEntry> &sorted) {
        return std::equal(sorted.begin(), sorted.end(), expected.begin(), expected.end(),
                          [](const FingerprintEntry &left, const FingerprintEntry &right) {
                              return sameFingerprint(left, right);
                          });
    };
    std::vector<FingerprintEntry> run = entries;
    FingerprintSortScratch scratch;
    sortFingerprints(entries, sharedBits, scratch);
    scratch.entries.resize(run.size() + 100);
    sortFingerprintRun(run, sharedBits, scratch);
    return same(entries) && same(run);
}

std::vector<std::pair<quint64, quint64>> keysAndCounts(const std::vector<FingerprintEntry> &run)
{
    std::vector<std::pair<quint64, quint64>> result;
    for (const FingerprintEntry &item : run)
        result.emplace_back(item.key, item.checkAndCount & FingerprintCountMask);
    return result;
}
} // namespace

// Below and above the size where the counting pass starts, with 0 and 12 shared top bits.
TEST(FingerprintRuns, SortOrdersByKeyThenCheck)
{
    for (const std::size_t size : {0, 1, 2, 63, 64, 65, 1000, 70'000}) {
        for (const int sharedBits : {0, 12}) {
            EXPECT_TRUE(sortedAsExpected(partitionEntries(size, sharedBits, size), sharedBits))
                << size << " entries, " << sharedBits << " shared bits";
        }
    }
}

// Every key equal (one digit holds them all), keys equal but for the check bits, and a few
// hundred equal keys among random ones.
TEST(FingerprintRuns, SortHandlesKeysThatAgree)
{
    std::vector<FingerprintEntry> sameKey;
    for (quint64 i = 0; i < 5000; ++i)
        sameKey.push_back(entry(42, (i * 7919) % 65536, 1));
    EXPECT_TRUE(sortedAsExpected(sameKey, 0));
    EXPECT_TRUE(sortedAsExpected(std::vector<FingerprintEntry>(3000, entry(7, 3, 1)), 0));
    // Random keys with a few hundred that agree among them: the insertion pass gives up
    // halfway through.
    std::vector<FingerprintEntry> mixed = partitionEntries(20'000, 0, 5);
    for (quint64 i = 0; i < 300; ++i)
        mixed[i * 61] = entry(quint64{1} << 63, (i * 7919) % 65536, 1);
    EXPECT_TRUE(sortedAsExpected(mixed, 0));
    // Repeats of a few strings among distinct ones, as a list's masks wait: each digit the
    // insertion pass gave up on is sorted apart: the first digit and the last.
    std::vector<FingerprintEntry> repeats = partitionEntries(30'000, 12, 9);
    for (quint64 i = 0; i < 3000; ++i) {
        const quint64 group = i % 5 == 4 ? 0xFFFFF : i % 5;
        repeats[i * 10] = entry(quint64{0x5A5} << 52 | group << 32 | 17, i % 2, 1);
    }
    EXPECT_TRUE(sortedAsExpected(repeats, 12));
}

// A sum that passes the entry's count field leaves the field full and the rest as an excess.
TEST(FingerprintRuns, EqualFingerprintsCombineAndCountsOverflowIntoExcess)
{
    std::vector<FingerprintEntry> run{entry(1, 0, 2),
                                      entry(1, 0, 3),
                                      entry(1, 1, 1),
                                      entry(5, 0, FingerprintCountMask),
                                      entry(5, 0, FingerprintCountMask),
                                      entry(5, 0, 3),
                                      entry(9, 2, FingerprintCountMask - 1),
                                      entry(9, 2, 1)};
    std::vector<FingerprintExcess> excess;
    run.resize(combineEqualFingerprints(run, excess));
    const std::vector<std::pair<quint64, quint64>> expected{
        {1, 5}, {1, 1}, {5, FingerprintCountMask}, {9, FingerprintCountMask}};
    EXPECT_EQ(keysAndCounts(run), expected);
    combineExcesses(excess);
    ASSERT_EQ(excess.size(), 1u); // 9 filled its field exactly
    EXPECT_EQ(excessOf(excess, 5, 0), FingerprintCountMask + 3);
    EXPECT_EQ(excessOf(excess, 9, 2), 0u);
    EXPECT_EQ(excessOf(excess, 5, 1), 0u);
}

// Distinct entries stay as they are; an equal pair only at the end still combines.
TEST(FingerprintRuns, CombiningLeavesDistinctEntriesInPlace)
{
    std::vector<FingerprintEntry> distinct{entry(1, 0, 1), entry(1, 1, 2), entry(3, 0, 1)};
    std::vector<FingerprintExcess> excess;
    EXPECT_EQ(combineEqualFingerprints(distinct, excess), 3u);
    EXPECT_EQ(keysAndCounts(distinct),
              (std::vector<std::pair<quint64, quint64>>{{1, 1}, {1, 2}, {3, 1}}));
    std::vector<FingerprintEntry> pairAtEnd{entry(1, 0, 1), entry(2, 0, 1), entry(4, 7, 2),
                                            entry(4, 7, 3)};
    pairAtEnd.resize(combineEqualFingerprints(pairAtEnd, excess));
    EXPECT_EQ(keysAndCounts(pairAtEnd),
              (std::vector<std::pair<quint64, quint64>>{{1, 1}, {2, 1}, {4, 5}}));
    EXPECT_TRUE(combineEqualFingerprints({}, excess) == 0 && excess.empty());
}

// Excesses of the same fingerprint, pushed in any order, sum into one; others stay apart.
TEST(FingerprintRuns, ExcessesCombinePerFingerprint)
{
    std::vector<FingerprintExcess> excess{{7, 1, 10}, {3, 0, 1}, {7, 0, 4}, {7, 1, 5},
                                          {3, 0, 2},  {9, 9, 8}, {7, 1, 1}};
    combineExcesses(excess);
    EXPECT_EQ(excess.size(), 4u);
    const std::vector<std::tuple<quint64, quint32, quint64>> cases{
        {3, 0, 3}, {7, 0, 4}, {7, 1, 16}, {9, 9, 8}, {9, 8, 0}, {0, 0, 0}, {10, 0, 0}};
    for (const auto &[key, check, expected] : cases)
        EXPECT_EQ(excessOf(excess, key, check), expected) << key << ' ' << check;
    EXPECT_EQ(excessOf({}, 3, 0), 0u);
}

// Counts of fingerprints in both runs add up; new ones join only while there is room.
TEST(FingerprintRuns, MergeAddsCountsAndKeepsToTheRoom)
{
    const std::vector<FingerprintEntry> held{entry(2, 0, 1), entry(4, 0, 1), entry(8, 0, 1)};
    const std::vector<FingerprintEntry> added{entry(1, 0, 5), entry(4, 0, 2), entry(6, 0, 3),
                                              entry(9, 0, 7)};
    std::vector<FingerprintEntry> out;
    std::vector<FingerprintExcess> excess;
    const MergeResult roomy = mergeFingerprints(held, added, 10, out, excess);
    EXPECT_EQ(roomy.joined, 3u);
    EXPECT_FALSE(roomy.refused);
    const std::vector<std::pair<quint64, quint64>> all{{1, 5}, {2, 1}, {4, 3},
                                                       {6, 3}, {8, 1}, {9, 7}};
    EXPECT_EQ(keysAndCounts(out), all);

    const MergeResult tight = mergeFingerprints(held, added, 1, out, excess);
    EXPECT_EQ(tight.joined, 1u);
    EXPECT_TRUE(tight.refused);
    const std::vector<std::pair<quint64, quint64>> limited{{1, 5}, {2, 1}, {4, 3}, {8, 1}};
    EXPECT_EQ(keysAndCounts(out), limited);
    EXPECT_TRUE(excess.empty());

    // A full count field in the run held takes any count added as an excess.
    const std::vector<FingerprintEntry> full{entry(4, 0, FingerprintCountMask)};
    mergeFingerprints(full, added, 0, out, excess);
    EXPECT_EQ(keysAndCounts(out),
              (std::vector<std::pair<quint64, quint64>>{{4, FingerprintCountMask}}));
    EXPECT_EQ(excessOf(excess, 4, 0), 2u);
}

TEST(FingerprintRuns, UnionCountsEachFingerprintOnce)
{
    const auto run = [](std::initializer_list<quint64> keys) {
        std::vector<FingerprintEntry> entries;
        for (const quint64 key : keys)
            entries.push_back(entry(key, key % 2, 1));
        return entries;
    };
    const std::vector<FingerprintEntry> first = run({1, 3, 5, 7});
    const std::vector<FingerprintEntry> second = run({2, 3, 7, 8});
    const std::vector<FingerprintEntry> third = run({0, 5, 8, 9});
    std::vector<FingerprintEntry> merged;
    using Runs = std::vector<std::span<const FingerprintEntry>>;
    EXPECT_EQ(unionSize(Runs{}, merged), 0u);
    EXPECT_EQ(unionSize(Runs{first}, merged), 4u);
    EXPECT_EQ(unionSize(Runs{first, second}, merged), 6u);
    EXPECT_EQ(unionSize(Runs{first, second, third}, merged), 8u);
    EXPECT_EQ(unionSize(Runs{first, {}, first}, merged), 4u);
}

// Runs whose keys agree are told apart by the check bits, however the two interleave.
TEST(FingerprintRuns, UnionTellsEqualKeysApartByTheirCheck)
{
    const std::vector<FingerprintEntry> left{entry(4, 1, 1), entry(4, 3, 1), entry(6, 0, 1),
                                             entry(6, 2, 1)};
    const std::vector<FingerprintEntry> right{entry(4, 0, 1), entry(4, 3, 5), entry(6, 1, 1),
                                              entry(6, 2, 1), entry(7, 0, 1)};
    std::vector<FingerprintEntry> merged;
    using Runs = std::vector<std::span<const FingerprintEntry>>;
    EXPECT_EQ(unionSize(Runs{left, right}, merged), 7u);
    EXPECT_EQ(unionSize(Runs{right, left}, merged), 7u);
}

// Long runs are walked as several pairs cut at the same keys: each fingerprint must be
// counted once wherever the cuts fall, also when one key holds several checks, when the runs
// differ much in length or share all, some or none of their fingerprints.
TEST(FingerprintRuns, UnionOfLongRunsMatchesAPlainMerge)
{
    struct Case {
        std::size_t leftSize;
        std::size_t rightSize;
        int sharedPercent;
        quint64 keyMask; // few key bits: many entries share a key
    };
    const Case cases[] = {{1, 1, 100, ~quint64{0}},
                          {5, 3, 50, ~quint64{0}},
                          {2000, 2000, 0, ~quint64{0}},
                          {2000, 2000, 25, ~quint64{0}},
                          {3000, 40, 100, ~quint64{0}},
                          {40, 3000, 50, ~quint64{0}},
                          {5000, 5000, 100, ~quint64{0}},
                          {4000, 3000, 40, 0x3F},
                          {4000, 3000, 40, quint64{0x3} << 62}};
    std::mt19937_64 random(29);
    for (const Case &testCase : cases) {
        std::vector<FingerprintEntry> left;
        std::vector<FingerprintEntry> right;
        for (std::size_t i = 0; i < testCase.leftSize; ++i)
            left.push_back(entry(random() & testCase.keyMask, random() & 0xFFFF, 1));
        for (std::size_t i = 0; i < testCase.rightSize; ++i) {
            const bool shared =
                !left.empty() && static_cast<int>(random() % 100) < testCase.sharedPercent;
            right.push_back(shared ? left[random() % left.size()]
                                   : entry(random() & testCase.keyMask, random() & 0xFFFF, 1));
        }
        for (std::vector<FingerprintEntry> *run : {&left, &right}) {
            std::sort(run->begin(), run->end(), fingerprintBefore);
            run->erase(std::unique(run->begin(), run->end(), sameFingerprint), run->end());
        }
        std::vector<FingerprintEntry> expected;
        std::set_union(left.begin(), left.end(), right.begin(), right.end(),
                       std::back_inserter(expected), fingerprintBefore);
        std::vector<FingerprintEntry> merged;
        using Runs = std::vector<std::span<const FingerprintEntry>>;
        EXPECT_EQ(unionSize(Runs{left, right}, merged), expected.size())
            << testCase.leftSize << " + " << testCase.rightSize << ", mask " << testCase.keyMask;
        EXPECT_EQ(unionSize(Runs{right, left}, merged), expected.size());
    }
}
