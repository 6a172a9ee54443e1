// Kestrune — a fast 64-bit hash of short byte strings, for the list's counting tables.
#pragma once

#include "calc/wideint.h"

#include <QtGlobal>
#include <array>
#include <cstring>
#include <string_view>

namespace bytehash {
// Random odd constants; each lane's own secrets are these mixed with its seed.
inline constexpr quint64 Secret1 = 0x9E3779B97F4A7C15ULL;
inline constexpr quint64 Secret2 = 0xBF58476D1CE4E5B9ULL;
inline constexpr quint64 Secret3 = 0x94D049BB133111EBULL;

inline quint64 load64(const char *bytes)
{
    quint64 word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline quint64 load32(const char *bytes)
{
    quint32 word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The full 128-bit product, its halves xored: every bit of either factor moves the middle
// bits of the result, in one multiplication.
inline quint64 foldedProduct(quint64 left, quint64 right)
{
    const UInt128 product = static_cast<UInt128>(left) * right;
    return static_cast<quint64>(product) ^ static_cast<quint64>(product >> 64);
}
} // namespace bytehash

// Sixteen bytes a step, each step one folded product of the two words with the state; short
// keys (most passwords) take two overlapping loads and two products. Each lane is a separate
// chain from its own seed: lanes share no state, so different seeds give hashes that behave
// as independent. Several lanes in one pass share the loads and branches, and their
// multiplications overlap.
template <std::size_t Lanes>
[[gnu::always_inline]] inline std::array<quint64, Lanes>
hashBytesLanes(std::string_view key, const std::array<quint64, Lanes> &seeds)
{
    using namespace bytehash;
    const char *bytes = key.data();
    std::size_t size = key.size();
    std::array<quint64, Lanes> states;
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        states[lane] = seeds[lane] ^ Secret1;
    const auto step = [&](quint64 first, quint64 second) {
        for (std::size_t lane = 0; lane < Lanes; ++lane)
            states[lane] = foldedProduct(first ^ seeds[lane] ^ Secret2, second ^ states[lane]);
    };
    while (size > 16) {
        step(load64(bytes), load64(bytes + 8));
        bytes += 16;
        size -= 16;
    }
    quint64 first = 0;
    quint64 second = 0;
    if (size > 8) {
        first = load64(bytes);
        second = load64(bytes + size - 8);
    } else if (size >= 4) {
        first = load32(bytes);
        second = load32(bytes + size - 4);
    } else if (size > 0) {
        const auto head = static_cast<unsigned char>(bytes[0]);
        const auto middle = static_cast<unsigned char>(bytes[size / 2]);
        const auto last = static_cast<unsigned char>(bytes[size - 1]);
        first = quint64{head} << 16 | quint64{middle} << 8 | last;
    }
    step(first, second);
    // The length goes in last, so keys that share their words but not their length differ.
    std::array<quint64, Lanes> hashes;
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        hashes[lane] = foldedProduct(states[lane] ^ Secret3, key.size() ^ seeds[lane] ^ Secret1);
    return hashes;
}

inline quint64 hashBytes(std::string_view key, quint64 seed = 0)
{
    return hashBytesLanes<1>(key, {seed})[0];
}
