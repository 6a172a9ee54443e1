// Kestrune tests — a growing counter lays its table out as a rebuild into an empty table of
// twice the size would: forEach's order decides which strings a summary fed in that order
// holds, so growing in place must not change it.
#include "calc/dictionary/boundedcounter.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {
// The plain layout: linear probing from the hash's bits above 32, and a table of twice the
// size rebuilt in bucket order once it would pass half full.
class RebuiltTable {
public:
    void add(const std::string &key)
    {
        if (find(key))
            return;
        if (2 * (m_size + 1) > m_slots.size()) {
            const std::vector<std::optional<std::string>> old = std::move(m_slots);
            m_slots.assign(2 * old.size(), std::nullopt);
            for (const auto &held : old) {
                if (held)
                    place(*held);
            }
        }
        place(key);
        ++m_size;
    }
    std::vector<std::string> order() const
    {
        std::vector<std::string> keys;
        for (const auto &held : m_slots) {
            if (held)
                keys.push_back(*held);
        }
        return keys;
    }
    std::size_t homeOf(const std::string &key) const
    {
        return (BoundedCounter::hashOf(key) >> 32) & (m_slots.size() - 1);
    }
    std::size_t capacity() const { return m_slots.size(); }

private:
    bool find(const std::string &key) const
    {
        for (std::size_t index = homeOf(key); m_slots[index]; index = next(index)) {
            if (*m_slots[index] == key)
                return true;
        }
        return false;
    }
    void place(const std::string &key)
    {
        std::size_t index = homeOf(key);
        while (m_slots[index])
            index = next(index);
        m_slots[index] = key;
    }
    std::size_t next(std::size_t index) const { return (index + 1) & (m_slots.size() - 1); }

    std::vector<std::optional<std::string>> m_slots = std::vector<std::optional<std::string>>(1024);
    std::size_t m_size = 0;
};

std::string keyOf(char kind, quint32 number)
{
    std::string key(1, kind);
    key.append(std::to_string(number));
    return key;
}

std::vector<std::string> orderOf(const BoundedCounter &counter)
{
    std::vector<std::string> keys;
    counter.forEach([&keys](std::string_view key, quint64) { keys.emplace_back(key); });
    return keys;
}
} // namespace

// Random keys, and keys whose home is among the table's last buckets: their probes wrap round
// to its start, and on growing many belong ahead of the buckets taken out before them.
TEST(BoundedCounterGrowth, LaysOutTheTableAsARebuildWould)
{
    for (const quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        QRandomGenerator generator(seed);
        BoundedCounter counter({std::size_t{1} << 15, std::size_t{1} << 24});
        RebuiltTable rebuilt;
        std::map<std::string, quint64> counts;
        std::size_t growths = 0;
        for (int i = 0; i < 20000; ++i) {
            std::string key = keyOf('k', generator.generate());
            const bool crowd = generator.bounded(3) == 0;
            while (crowd && rebuilt.homeOf(key) < rebuilt.capacity() - rebuilt.capacity() / 64)
                key = keyOf('c', generator.generate());
            // A few long keys, kept in the arena, move as the inline ones do.
            if (generator.bounded(8) == 0)
                key += std::string(20, 'x');
            const std::size_t capacity = rebuilt.capacity();
            const quint64 count = 1 + generator.bounded(3);
            counter.add(key, count);
            counts[key] += count;
            rebuilt.add(key);
            if (rebuilt.capacity() != capacity) {
                ++growths;
                ASSERT_EQ(orderOf(counter), rebuilt.order()) << seed << " at " << i;
            }
        }
        EXPECT_GE(growths, 4u);
        EXPECT_EQ(orderOf(counter), rebuilt.order()) << seed;
        EXPECT_TRUE(counter.isExact());
        std::map<std::string, quint64> held;
        counter.forEach(
            [&held](std::string_view key, quint64 count) { held[std::string(key)] = count; });
        EXPECT_EQ(held, counts) << seed;
    }
}
