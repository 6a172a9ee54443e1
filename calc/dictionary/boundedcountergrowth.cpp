// Kestrune — a bounded counter's table growing in place.
#include "calc/dictionary/boundedcounter.h"

#include <algorithm>
#include <utility>

// Inline in grow, for every bucket.
inline void BoundedCounter::placeGrown(const Bucket &bucket, std::size_t reached,
                                       std::size_t oldCapacity, GrowthDetours &detours)
{
    const std::size_t mask = m_buckets.size() - 1;
    std::size_t place = bucketIndex(hashOf(bucket));
    // Behind the walk and in the new half, a taken bucket was put there before.
    while (place <= reached || place >= oldCapacity) {
        if (!isTaken(m_buckets[place]))
            break;
        place = (place + 1) & mask;
    }
    if (place > reached && place < oldCapacity)
        place = placeAhead(place, reached, oldCapacity, detours);
    m_buckets[place] = bucket;
    // Long keys stay where they lie in the arena; they count again against the byte limit,
    // as the limits say.
    if (bucket.length > InlineBytes)
        m_arena.charge(bucket.length);
}

// The old buckets are taken out in the order of the table and each put at the first bucket
// from its home that none put before it holds, as a rebuild into an empty table would: which
// bucket a string gets decides the order of forEach, and so which strings a summary fed in
// that order holds. A bucket's home is its old home or that plus the old size, so almost all
// go where the walk has passed or into the new half. A string whose probe had wrapped round
// to the table's start may belong ahead of the walk: the old bucket held there waits aside
// until the walk reaches it.
void BoundedCounter::grow()
{
    const std::size_t oldCapacity = m_buckets.size();
    m_buckets = std::span<Bucket>(m_buckets.data(), 2 * oldCapacity); // the new half is zero
    GrowthDetours detours;
    for (std::size_t index = 0; index < oldCapacity; ++index) {
        if (index == detours.nearestAhead) [[unlikely]] {
            Bucket bucket;
            if (takeOutDetoured(index, bucket, detours))
                placeGrown(bucket, index, oldCapacity, detours);
            continue;
        }
        if (!isTaken(m_buckets[index]))
            continue;
        const Bucket bucket = m_buckets[index];
        m_buckets[index].generation = 0;
        placeGrown(bucket, index, oldCapacity, detours);
    }
}

bool BoundedCounter::takeOutDetoured(std::size_t index, Bucket &bucket, GrowthDetours &detours)
{
    // The bucket holds one placed before; the old one waits aside, if there was one.
    std::erase(detours.placedAhead, index);
    detours.nearestAhead =
        detours.placedAhead.empty() ? std::size_t(-1) : std::ranges::min(detours.placedAhead);
    const auto held =
        std::ranges::find(detours.displaced, index, &std::pair<std::size_t, Bucket>::first);
    if (held == detours.displaced.end())
        return false;
    bucket = held->second;
    detours.displaced.erase(held);
    return true;
}

std::size_t BoundedCounter::placeAhead(std::size_t from, std::size_t reached,
                                       std::size_t oldCapacity, GrowthDetours &detours)
{
    const std::size_t mask = m_buckets.size() - 1;
    for (std::size_t index = from;; index = (index + 1) & mask) {
        if (index <= reached || index >= oldCapacity) {
            if (!isTaken(m_buckets[index]))
                return index;
            continue;
        }
        if (std::ranges::find(detours.placedAhead, index) != detours.placedAhead.end())
            continue;
        if (isTaken(m_buckets[index]))
            detours.displaced.emplace_back(index, m_buckets[index]);
        detours.placedAhead.push_back(index);
        detours.nearestAhead = std::min(detours.nearestAhead, index);
        return index;
    }
}
