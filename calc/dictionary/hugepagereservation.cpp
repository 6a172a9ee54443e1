// Kestrune — address space for a table that grows and shrinks in place, on huge pages.
#include "calc/dictionary/hugepagereservation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {
std::size_t roundedUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

std::size_t pageBytes()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void *mapZeroes(void *at, std::size_t bytes)
{
    // Reserved, not committed: only touched pages take memory.
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | (at != nullptr ? MAP_FIXED : 0);
    return mmap(at, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
}

void adviseHugePages(void *memory, std::size_t bytes, std::size_t reservedBytes)
{
    if (reservedBytes >= HugePageReservation::HugePage)
        madvise(memory, bytes, MADV_HUGEPAGE);
}
} // namespace

HugePageReservation::HugePageReservation(std::size_t bytes) : m_bytes(bytes)
{
    if (bytes == 0)
        return;
    if (bytes < HugePage) {
        m_mappedBytes = roundedUp(bytes, pageBytes());
        m_data = mapZeroes(nullptr, m_mappedBytes);
        if (m_data == MAP_FAILED)
            throw std::bad_alloc();
        return;
    }
    // A huge page more than needed, so that the table can start on one; the rest is unmapped.
    m_mappedBytes = roundedUp(bytes, HugePage);
    const std::size_t padded = m_mappedBytes + HugePage;
    void *mapped = mapZeroes(nullptr, padded);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = roundedUp(start, HugePage);
    const std::size_t head = aligned - start;
    if (head > 0)
        munmap(mapped, head);
    if (HugePage - head > 0)
        munmap(reinterpret_cast<char *>(aligned) + m_mappedBytes, HugePage - head);
    m_data = reinterpret_cast<void *>(aligned);
    adviseHugePages(m_data, m_mappedBytes, m_bytes);
}

HugePageReservation::~HugePageReservation()
{
    release();
}

HugePageReservation::HugePageReservation(HugePageReservation &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_bytes(std::exchange(other.m_bytes, 0)),
      m_mappedBytes(std::exchange(other.m_mappedBytes, 0))
{
}

HugePageReservation &HugePageReservation::operator=(HugePageReservation &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
        m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
    }
    return *this;
}

void HugePageReservation::zeroFrom(std::size_t offset)
{
    if (offset >= m_bytes)
        return;
    char *const bytes = static_cast<char *>(m_data);
    // The part of a page before the first whole one is written; whole pages are mapped anew.
    const std::size_t firstPage = std::min(roundedUp(offset, pageBytes()), m_mappedBytes);
    std::memset(bytes + offset, 0, firstPage - offset);
    if (firstPage == m_mappedBytes)
        return;
    void *remapped = mapZeroes(bytes + firstPage, m_mappedBytes - firstPage);
    if (remapped == MAP_FAILED)
        throw std::bad_alloc();
    adviseHugePages(remapped, m_mappedBytes - firstPage, m_bytes);
}

void HugePageReservation::release()
{
    if (m_data != nullptr)
        munmap(m_data, m_mappedBytes);
    m_data = nullptr;
}
