// Kestrune tests — the strings' hash: no two near strings share a key or check lane, every
// input bit moves every output bit about half the time, and the fingerprint's key is the
// summaries' hash.
#include "calc/dictionary/bytehash.h"
#include "calc/dictionary/fingerprintcounter.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
// Two lanes from two seeds, as a fingerprint's key and check are hashed.
constexpr std::array<quint64, 2> Seeds = {0, 0x2545F4914F6CDD1DULL};

// Strings of every length up to 40 (each load and loop boundary), their prefixes padded with
// zero bytes, and each with one bit of one byte flipped.
std::vector<std::string> nearStrings()
{
    std::vector<std::string> strings;
    for (std::size_t size = 0; size <= 40; ++size) {
        std::string base;
        for (std::size_t i = 0; i < size; ++i)
            base.push_back(static_cast<char>('a' + i % 26));
        strings.push_back(base);
        strings.push_back(base + std::string(1, '\0'));
        for (std::size_t at = 0; at < size; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                std::string changed = base;
                changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
                strings.push_back(changed);
            }
        }
    }
    return strings;
}
} // namespace

TEST(ByteHash, NearStringsDifferInBothLanes)
{
    std::set<std::string> distinct;
    std::set<quint64> keys;
    std::set<quint64> checks;
    for (const std::string &text : nearStrings()) {
        if (!distinct.insert(text).second)
            continue; // a zero-padded prefix may be a longer base's neighbour
        const auto [key, check] = hashBytesLanes<2>(text, Seeds);
        EXPECT_TRUE(keys.insert(key).second) << text.size();
        EXPECT_TRUE(checks.insert(check).second) << text.size();
    }
    EXPECT_EQ(keys.size(), distinct.size());
}

// Flipping any one input bit flips each output bit of both lanes with a chance near one half:
// the partitions, slots and check bits read different bits, and all must be mixed.
TEST(ByteHash, EveryInputBitMovesEveryOutputBit)
{
    std::mt19937_64 random(29);
    constexpr int Samples = 300;
    for (const std::size_t size : {1u, 3u, 4u, 7u, 8u, 9u, 16u, 17u, 33u}) {
        for (std::size_t inputBit = 0; inputBit < 8 * size; ++inputBit) {
            std::array<std::array<int, 64>, 2> flips{};
            for (int sample = 0; sample < Samples; ++sample) {
                std::string text(size, '\0');
                for (char &byte : text)
                    byte = static_cast<char>(random());
                const auto before = hashBytesLanes<2>(text, Seeds);
                text[inputBit / 8] = static_cast<char>(text[inputBit / 8] ^ (1 << inputBit % 8));
                const auto after = hashBytesLanes<2>(text, Seeds);
                for (std::size_t lane = 0; lane < 2; ++lane)
                    for (int bit = 0; bit < 64; ++bit)
                        flips[lane][bit] +=
                            static_cast<int>((before[lane] ^ after[lane]) >> bit & 1);
            }
            for (std::size_t lane = 0; lane < 2; ++lane)
                for (int bit = 0; bit < 64; ++bit)
                    ASSERT_NEAR(flips[lane][bit], Samples / 2, Samples / 5)
                        << "size " << size << " input bit " << inputBit << " lane " << lane
                        << " output bit " << bit;
        }
    }
}

// The summaries' tables look strings up by the same key, computed once for both.
TEST(ByteHash, FingerprintKeyIsTheSummariesHash)
{
    for (const std::string text : {"", "a", "password", "Password123!", "abcdefghijklmnopqrstu"})
        EXPECT_EQ(FingerprintCounter::fingerprintOf(text).key, hashBytes(text)) << text;
}
