// Kestrune — counting strings exactly by their fingerprints.
#include "calc/dictionary/fingerprintcounter.h"

#include <algorithm>
#include <span>
#include <system_error>
#include <thread>
#include <utility>

namespace {
constexpr std::size_t FewestFirstEntries = 16;
// 1 MB: the partitions of a list of up to 13 M distinct lines a counter never grow.
constexpr std::size_t MostFirstEntries = std::size_t{1} << 16;

std::size_t grownCapacity(std::size_t capacity)
{
    return capacity + capacity / 2;
}

// The largest capacity up to `most` on the way a partition grows from FewestFirstEntries:
// larger partitions then hold the same capacities, and so the same memory, as if grown
// from the smallest.
std::size_t firstCapacityUpTo(std::size_t most)
{
    std::size_t capacity = FewestFirstEntries;
    while (grownCapacity(capacity) <= most)
        capacity = grownCapacity(capacity);
    return capacity;
}
} // namespace

FingerprintCounter::FingerprintCounter(std::size_t limit, CountControl control)
    : m_limit(limit),
      m_firstCapacity(firstCapacityUpTo(std::min(2 * limit / PartitionCount, MostFirstEntries))),
      m_control(std::move(control)), m_recent(RecentSlots, FingerprintEntry{0, 0}),
      m_partitions(PartitionCount), m_sortedSizes(PartitionCount, 0)
{
    m_staged.reserve(StagedEntries);
}

void FingerprintCounter::makeRoom(std::vector<FingerprintEntry> &partition)
{
    // Growing copies the entries into freshly mapped pages, which the kernel clears. So a
    // partition first takes room for its share of twice the limit (at most a megabyte):
    // reserved memory is only mapped where it is written, so a large first capacity costs
    // the pages of what is held and most partitions never grow. Later growth is by half
    // rather than doubling: the partitions of a long list all hold about as many entries, so
    // doubling would leave most of them nearly half empty at the same time.
    partition.reserve(std::max(m_firstCapacity, grownCapacity(partition.size())));
}

void FingerprintCounter::review()
{
    // Sorting every partition pays when many waiting fingerprints repeat, which a sample of
    // partitions tells, and is needed to keep to the limit.
    std::size_t sampled = 0;
    std::size_t removed = 0;
    for (std::size_t i = 0; i < SampledPartitions; ++i) {
        const std::size_t index = m_nextSample++ % PartitionCount;
        sampled += m_partitions[index].size() - m_sortedSizes[index];
        removed += sortWaiting(index);
    }
    if (m_stored > m_limit || (sampled != 0 && 4 * removed >= sampled))
        sortAllWaiting(m_control);
    // Excesses come a few at each sort of a common string's entries: combined now and then,
    // they stay about as many as the strings that have one.
    if (m_excess.size() > 2 * m_excessCombined + MinReviewStep / 16)
        combineExcess();
    m_nextReview = m_stored + std::max(MinReviewStep, std::min(m_stored, m_limit / 4 + 1));
}

std::size_t FingerprintCounter::sortWaiting(std::size_t index)
{
    std::vector<FingerprintEntry> &partition = m_partitions[index];
    const std::size_t sorted = m_sortedSizes[index];
    const std::size_t waiting = partition.size() - sorted;
    if (waiting == 0)
        return 0;
    if (sorted == 0)
        sortFingerprintRun(partition, PartitionBits, m_sortScratch);
    else
        sortFingerprints({partition.data() + sorted, waiting}, PartitionBits, m_sortScratch);
    const std::span<FingerprintEntry> added(partition.data() + sorted, waiting);
    const std::size_t distinct = combineEqualFingerprints(added, m_excess);
    const std::size_t room = m_limit - m_held;
    // Only what may be refused needs the sketch now: the rest is held, and given to the
    // sketch once it is needed. In key order, its registers are visited one after the other.
    if (index < m_sketchedPartitions || distinct > room) {
        for (std::size_t i = 0; i < distinct; ++i)
            m_sketch.add(added[i].key);
    }
    if (sorted == 0) {
        const std::size_t joined = std::min(distinct, room);
        m_full = m_full || joined < distinct;
        partition.resize(joined);
        m_held += joined;
    } else {
        const MergeResult merged = mergeFingerprints(
            {partition.data(), sorted}, added.first(distinct), room, m_merged, m_excess);
        m_full = m_full || merged.refused;
        partition.assign(m_merged.begin(), m_merged.end());
        m_held += merged.joined;
    }
    m_sortedSizes[index] = partition.size();
    const std::size_t removed = sorted + waiting - partition.size();
    m_stored -= removed;
    return removed;
}

bool FingerprintCounter::completeSketch(const CountControl &control)
{
    for (; m_sketchedPartitions < PartitionCount; ++m_sketchedPartitions) {
        if (control.cancelled())
            return false;
        const std::vector<FingerprintEntry> &partition = m_partitions[m_sketchedPartitions];
        for (std::size_t i = 0; i < m_sortedSizes[m_sketchedPartitions]; ++i)
            m_sketch.add(partition[i].key);
    }
    return true;
}

void FingerprintCounter::countBeyondField(FingerprintEntry &recent, bool held,
                                          const FingerprintEntry &print, quint64 sum)
{
    // The slot goes out with a full field and keeps what is left, so that only one add in
    // tens of thousands of a common string comes here; what even a fresh field cannot hold
    // (a count given with the line) is an excess.
    if (recent.checkAndCount != 0)
        stage(held ? FingerprintEntry{print.key, print.checkAndCount | FingerprintCountMask}
                   : recent);
    else
        ++m_recentUsed;
    quint64 rest = held ? sum - FingerprintCountMask : sum;
    if (rest > FingerprintCountMask) {
        m_excess.push_back(
            {print.key, print.checkAndCount >> FingerprintCountBits, rest - FingerprintCountMask});
        rest = FingerprintCountMask;
    }
    recent = {print.key, print.checkAndCount | static_cast<quint32>(rest)};
}

void FingerprintCounter::stageBeyondField(const FingerprintEntry &print, quint64 count)
{
    m_excess.push_back(
        {print.key, print.checkAndCount >> FingerprintCountBits, count - FingerprintCountMask});
    stage({print.key, print.checkAndCount | FingerprintCountMask});
}

void FingerprintCounter::shareOutStaged()
{
    if (m_shareOutsPastRecent != 0)
        --m_shareOutsPastRecent;
    else if (RecentHitsWanted * m_recentHits < m_staged.size())
        m_shareOutsPastRecent = SharedOutPastRecent;
    m_recentHits = 0;
    for (const FingerprintEntry &entry : m_staged) {
        std::vector<FingerprintEntry> &partition = m_partitions[entry.key >> (64 - PartitionBits)];
        if (partition.size() == partition.capacity())
            makeRoom(partition);
        partition.push_back(entry);
    }
    m_stored += m_staged.size();
    m_staged.clear();
    if (m_stored >= m_nextReview)
        review();
}

void FingerprintCounter::gatherWaiting()
{
    if (m_recentUsed != 0) {
        for (FingerprintEntry &recent : m_recent) {
            if (recent.checkAndCount != 0) {
                stage(recent);
                recent = {0, 0};
            }
        }
        m_recentUsed = 0;
    }
    if (!m_staged.empty())
        shareOutStaged();
}

bool FingerprintCounter::sortAllWaiting(const CountControl &control)
{
    if (m_stored != m_held) {
        for (std::size_t index = 0; index < PartitionCount; ++index) {
            if (control.cancelled())
                return false;
            sortWaiting(index);
        }
    }
    combineExcess();
    // Past the limit the sketch is needed.
    return !m_full || completeSketch(control);
}

void FingerprintCounter::combineExcess()
{
    if (m_excess.size() != m_excessCombined) {
        combineExcesses(m_excess);
        m_excessCombined = m_excess.size();
    }
}

bool FingerprintCounter::finish(const CountControl &control)
{
    gatherWaiting();
    return sortAllWaiting(control);
}

bool FingerprintCounter::countDistinct(const CountControl &control)
{
    if (m_distinct)
        return true;
    if (!finish(control))
        return false;
    if (!isExact()) {
        // The estimate is of all parts: each part's sketch must hold all it ever held.
        if (!completeSketch(control))
            return false;
        for (const auto &part : m_otherParts) {
            if (!part->completeSketch(control))
                return false;
        }
    }
    if (m_otherParts.empty() || !isExact()) {
        m_distinct = m_held;
        return true;
    }
    // The union of the parts, partition by partition: the upper half of the partitions on a
    // second thread, as each reading thread has finished its own at once.
    constexpr std::size_t Half = PartitionCount / 2;
    std::optional<quint64> upper;
    std::vector<FingerprintEntry> upperMerged;
    const auto countUpper = [&] { upper = partsUnion(Half, PartitionCount, control, upperMerged); };
    std::thread helper;
    try {
        helper = std::thread(countUpper);
    } catch (const std::system_error &) {
        countUpper(); // no thread to spare
    }
    const std::optional<quint64> lower = partsUnion(0, Half, control, m_merged);
    if (helper.joinable())
        helper.join();
    if (!lower || !upper)
        return false;
    m_distinct = *lower + *upper;
    return true;
}

std::optional<quint64> FingerprintCounter::partsUnion(std::size_t first, std::size_t last,
                                                      const CountControl &control,
                                                      std::vector<FingerprintEntry> &merged) const
{
    quint64 distinct = 0;
    std::vector<std::span<const FingerprintEntry>> runs;
    for (std::size_t index = first; index < last; ++index) {
        if (control.cancelled())
            return std::nullopt;
        runs.clear();
        runs.emplace_back(m_partitions[index]);
        for (const auto &part : m_otherParts)
            runs.emplace_back(part->m_partitions[index]);
        distinct += unionSize(runs, merged);
    }
    return distinct;
}

void FingerprintCounter::addAll(std::unique_ptr<FingerprintCounter> other)
{
    other->gatherWaiting();
    other->sortAllWaiting({});
    for (std::unique_ptr<FingerprintCounter> &part : other->m_otherParts)
        m_otherParts.push_back(std::move(part));
    other->m_otherParts.clear();
    m_otherParts.push_back(std::move(other));
    m_distinct.reset();
}

bool FingerprintCounter::isExact() const
{
    return !m_full && std::all_of(m_otherParts.begin(), m_otherParts.end(),
                                  [](const auto &part) { return !part->m_full; });
}

long double FingerprintCounter::distinct()
{
    countDistinct({});
    if (isExact())
        return static_cast<long double>(*m_distinct);
    DistinctSketch all = m_sketch;
    for (const auto &part : m_otherParts)
        all.addAll(part->m_sketch);
    return all.estimate();
}

std::size_t FingerprintCounter::waiting() const
{
    std::size_t waiting = m_stored - m_held;
    waiting += m_recentUsed + m_staged.size();
    for (const auto &part : m_otherParts)
        waiting += part->waiting();
    return waiting;
}

std::size_t FingerprintCounter::guessedPlace(const Fingerprint &print) const
{
    // Keys are uniform within the partition, so the key's place in the partition's range of
    // keys tells about where it is.
    const std::size_t size = m_partitions[print.key >> (64 - PartitionBits)].size();
    const quint64 place = (print.key << PartitionBits) >> 32;
    return static_cast<std::size_t>((place * size) >> 32);
}

void FingerprintCounter::prefetchPlace(const Fingerprint &print) const
{
    const std::vector<FingerprintEntry> &partition =
        m_partitions[print.key >> (64 - PartitionBits)];
    if (!partition.empty())
        __builtin_prefetch(partition.data() + guessedPlace(print));
}

quint64 FingerprintCounter::ownCount(const Fingerprint &print) const
{
    const std::vector<FingerprintEntry> &partition =
        m_partitions[print.key >> (64 - PartitionBits)];
    const FingerprintEntry wanted{print.key, quint32{print.check} << FingerprintCountBits};
    const auto before = [](const FingerprintEntry &left, const FingerprintEntry &right) {
        return fingerprintBefore(left, right);
    };
    // The search starts from a window around the guessed place, widened until it holds the
    // key, instead of from the whole partition (a cache miss a step).
    const std::size_t size = partition.size();
    if (size == 0)
        return 0;
    const std::size_t guess = guessedPlace(print);
    std::size_t low = guess;
    for (std::size_t step = 32; low != 0 && !before(partition[low], wanted); step *= 2)
        low = guess > step ? guess - step : 0;
    std::size_t high = std::min(size, guess + 1);
    for (std::size_t step = 32; high != size && before(partition[high - 1], wanted); step *= 2)
        high = std::min(size, guess + step);
    const auto found =
        std::lower_bound(partition.begin() + static_cast<std::ptrdiff_t>(low),
                         partition.begin() + static_cast<std::ptrdiff_t>(high), wanted, before);
    if (found == partition.end() || !sameFingerprint(*found, wanted))
        return 0;
    const quint32 count = found->checkAndCount & FingerprintCountMask;
    // Only an entry whose count field is full can have an excess.
    return count == FingerprintCountMask ? count + excessOf(m_excess, print.key, print.check)
                                         : count;
}

std::vector<quint64> FingerprintCounter::countsOf(std::span<const Fingerprint> prints)
{
    finish({});
    std::vector<quint64> counts(prints.size());
    // The second half on a second thread: most look-ups wait on the memory.
    const std::size_t half = prints.size() / 2;
    const auto countUpper = [&] {
        countInto(prints.subspan(half), std::span(counts).subspan(half));
    };
    std::thread helper;
    try {
        helper = std::thread(countUpper);
    } catch (const std::system_error &) {
        countUpper(); // no thread to spare
    }
    countInto(prints.first(half), std::span(counts).first(half));
    if (helper.joinable())
        helper.join();
    return counts;
}

void FingerprintCounter::countInto(std::span<const Fingerprint> prints,
                                   std::span<quint64> counts) const
{
    // A look-up misses the cache at its first step in each part; eight in flight overlap.
    constexpr std::size_t Ahead = 8;
    for (std::size_t index = 0; index < prints.size(); ++index) {
        if (index + Ahead < prints.size()) {
            prefetchPlace(prints[index + Ahead]);
            for (const auto &part : m_otherParts)
                part->prefetchPlace(prints[index + Ahead]);
        }
        quint64 count = ownCount(prints[index]);
        for (const auto &part : m_otherParts)
            count += part->ownCount(prints[index]);
        counts[index] = count;
    }
}

quint64 FingerprintCounter::countOf(const Fingerprint &print)
{
    finish({});
    quint64 count = ownCount(print);
    for (const auto &part : m_otherParts)
        count += part->ownCount(print);
    return count;
}
