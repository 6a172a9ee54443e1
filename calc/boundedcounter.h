// Kestrune — counting byte strings in bounded memory: exactly while they are few, as a
// heavy-hitters summary beyond.
#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class BoundedCounter {
public:
    struct Limits {
        std::size_t entries; // distinct strings held at most
        std::size_t bytes;   // bytes of those strings held at most
    };

    struct Counted {
        std::string_view key; // valid until the counter next changes
        quint64 count;
    };

    explicit BoundedCounter(Limits limits);

    // Adds count (at least 1) to key. A new key that would pass a limit first prunes the
    // table (the Misra-Gries summary): the median count is taken from every count and the
    // strings left at 0 are dropped, as often as needed. From then on every count may be
    // below the true count by undercount(), and a string whose true count is above that is
    // still held.
    void add(std::string_view key, quint64 count);
    void addAll(const BoundedCounter &other);

    // Called before each pruning, while every held count is still the sum added so far.
    void setBeforePrune(std::function<void()> hook) { m_beforePrune = std::move(hook); }

    std::size_t size() const { return m_entries.size(); }
    bool isExact() const { return !m_pruned; }
    quint64 undercount() const { return m_undercount; }

    template <typename Visit> void forEach(Visit &&visit) const
    {
        for (const Entry &entry : m_entries)
            visit(std::string_view(entry.data, entry.length), entry.count);
    }

    // The n largest counts, largest first; equal counts in ascending byte order of the keys.
    std::vector<Counted> largest(std::size_t n) const;

private:
    struct Slot {
        quint32 entry = 0; // index + 1 into m_entries; 0: free
        quint32 tag = 0;   // low bits of the hash, checked before the key
    };
    struct Entry {
        const char *data;
        quint32 length;
        quint64 count;
    };

    // Keys live in large blocks that never move, so entries can point into them.
    class Arena {
    public:
        const char *store(std::string_view key);
        std::size_t bytes() const { return m_bytes; }

    private:
        std::vector<std::unique_ptr<char[]>> m_blocks;
        std::size_t m_blockBytes = 0; // size of the last block
        std::size_t m_free = 0;       // bytes left in it
        std::size_t m_bytes = 0;
    };

    std::size_t findSlot(std::string_view key, quint64 hash) const;
    void insert(std::string_view key, quint64 hash, quint64 count);
    void rebuildSlots(std::size_t capacity);
    void prune();

    Limits m_limits;
    std::vector<Slot> m_slots; // open addressing, linear probing, a power of two
    std::vector<Entry> m_entries;
    Arena m_arena;
    bool m_pruned = false;
    quint64 m_undercount = 0;
    std::function<void()> m_beforePrune;
};
