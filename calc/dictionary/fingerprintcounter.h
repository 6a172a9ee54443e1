// Kestrune — counting strings exactly by their fingerprints, in memory of a fixed upper size.
#pragma once

#include "calc/bytecounter.h"
#include "calc/dictionary/bytehash.h"
#include "calc/dictionary/distinctsketch.h"
#include "calc/dictionary/fingerprintruns.h"

#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A string stands for an 80-bit fingerprint: a 64-bit key and 16 more check bits from an
// independent hash. Strings are told apart by all 80 bits, so two distinct strings are
// counted as one only when both hashes coincide: for 50 million distinct strings the chance
// of any such pair is about 10^-9.
struct Fingerprint {
    quint64 key = 0;
    quint16 check = 0;
};

// A fingerprint waits, unsorted, in one of PartitionCount partitions chosen by the top bits of
// its key (on its way there it passes a small table of recent ones and a staging array, see
// below). Partitions are sorted, and their equal fingerprints combined, at the end and
// whenever memory asks for it (many repeats, or the limit); each is small enough to be sorted
// in the processor's cache, so even tens of millions of distinct strings never wait on the
// memory's latency. There are few partitions so that, while fingerprints are shared out, the
// ends being written to stay in the first-level cache and the address-translation cache: with
// 2048 of them every write missed both. Memory is 12 bytes per distinct string, at most as much
// again for repeats waiting to be combined (a quarter once the limit is held), and up to half for
// growth.
class FingerprintCounter {
public:
    static constexpr int PartitionBits = 8;
    static constexpr std::size_t PartitionCount = std::size_t{1} << PartitionBits;

    // Holds at most `limit` distinct fingerprints; later new ones are only seen by the sketch.
    // The sorting that memory asks for while strings are added stops when control is
    // cancelled (what is left waits, in order).
    explicit FingerprintCounter(std::size_t limit, CountControl control = {});
    FingerprintCounter(const FingerprintCounter &) = delete;
    FingerprintCounter &operator=(const FingerprintCounter &) = delete;

    // The key is hashBytes(text), the hash the summaries' tables use, so it is computed once.
    // Inline, so that the seeds are constants folded into the hash's code: three strings a
    // line are hashed.
    static Fingerprint fingerprintOf(std::string_view text)
    {
        // The two lanes are separate multiply chains from different seeds, sharing only the
        // string's bytes: whether two strings agree in the key tells nothing about whether
        // they agree in the check bits, so a pair coincides in all 80 bits with chance 2^-80.
        const auto [key, check] = hashBytesLanes<2>(text, {0, CheckSeed});
        return {key, static_cast<quint16>(check >> 48)};
    }

    // Asks the processor to fetch the slot of recent strings this fingerprint is counted in,
    // so that an add a few strings later finds it in the cache (none while adds pass the
    // table by).
    void prefetch(const Fingerprint &print) const
    {
        if (m_shareOutsPastRecent == 0)
            __builtin_prefetch(&m_recent[print.key & (RecentSlots - 1)]);
    }

    // A count of 0 changes nothing. Inlined where strings are counted, three a line.
    [[gnu::always_inline]] void add(const Fingerprint &print, quint64 count)
    {
        if (count == 0)
            return;
        m_distinct.reset();
        const quint32 check = quint32{print.check} << FingerprintCountBits;
        if (m_shareOutsPastRecent != 0) {
            if (count > FingerprintCountMask) [[unlikely]]
                stageBeyondField({print.key, check}, count);
            else
                stage({print.key, check | static_cast<quint32>(count)});
            return;
        }
        // A string seen a moment ago, as a list's common masks are, is counted in place.
        FingerprintEntry &recent = m_recent[print.key & (RecentSlots - 1)];
        const bool held = recent.checkAndCount != 0 && recent.key == print.key &&
                          (recent.checkAndCount & ~FingerprintCountMask) == check;
        m_recentHits += static_cast<std::size_t>(held);
        const quint64 sum = (held ? recent.checkAndCount & FingerprintCountMask : 0) + count;
        if (sum > FingerprintCountMask) [[unlikely]] {
            countBeyondField(recent, held, {print.key, check}, sum);
            return;
        }
        if (!held) {
            if (recent.checkAndCount != 0)
                stage(recent);
            else
                ++m_recentUsed;
        }
        recent = {print.key, check | static_cast<quint32>(sum)};
    }

    // Sorts what waits, polling control's cancel flag after each partition (a millisecond at
    // most). Returns false when cancelled; a later call takes up where this one stopped.
    bool finish(const CountControl &control);
    // Finishes, and counts the distinct strings of all parts on two threads, polling the same
    // way.
    bool countDistinct(const CountControl &control);
    // The other counter (finished first) is kept beside this one: the parts of two threads
    // are joined by walking their partitions side by side.
    void addAll(std::unique_ptr<FingerprintCounter> other);

    // Every fingerprint of every part is held.
    bool isExact() const;
    // The number of distinct strings: exact while isExact(), else the sketch's estimate.
    // Counts them when needed.
    long double distinct();
    // Summed over the parts; 0 for a string never held. Finishes when needed.
    quint64 countOf(const Fingerprint &print);
    // countOf of each, in order; faster for many: two threads look them up, and while one is
    // looked up, the places of the next few are fetched into the cache.
    std::vector<quint64> countsOf(std::span<const Fingerprint> prints);
    // Fingerprints added but not sorted yet.
    std::size_t waiting() const;

private:
    static constexpr quint64 CheckSeed = 0x14057B7EF767814FULL;
    // Memory is looked at after this many adds at least.
    static constexpr std::size_t MinReviewStep = std::size_t{1} << 18;
    // Partitions sorted to measure how many waiting fingerprints repeat.
    static constexpr std::size_t SampledPartitions = 2;

    // Recent strings are counted in a small table in the cache, each in the slot its key's
    // low bits name. A string put out of its slot is staged in a short array written from
    // start to end, which is then shared out to the partitions in one tight loop: writing
    // straight to hundreds of partitions while the lines are analysed would miss the cache
    // at almost every write.
    static constexpr std::size_t RecentSlots = 2048;
    static constexpr std::size_t StagedEntries = 8192;
    // Where recent strings seldom come again (a list of distinct lines' passwords), looking
    // in their table only costs a cache miss an add: when fewer adds found their string there
    // than one in RecentHitsWanted of the entries staged meanwhile, the adds of the next
    // SharedOutPastRecent share-outs (a million strings) go straight to the staging array,
    // and then the table is tried again.
    static constexpr std::size_t RecentHitsWanted = 32;
    static constexpr std::size_t SharedOutPastRecent = 128;

    void stage(const FingerprintEntry &entry)
    {
        m_staged.push_back(entry);
        if (m_staged.size() == StagedEntries)
            shareOutStaged();
    }
    // A count that passes the slot's field: `sum` (more than the field holds) is what the
    // slot's string `print` (its check bits in place) comes to, `held` whether the slot has it.
    [[gnu::noinline]] void countBeyondField(FingerprintEntry &recent, bool held,
                                            const FingerprintEntry &print, quint64 sum);
    // Stages `print` (its check bits in place) with a count more than the field holds.
    [[gnu::noinline]] void stageBeyondField(const FingerprintEntry &print, quint64 count);
    void shareOutStaged();
    // Everything added goes to the partitions.
    void gatherWaiting();
    void makeRoom(std::vector<FingerprintEntry> &partition);
    void review();
    // Returns how many waiting fingerprints were combined or refused.
    std::size_t sortWaiting(std::size_t index);
    bool sortAllWaiting(const CountControl &control);
    void combineExcess();
    // Gives the sketch every fingerprint held, polling control's cancel flag after each
    // partition. Returns false when cancelled; a later call takes up where this one stopped.
    bool completeSketch(const CountControl &control);
    // Where in its partition the fingerprint is about to be, from its key.
    std::size_t guessedPlace(const Fingerprint &print) const;
    void prefetchPlace(const Fingerprint &print) const;
    quint64 ownCount(const Fingerprint &print) const;
    // Summed over the parts, once finished.
    void countInto(std::span<const Fingerprint> prints, std::span<quint64> counts) const;
    // The distinct fingerprints of all parts in partitions [first, last); nothing when
    // cancelled. `merged` is working memory.
    std::optional<quint64> partsUnion(std::size_t first, std::size_t last,
                                      const CountControl &control,
                                      std::vector<FingerprintEntry> &merged) const;

    std::size_t m_limit;
    std::size_t m_firstCapacity; // entries a partition takes room for when it first gets one
    CountControl m_control;
    std::vector<FingerprintEntry> m_recent; // a count of 0: free
    std::size_t m_recentUsed = 0;
    std::size_t m_recentHits = 0;          // adds that found their string, since a share-out
    std::size_t m_shareOutsPastRecent = 0; // to go while adds pass the table by
    std::vector<FingerprintEntry> m_staged;
    std::vector<std::vector<FingerprintEntry>> m_partitions;
    // The first so many entries of each partition are sorted and distinct; later ones wait.
    std::vector<std::size_t> m_sortedSizes;
    std::size_t m_held = 0;   // sorted entries, in all partitions
    std::size_t m_stored = 0; // all entries
    std::size_t m_nextReview = MinReviewStep;
    std::size_t m_nextSample = 0;
    bool m_full = false; // a new fingerprint came when `limit` were held
    // Every fingerprint sorted in the first m_sketchedPartitions partitions; in the others
    // only those that might have been refused, as the held ones are given to it once it is
    // needed (the limit reached, or an estimate asked of parts).
    DistinctSketch m_sketch;
    std::size_t m_sketchedPartitions = 0;
    FingerprintSortScratch m_sortScratch;
    std::vector<FingerprintEntry> m_merged;
    // Counts beyond the entries' fields; ordered and combined while it holds m_excessCombined.
    std::vector<FingerprintExcess> m_excess;
    std::size_t m_excessCombined = 0;
    std::optional<quint64> m_distinct; // of all parts, while nothing was added since
    std::vector<std::unique_ptr<FingerprintCounter>> m_otherParts;
};
