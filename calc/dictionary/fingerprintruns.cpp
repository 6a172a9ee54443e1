// Kestrune — sorted runs of string fingerprints with their counts.
#include "calc/dictionary/fingerprintruns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <utility>

namespace {
using Entry = FingerprintEntry;

// Fewer entries than this are sorted by comparison alone.
constexpr std::size_t CountingSortFrom = 64;
// Up to 2^16 digit values: the counts stay in the cache beside the entries.
constexpr int MaxDigitBits = 16;
// Insertion moves an entry at most this many places; further (only when many keys agree,
// which hashes of distinct strings seldom do), std::sort orders the entries instead.
constexpr std::size_t InsertionSortUpTo = 16;

void sortFew(Entry *first, std::size_t size)
{
    if (size > InsertionSortUpTo) {
        std::sort(first, first + size, [](const Entry &left, const Entry &right) {
            return fingerprintBefore(left, right);
        });
        return;
    }
    for (std::size_t i = 1; i < size; ++i) {
        const Entry item = first[i];
        std::size_t j = i;
        for (; j > 0 && fingerprintBefore(item, first[j - 1]); --j)
            first[j] = first[j - 1];
        first[j] = item;
    }
}

// fingerprintBefore without a branch between the key's comparison and the check's.
bool beforeWithoutBranch(const Entry &left, const Entry &right)
{
    const quint32 leftCheck = left.checkAndCount >> FingerprintCountBits;
    const quint32 rightCheck = right.checkAndCount >> FingerprintCountBits;
    return (left.key < right.key) | ((left.key == right.key) & (leftCheck < rightCheck));
}

// An insertion sort that stops, leaving the entries in some order, once an entry would move
// further than InsertionSortUpTo places. Returns whether it sorted them.
bool insertionSortNearlySorted(Entry *first, std::size_t size)
{
    for (std::size_t i = 1; i < size; ++i) {
        // After the counting pass most entries are alone in their digit or after a smaller
        // one, and one out of order is mostly one place off: that swap is made without a
        // branch, which the coin toss of two entries' order would mispredict half the time.
        const Entry item = first[i];
        const Entry previous = first[i - 1];
        const bool swap = beforeWithoutBranch(item, previous);
        first[i - 1] = {swap ? item.key : previous.key,
                        swap ? item.checkAndCount : previous.checkAndCount};
        first[i] = {swap ? previous.key : item.key,
                    swap ? previous.checkAndCount : item.checkAndCount};
        if (!(swap & (i >= 2)) || !beforeWithoutBranch(item, first[i - 2]))
            continue;
        std::size_t j = i - 1;
        for (; j > 0 && fingerprintBefore(item, first[j - 1]); --j) {
            if (i - j == InsertionSortUpTo) {
                first[j] = item;
                return false;
            }
            first[j] = first[j - 1];
        }
        first[j] = item;
    }
    return true;
}

// The part of a sum of counts beyond an entry's field, kept apart: rare, so out of line.
[[gnu::noinline]] quint32 keepExcess(const Entry &into, quint32 sum,
                                     std::vector<FingerprintExcess> &excess)
{
    excess.push_back({into.key, into.checkAndCount >> FingerprintCountBits,
                      quint64{sum - FingerprintCountMask}});
    return into.checkAndCount | FingerprintCountMask;
}

// The sum of two entries' counts for the entry `into`, what passes its field going to `excess`.
quint32 addedCounts(const Entry &into, quint32 from, std::vector<FingerprintExcess> &excess)
{
    const quint32 sum = (into.checkAndCount & FingerprintCountMask) + (from & FingerprintCountMask);
    if (sum > FingerprintCountMask) [[unlikely]]
        return keepExcess(into, sum, excess);
    return (into.checkAndCount & ~FingerprintCountMask) | sum;
}

// One step of walking two sorted runs side by side: the entry that comes first moves on (both
// when they are equal, which adds to `common`). The runs' order is a coin toss at each step,
// which a branch would mispredict half the time, so the step is worked out from the comparison;
// equal keys, rare between distinct strings, take a branch to compare the checks.
struct RunPair {
    const Entry *left;
    const Entry *leftEnd;
    const Entry *right;
    const Entry *rightEnd;

    bool walking() const { return left != leftEnd && right != rightEnd; }
    void step(std::size_t &common)
    {
        const quint64 leftKey = left->key;
        const quint64 rightKey = right->key;
        if (leftKey == rightKey) [[unlikely]] {
            const quint32 leftCheck = left->checkAndCount >> FingerprintCountBits;
            const quint32 rightCheck = right->checkAndCount >> FingerprintCountBits;
            common += static_cast<std::size_t>(leftCheck == rightCheck);
            left += static_cast<std::ptrdiff_t>(leftCheck <= rightCheck);
            right += static_cast<std::ptrdiff_t>(rightCheck <= leftCheck);
            return;
        }
        const bool leftFirst = leftKey < rightKey;
        left += static_cast<std::ptrdiff_t>(leftFirst);
        right += static_cast<std::ptrdiff_t>(!leftFirst);
    }
};

// Each step waits on the loads the previous one chose, so the runs are cut at the same keys
// into IntersectionLanes pairs that are walked in turn in one loop: their steps overlap.
constexpr std::size_t IntersectionLanes = 4;

std::size_t intersectionSize(std::span<const Entry> left, std::span<const Entry> right)
{
    if (left.empty() || right.empty())
        return 0;
    // Keys are uniform, so cuts evenly spaced over the keys held split the runs about evenly;
    // all entries of one key fall on the same side of a cut in both runs.
    const quint64 lowest = std::min(left.front().key, right.front().key);
    const quint64 highest = std::max(left.back().key, right.back().key);
    const quint64 width = (highest - lowest) / IntersectionLanes;
    std::array<RunPair, IntersectionLanes> lanes{};
    const Entry *leftFrom = left.data();
    const Entry *rightFrom = right.data();
    for (std::size_t lane = 0; lane < IntersectionLanes; ++lane) {
        const Entry *leftTo = left.data() + left.size();
        const Entry *rightTo = right.data() + right.size();
        if (lane + 1 < IntersectionLanes) {
            const quint64 cut = lowest + width * (lane + 1);
            const auto before = [cut](const Entry &entry) { return entry.key < cut; };
            leftTo = std::partition_point(leftFrom, leftTo, before);
            rightTo = std::partition_point(rightFrom, rightTo, before);
        }
        lanes[lane] = {leftFrom, leftTo, rightFrom, rightTo};
        leftFrom = leftTo;
        rightFrom = rightTo;
    }
    std::size_t common = 0;
    while (std::all_of(lanes.begin(), lanes.end(),
                       [](const RunPair &lane) { return lane.walking(); })) {
        for (RunPair &lane : lanes)
            lane.step(common);
    }
    for (RunPair &lane : lanes) {
        while (lane.walking())
            lane.step(common);
    }
    return common;
}
} // namespace

namespace {
// Sorts few entries where they are (false), or many into the scratch's first entries.size()
// entries (true).
bool sortIntoScratch(std::span<FingerprintEntry> entries, int sharedBits,
                     FingerprintSortScratch &scratch)
{
    const std::size_t size = entries.size();
    if (size < CountingSortFrom) {
        sortFew(entries.data(), size);
        return false;
    }
    const int digitBits = std::min(MaxDigitBits, static_cast<int>(std::bit_width(size)));
    const int shift = 64 - sharedBits - digitBits;
    const quint64 digitMask = (quint64{1} << digitBits) - 1;
    const std::size_t digits = std::size_t{1} << digitBits;
    std::vector<quint32> &starts = scratch.starts;
    starts.assign(digits + 1, 0);
    for (const Entry &entry : entries)
        ++starts[((entry.key >> shift) & digitMask) + 1];
    for (std::size_t digit = 1; digit <= digits; ++digit)
        starts[digit] += starts[digit - 1];
    if (scratch.entries.size() < size)
        scratch.entries.resize(size);
    Entry *const sorted = scratch.entries.data();
    for (const Entry &entry : entries)
        sorted[starts[(entry.key >> shift) & digitMask]++] = entry;
    // The entries of a digit are next to each other, rarely more than two: one insertion pass
    // over the whole array orders them, without a loop over the digits. Should many keys agree
    // (repeats of a string waiting to be combined), it gives up; as it only moves entries
    // within their digit, each digit's entries are then sorted apart (starts[digit] is now
    // where the digit's entries end).
    if (!insertionSortNearlySorted(sorted, size)) {
        std::size_t begin = 0;
        for (std::size_t digit = 0; digit < digits; ++digit) {
            // Most digits hold one entry or none, which need no call.
            if (starts[digit] - begin > 1)
                sortFew(sorted + begin, starts[digit] - begin);
            begin = starts[digit];
        }
    }
    return true;
}
} // namespace

void sortFingerprints(std::span<FingerprintEntry> entries, int sharedBits,
                      FingerprintSortScratch &scratch)
{
    if (sortIntoScratch(entries, sharedBits, scratch))
        std::copy(scratch.entries.begin(),
                  scratch.entries.begin() + static_cast<std::ptrdiff_t>(entries.size()),
                  entries.begin());
}

void sortFingerprintRun(std::vector<FingerprintEntry> &entries, int sharedBits,
                        FingerprintSortScratch &scratch)
{
    if (sortIntoScratch(entries, sharedBits, scratch)) {
        scratch.entries.resize(entries.size());
        entries.swap(scratch.entries);
    }
}

std::size_t combineEqualFingerprints(std::span<FingerprintEntry> run,
                                     std::vector<FingerprintExcess> &excess)
{
    // Until the first equal pair every entry stays where it is: a run of distinct strings
    // (a list's passwords) is only read.
    const auto firstEqual =
        std::adjacent_find(run.begin(), run.end(), [](const Entry &left, const Entry &right) {
            return sameFingerprint(left, right);
        });
    if (firstEqual == run.end())
        return run.size();
    std::size_t kept = static_cast<std::size_t>(firstEqual - run.begin()) + 1;
    for (const Entry &entry : run.subspan(kept)) {
        if (sameFingerprint(run[kept - 1], entry))
            run[kept - 1].checkAndCount = addedCounts(run[kept - 1], entry.checkAndCount, excess);
        else
            run[kept++] = entry;
    }
    return kept;
}

MergeResult mergeFingerprints(std::span<const FingerprintEntry> held,
                              std::span<const FingerprintEntry> added, std::size_t room,
                              std::vector<FingerprintEntry> &out,
                              std::vector<FingerprintExcess> &excess)
{
    MergeResult result;
    out.clear();
    out.reserve(held.size() + std::min(added.size(), room));
    auto next = held.begin();
    for (const Entry &entry : added) {
        while (next != held.end() && fingerprintBefore(*next, entry))
            out.push_back(*next++);
        if (next != held.end() && sameFingerprint(*next, entry)) {
            out.push_back({next->key, addedCounts(*next, entry.checkAndCount, excess)});
            ++next;
        } else if (result.joined < room) {
            out.push_back(entry);
            ++result.joined;
        } else {
            result.refused = true;
        }
    }
    out.insert(out.end(), next, held.end());
    return result;
}

void combineExcesses(std::vector<FingerprintExcess> &excess)
{
    std::sort(excess.begin(), excess.end(),
              [](const FingerprintExcess &left, const FingerprintExcess &right) {
                  return left.key != right.key ? left.key < right.key : left.check < right.check;
              });
    std::size_t kept = 0;
    for (const FingerprintExcess &item : excess) {
        if (kept != 0 && excess[kept - 1].key == item.key && excess[kept - 1].check == item.check)
            excess[kept - 1].count += item.count;
        else
            excess[kept++] = item;
    }
    excess.resize(kept);
}

quint64 excessOf(std::span<const FingerprintExcess> excess, quint64 key, quint32 check)
{
    const auto found = std::lower_bound(
        excess.begin(), excess.end(), std::pair{key, check},
        [](const FingerprintExcess &item, const std::pair<quint64, quint32> &wanted) {
            return item.key != wanted.first ? item.key < wanted.first : item.check < wanted.second;
        });
    return found != excess.end() && found->key == key && found->check == check ? found->count : 0;
}

std::size_t unionSize(std::span<const std::span<const FingerprintEntry>> runs,
                      std::vector<FingerprintEntry> &merged)
{
    if (runs.empty())
        return 0;
    // All runs but the last are merged into one; the last is only compared with it.
    std::span<const Entry> first = runs.front();
    for (std::size_t index = 1; index + 1 < runs.size(); ++index) {
        std::vector<Entry> next;
        next.reserve(first.size() + runs[index].size());
        std::set_union(first.begin(), first.end(), runs[index].begin(), runs[index].end(),
                       std::back_inserter(next), fingerprintBefore);
        merged.swap(next);
        first = merged;
    }
    if (runs.size() == 1)
        return first.size();
    const std::span<const Entry> last = runs.back();
    return first.size() + last.size() - intersectionSize(first, last);
}
