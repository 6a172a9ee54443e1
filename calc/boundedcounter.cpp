// Kestrune — counting byte strings in bounded memory.
#include "calc/boundedcounter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
constexpr std::size_t ArenaBlockBytes = 256 * 1024;
constexpr std::size_t FirstCapacity = 1024;
constexpr quint64 Multiplier1 = 0x9E3779B97F4A7C15ULL;
constexpr quint64 Multiplier2 = 0xBF58476D1CE4E5B9ULL;

quint64 load64(const char *bytes)
{
    quint64 word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

quint64 load32(const char *bytes)
{
    quint32 word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The final mix of MurmurHash3: every input bit moves every output bit.
quint64 finalMix(quint64 value)
{
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDULL;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ULL;
    value ^= value >> 33;
    return value;
}

// Eight bytes a step; short keys (most passwords) take one or two overlapping loads.
quint64 hashBytes(std::string_view key)
{
    const char *bytes = key.data();
    std::size_t size = key.size();
    quint64 hash = size * Multiplier1;
    const auto step = [&hash](quint64 word) {
        hash = std::rotl(hash ^ (word * Multiplier2), 29) * Multiplier1;
    };
    while (size > 16) {
        step(load64(bytes));
        bytes += 8;
        size -= 8;
    }
    if (size >= 8) {
        step(load64(bytes));
        step(load64(bytes + size - 8));
    } else if (size >= 4) {
        step(load32(bytes) << 32 | load32(bytes + size - 4));
    } else if (size > 0) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto middle = static_cast<unsigned char>(bytes[size / 2]);
        const auto last = static_cast<unsigned char>(bytes[size - 1]);
        step(quint64{first} << 16 | quint64{middle} << 8 | last);
    }
    return finalMix(hash);
}

bool before(const BoundedCounter::Counted &left, const BoundedCounter::Counted &right)
{
    if (left.count != right.count)
        return left.count > right.count;
    return left.key < right.key;
}
} // namespace

const char *BoundedCounter::Arena::store(std::string_view key)
{
    if (key.empty())
        return "";
    if (key.size() > m_free) {
        m_blockBytes = std::max(ArenaBlockBytes, key.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_blockBytes));
        m_free = m_blockBytes;
    }
    char *place = m_blocks.back().get() + (m_blockBytes - m_free);
    std::memcpy(place, key.data(), key.size());
    m_free -= key.size();
    m_bytes += key.size();
    return place;
}

BoundedCounter::BoundedCounter(Limits limits) : m_limits(limits)
{
    rebuildSlots(FirstCapacity);
}

std::size_t BoundedCounter::findSlot(std::string_view key, quint64 hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    const auto tag = static_cast<quint32>(hash);
    for (std::size_t index = (hash >> 32) & mask;; index = (index + 1) & mask) {
        const Slot &slot = m_slots[index];
        if (slot.entry == 0)
            return index;
        if (slot.tag != tag)
            continue;
        const Entry &entry = m_entries[slot.entry - 1];
        if (entry.length == key.size() && std::memcmp(entry.data, key.data(), key.size()) == 0)
            return index;
    }
}

void BoundedCounter::add(std::string_view key, quint64 count)
{
    const quint64 hash = hashBytes(key);
    std::size_t index = findSlot(key, hash);
    if (m_slots[index].entry != 0) {
        m_entries[m_slots[index].entry - 1].count += count;
        return;
    }
    const auto overLimit = [this, &key] {
        return m_entries.size() + 1 > m_limits.entries ||
               m_arena.bytes() + key.size() > m_limits.bytes;
    };
    if (overLimit()) {
        if (key.size() > m_limits.bytes || m_limits.entries == 0) {
            m_pruned = true; // a string that can never be held
            return;
        }
        if (m_beforePrune)
            m_beforePrune();
        while (overLimit())
            prune();
    }
    insert(key, hash, count);
}

void BoundedCounter::addAll(const BoundedCounter &other)
{
    if (!other.isExact())
        m_pruned = true;
    m_undercount += other.m_undercount;
    other.forEach([this](std::string_view key, quint64 count) { add(key, count); });
}

void BoundedCounter::insert(std::string_view key, quint64 hash, quint64 count)
{
    // Kept at most half full, so that probes stay short.
    if (2 * (m_entries.size() + 1) > m_slots.size())
        rebuildSlots(2 * m_slots.size());
    m_entries.push_back(Entry{m_arena.store(key), static_cast<quint32>(key.size()), count});
    const std::size_t index = findSlot(key, hash);
    m_slots[index] = Slot{static_cast<quint32>(m_entries.size()), static_cast<quint32>(hash)};
}

void BoundedCounter::rebuildSlots(std::size_t capacity)
{
    m_slots.assign(capacity, Slot{});
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::string_view key(m_entries[i].data, m_entries[i].length);
        const quint64 hash = hashBytes(key);
        m_slots[findSlot(key, hash)] =
            Slot{static_cast<quint32>(i + 1), static_cast<quint32>(hash)};
    }
}

void BoundedCounter::prune()
{
    m_pruned = true;
    std::vector<quint64> counts;
    counts.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        counts.push_back(entry.count);
    const auto middle = counts.begin() + static_cast<std::ptrdiff_t>(counts.size() / 2);
    std::nth_element(counts.begin(), middle, counts.end());
    const quint64 taken = counts.empty() ? 0 : *middle;
    m_undercount += taken;

    // Every count at or below the median goes: at least half of the strings.
    std::vector<Entry> kept;
    Arena arena;
    for (const Entry &entry : m_entries) {
        if (entry.count > taken) {
            const char *data = arena.store(std::string_view(entry.data, entry.length));
            kept.push_back(Entry{data, entry.length, entry.count - taken});
        }
    }
    m_entries = std::move(kept);
    m_arena = std::move(arena);
    rebuildSlots(m_slots.size());
}

std::vector<BoundedCounter::Counted> BoundedCounter::largest(std::size_t n) const
{
    std::vector<Counted> all;
    all.reserve(m_entries.size());
    forEach([&all](std::string_view key, quint64 count) { all.push_back({key, count}); });
    const auto kept = static_cast<std::ptrdiff_t>(std::min(n, all.size()));
    std::partial_sort(all.begin(), all.begin() + kept, all.end(), before);
    all.resize(static_cast<std::size_t>(kept));
    return all;
}
