// Kestrune — month and weekday names in a password.
#include "calc/dictionary/datenames.h"

#include "calc/dictionary/passwordmasks.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {
constexpr std::size_t ShortestSpelling =
    std::min_element(
        DateSpellings.begin(), DateSpellings.end(),
        [](const DateSpelling &a, const DateSpelling &b) { return a.text.size() < b.text.size(); })
        ->text.size();
constexpr std::size_t LongestSpelling =
    std::max_element(
        DateSpellings.begin(), DateSpellings.end(),
        [](const DateSpelling &a, const DateSpelling &b) { return a.text.size() < b.text.size(); })
        ->text.size();
static_assert(ShortestSpelling >= 3, "a spelling starts with a pair of bytes and goes on");

// A-Z and the Cyrillic capitals (in UTF-8) to lower case, in place; no byte count changes.
// A byte that starts no capital is read on its own, so the text folds the same from any
// character it starts at.
void foldCase(char *bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0xD0 && i + 1 < size) {
            const auto next = static_cast<unsigned char>(bytes[i + 1]);
            if (next >= 0x90 && next <= 0x9F) { // А-П
                bytes[++i] = static_cast<char>(next + 0x20);
            } else if (next >= 0xA0 && next <= 0xAF) { // Р-Я
                bytes[i] = static_cast<char>(0xD1);
                bytes[++i] = static_cast<char>(next - 0x20);
            } else if (next == 0x81) { // Ё
                bytes[i] = static_cast<char>(0xD1);
                bytes[++i] = static_cast<char>(0x91);
            }
        } else {
            bytes[i] = AsciiLower[byte];
        }
    }
}

// Two bytes as one number, the first lowest: one load of two bytes.
std::size_t pairAt(const char *bytes)
{
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[1])) << 8 |
           static_cast<unsigned char>(bytes[0]);
}

// The bytes that may stand for a spelling's third byte, which starts a letter: A-Z in either
// case, and both first bytes of a Cyrillic letter (its capital may start with the other).
std::vector<unsigned char> anyCaseOf(char third)
{
    const auto byte = static_cast<unsigned char>(third);
    if (byte >= 'a' && byte <= 'z')
        return {byte, static_cast<unsigned char>(byte - ('a' - 'A'))};
    if (byte == 0xD0 || byte == 0xD1)
        return {0xD0, 0xD1};
    return {byte};
}

// The spellings grouped by their first two bytes, and for every pair of bytes in any letter
// case the group it starts: a password is searched with one look-up per byte, and only
// where a spelling may start is the text lower-cased and compared.
class SpellingStarts {
public:
    SpellingStarts()
    {
        std::vector<std::size_t> order(DateSpellings.size());
        for (std::size_t index = 0; index < order.size(); ++index)
            order[index] = index;
        std::stable_sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
            return pairAt(DateSpellings[a].text.data()) < pairAt(DateSpellings[b].text.data());
        });
        std::vector<quint8> groupOfLowerPair(m_groupOf.size(), 0);
        m_groupStarts.push_back(0);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::size_t pair = pairAt(DateSpellings[order[i]].text.data());
            if (groupOfLowerPair[pair] == 0) {
                m_groupStarts.push_back(m_spellings.size());
                groupOfLowerPair[pair] = static_cast<quint8>(m_groupStarts.size() - 1);
            }
            m_spellings.push_back(static_cast<quint8>(order[i]));
            m_longest.resize(m_groupStarts.size());
            m_longest.back() = std::max(m_longest.back(), DateSpellings[order[i]].text.size());
        }
        m_groupStarts.push_back(m_spellings.size());
        for (std::size_t group = 1; group + 1 < m_groupStarts.size(); ++group) {
            for (std::size_t i = m_groupStarts[group]; i < m_groupStarts[group + 1]; ++i) {
                for (const unsigned char byte : anyCaseOf(DateSpellings[m_spellings[i]].text[2]))
                    m_thirdBytes[group] |= quint64{1} << (byte % 64);
            }
        }
        for (std::size_t pair = 0; pair < m_groupOf.size(); ++pair) {
            std::array<char, 2> folded{static_cast<char>(pair), static_cast<char>(pair >> 8)};
            foldCase(folded.data(), folded.size());
            m_groupOf[pair] = groupOfLowerPair[pairAt(folded.data())];
        }
    }

    // 0 when no spelling starts with the two bytes.
    quint8 groupAt(const char *bytes) const { return m_groupOf[pairAt(bytes)]; }

    // 1 when a spelling may start at the bytes: one starts with their first two, in any
    // case, and goes on with a third byte that has the same last six bits (group 0, of no
    // spelling, has no third bytes). The bits alone, not the whole byte, save a look-up and
    // a few steps a place; the few bytes they take for another are told apart afterwards.
    quint64 mayStartAt(const char *bytes) const
    {
        const auto third = static_cast<unsigned char>(bytes[2]);
        return m_thirdBytes[groupAt(bytes)] >> (third % 64) & 1U;
    }

    // The longest spelling of the group, in bytes.
    std::size_t longest(quint8 group) const { return m_longest[group]; }

    template <typename Visit> void forEachSpelling(quint8 group, Visit &&visit) const
    {
        for (std::size_t i = m_groupStarts[group]; i < m_groupStarts[group + 1u]; ++i)
            visit(DateSpellings[m_spellings[i]]);
    }

private:
    std::array<quint8, 65536> m_groupOf{};
    std::vector<quint8> m_spellings;        // rows of DateSpellings, group after group
    std::vector<std::size_t> m_groupStarts; // group g is m_spellings[m_groupStarts[g]...]
    std::vector<std::size_t> m_longest;     // by group
    // By group, one bit per last six bits of a byte; a group for each spelling at most, and
    // group 0.
    std::array<quint64, DateSpellings.size() + 1> m_thirdBytes{};
};

// Built as the program starts (from the constant spellings alone), not on the first search:
// a search then needs no test of whether it was built, nor the registers to build it.
const SpellingStarts Starts;
} // namespace

const std::array<Bilingual, DateNameCount> DateNames{{
    {u"январь", u"January"},     {u"февраль", u"February"}, {u"март", u"March"},
    {u"апрель", u"April"},       {u"май", u"May"},          {u"июнь", u"June"},
    {u"июль", u"July"},          {u"август", u"August"},    {u"сентябрь", u"September"},
    {u"октябрь", u"October"},    {u"ноябрь", u"November"},  {u"декабрь", u"December"},
    {u"понедельник", u"Monday"}, {u"вторник", u"Tuesday"},  {u"среда", u"Wednesday"},
    {u"четверг", u"Thursday"},   {u"пятница", u"Friday"},   {u"суббота", u"Saturday"},
    {u"воскресенье", u"Sunday"},
}};

namespace {
constexpr std::size_t PlacesAtOnce = 64; // the bits of a quint64

// The dates named by the spellings that may start at places first + i of the password, for
// each bit i of mayStart. Few passwords have such places: apart, so that the search for
// them keeps few registers and a short entry.
[[gnu::noinline]] quint32 datesStartingAt(std::string_view password, std::size_t first,
                                          quint64 mayStart)
{
    const SpellingStarts &starts = Starts;
    quint32 dates = 0;
    for (; mayStart != 0; mayStart &= mayStart - 1) {
        const std::size_t start = first + static_cast<std::size_t>(std::countr_zero(mayStart));
        const quint8 group = starts.groupAt(password.data() + start);
        std::array<char, LongestSpelling> window;
        // Only as much as the group's spellings can cover is lower-cased.
        const std::size_t size = std::min(starts.longest(group), password.size() - start);
        std::memcpy(window.data(), password.data() + start, size);
        foldCase(window.data(), size);
        starts.forEachSpelling(group, [&](const DateSpelling &spelling) {
            if (spelling.text.size() <= size &&
                std::memcmp(window.data(), spelling.text.data(), spelling.text.size()) == 0)
                dates |= quint32{1} << spelling.date;
        });
    }
    return dates;
}
} // namespace

namespace {
// Bit i set where a spelling may start at place first + i, for the places first to last - 1
// (64 at most), without a branch a place: whether one may is as good as random, and few may.
quint64 mayStartFrom(const char *bytes, std::size_t first, std::size_t last)
{
    const SpellingStarts &starts = Starts;
    quint64 mayStart = 0;
    for (std::size_t place = last; place-- > first;)
        mayStart = mayStart * 2 + starts.mayStartAt(bytes + place);
    return mayStart;
}

// Passwords of more than 64 places, 64 at a time.
[[gnu::noinline]] quint32 namedDatesInLong(std::string_view password, std::size_t places)
{
    quint32 dates = 0;
    for (std::size_t first = 0; first < places; first += PlacesAtOnce) {
        const quint64 mayStart =
            mayStartFrom(password.data(), first, std::min(places, first + PlacesAtOnce));
        if (mayStart != 0)
            dates |= datesStartingAt(password, first, mayStart);
    }
    return dates;
}
} // namespace

quint32 namedDates(std::string_view password)
{
    if (password.size() < ShortestSpelling)
        return 0;
    const std::size_t places = password.size() + 1 - ShortestSpelling;
    // Nearly every password has 64 places at most: their search needs few registers and
    // leaves the rest to calls.
    if (places > PlacesAtOnce)
        return namedDatesInLong(password, places);
    const quint64 mayStart = mayStartFrom(password.data(), 0, places);
    return mayStart == 0 ? 0 : datesStartingAt(password, 0, mayStart);
}
