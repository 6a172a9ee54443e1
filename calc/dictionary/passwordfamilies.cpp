// Kestrune — the figures each password adds to on its own.
#include "calc/dictionary/passwordfamilies.h"

#include "calc/dictionary/passwordmasks.h"

#include <bit>

namespace {
// Runs of one kind, as a password's shape is read; 0 stands for bytes of no run.
enum class Run : quint8 { String = 1, Digit, Special };
constexpr unsigned RunBits = 2;
constexpr std::size_t MostRuns = 3;

struct ShapePattern {
    std::array<Run, MostRuns> runs;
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

// Up to three runs as one number, RunBits a run, the last run lowest: the shape is then one
// look-up instead of a search of the patterns.
constexpr std::array<quint8, std::size_t{1} << (RunBits * MostRuns)> makeShapeOfRuns()
{
    std::array<quint8, std::size_t{1} << (RunBits * MostRuns)> shapes{};
    shapes.fill(ShapeCount - 1);
    for (std::size_t index = 0; index < ShapePatterns.size(); ++index) {
        std::size_t code = 0;
        for (std::size_t run = 0; run < ShapePatterns[index].length; ++run)
            code = code << RunBits | static_cast<std::size_t>(ShapePatterns[index].runs[run]);
        shapes[code] = static_cast<quint8>(index);
    }
    return shapes;
}
constexpr auto ShapeOfRuns = makeShapeOfRuns();

// What the figures read of a byte, in one look-up: its class's ClassSet bit, and its run
// above the five class bits.
constexpr unsigned RunShift = 5;
constexpr ClassSet ClassBits = (1U << RunShift) - 1;
constexpr ClassSet AsciiSets = classBit(ByteClass::Lower) | classBit(ByteClass::Upper) |
                               classBit(ByteClass::Digit) | classBit(ByteClass::Special);
constexpr ClassSet Letters = classBit(ByteClass::Lower) | classBit(ByteClass::Upper);

constexpr std::array<quint8, 256> makeByteTraits()
{
    constexpr std::array<Run, ByteClassCount> RunOfClass{Run::String, Run::String, Run::Digit,
                                                         Run::Special, Run{}};
    std::array<quint8, 256> traits{};
    for (std::size_t byte = 0; byte < traits.size(); ++byte) {
        const ByteClass byteClass = byteClassOf(static_cast<unsigned char>(byte));
        const auto run = static_cast<unsigned>(RunOfClass[static_cast<std::size_t>(byteClass)]);
        traits[byte] = static_cast<quint8>(classBit(byteClass) | run << RunShift);
    }
    return traits;
}
constexpr auto ByteTraits = makeByteTraits();

static_assert(YearCount <= 64, "the years a password names are bits of one word");
// The bit of the year that four digits spell, or 0.
quint64 yearBit(const char *digits)
{
    const int year = (digits[0] - '0') * 1000 + (digits[1] - '0') * 100 + (digits[2] - '0') * 10 +
                     (digits[3] - '0');
    return year >= FirstYear && year <= LastYear ? quint64{1} << (year - FirstYear) : 0;
}

// What one pass over a password's bytes finds.
struct ByteScan {
    ClassSet sets = 0; // the classes of its bytes
    // The kinds of its runs, RunBits each, the last run lowest: a shape's number while it
    // has no more than MostRuns runs (earlier ones shift out of longer passwords).
    quint64 runCode = 0;
    std::size_t runs = 0; // how many runs
    std::size_t digitsAtEnd = 0;
    quint64 years = 0; // bit (year - FirstYear) of each year it names
};

// Reads each byte once, and hands it with its position to perByte.
template <typename PerByte> ByteScan scanBytes(std::string_view password, PerByte &&perByte)
{
    ByteScan scan;
    unsigned previous = ~0U;
    for (std::size_t i = 0; i < password.size(); ++i) {
        const auto byte = static_cast<unsigned char>(password[i]);
        const unsigned traits = ByteTraits[byte];
        const unsigned run = traits >> RunShift;
        scan.sets |= static_cast<ClassSet>(traits);
        const bool begins = run != previous;
        scan.runCode = begins ? scan.runCode << RunBits | run : scan.runCode;
        scan.runs += begins;
        previous = run;
        scan.digitsAtEnd = run == static_cast<unsigned>(Run::Digit) ? scan.digitsAtEnd + 1 : 0;
        if (scan.digitsAtEnd >= 4)
            scan.years |= yearBit(password.data() + i - 3);
        perByte(i, byte);
    }
    scan.sets &= ClassBits;
    return scan;
}

// The last digits of a password, up to MaxEndingDigits of them.
struct EndingDigits {
    std::size_t count = 0;
    std::array<std::size_t, MaxEndingDigits + 1> values{}; // index n: the value of the last n
};

EndingDigits endingDigitsOf(std::string_view password)
{
    EndingDigits ending;
    const std::size_t most = std::min(password.size(), MaxEndingDigits);
    for (std::size_t scale = 1; ending.count < most; scale *= 10) {
        const auto byte = static_cast<unsigned char>(password[password.size() - 1 - ending.count]);
        if (byteClassOf(byte) != ByteClass::Digit)
            break;
        ending.values[ending.count + 1] = ending.values[ending.count] + (byte - '0') * scale;
        ++ending.count;
    }
    return ending;
}

std::size_t shapeOf(const ByteScan &scan)
{
    if ((scan.sets & classBit(ByteClass::Other)) != 0 || scan.runs > MostRuns)
        return ShapeCount - 1;
    return ShapeOfRuns[scan.runCode];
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
    return shapeOf(scanBytes(password, [](std::size_t, unsigned char) {}));
}

FamilyCounts::FamilyCounts() : lengthSets(MaxListLineBytes + 1)
{
    std::size_t size = 100;
    for (std::vector<quint64> &ending : endings) {
        ending.assign(size, 0);
        size *= 10;
    }
}

void FamilyCounts::prefetch(std::string_view password) const
{
    const EndingDigits ending = endingDigitsOf(password);
    // The hundred counters of two digits stay in the cache.
    for (std::size_t digits = 3; digits <= ending.count; ++digits)
        __builtin_prefetch(&endings[digits - 2][ending.values[digits]]);
}

void FamilyCounts::add(std::string_view password, quint64 count)
{
    const std::size_t size = password.size();
    if (size == 0)
        return;
    const EndingDigits ending = endingDigitsOf(password);
    // Each byte value counts once a password: the bytes counted for this one carry its stamp.
    if (++m_stamp == 0) {
        m_stampOfByte.fill(0);
        m_stamp = 1;
    }
    const quint8 stamp = m_stamp;
    const ByteScan scan = scanBytes(password, [&](std::size_t i, unsigned char byte) {
        if (i < CountedPositions)
            positions[i][byte] += count;
        // The count, or nothing for a byte counted already: a mask, as a branch here
        // mispredicts on every repeated byte.
        withByte[byte] += count & (quint64{0} - (m_stampOfByte[byte] != stamp ? 1U : 0U));
        m_stampOfByte[byte] = stamp;
    });
    shapes[shapeOf(scan)] += count;
    lengthSets[size][scan.sets & AsciiSets] += count;

    if (byteClassOf(static_cast<unsigned char>(password.front())) == ByteClass::Upper) {
        const ByteClass last = byteClassOf(static_cast<unsigned char>(password.back()));
        capitalThenDigit += last == ByteClass::Digit ? count : 0;
        capitalThenSpecial += last == ByteClass::Special ? count : 0;
    }

    for (quint64 named = scan.years; named != 0; named &= named - 1)
        years[static_cast<std::size_t>(std::countr_zero(named))] += count;

    // Names are spelled in letters: Latin, or Cyrillic outside ASCII.
    if ((scan.sets & (Letters | classBit(ByteClass::Other))) != 0) {
        for (quint32 named = namedDates(password); named != 0; named &= named - 1)
            dates[static_cast<std::size_t>(std::countr_zero(named))] += count;
    }

    const std::size_t trailing = scan.digitsAtEnd;
    if (trailing >= 1 && trailing <= 3 && trailing < size)
        endDigitRuns[trailing] += count;
    if (trailing >= 1)
        lastDigit[static_cast<std::size_t>(password.back() - '0')] += count;
    for (std::size_t digits = 2; digits <= ending.count; ++digits)
        endings[digits - 2][ending.values[digits]] += count;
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
