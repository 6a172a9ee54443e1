// Kestrune tests — counting strings exactly while they fit, and the heavy-hitters guarantee
// once they do not.
#include "calc/dictionary/boundedcounter.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace {
std::map<std::string, quint64> contents(const BoundedCounter &counter)
{
    std::map<std::string, quint64> held;
    counter.forEach(
        [&held](std::string_view key, quint64 count) { held[std::string(key)] = count; });
    return held;
}

// A skewed stream: key k drawn with a weight about 1/k, so a few keys are heavy and most
// are rare.
std::vector<std::string> skewedStream(std::size_t length, int keys, quint32 seed)
{
    QRandomGenerator generator(seed);
    std::vector<std::string> stream;
    for (std::size_t i = 0; i < length; ++i) {
        const double u = generator.generateDouble();
        const int key = static_cast<int>(std::pow(static_cast<double>(keys), u));
        stream.push_back("key" + std::to_string(key));
    }
    return stream;
}
} // namespace

TEST(BoundedCounter, CountsExactlyWithinItsLimits)
{
    BoundedCounter counter({1000, 1 << 20});
    std::map<std::string, quint64> expected;
    for (const std::string &key : skewedStream(20000, 900, 3)) {
        counter.add(key, 2);
        expected[key] += 2;
    }
    counter.add(std::string("nul\0inside", 10), 5);
    expected[std::string("nul\0inside", 10)] += 5;
    EXPECT_TRUE(counter.isExact());
    EXPECT_EQ(counter.undercount(), 0u);
    EXPECT_EQ(contents(counter), expected);
}

// Misra-Gries: a held count is at most the true count and at least the true count less the
// undercount; every key truly above the undercount is held.
TEST(BoundedCounter, SummaryKeepsTheHeavyKeysWithinItsUndercount)
{
    for (const auto &limits :
         {BoundedCounter::Limits{64, 1 << 20}, BoundedCounter::Limits{1000, 40}}) {
        BoundedCounter counter(limits);
        int prunings = 0;
        counter.setBeforePrune([&prunings] { ++prunings; });
        std::map<std::string, quint64> truth;
        for (const std::string &key : skewedStream(50000, 5000, 11)) {
            counter.add(key, 1);
            ++truth[key];
        }
        EXPECT_FALSE(counter.isExact());
        EXPECT_GT(prunings, 0);
        EXPECT_LE(counter.size(), limits.entries);
        const auto held = contents(counter);
        for (const auto &[key, count] : truth) {
            const auto found = held.find(key);
            if (count > counter.undercount()) {
                ASSERT_NE(found, held.end()) << key << " with " << count;
            }
            if (found != held.end()) {
                EXPECT_LE(found->second, count) << key;
                EXPECT_GE(found->second + counter.undercount(), count) << key;
            }
        }
    }
}

TEST(BoundedCounter, LargestComeFirstAndEqualCountsByBytes)
{
    BoundedCounter counter({100, 1 << 20});
    counter.add("b", 5);
    counter.add("a", 5);
    counter.add("ab", 5);
    counter.add("top", 9);
    counter.add("rare", 1);
    counter.add("\xff", 5);
    const auto largest = counter.largest(5);
    std::vector<std::pair<std::string, quint64>> seen;
    for (const auto &entry : largest)
        seen.emplace_back(std::string(entry.key), entry.count);
    const std::vector<std::pair<std::string, quint64>> expected{
        {"top", 9}, {"a", 5}, {"ab", 5}, {"b", 5}, {"\xff", 5}};
    EXPECT_EQ(seen, expected);
}

TEST(BoundedCounter, AddingAnotherCounterSumsAndKeepsItsUndercount)
{
    BoundedCounter first({100, 1 << 20});
    BoundedCounter second({100, 1 << 20});
    first.add("x", 3);
    first.add("y", 1);
    second.add("x", 4);
    second.add("z", 2);
    first.addAll(second);
    const std::map<std::string, quint64> expected{{"x", 7}, {"y", 1}, {"z", 2}};
    EXPECT_EQ(contents(first), expected);
    EXPECT_TRUE(first.isExact());

    BoundedCounter summary({2, 1 << 20});
    for (const char *key : {"p", "q", "r", "p"})
        summary.add(key, 1);
    ASSERT_FALSE(summary.isExact());
    first.addAll(summary);
    EXPECT_FALSE(first.isExact());
    EXPECT_EQ(first.undercount(), summary.undercount());
}

namespace {
// The summary's rule on its own: when a new key finds the table full, the count at
// position size / 2 of the held counts in ascending order is taken from every count and the
// keys left at 0 go, as often as needed.
struct MedianPruneModel {
    explicit MedianPruneModel(const BoundedCounter::Limits &limits)
        : exactEntries(limits.entries), summaryEntries(limits.summaryEntries)
    {
    }

    std::size_t exactEntries;
    std::size_t summaryEntries;
    std::map<std::string, quint64> held;
    quint64 undercount = 0;
    bool pruned = false;

    void add(const std::string &key, quint64 count)
    {
        if (const auto found = held.find(key); found != held.end()) {
            found->second += count;
            return;
        }
        while (held.size() + 1 > (pruned ? summaryEntries : exactEntries)) {
            pruned = true;
            std::vector<quint64> counts;
            for (const auto &entry : held)
                counts.push_back(entry.second);
            std::sort(counts.begin(), counts.end());
            const quint64 taken = counts[counts.size() / 2];
            undercount += taken;
            std::erase_if(held, [taken](const auto &entry) { return entry.second <= taken; });
            for (auto &entry : held)
                entry.second -= taken;
        }
        held[key] = count;
    }
};

// Weights around the counts the median is tallied for, and long keys beside short ones.
std::vector<std::pair<std::string, quint64>> weightedStream(std::size_t length, quint32 seed)
{
    static constexpr std::array<quint64, 8> Weights{1, 1, 2, 3, 63, 64, 65, 1000};
    QRandomGenerator generator(seed);
    std::vector<std::pair<std::string, quint64>> stream;
    for (std::size_t i = 0; i < length; ++i) {
        const int key = static_cast<int>(std::pow(3000.0, generator.generateDouble()));
        const std::string name = key % 3 == 0 ? "a longer key than sixteen bytes " : "k";
        stream.emplace_back(name + std::to_string(key), Weights[generator.bounded(8)]);
    }
    return stream;
}
} // namespace

// Pruned again and again, the counter holds what the rule holds, with the same undercount.
TEST(BoundedCounter, PrunesLikeTheMedianRule)
{
    for (const auto &limits :
         {BoundedCounter::Limits{64, 1 << 20, 64}, BoundedCounter::Limits{200, 1 << 20, 48},
          BoundedCounter::Limits{7, 1 << 20, 3}}) {
        BoundedCounter counter(limits);
        MedianPruneModel model(limits);
        for (const auto &[key, count] : weightedStream(20000, 17)) {
            counter.add(key, count);
            model.add(key, count);
        }
        EXPECT_FALSE(counter.isExact());
        EXPECT_EQ(counter.undercount(), model.undercount) << limits.summaryEntries;
        EXPECT_EQ(contents(counter), model.held) << limits.summaryEntries;
    }
}

// A list without repeats with one common key among its lines: the summary empties itself
// time and again, and keeps the common key with an undercount within twice the list's size
// over the summary's size.
TEST(BoundedCounter, KeepsACommonKeyAmongNewKeys)
{
    constexpr std::size_t Summary = 32;
    BoundedCounter counter({256, 1 << 20, Summary});
    quint64 lines = 0;
    quint64 common = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::string key =
            (i % 2 == 0 ? "n" : "new key, longer than sixteen ") + std::to_string(i);
        counter.add(key, 1);
        ++lines;
        if (i % 5 == 0) {
            counter.add("common", 1);
            ++lines;
            ++common;
        }
    }
    const auto held = contents(counter);
    ASSERT_TRUE(held.contains("common"));
    EXPECT_LE(held.at("common"), common);
    EXPECT_GE(held.at("common") + counter.undercount(), common);
    EXPECT_GT(counter.undercount(), 0u);
    EXPECT_LE(counter.undercount(), 2 * lines / Summary);
    EXPECT_LE(counter.size(), Summary);
}

// Two pruned parts added together keep the guarantee over the whole stream.
TEST(BoundedCounter, AddingTwoSummariesKeepsTheHeavyKeys)
{
    const BoundedCounter::Limits limits{100, 1 << 20, 40};
    BoundedCounter first(limits);
    BoundedCounter second(limits);
    std::map<std::string, quint64> truth;
    const auto stream = skewedStream(60000, 4000, 23);
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const std::string key = i % 4 == 0 ? stream[i] + " spelled out past sixteen" : stream[i];
        (i < stream.size() / 2 ? first : second).add(key, 1);
        ++truth[key];
    }
    ASSERT_FALSE(first.isExact());
    ASSERT_FALSE(second.isExact());
    const quint64 partsUndercount = first.undercount() + second.undercount();
    first.addAll(second);
    EXPECT_FALSE(first.isExact());
    EXPECT_GE(first.undercount(), partsUndercount);
    EXPECT_LE(first.size(), limits.summaryEntries);
    const auto held = contents(first);
    for (const auto &[key, count] : truth) {
        const auto found = held.find(key);
        if (count > first.undercount()) {
            ASSERT_NE(found, held.end()) << key << " with " << count;
        }
        if (found != held.end()) {
            EXPECT_LE(found->second, count) << key;
            EXPECT_GE(found->second + first.undercount(), count) << key;
        }
    }
}

// Keys whose hashes agree in every bit (one hash given outright) are still told apart by
// their bytes, inline or not.
TEST(BoundedCounter, KeysWithOneHashStayApart)
{
    BoundedCounter counter({100, 1 << 20});
    const std::vector<std::string> keys{
        "a", "b", "ab", "", "a key of more than sixteen bytes", "a key of more than sixteen bytez"};
    constexpr quint64 SharedHash = 0x0123456789abcdefULL;
    std::map<std::string, quint64> expected;
    for (int round = 1; round <= 3; ++round) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            counter.add(keys[i], SharedHash, i + 1);
            expected[keys[i]] += i + 1;
        }
    }
    EXPECT_EQ(contents(counter), expected);
}

// Keys of every length up to past the inline size and past the 32 bytes a long key is copied
// in two moves of, each beside the keys that differ from it in one byte (a zero byte or 0xff
// among them), are counted apart and given back byte for byte.
TEST(BoundedCounter, KeysOfEveryLengthKeepTheirBytes)
{
    BoundedCounter counter({4096, 1 << 20});
    std::map<std::string, quint64> expected;
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string base(length, 'x');
        counter.add(base, 1);
        expected[base] += 1;
        for (std::size_t at = 0; at < length; ++at) {
            for (const char other : {'\0', '\xff', 'y'}) {
                std::string key = base;
                key[at] = other;
                counter.add(key, at + 2);
                expected[key] += at + 2;
            }
        }
    }
    counter.add(std::string(20, 'x'), 5);
    expected[std::string(20, 'x')] += 5;
    EXPECT_TRUE(counter.isExact());
    EXPECT_EQ(contents(counter), expected);
}

// A list without repeats through a summary of two: each pruning keeps nothing and empties
// the table by a new generation, more often than a generation counts up to. Two keys held
// early lie in buckets that no later key is placed in (every later key is given one hash):
// when the generations come round again, they must not come back.
TEST(BoundedCounter, EmptiedTablesStayEmptyPastEveryGeneration)
{
    const BoundedCounter::Limits limits{4, 1 << 20, 2};
    BoundedCounter counter(limits);
    MedianPruneModel model(limits);
    const auto add = [&](const std::string &key, quint64 hash) {
        counter.add(key, hash, 1);
        model.add(key, 1);
    };
    add("early", 0x1111111100000000ULL);
    add("early, and longer than sixteen bytes", 0x2222222200000000ULL);
    constexpr quint64 SharedHash = 0x0123456789abcdefULL;
    for (int i = 0; i < 140000; ++i) {
        add(std::to_string(i), SharedHash);
        std::size_t visited = 0;
        counter.forEach([&visited](std::string_view, quint64) { ++visited; });
        ASSERT_EQ(visited, model.held.size()) << i;
        if (i % 20000 == 0) {
            EXPECT_EQ(contents(counter), model.held) << i;
        }
    }
    EXPECT_EQ(counter.undercount(), model.undercount);
    EXPECT_EQ(contents(counter), model.held);
}

// A key longer than any held makes the counts inexact and changes nothing else.
TEST(BoundedCounter, OverlongKeyIsNeverHeld)
{
    BoundedCounter counter({100, std::size_t{1} << 20});
    counter.add("kept", 2);
    const std::string overlong(BoundedCounter::MaxKeyBytes + 1, 'x');
    counter.add(overlong, 5);
    counter.add(overlong.substr(1), 3);
    const std::map<std::string, quint64> expected{{"kept", 2}, {overlong.substr(1), 3}};
    EXPECT_EQ(contents(counter), expected);
    EXPECT_FALSE(counter.isExact());
}

// A keeper takes the table as it stood before the first pruning, long keys too, in its order;
// the counter goes on as one without a keeper does.
TEST(BoundedCounter, KeeperTakesTheTableAsItStoodBeforeThePruning)
{
    using Ordered = std::vector<std::pair<std::string, quint64>>;
    const auto ordered = [](const BoundedCounter &counter) {
        Ordered held;
        counter.forEach([&held](std::string_view key, quint64 count) {
            held.emplace_back(std::string(key), count);
        });
        return held;
    };
    const BoundedCounter::Limits limits{1000, 1 << 20, 256};
    BoundedCounter counter(limits);
    BoundedCounter plain(limits);
    BoundedCounter keeper(limits);
    Ordered before;
    counter.setBeforePrune([&] {
        if (before.empty())
            before = ordered(counter);
    });
    counter.keepTableAtNextPrune(keeper);
    std::size_t added = 0;
    for (std::string key : skewedStream(20000, 3000, 7)) {
        if (++added % 5 == 0)
            key.append(20, 'x');
        counter.add(key, 1);
        plain.add(key, 1);
    }
    ASSERT_FALSE(counter.isExact());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(ordered(keeper), before);
    EXPECT_TRUE(keeper.isExact());
    EXPECT_EQ(keeper.undercount(), 0u);
    EXPECT_EQ(ordered(counter), ordered(plain));
    EXPECT_EQ(counter.undercount(), plain.undercount());
}
