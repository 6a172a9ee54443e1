// Kestrune — the figures each password adds to on its own.
#include "calc/dictionary/passwordfamilies.h"

#include "calc/dictionary/passwordmasks.h"
#include "calc/dictionary/passwordscan.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {
constexpr ClassSet AsciiSets = classBit(ByteClass::Lower) | classBit(ByteClass::Upper) |
                               classBit(ByteClass::Digit) | classBit(ByteClass::Special);

// Calls visit(n, value) for n = 2 to `digits` (digits the password ends in, at most
// MaxEndingDigits) with the value of its last n bytes.
template <typename Visit>
void forEachEnding(std::string_view password, std::size_t digits, Visit &&visit)
{
    std::size_t value = 0;
    for (std::size_t n = 1, scale = 1; n <= digits; ++n, scale *= 10) {
        value += static_cast<std::size_t>(password[password.size() - n] - '0') * scale;
        if (n >= 2)
            visit(n, value);
    }
}
// Fetches the counters of the last three to `digits` digits (the hundred of two stay in the
// cache). Always inlined: the compiler takes a function that only fetches for one without
// effects, and drops its calls.
template <typename Tables>
[[gnu::always_inline]] inline void prefetchEndings(const Tables &endings, std::string_view password,
                                                   std::size_t digits)
{
    forEachEnding(password, digits, [&endings](std::size_t n, std::size_t value) {
        if (n >= 3)
            __builtin_prefetch(&endings[n - 2][value]);
    });
}
// PlaceScales[digits][n]: the scale of the nth byte from the end in the value of the last
// `digits` bytes, 0 beyond them.
constexpr std::array<std::array<std::size_t, MaxEndingDigits>, MaxEndingDigits + 1> PlaceScales =
    [] {
        std::array<std::array<std::size_t, MaxEndingDigits>, MaxEndingDigits + 1> scales{};
        for (std::size_t digits = 0; digits < scales.size(); ++digits) {
            for (std::size_t n = 0, scale = 1; n < digits; ++n, scale *= 10)
                scales[digits][n] = scale;
        }
        return scales;
    }();

// The value of the password's last `digits` bytes, all digits (up to MaxEndingDigits of
// them; 0 for none). Every place up to MaxEndingDigits is read, from the first byte where
// the password is shorter, and scaled by 0 beyond the digits: no branch on the number of
// digits, which would mispredict often. Unsigned arithmetic, whose wrapping a scale of 0
// undoes.
std::size_t valueOfLast(std::string_view password, std::size_t digits)
{
    const std::size_t last = password.size() - 1;
    const std::array<std::size_t, MaxEndingDigits> &scales = PlaceScales[digits];
    std::size_t value = 0;
    for (std::size_t n = 0; n < MaxEndingDigits; ++n) {
        const auto byte = static_cast<unsigned char>(password[n <= last ? last - n : 0]);
        value += (byte - std::size_t{'0'}) * scales[n];
    }
    return value;
}

// A bit of its own for each special byte (33 of them), none for the other bytes.
constexpr std::array<quint64, 256> SpecialBits = [] {
    std::array<quint64, 256> bits{};
    std::size_t next = 0;
    for (std::size_t byte = 0; byte < bits.size(); ++byte) {
        if (byteClassOf(static_cast<unsigned char>(byte)) == ByteClass::Special)
            bits[byte] = quint64{1} << next++;
    }
    return bits;
}();

template <typename Into, typename From> void addArray(Into &into, const From &from)
{
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] += from[i];
}
} // namespace

const std::array<ShapeName, ShapeCount> Shapes{{
    {"stringdigit", {u"буквы, затем цифры", u"letters, then digits"}},
    {"allstring", {u"только буквы", u"letters only"}},
    {"digitstring", {u"цифры, затем буквы", u"digits, then letters"}},
    {"stringdigitstring", {u"буквы, цифры, буквы", u"letters, digits, letters"}},
    {"alldigit", {u"только цифры", u"digits only"}},
    {"digitstringdigit", {u"цифры, буквы, цифры", u"digits, letters, digits"}},
    {"stringspecialdigit", {u"буквы, спецсимволы, цифры", u"letters, specials, digits"}},
    {"stringspecialstring", {u"буквы, спецсимволы, буквы", u"letters, specials, letters"}},
    {"stringspecial", {u"буквы, затем спецсимволы", u"letters, then specials"}},
    {"specialstring", {u"спецсимволы, затем буквы", u"specials, then letters"}},
    {"specialstringspecial", {u"спецсимволы, буквы, спецсимволы", u"specials, letters, specials"}},
    {"allspecial", {u"только спецсимволы", u"specials only"}},
    {"other", {u"иначе", u"other"}},
}};

std::size_t shapeIndex(std::string_view password)
{
    return scanPassword(password).shape;
}

template <typename Count, EndingsCounted Endings>
FamilyCountsOf<Count, Endings>::FamilyCountsOf() : lengthSets(MaxListLineBytes + 1)
{
    std::size_t size = 100;
    for (std::vector<Count> &ending : endings) {
        ending.assign(size, 0);
        size *= 10;
    }
}

template <typename Count, EndingsCounted Endings>
void FamilyCountsOf<Count, Endings>::prefetch(std::string_view password,
                                              const PasswordScan &scan) const
{
    const std::size_t digits = std::min(scan.digitsAtEnd, MaxEndingDigits);
    if constexpr (Endings == EndingsCounted::Longest) {
        // For fewer than three digits, a counter that stays in the cache, rather than a
        // branch.
        __builtin_prefetch(
            &endings[std::max(digits, std::size_t{2}) - 2][valueOfLast(password, digits)]);
    } else {
        prefetchEndings(endings, password, digits);
    }
}

template <typename Count, EndingsCounted Endings>
void FamilyCountsOf<Count, Endings>::add(std::string_view password, quint64 count)
{
    add(password, scanPassword(password), count);
}

template <typename Count, EndingsCounted Endings>
void FamilyCountsOf<Count, Endings>::add(std::string_view password, const PasswordScan &scan,
                                         quint64 wideCount)
{
    const std::size_t size = password.size();
    if (size == 0)
        return;
    const auto count = static_cast<Count>(wideCount);
    const std::size_t positioned = std::min(size, CountedPositions);
    for (std::size_t i = 0; i < positioned; ++i)
        positions[i][static_cast<unsigned char>(password[i])] += count;
    // Of the bytes a password holds only the specials are shown, and most passwords have
    // none.
    if (scan.sets & classBit(ByteClass::Special))
        countSpecials(password, scan, count);
    shapes[scan.shape] += count;
    lengthSets[size][scan.sets & AsciiSets] += count;

    if (byteClassOf(static_cast<unsigned char>(password.front())) == ByteClass::Upper) {
        const ByteClass last = byteClassOf(static_cast<unsigned char>(password.back()));
        capitalThenDigit += last == ByteClass::Digit ? count : Count{0};
        capitalThenSpecial += last == ByteClass::Special ? count : Count{0};
    }

    for (quint64 named = scan.years; named != 0; named &= named - 1)
        years[static_cast<std::size_t>(std::countr_zero(named))] += count;

    // Names are spelled in letters, Latin or Cyrillic (outside ASCII): all of them lie in
    // the base word, which only leaves out digits and specials at the ends.
    if (scan.baseLast > scan.baseFirst) {
        const std::string_view word =
            password.substr(scan.baseFirst, scan.baseLast - scan.baseFirst);
        for (quint32 named = namedDates(word); named != 0; named &= named - 1)
            dates[static_cast<std::size_t>(std::countr_zero(named))] += count;
    }

    const std::size_t trailing = scan.digitsAtEnd;
    if (trailing >= 1 && trailing <= 3 && trailing < size)
        endDigitRuns[trailing] += count;
    if (trailing >= 1)
        lastDigit[static_cast<std::size_t>(password.back() - '0')] += count;
    // The scan has found the digits at the end: their values need no more tests.
    const std::size_t digits = std::min(trailing, MaxEndingDigits);
    if constexpr (Endings == EndingsCounted::Longest) {
        // A password with fewer than two digits at the end adds 0 to a counter of two, by
        // a mask rather than a branch, which would mispredict often.
        endings[std::max(digits, std::size_t{2}) - 2][valueOfLast(password, digits)] +=
            static_cast<Count>(count & (Count{0} - Count{digits >= 2}));
    } else {
        forEachEnding(password, digits,
                      [&](std::size_t n, std::size_t value) { endings[n - 2][value] += count; });
    }
}

template <typename Count, EndingsCounted Endings>
void FamilyCountsOf<Count, Endings>::countSpecials(std::string_view password,
                                                   const PasswordScan &scan, Count count)
{
    // Each special counts once a password: the ones counted are marked in one word of bits,
    // which stays in a register. A mask, not a branch, which would mispredict on every
    // repeated byte.
    quint64 seen = 0;
    const auto countOnce = [&](unsigned char byte) {
        const quint64 bit = SpecialBits[byte];
        withSpecial[byte] += static_cast<Count>(count & (Count{0} - Count{(bit & ~seen) != 0}));
        seen |= bit;
    };
    const std::size_t size = password.size();
    // The scan has marked where a short password's specials are; a longer one is read byte
    // by byte, where a byte that is no special has no bit and counts 0.
    if (size <= MaskedLength) {
        for (quint64 places = scan.specials; places != 0; places &= places - 1)
            countOnce(static_cast<unsigned char>(
                password[size - 1 - static_cast<std::size_t>(std::countr_zero(places))]));
        return;
    }
    for (const char character : password)
        countOnce(static_cast<unsigned char>(character));
}

template <typename Count, EndingsCounted Endings>
template <typename Other, EndingsCounted OtherEndings>
void FamilyCountsOf<Count, Endings>::addAll(const FamilyCountsOf<Other, OtherEndings> &other)
{
    static_assert(Endings == OtherEndings || Endings == EndingsCounted::Each,
                  "the longest endings alone cannot be told from all of them");
    addArray(shapes, other.shapes);
    capitalThenDigit += other.capitalThenDigit;
    capitalThenSpecial += other.capitalThenSpecial;
    addArray(endDigitRuns, other.endDigitRuns);
    addArray(lastDigit, other.lastDigit);
    if constexpr (Endings == OtherEndings) {
        for (std::size_t i = 0; i < endings.size(); ++i)
            addArray(endings[i], other.endings[i]);
    } else {
        spreadLongestEndings(other);
    }
    addArray(years, other.years);
    addArray(dates, other.dates);
    for (std::size_t i = 0; i < positions.size(); ++i)
        addArray(positions[i], other.positions[i]);
    addArray(withSpecial, other.withSpecial);
    for (std::size_t i = 0; i < lengthSets.size(); ++i)
        addArray(lengthSets[i], other.lengthSets[i]);
}

template <typename Count, EndingsCounted Endings>
template <typename Other>
void FamilyCountsOf<Count, Endings>::spreadLongestEndings(
    const FamilyCountsOf<Other, EndingsCounted::Longest> &other)
{
    // From the longest ending down: the passwords with at least n last digits are those
    // with exactly n and those with at least n + 1, by the value of their last n + 1, the
    // same ten times over.
    const auto &longest = other.endings.back();
    addArray(endings.back(), longest);
    std::vector<quint64> atLeast; // by the value of as many digits as the index above
    for (std::size_t index = endings.size() - 1; index-- > 0;) {
        std::vector<quint64> shorter(other.endings[index].begin(), other.endings[index].end());
        const auto addLonger = [&shorter](const auto &longer) {
            for (std::size_t start = 0; start < longer.size(); start += shorter.size()) {
                for (std::size_t i = 0; i < shorter.size(); ++i)
                    shorter[i] += longer[start + i];
            }
        };
        if (atLeast.empty())
            addLonger(longest);
        else
            addLonger(atLeast);
        addArray(endings[index], shorter);
        atLeast = std::move(shorter);
    }
}

template <typename Count, EndingsCounted Endings> void FamilyCountsOf<Count, Endings>::clear()
{
    const auto zero = [](auto &counters) { std::fill(counters.begin(), counters.end(), Count{0}); };
    zero(shapes);
    capitalThenDigit = 0;
    capitalThenSpecial = 0;
    zero(endDigitRuns);
    zero(lastDigit);
    for (std::vector<Count> &ending : endings)
        zero(ending);
    zero(years);
    zero(dates);
    for (std::array<Count, PositionRow> &position : positions)
        zero(position);
    zero(withSpecial);
    for (std::array<Count, 16> &sets : lengthSets)
        zero(sets);
}

template struct FamilyCountsOf<quint64>;
template struct FamilyCountsOf<quint32, EndingsCounted::Longest>;
template struct FamilyCountsOf<quint16, EndingsCounted::Longest>;
template void FamilyCounts::addAll(const FamilyCountsOf<quint64> &other);
template void FamilyCounts::addAll(const FamilyCountsOf<quint32, EndingsCounted::Longest> &other);
template void FamilyCounts::addAll(const FamilyCountsOf<quint16, EndingsCounted::Longest> &other);
template void FamilyCountsOf<quint32, EndingsCounted::Longest>::addAll(
    const FamilyCountsOf<quint16, EndingsCounted::Longest> &other);

void FamilyCounter::addAll(const FamilyCounter &other)
{
    m_totals.addAll(other.m_totals);
    m_totals.addAll(other.m_middle);
    m_totals.addAll(other.m_narrow);
}

FamilyCounts FamilyCounter::counts() const
{
    FamilyCounts counts = m_totals;
    counts.addAll(m_middle);
    counts.addAll(m_narrow);
    return counts;
}

void FamilyCounter::fold()
{
    if (m_middleSum + m_narrowSum > std::numeric_limits<MiddleCount>::max()) {
        m_totals.addAll(m_middle);
        m_middle.clear();
        m_middleSum = 0;
    }
    m_middle.addAll(m_narrow);
    m_middleSum += m_narrowSum;
    m_narrow.clear();
    m_narrowSum = 0;
}
