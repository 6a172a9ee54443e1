// Kestrune tests — tables on huge pages behave as any vector, small or large.
#include "calc/dictionary/hugepageallocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(HugePageAllocator, HoldsTablesOnEitherSideOfAHugePage)
{
    using Table = std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>>;
    constexpr std::size_t PerPage = HugePageAllocator<std::uint64_t>::HugePage / 8;
    for (const std::size_t size : {std::size_t{1}, PerPage - 1, PerPage, 3 * PerPage + 5}) {
        Table table(size);
        for (std::size_t i = 0; i < size; ++i)
            table[i] = i * 7;
        // Grown past a page and moved, as a counter's table is when it grows or prunes.
        table.resize(size + PerPage);
        const Table moved = std::move(table);
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(moved[i], i * 7) << size;
        EXPECT_EQ(moved.back(), 0u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(moved.data()) % (PerPage * 8), 0u)
            << "a table of a huge page or more starts on one";
    }
}
