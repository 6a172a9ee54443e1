// Kestrune — a fast 64-bit hash of short byte strings, for the list's counting tables.
#pragma once

#include <QtGlobal>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace bytehash {
inline constexpr quint64 Multiplier1 = 0x9E3779B97F4A7C15ULL;
inline constexpr quint64 Multiplier2 = 0xBF58476D1CE4E5B9ULL;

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

// The final mix of MurmurHash3: every input bit moves every output bit.
inline quint64 finalMix(quint64 value)
{
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDULL;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ULL;
    value ^= value >> 33;
    return value;
}
} // namespace bytehash

// Eight bytes a step; short keys (most passwords) take one or two overlapping loads.
// Different seeds give hashes that behave as independent. Several seeds are hashed in one
// pass over the bytes: the loads and branches are shared, the lanes' multiplications overlap.
template <std::size_t Lanes>
std::array<quint64, Lanes> hashBytesLanes(std::string_view key,
                                          const std::array<quint64, Lanes> &seeds)
{
    using namespace bytehash;
    const char *bytes = key.data();
    std::size_t size = key.size();
    std::array<quint64, Lanes> hashes;
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        hashes[lane] = (size ^ seeds[lane]) * Multiplier1;
    const auto step = [&hashes](quint64 word) {
        for (quint64 &hash : hashes)
            hash = std::rotl(hash ^ (word * Multiplier2), 29) * Multiplier1;
    };
    while (size > 16) {
        step(load64(bytes));
        bytes += 8;
        size -= 8;
    }
    if (size > 8) {
        step(load64(bytes));
        step(load64(bytes + size - 8));
    } else if (size == 8) {
        step(load64(bytes)); // one step: 8 bytes (a coded mask) map one to one to a hash
    } else if (size >= 4) {
        step(load32(bytes) << 32 | load32(bytes + size - 4));
    } else if (size > 0) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto middle = static_cast<unsigned char>(bytes[size / 2]);
        const auto last = static_cast<unsigned char>(bytes[size - 1]);
        step(quint64{first} << 16 | quint64{middle} << 8 | last);
    }
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        hashes[lane] = finalMix(hashes[lane] ^ seeds[lane]);
    return hashes;
}

inline quint64 hashBytes(std::string_view key, quint64 seed = 0)
{
    return hashBytesLanes<1>(key, {seed})[0];
}
