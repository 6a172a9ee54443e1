// Kestrune — sorted runs of string fingerprints with their counts: sorting, combining equal
// ones and merging runs, in memory the caller keeps for reuse.
#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

// A fingerprint with its count, in 12 bytes so that the millions of a long list pack tightly:
// the key, then the check bits above FingerprintCountBits bits of count; ordered by key, then
// check. A string's count is its entry's plus the excesses kept apart for it (see below).
struct [[gnu::packed, gnu::aligned(4)]] FingerprintEntry
{
    quint64 key;
    quint32 checkAndCount;
};
inline constexpr int FingerprintCountBits = 16;
inline constexpr quint32 FingerprintCountMask = (quint32{1} << FingerprintCountBits) - 1;

// What a count adds beyond FingerprintCountMask, which an entry's count never passes. Only
// strings seen tens of thousands of times have one (a list's common masks), so they are few.
struct FingerprintExcess {
    quint64 key;
    quint32 check;
    quint64 count;
};

inline bool sameFingerprint(const FingerprintEntry &left, const FingerprintEntry &right)
{
    return left.key == right.key && left.checkAndCount >> FingerprintCountBits ==
                                        right.checkAndCount >> FingerprintCountBits;
}

inline bool fingerprintBefore(const FingerprintEntry &left, const FingerprintEntry &right)
{
    return left.key != right.key ? left.key < right.key
                                 : left.checkAndCount >> FingerprintCountBits <
                                       right.checkAndCount >> FingerprintCountBits;
}

// The arrays a sort works in, kept between sorts so that their memory is not asked for anew.
struct FingerprintSortScratch {
    std::vector<FingerprintEntry> entries;
    std::vector<quint32> starts;
};

// Sorts entries whose keys all agree in their top `sharedBits` bits (0 to 48). Keys are
// uniform hashes: one counting pass over the next bits, with about as many digit values as
// entries, leaves almost nothing for the insertion sort that finishes the order.
void sortFingerprints(std::span<FingerprintEntry> entries, int sharedBits,
                      FingerprintSortScratch &scratch);

// The same for a whole run, whose memory is traded with the scratch's instead of the sorted
// entries being copied back.
void sortFingerprintRun(std::vector<FingerprintEntry> &entries, int sharedBits,
                        FingerprintSortScratch &scratch);

// Equal fingerprints of a sorted run become one entry with the sum of their counts (the part
// beyond an entry's field goes to `excess`). Returns the new length.
std::size_t combineEqualFingerprints(std::span<FingerprintEntry> run,
                                     std::vector<FingerprintExcess> &excess);

// Merges two sorted runs of distinct fingerprints into `out`: the counts of a fingerprint in
// both add up (the part beyond an entry's field goes to `excess`), and one only in `added`
// joins while fewer than `room` have joined (the others are refused). Returns how many joined.
struct MergeResult {
    std::size_t joined = 0;
    bool refused = false;
};
MergeResult mergeFingerprints(std::span<const FingerprintEntry> held,
                              std::span<const FingerprintEntry> added, std::size_t room,
                              std::vector<FingerprintEntry> &out,
                              std::vector<FingerprintExcess> &excess);

// Sorts the excesses and sums those of each fingerprint into one.
void combineExcesses(std::vector<FingerprintExcess> &excess);
// The excess of a fingerprint in excesses that combineExcesses has ordered; 0 when it has none.
quint64 excessOf(std::span<const FingerprintExcess> excess, quint64 key, quint32 check);

// The number of distinct fingerprints in the union of sorted runs of distinct fingerprints.
// `merged` is working memory.
std::size_t unionSize(std::span<const std::span<const FingerprintEntry>> runs,
                      std::vector<FingerprintEntry> &merged);
