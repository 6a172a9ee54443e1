// Kestrune tests — a reservation reads as zeroes until written, on either side of a huge page,
// and again from where it is zeroed.
#include "calc/dictionary/hugepagereservation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>

namespace {
constexpr std::size_t PerPage = HugePageReservation::HugePage / 8;

std::span<std::uint64_t> wordsOf(const HugePageReservation &reservation)
{
    return {static_cast<std::uint64_t *>(reservation.data()), reservation.bytes() / 8};
}
} // namespace

TEST(HugePageReservation, ReadsAsZeroesUntilWrittenAndAgainFromWhereItIsZeroed)
{
    for (const std::size_t size : {std::size_t{1}, PerPage - 1, PerPage, 3 * PerPage + 5}) {
        HugePageReservation reservation(size * 8);
        const std::span<std::uint64_t> words = wordsOf(reservation);
        ASSERT_EQ(words.size(), size);
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(words[i], 0u) << size;
        for (std::size_t i = 0; i < size; ++i)
            words[i] = i * 7 + 1;
        // Mid-page as well as on a page's start, as a table shrinks to any power of two.
        for (const std::size_t kept : {size - size / 3, size / 2}) {
            reservation.zeroFrom(kept * 8);
            for (std::size_t i = 0; i < size; ++i)
                ASSERT_EQ(words[i], i < kept ? i * 7 + 1 : 0u) << size << " from " << kept;
        }
        const HugePageReservation moved = std::move(reservation);
        EXPECT_EQ(moved.data(), words.data());
        EXPECT_EQ(reservation.data(), nullptr);
        if (size >= PerPage) {
            EXPECT_EQ(
                reinterpret_cast<std::uintptr_t>(moved.data()) % HugePageReservation::HugePage, 0u)
                << "a reservation of a huge page or more starts on one";
        }
    }
}
