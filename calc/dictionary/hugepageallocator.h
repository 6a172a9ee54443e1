// Kestrune — an allocator that asks the kernel to back large tables with huge pages.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

// A table of a few megabytes read at random spans hundreds of 4 KB pages, more than the
// processor's address-translation cache keeps, so most lookups wait for a page walk too;
// on 2 MB pages each table is one or a few entries there. Smaller blocks come from the heap.
// Where the kernel gives no huge pages, the advice changes nothing.
template <typename T> struct HugePageAllocator {
    using value_type = T;
    static constexpr std::size_t HugePage = std::size_t{2} << 20;

    HugePageAllocator() = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U> &) {}

    T *allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < HugePage)
            return static_cast<T *>(::operator new(bytes));
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        void *memory = std::aligned_alloc(HugePage, rounded);
        if (memory == nullptr)
            throw std::bad_alloc();
        madvise(memory, rounded, MADV_HUGEPAGE);
        return static_cast<T *>(memory);
    }
    void deallocate(T *memory, std::size_t n)
    {
        if (n * sizeof(T) < HugePage)
            ::operator delete(memory);
        else
            std::free(memory);
    }
    template <typename U> bool operator==(const HugePageAllocator<U> &) const { return true; }
};
