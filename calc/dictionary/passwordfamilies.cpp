// Kestrune — the figures each password adds to on its own.
#include "calc/dictionary/passwordfamilies.h"

#include "calc/dictionary/passwordmasks.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>

namespace {
// Runs of one kind, as a password's shape is read.
enum class Run : quint8 { String, Digit, Special };

struct ShapePattern {
    std::array<Run, 3> runs;
    std::size_t length;
};
// In the order of Shapes; "other" has no pattern.
constexpr std::array<ShapePattern, ShapeCount - 1> ShapePatterns{{
    {{Run::String, Run::Digit}, 2},
    {{Run::String}, 1},
    {{Run::Digit, Run::String}, 2},
    {{Run::String, Run::Digit, Run::String}, 3},
    {{Run::Digit}, 1},
    {{Run::Digit, Run::String, Run::Digit}, 3},
    {{Run::String, Run::Special, Run::Digit}, 3},
    {{Run::String, Run::Special, Run::String}, 3},
    {{Run::String, Run::Special}, 2},
    {{Run::Special, Run::String}, 2},
    {{Run::Special, Run::String, Run::Special}, 3},
    {{Run::Special}, 1},
}};

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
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
    std::array<Run, 4> runs{};
    std::size_t count = 0;
    for (const char byte : password) {
        Run run = Run::String;
        switch (byteClassOf(static_cast<unsigned char>(byte))) {
        case ByteClass::Lower:
        case ByteClass::Upper:
            run = Run::String;
            break;
        case ByteClass::Digit:
            run = Run::Digit;
            break;
        case ByteClass::Special:
            run = Run::Special;
            break;
        case ByteClass::Other:
            return ShapeCount - 1;
        }
        if (count != 0 && runs[count - 1] == run)
            continue;
        if (count == 3)
            return ShapeCount - 1;
        runs[count++] = run;
    }
    for (std::size_t index = 0; index < ShapePatterns.size(); ++index) {
        const ShapePattern &pattern = ShapePatterns[index];
        if (pattern.length == count &&
            std::equal(runs.begin(), runs.begin() + count, pattern.runs.begin()))
            return index;
    }
    return ShapeCount - 1;
}

FamilyCounts::FamilyCounts() : lengthSets(MaxListLineBytes + 1)
{
    std::size_t size = 100;
    for (std::vector<quint64> &ending : endings) {
        ending.assign(size, 0);
        size *= 10;
    }
}

void FamilyCounts::add(std::string_view password, quint64 count)
{
    const std::size_t size = password.size();
    if (size == 0)
        return;
    shapes[shapeIndex(password)] += count;

    quint8 sets = 0;
    bool nonAscii = false;
    std::array<quint64, 4> seen{}; // one bit per byte value
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(password[i]);
        const ByteClass byteClass = byteClassOf(byte);
        if (byteClass != ByteClass::Other)
            sets |= static_cast<quint8>(1U << static_cast<unsigned>(byteClass));
        nonAscii = nonAscii || byte >= 0x80;
        if (i < CountedPositions)
            positions[i][byte] += count;
        seen[byte >> 6] |= quint64{1} << (byte & 63);
    }
    for (std::size_t word = 0; word < seen.size(); ++word) {
        for (quint64 bits = seen[word]; bits != 0; bits &= bits - 1)
            withByte[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))] += count;
    }
    lengthSets[size][sets] += count;

    const ByteClass first = byteClassOf(static_cast<unsigned char>(password.front()));
    const ByteClass last = byteClassOf(static_cast<unsigned char>(password.back()));
    if (first == ByteClass::Upper && last == ByteClass::Digit)
        capitalThenDigit += count;
    if (first == ByteClass::Upper && last == ByteClass::Special)
        capitalThenSpecial += count;

    std::size_t trailing = 0;
    while (trailing < size && isDigit(password[size - 1 - trailing]))
        ++trailing;
    if (trailing >= 1 && trailing <= 3 && trailing < size)
        endDigitRuns[trailing] += count;
    if (trailing >= 1)
        lastDigit[static_cast<std::size_t>(password.back() - '0')] += count;
    std::size_t value = 0;
    for (std::size_t digits = 1; digits <= std::min(trailing, MaxEndingDigits); ++digits) {
        std::size_t scale = 1;
        for (std::size_t power = 1; power < digits; ++power)
            scale *= 10;
        value += static_cast<std::size_t>(password[size - digits] - '0') * scale;
        if (digits >= 2)
            endings[digits - 2][value] += count;
    }

    // Years: every four digits in a row, each year once.
    quint64 namedYears = 0;
    for (std::size_t i = 0; i + 4 <= size; ++i) {
        if (!isDigit(password[i]) || !isDigit(password[i + 1]) || !isDigit(password[i + 2]) ||
            !isDigit(password[i + 3]))
            continue;
        const int year = (password[i] - '0') * 1000 + (password[i + 1] - '0') * 100 +
                         (password[i + 2] - '0') * 10 + (password[i + 3] - '0');
        if (year >= FirstYear && year <= LastYear)
            namedYears |= quint64{1} << (year - FirstYear);
    }
    for (; namedYears != 0; namedYears &= namedYears - 1)
        years[static_cast<std::size_t>(std::countr_zero(namedYears))] += count;

    // Names are spelled in letters: Latin, or Cyrillic outside ASCII.
    if ((sets & 3) != 0 || nonAscii) {
        for (quint32 dates = namedDates(password); dates != 0; dates &= dates - 1)
            this->dates[static_cast<std::size_t>(std::countr_zero(dates))] += count;
    }
}

void FamilyCounts::addAll(const FamilyCounts &other)
{
    const auto addArray = [](auto &into, const auto &from) {
        for (std::size_t i = 0; i < into.size(); ++i)
            into[i] += from[i];
    };
    addArray(shapes, other.shapes);
    capitalThenDigit += other.capitalThenDigit;
    capitalThenSpecial += other.capitalThenSpecial;
    addArray(endDigitRuns, other.endDigitRuns);
    addArray(lastDigit, other.lastDigit);
    for (std::size_t i = 0; i < endings.size(); ++i)
        addArray(endings[i], other.endings[i]);
    addArray(years, other.years);
    addArray(dates, other.dates);
    for (std::size_t i = 0; i < positions.size(); ++i)
        addArray(positions[i], other.positions[i]);
    addArray(withByte, other.withByte);
    for (std::size_t i = 0; i < lengthSets.size(); ++i)
        addArray(lengthSets[i], other.lengthSets[i]);
}
