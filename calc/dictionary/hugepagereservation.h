// Kestrune — address space for a table that grows and shrinks in place, on huge pages.
#pragma once

#include <cstddef>

// The largest size a table may reach is reserved at once, but the kernel backs a page only
// when it is first touched, and with zeroes: a table that tells a free entry by zero bytes
// needs no init, and grows into the untouched part without moving.
// A table of a few megabytes read at random spans hundreds of 4 KB pages, more than the
// processor's address-translation cache keeps, so most lookups would wait for a page walk
// too: a reservation of a huge page or more starts on one and asks for huge pages. Where the
// kernel gives none, the advice changes nothing.
class HugePageReservation {
public:
    static constexpr std::size_t HugePage = std::size_t{2} << 20;

    explicit HugePageReservation(std::size_t bytes);
    ~HugePageReservation();
    HugePageReservation(HugePageReservation &&other) noexcept;
    HugePageReservation &operator=(HugePageReservation &&other) noexcept;

    void *data() const { return m_data; }
    std::size_t bytes() const { return m_bytes; }
    // The bytes from offset on read as zeroes again; their memory goes back to the kernel.
    void zeroFrom(std::size_t offset);

private:
    void release();

    void *m_data = nullptr;
    std::size_t m_bytes = 0;
    std::size_t m_mappedBytes = 0; // bytes rounded up to whole pages
};
