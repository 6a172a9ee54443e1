// Kestrune — counting byte strings in bounded memory: exactly while they are few, as a
// heavy-hitters summary beyond.
#pragma once

#include "calc/dictionary/hugepagereservation.h"

#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class BoundedCounter {
public:
    struct Limits {
        std::size_t entries; // distinct strings held at most while the counts are exact
        // Bytes at most of strings too long to be kept inline, each counted once for every
        // table it is placed in: growing the table places every string again.
        std::size_t bytes;
        // Distinct strings held at most once the counter has pruned: a summary small enough
        // to stay in the processor's cache keeps a list without repeats fast.
        std::size_t summaryEntries = entries;
    };

    struct Counted {
        std::string_view key; // valid until the counter next changes
        quint64 count;
    };

    static constexpr std::size_t MaxKeyBytes = 0xffff;

    explicit BoundedCounter(Limits limits);

    static quint64 hashOf(std::string_view key);
    // Asks the processor to fetch where the key with this hash would be, so that an add a few
    // strings later finds it in the cache.
    void prefetch(quint64 hash) const
    {
        // A probe often goes on to the next bucket, in the next cache line for every other one.
        const Bucket *home = &m_buckets[bucketIndex(hash)];
        __builtin_prefetch(home, 1);
        __builtin_prefetch(home + 1, 1);
    }

    // Adds count to key; a count of 0 changes nothing. A new key that would pass a limit
    // first prunes the table (the Misra-Gries summary): the median count is taken from
    // every count and the strings left at 0 are dropped, as often as needed. From then on
    // every count may be below the true count by undercount(), and a string whose true
    // count is above that is still held. A key longer than MaxKeyBytes is never held.
    void add(std::string_view key, quint64 count) { add(key, hashOf(key), count); }
    // hash is hashOf(key), which the caller may already have.
    void add(std::string_view key, quint64 hash, quint64 count);
    void addAll(const BoundedCounter &other);

    // Called before each pruning, while every held count is still the sum added so far.
    void setBeforePrune(std::function<void()> hook) { m_beforePrune = std::move(hook); }
    // At the next pruning the table as it was, with its long keys, becomes keeper's (an
    // empty counter of the same limits), and this counter goes on in memory of its own: a
    // caller that may need every string later keeps them without a copy.
    void keepTableAtNextPrune(BoundedCounter &keeper) { m_keeper = &keeper; }

    const Limits &limits() const { return m_limits; }
    std::size_t size() const { return m_size; }
    bool isExact() const { return !m_pruned; }
    bool countsAreOne() const { return m_singles == m_size; }
    quint64 undercount() const { return m_undercount; }

    // In the order of the table's buckets.
    template <typename Visit> void forEach(Visit &&visit) const
    {
        for (std::size_t index = 0; index < m_buckets.size(); ++index) {
            if (isTaken(m_buckets[index]))
                visit(keyOf(m_buckets[index]), m_buckets[index].count);
        }
    }

    // The n largest counts, largest first; equal counts in ascending byte order of the keys.
    std::vector<Counted> largest(std::size_t n) const;

private:
    static constexpr std::size_t InlineBytes = 16;

    // Open addressing with linear probing over a power-of-two table kept at most half full.
    // Most passwords fit in the bucket itself, so an add reads and writes one cache line:
    // the probe tells a free bucket by its generation, in the line it then fills.
    struct Bucket {
        quint64 count = 0;
        // The high half of the hash, checked before the key; it places the bucket again
        // when the table grows or prunes, without hashing the key.
        quint32 tag = 0;
        quint16 length = 0;
        // Taken when equal to the table's generation: a pruning that keeps nothing empties
        // the table by moving to the next generation, without writing to it.
        quint16 generation = 0;
        // The key, zero-padded, when it has at most InlineBytes bytes; else its address in
        // the arena.
        std::array<char, InlineBytes> key{};
    };

    // Long keys live in large blocks that never move.
    class Arena {
    public:
        const char *store(std::string_view key);
        std::size_t bytes() const { return m_bytes; }
        // Counts a key kept where it is as placed once more.
        void charge(std::size_t bytes) { m_bytes += bytes; }
        // Forgets every key; the first block is kept for the next ones.
        void reset();

    private:
        std::vector<std::unique_ptr<char[]>> m_blocks;
        std::size_t m_firstBlockBytes = 0;
        std::size_t m_blockBytes = 0; // size of the last block
        std::size_t m_free = 0;       // bytes left in it
        std::size_t m_bytes = 0;
    };

    std::size_t bucketIndex(quint64 hash) const { return (hash >> 32) & (m_buckets.size() - 1); }
    bool isTaken(const Bucket &bucket) const { return bucket.generation == m_generation; }
    static std::string_view keyOf(const Bucket &bucket);
    // The bits of the key's hash that place it: the tag's.
    static quint64 hashOf(const Bucket &bucket) { return quint64{bucket.tag} << 32; }
    std::size_t findBucket(std::string_view key, quint64 hash) const;
    void fill(std::size_t index, std::string_view key, quint64 hash, quint64 count);
    std::size_t freeBucket(quint64 hash) const;
    // For a key not held.
    void place(std::string_view key, quint64 hash, quint64 count);
    // Frees every bucket and keeps the first capacity of them.
    void shrink(std::size_t capacity);
    // Frees every bucket.
    void empty();
    // The few buckets a growing table puts ahead of the walk through its old half, and the
    // old buckets that were there.
    struct GrowthDetours {
        std::vector<std::size_t> placedAhead;
        std::size_t nearestAhead = std::size_t(-1); // the least of placedAhead
        std::vector<std::pair<std::size_t, Bucket>> displaced;
    };
    void grow();
    // Puts a bucket taken out of the old half, the walk there at reached.
    void placeGrown(const Bucket &bucket, std::size_t reached, std::size_t oldCapacity,
                    GrowthDetours &detours);
    // The old bucket at index, a bucket placed ahead, into bucket; false when there was none.
    bool takeOutDetoured(std::size_t index, Bucket &bucket, GrowthDetours &detours);
    // Where the probe of a growing table that reaches ahead of the walk ends.
    std::size_t placeAhead(std::size_t from, std::size_t reached, std::size_t oldCapacity,
                           GrowthDetours &detours);
    quint64 medianCount() const;
    void prune();
    // Gives the table to the keeper, as it was before the pruning, and takes a new one.
    void handOver(bool wasPruned, quint64 undercount, std::size_t capacity);
    std::size_t entryLimit() const { return m_pruned ? m_limits.summaryEntries : m_limits.entries; }

    Limits m_limits;
    // Room for the largest table the limits allow (32 MB for the dictionary's exact summaries,
    // 2 MB once pruned), read at random; the table grows and shrinks in it, and the buckets
    // past its end are zero: never taken.
    HugePageReservation m_reservation;
    std::span<Bucket> m_buckets;
    // Never 0, the generation of a bucket never taken.
    quint16 m_generation = 1;
    std::size_t m_size = 0;
    // Held strings counted once: when they are more than half, the median is 1 without a
    // look at the table, and a list without repeats prunes by a new generation alone.
    std::size_t m_singles = 0;
    Arena m_arena;
    // A pruning swaps the two arenas, copies the kept long keys out of the one that held
    // them, and empties it but for its first block: a summary that prunes again and again
    // reuses its memory.
    Arena m_spareArena;
    bool m_pruned = false;
    quint64 m_undercount = 0;
    std::function<void()> m_beforePrune;
    BoundedCounter *m_keeper = nullptr;
};
