// Kestrune — counting byte strings in bounded memory.
#include "calc/dictionary/boundedcounter.h"

#include "calc/dictionary/bytehash.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {
constexpr std::size_t ArenaBlockBytes = 256 * 1024;
constexpr std::size_t FirstCapacity = 1024;
// Counts below this are tallied to find the median; larger ones are sorted.
constexpr quint64 SmallCounts = 64;
// Strings of another counter whose buckets are fetched ahead while it is added.
constexpr std::size_t AddAllPrefetchDepth = 8;

using bytehash::load32;
using bytehash::load64;

// Into zeroed bytes with at most two overlapping words, rather than a call to copy a few.
void copyShortKey(char *to, std::string_view key)
{
    const char *from = key.data();
    const std::size_t size = key.size();
    if (size >= 8) {
        const quint64 head = load64(from);
        const quint64 tail = load64(from + size - 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + size - 8, &tail, 8);
    } else if (size >= 4) {
        const auto head = static_cast<quint32>(load32(from));
        const auto tail = static_cast<quint32>(load32(from + size - 4));
        std::memcpy(to, &head, 4);
        std::memcpy(to + size - 4, &tail, 4);
    } else {
        for (std::size_t i = 0; i < size; ++i)
            to[i] = from[i];
    }
}

// A key of 16 to 32 bytes, as most long passwords are, as two overlapping moves of 16 bytes
// rather than a call.
void copyKey(char *to, std::string_view key)
{
    constexpr std::size_t Move = 16;
    const std::size_t size = key.size();
    if (size < Move || size > 2 * Move) {
        std::memcpy(to, key.data(), size);
        return;
    }
    std::memcpy(to, key.data(), Move);
    std::memcpy(to + size - Move, key.data() + size - Move, Move);
}

// Keys of one length, at most 16 bytes, compared as at most two overlapping words each.
bool sameShortKey(const char *held, std::string_view key)
{
    const char *bytes = key.data();
    const std::size_t size = key.size();
    if (size >= 8)
        return load64(held) == load64(bytes) && load64(held + size - 8) == load64(bytes + size - 8);
    if (size >= 4)
        return load32(held) == load32(bytes) && load32(held + size - 4) == load32(bytes + size - 4);
    for (std::size_t i = 0; i < size; ++i) {
        if (held[i] != bytes[i])
            return false;
    }
    return true;
}

// Tables are at most half full, and hold at most the larger of the two entry limits.
std::size_t largestCapacity(const BoundedCounter::Limits &limits)
{
    return std::bit_ceil(
        std::max(FirstCapacity, 2 * std::max(limits.entries, limits.summaryEntries)));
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
    if (key.size() > m_free) {
        m_blockBytes = std::max(ArenaBlockBytes, key.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_blockBytes));
        m_free = m_blockBytes;
        if (m_blocks.size() == 1)
            m_firstBlockBytes = m_blockBytes;
    }
    char *place = m_blocks.back().get() + (m_blockBytes - m_free);
    copyKey(place, key);
    m_free -= key.size();
    m_bytes += key.size();
    return place;
}

void BoundedCounter::Arena::reset()
{
    if (m_blocks.size() > 1)
        m_blocks.resize(1);
    m_blockBytes = m_blocks.empty() ? 0 : m_firstBlockBytes;
    m_free = m_blockBytes;
    m_bytes = 0;
}

BoundedCounter::BoundedCounter(Limits limits)
    : m_limits(limits), m_reservation(largestCapacity(limits) * sizeof(Bucket)),
      m_buckets(static_cast<Bucket *>(m_reservation.data()), FirstCapacity)
{
}

quint64 BoundedCounter::hashOf(std::string_view key)
{
    return hashBytes(key);
}

std::string_view BoundedCounter::keyOf(const Bucket &bucket)
{
    if (bucket.length <= InlineBytes)
        return {bucket.key.data(), bucket.length};
    const char *data = nullptr;
    std::memcpy(&data, bucket.key.data(), sizeof data);
    return {data, bucket.length};
}

// Inline in add, as fill is: the calls and their saved registers were near a third of the
// instructions of an add.
inline std::size_t BoundedCounter::findBucket(std::string_view key, quint64 hash) const
{
    const auto tag = static_cast<quint32>(hash >> 32);
    const std::size_t mask = m_buckets.size() - 1;
    for (std::size_t index = bucketIndex(hash);; index = (index + 1) & mask) {
        const Bucket &bucket = m_buckets[index];
        if (!isTaken(bucket))
            return index;
        if (bucket.tag != tag || bucket.length != key.size())
            continue;
        if (key.size() > InlineBytes) {
            if (std::memcmp(keyOf(bucket).data(), key.data(), key.size()) == 0)
                return index;
            continue;
        }
        if (sameShortKey(bucket.key.data(), key))
            return index;
    }
}

void BoundedCounter::add(std::string_view key, quint64 hash, quint64 count)
{
    if (count == 0)
        return;
    const std::size_t index = findBucket(key, hash);
    if (isTaken(m_buckets[index])) {
        quint64 &held = m_buckets[index].count;
        m_singles -= held == 1 ? 1 : 0;
        held += count;
        return;
    }
    const std::size_t stored = key.size() > InlineBytes ? key.size() : 0;
    const auto overLimit = [this, stored, &key] {
        return m_size + 1 > entryLimit() || m_arena.bytes() + stored > m_limits.bytes ||
               key.size() > MaxKeyBytes;
    };
    if (overLimit()) {
        if (stored > m_limits.bytes || key.size() > MaxKeyBytes || m_limits.entries == 0 ||
            m_limits.summaryEntries == 0) {
            m_pruned = true; // a string that can never be held
            return;
        }
        if (m_beforePrune)
            m_beforePrune();
        while (overLimit())
            prune();
        place(key, hash, count);
        return;
    }
    // Kept at most half full, so that probes stay short.
    if (2 * (m_size + 1) > m_buckets.size()) {
        grow();
        place(key, hash, count);
        return;
    }
    fill(index, key, hash, count);
}

void BoundedCounter::addAll(const BoundedCounter &other)
{
    if (!other.isExact())
        m_pruned = true;
    m_undercount += other.m_undercount;
    // A table uses only the hash's high half, which each bucket keeps: no key is hashed again.
    // Each string's bucket here is fetched a few strings before it is added: the strings come
    // in the other table's order, each a likely miss in a large table.
    std::array<const Bucket *, AddAllPrefetchDepth> ring{};
    std::size_t taken = 0;
    for (const Bucket &bucket : other.m_buckets) {
        if (!other.isTaken(bucket))
            continue;
        const Bucket *&slot = ring[taken % AddAllPrefetchDepth];
        if (taken >= AddAllPrefetchDepth)
            add(keyOf(*slot), hashOf(*slot), slot->count);
        ++taken;
        slot = &bucket;
        prefetch(hashOf(bucket));
    }
    for (std::size_t next = taken - std::min(taken, AddAllPrefetchDepth); next < taken; ++next) {
        const Bucket &bucket = *ring[next % AddAllPrefetchDepth];
        add(keyOf(bucket), hashOf(bucket), bucket.count);
    }
}

inline void BoundedCounter::fill(std::size_t index, std::string_view key, quint64 hash,
                                 quint64 count)
{
    Bucket &bucket = m_buckets[index];
    bucket.count = count;
    bucket.tag = static_cast<quint32>(hash >> 32);
    bucket.length = static_cast<quint16>(key.size());
    bucket.generation = m_generation;
    bucket.key = {};
    if (key.size() <= InlineBytes) {
        copyShortKey(bucket.key.data(), key);
    } else {
        const char *data = m_arena.store(key);
        std::memcpy(bucket.key.data(), &data, sizeof data);
    }
    ++m_size;
    m_singles += count == 1 ? 1 : 0;
}

// Inline where a growing or pruned table places its buckets again.
inline std::size_t BoundedCounter::freeBucket(quint64 hash) const
{
    const std::size_t mask = m_buckets.size() - 1;
    std::size_t index = bucketIndex(hash);
    while (isTaken(m_buckets[index]))
        index = (index + 1) & mask;
    return index;
}

void BoundedCounter::place(std::string_view key, quint64 hash, quint64 count)
{
    fill(freeBucket(hash), key, hash, count);
}

void BoundedCounter::shrink(std::size_t capacity)
{
    m_reservation.zeroFrom(capacity * sizeof(Bucket));
    m_buckets = m_buckets.first(capacity);
    empty();
}

void BoundedCounter::empty()
{
    // After 65 535 generations every bucket is freed by hand once.
    if (++m_generation == 0) {
        for (Bucket &bucket : m_buckets)
            bucket.generation = 0;
        m_generation = 1;
    }
    m_size = 0;
    m_singles = 0;
}

// The count at position size() / 2 of the held counts in ascending order. Most counts of
// a summary are small: they are tallied, and only the few large ones sorted.
quint64 BoundedCounter::medianCount() const
{
    const std::size_t position = m_size / 2;
    if (m_singles > position)
        return 1;
    std::array<std::size_t, SmallCounts> small{};
    std::vector<quint64> large;
    for (const Bucket &bucket : m_buckets) {
        if (!isTaken(bucket))
            continue;
        const quint64 count = bucket.count;
        if (count < SmallCounts)
            ++small[count];
        else
            large.push_back(count);
    }
    std::size_t below = 0;
    for (quint64 count = 1; count < SmallCounts; ++count) {
        below += small[count];
        if (below > position)
            return count;
    }
    if (large.empty())
        return 0;
    const auto middle = large.begin() + static_cast<std::ptrdiff_t>(position - below);
    std::nth_element(large.begin(), middle, large.end());
    return *middle;
}

void BoundedCounter::prune()
{
    const bool wasPruned = m_pruned;
    const quint64 undercount = m_undercount;
    m_pruned = true;
    const quint64 taken = medianCount();
    m_undercount += taken;

    // Every count at or below the median goes: at least half of the strings. The others are
    // set aside with their long keys and put back into the same, emptied table, which is
    // only made smaller once, to the summary's size: a list of distinct passwords prunes
    // again and again, and keeps nothing of what it held.
    std::vector<Bucket> kept;
    if (taken != 1 || m_singles != m_size) {
        kept.reserve(m_size - m_size / 2);
        for (const Bucket &bucket : m_buckets) {
            if (isTaken(bucket) && bucket.count > taken)
                kept.push_back(bucket);
        }
    }
    const std::size_t summaryCapacity =
        std::bit_ceil(std::max(FirstCapacity, 2 * std::max(kept.size(), entryLimit())));
    if (m_keeper != nullptr) {
        handOver(wasPruned, undercount, std::min(summaryCapacity, m_buckets.size()));
    } else {
        std::swap(m_spareArena, m_arena);
        m_arena.reset();
        if (m_buckets.size() > summaryCapacity)
            shrink(summaryCapacity);
        else
            empty();
    }
    for (const Bucket &bucket : kept)
        place(keyOf(bucket), hashOf(bucket), bucket.count - taken);
    m_spareArena.reset();
}

void BoundedCounter::handOver(bool wasPruned, quint64 undercount, std::size_t capacity)
{
    BoundedCounter &keeper = *std::exchange(m_keeper, nullptr);
    keeper.m_reservation = std::move(m_reservation);
    keeper.m_buckets = m_buckets;
    keeper.m_generation = m_generation;
    keeper.m_size = m_size;
    keeper.m_singles = m_singles;
    keeper.m_arena = std::move(m_arena);
    keeper.m_pruned = wasPruned;
    keeper.m_undercount = undercount;
    m_reservation = HugePageReservation(largestCapacity(m_limits) * sizeof(Bucket));
    m_buckets = std::span<Bucket>(static_cast<Bucket *>(m_reservation.data()), capacity);
    m_arena = Arena();
    m_generation = 1;
    m_size = 0;
    m_singles = 0;
}

std::vector<BoundedCounter::Counted> BoundedCounter::largest(std::size_t n) const
{
    std::vector<Counted> all;
    all.reserve(m_size);
    forEach([&all](std::string_view key, quint64 count) { all.push_back({key, count}); });
    const auto kept = static_cast<std::ptrdiff_t>(std::min(n, all.size()));
    std::partial_sort(all.begin(), all.begin() + kept, all.end(), before);
    all.resize(static_cast<std::size_t>(kept));
    return all;
}
