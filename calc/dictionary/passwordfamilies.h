// Kestrune — the figures of a password list that each password adds to on its own: its
// shape, its ending, the dates it names, its characters by position and the character sets
// it uses at its length. All are exact, whatever the list's size.
#pragma once

#include "calc/dictionary/datenames.h"
#include "calc/dictionary/passwordlines.h"
#include "format/language.h"

#include <QtGlobal>
#include <array>
#include <limits>
#include <string_view>
#include <vector>

struct PasswordScan;

// The shape of a password: its runs of letters ("string"), digits and specials, in order.
// Bytes outside ASCII make the shape "other", as does any other sequence of runs.
struct ShapeName {
    const char *key; // "stringdigit": the name a cracking analyst knows it by
    Bilingual text;
};
inline constexpr std::size_t ShapeCount = 13;
extern const std::array<ShapeName, ShapeCount> Shapes;
std::size_t shapeIndex(std::string_view password);

// Years a password may name, 1975 to 2030.
inline constexpr int FirstYear = 1975;
inline constexpr int LastYear = 2030;
inline constexpr std::size_t YearCount = LastYear - FirstYear + 1;

// The most common last digits are counted for the last 2 to this many.
inline constexpr std::size_t MaxEndingDigits = 5;
// Characters are counted at positions 1 to this.
inline constexpr std::size_t CountedPositions = 16;

// How the counters of a password's last digits are kept: at each ending of 2 to
// MaxEndingDigits digits it has (the totals), or only at the longest (one counter a password
// rather than up to four, which the totals spread over the shorter endings when they add
// these counters).
enum class EndingsCounted { Each, Longest };

// The counters in any unsigned type: FamilyCounts holds the totals, FamilyCounter its
// narrow counters between two foldings into them.
template <typename Count, EndingsCounted Endings = EndingsCounted::Each> struct FamilyCountsOf {
    std::array<Count, ShapeCount> shapes{};
    Count capitalThenDigit = 0;   // first an upper-case letter, last a digit
    Count capitalThenSpecial = 0; // first an upper-case letter, last a special
    // Index n (1 to 3): exactly n digits at the end, after a byte that is not a digit.
    std::array<Count, 4> endDigitRuns{};
    std::array<Count, 10> lastDigit{}; // passwords that end in that digit
    // Index n - 2: passwords whose last n bytes are digits, counted by their value; when
    // only the longest ending is counted, those whose last run of digits is n long (or
    // longer, for MaxEndingDigits).
    std::array<std::vector<Count>, MaxEndingDigits - 1> endings;
    // By byte value, in rows a cache line longer than the bytes, whose counters past them
    // stay 0: rows a whole number of pages apart (8 positions apart in 16 bits) would have
    // the processor take a password's counters at those positions for one.
    static constexpr std::size_t PositionRow = 256 + 64 / sizeof(Count);
    std::array<std::array<Count, PositionRow>, CountedPositions> positions{};
    // Between the two tables by byte: were a counter of withSpecial a whole number of pages
    // from one of positions, as without them, the processor would take the two for one.
    std::array<Count, YearCount> years{}; // passwords holding that year as four digits
    std::array<Count, DateNameCount> dates{};
    std::array<Count, 256> withSpecial{}; // by byte: passwords holding that special
    // Passwords by length (up to MaxListLineBytes) and by the ASCII sets they use (bit 0
    // lower ... bit 3 special): any policy's share is worked out from these.
    std::vector<std::array<Count, 16>> lengthSets;

    FamilyCountsOf();
    // The counters of the password's last digits are spread over 800 KB (200 KB in 16 bits)
    // and seldom in the cache: a caller that knows the password a little ahead fetches them
    // meanwhile, from its scan.
    void prefetch(std::string_view password, const PasswordScan &scan) const;
    void add(std::string_view password, quint64 count);
    // The same, from the password's scan. `count` fits in Count.
    void add(std::string_view password, const PasswordScan &scan, quint64 count);
    template <typename Other, EndingsCounted OtherEndings>
    void addAll(const FamilyCountsOf<Other, OtherEndings> &other);
    // Every counter back to 0.
    void clear();

private:
    void countSpecials(std::string_view password, const PasswordScan &scan, Count count);
    template <typename Other>
    void spreadLongestEndings(const FamilyCountsOf<Other, EndingsCounted::Longest> &other);
};
using FamilyCounts = FamilyCountsOf<quint64>;

// Counts the families of many passwords in 16-bit counters, a quarter of the size of the
// totals: the few hundred kilobytes a password's counters are spread over then stay in the
// cache. They are added before any of them can overflow into 32-bit counters, which keep
// only the longest endings too: a folding reads 250 KB and adds to 530 KB, where the totals
// would take 1 MB and the spreading of the endings, and push the rest out of the cache.
// The 32-bit counters go to the totals only before they could overflow in turn.
class FamilyCounter {
public:
    void prefetch(std::string_view password, const PasswordScan &scan) const
    {
        m_narrow.prefetch(password, scan);
    }
    // Inline: a call of its own for a test and an addition before the narrow counters' own
    // call cost a tenth as much as counting the password.
    void add(std::string_view password, const PasswordScan &scan, quint64 count)
    {
        constexpr quint64 Largest = std::numeric_limits<NarrowCount>::max();
        // A count the narrow counters cannot hold goes to the totals at once.
        if (count > Largest) {
            m_totals.add(password, scan, count);
            return;
        }
        if (m_narrowSum + count > Largest)
            fold();
        m_narrow.add(password, scan, count);
        m_narrowSum += count;
    }
    void addAll(const FamilyCounter &other);
    FamilyCounts counts() const;

private:
    using NarrowCount = quint16;
    using MiddleCount = quint32;
    void fold();

    FamilyCounts m_totals;
    FamilyCountsOf<MiddleCount, EndingsCounted::Longest> m_middle;
    FamilyCountsOf<NarrowCount, EndingsCounted::Longest> m_narrow;
    // The sums of the counts in m_narrow and m_middle since each was last folded: no
    // counter there is larger.
    quint64 m_narrowSum = 0;
    quint64 m_middleSum = 0;
};
