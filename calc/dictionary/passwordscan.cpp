// Kestrune — one pass over a password's bytes.
#include "calc/dictionary/passwordscan.h"

#include "calc/dictionary/passwordclassmasks.h"
#include "calc/dictionary/passwordfamilies.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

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

// Up to three runs as one number, RunBits a run, the first run highest and 0 for the runs a
// shape lacks: the shape is then one look-up instead of a search of the patterns.
constexpr std::array<quint8, std::size_t{1} << (RunBits * MostRuns)> makeShapeOfRuns()
{
    std::array<quint8, std::size_t{1} << (RunBits * MostRuns)> shapes{};
    shapes.fill(ShapeCount - 1);
    for (std::size_t index = 0; index < ShapePatterns.size(); ++index) {
        std::size_t code = 0;
        for (std::size_t run = 0; run < MostRuns; ++run)
            code = code << RunBits | static_cast<std::size_t>(ShapePatterns[index].runs[run]);
        shapes[code] = static_cast<quint8>(index);
    }
    return shapes;
}
constexpr auto ShapeOfRuns = makeShapeOfRuns();

// The shape of a password read into masks, by the number of its runs less one (3 for more
// than three runs, 4 more for one with other bytes) and its first, second and last runs.
constexpr std::size_t MaskedShapeRows = 8;
constexpr std::array<quint8, MaskedShapeRows << (RunBits * MostRuns)> makeShapeOfMaskedRuns()
{
    constexpr std::size_t RunMask = (std::size_t{1} << RunBits) - 1;
    std::array<quint8, MaskedShapeRows << (RunBits * MostRuns)> shapes{};
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        const std::size_t row = index >> RunBits * MostRuns;
        const std::size_t first = index >> 2 * RunBits & RunMask;
        const std::size_t second = index >> RunBits & RunMask;
        const std::size_t last = index & RunMask;
        const std::size_t code = row == 0   ? first << 2 * RunBits
                                 : row == 1 ? first << 2 * RunBits | last << RunBits
                                 : row == 2 ? first << 2 * RunBits | second << RunBits | last
                                            : 0;
        shapes[index] = ShapeOfRuns[code];
    }
    return shapes;
}
constexpr auto ShapeOfMaskedRuns = makeShapeOfMaskedRuns();

// What the scan reads of a byte, in one look-up: its class's ClassSet bit, its run, and its
// mask's digit (the class's number plus one).
constexpr unsigned RunShift = 5;
constexpr unsigned MaskDigitShift = 8;
constexpr ClassSet ClassBits = (1U << RunShift) - 1;

constexpr std::array<quint16, 256> makeByteTraits()
{
    constexpr std::array<Run, ByteClassCount> RunOfClass{Run::String, Run::String, Run::Digit,
                                                         Run::Special, Run{}};
    std::array<quint16, 256> traits{};
    for (std::size_t byte = 0; byte < traits.size(); ++byte) {
        const ByteClass byteClass = byteClassOf(static_cast<unsigned char>(byte));
        const auto index = static_cast<unsigned>(byteClass);
        const auto run = static_cast<unsigned>(RunOfClass[index]);
        traits[byte] = static_cast<quint16>(classBit(byteClass) | run << RunShift |
                                            (index + 1) << MaskDigitShift);
    }
    return traits;
}
constexpr auto ByteTraits = makeByteTraits();

static_assert(YearCount <= 64, "the years a password names are bits of one word");
// The bit of the year that four digits spell, or 0, without a branch (whether four digits
// start with 19 or 20 is as good as random): their value, by pairs, then compared.
quint64 yearBit(const char *digits)
{
    static_assert(std::endian::native == std::endian::little, "the first digit is the lowest byte");
    quint32 four;
    std::memcpy(&four, digits, sizeof four);
    four -= 0x30303030; // '0' in each byte
    const quint32 pairs = (four * 10 + (four >> 8)) & 0x00FF00FF;
    const quint32 value = (pairs * 100 + (pairs >> 16)) & 0xFFFF;
    const quint32 sinceFirst = value - FirstYear;
    return quint64{sinceFirst < YearCount} << (sinceFirst & 63);
}

// The years named in a run of digits.
quint64 yearsIn(const char *digits, std::size_t length)
{
    quint64 years = 0;
    for (std::size_t i = 0; i + 4 <= length; ++i)
        years |= yearBit(digits + i);
    return years;
}

constexpr bool keptInWord(unsigned run)
{
    return run != static_cast<unsigned>(Run::Digit) && run != static_cast<unsigned>(Run::Special);
}

// All ones when the condition holds, else 0: a choice made with it is never a branch, which
// the compiler makes of some conditional choices, and which a random condition mispredicts.
constexpr quint64 onesIf(bool condition)
{
    return quint64{0} - static_cast<quint64>(condition);
}

// A password of up to 32 bytes is read into masks of its classes, one bit a byte, the first
// byte highest, and its runs, base word and digits come from the masks.
static_assert(MaskedLength == MostMaskedBytes);
template <std::size_t Vectors> PasswordScan scanByMasks(std::string_view password)
{
    PasswordScan scan;
    const std::size_t size = password.size();
    const ClassMasks masks = classMasksOf<Vectors>(password.data(), size);
    scan.maskCode = masks.maskCode;
    const quint64 lower = masks.lower;
    const quint64 upper = masks.upper;
    const quint64 digits = masks.digits;
    const quint64 specials = masks.printable & ~(lower | upper | digits);
    // Bit j of a mask is byte size - 1 - j.
    const quint64 all = (quint64{1} << size) - 1;
    scan.specials = specials;
    const quint64 letters = lower | upper;
    const quint64 others = all & ~masks.printable;
    scan.sets = static_cast<ClassSet>((lower != 0 ? classBit(ByteClass::Lower) : 0) |
                                      (upper != 0 ? classBit(ByteClass::Upper) : 0) |
                                      (digits != 0 ? classBit(ByteClass::Digit) : 0) |
                                      (specials != 0 ? classBit(ByteClass::Special) : 0) |
                                      (others != 0 ? classBit(ByteClass::Other) : 0));

    // Each byte's run in two bits, one from each of these masks (String 01, Digit 10,
    // Special 11, none 00): a byte that starts a run differs from the one before in either.
    const quint64 runLow = letters | specials;
    const quint64 runHigh = digits | specials;
    const quint64 starts = ((runLow ^ runLow >> 1) | (runHigh ^ runHigh >> 1)) & all >> 1;
    // The run of the byte whose bit is set in `place`.
    const auto runAt = [&](quint64 place) {
        return static_cast<std::size_t>((runLow & place) != 0) |
               static_cast<std::size_t>((runHigh & place) != 0) << 1;
    };
    // The runs less one, up to three, by clearing the lowest start twice (a popcount is a
    // library call on the processors the build assumes), and whether there are other bytes.
    const quint64 laterStarts = starts & (starts - 1);
    const std::size_t shapeRow = static_cast<std::size_t>(starts != 0) +
                                 static_cast<std::size_t>(laterStarts != 0) +
                                 static_cast<std::size_t>((laterStarts & (laterStarts - 1)) != 0) +
                                 (static_cast<std::size_t>(others != 0) << 2);
    // The shape is one look-up, of the runs of the first byte, of the second run (the first
    // start, the higher of at most two) and of the last byte.
    const quint64 firstByte = all ^ all >> 1;
    const quint64 secondRun = laterStarts != 0 ? laterStarts : starts;
    scan.shape = ShapeOfMaskedRuns[shapeRow << 3 * RunBits | runAt(firstByte) << 2 * RunBits |
                                   runAt(secondRun) << RunBits | runAt(1)];

    // A bit set past the bytes spares the count a test for 0.
    scan.digitsAtEnd = static_cast<std::size_t>(std::countr_zero(~digits | quint64{1} << 63));
    // A bit set where it cannot change the answer (bit 0 for the highest bit, bit 63 for the
    // lowest) spares the counts a test for 0; a password without such bytes is chosen apart.
    const quint64 kept = letters | others;
    const auto keptFrom = size - static_cast<std::size_t>(std::bit_width(kept | 1));
    const auto keptTo = size - static_cast<std::size_t>(std::countr_zero(kept | quint64{1} << 63));
    scan.baseFirst = keptFrom & onesIf(kept != 0);
    scan.baseLast = keptTo & onesIf(kept != 0);
    // Bit j here: the four bytes that end at byte size - 1 - j are digits, and the first of
    // them may start a year.
    for (quint64 fours = digits & digits >> 1 & digits >> 2 & digits >> 3 & masks.yearStarts >> 3;
         fours != 0; fours &= fours - 1)
        scan.years |=
            yearBit(password.data() + size - 4 - static_cast<std::size_t>(std::countr_zero(fours)));
    return scan;
}

// Any password, one run after another.
PasswordScan scanByRuns(std::string_view password)
{
    PasswordScan scan;
    const std::size_t size = password.size();
    // The kinds of its runs, RunBits each, the last run lowest: moved up to the first run's
    // place, a shape's number while it has no more than MostRuns runs.
    quint64 runCode = 0;
    std::size_t runs = 0;
    unsigned run = ~0U;
    std::size_t runStart = 0;
    bool inWordYet = false;
    // What a run gives (years, the base word's bounds, the last digits) is worked out once
    // it ends: a byte only adds its class and its mask's digit.
    const auto endRun = [&](std::size_t end) {
        if (run == static_cast<unsigned>(Run::Digit) && end - runStart >= 4)
            scan.years |= yearsIn(password.data() + runStart, end - runStart);
        if (keptInWord(run))
            scan.baseLast = end;
    };
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned traits = ByteTraits[static_cast<unsigned char>(password[i])];
        scan.sets |= static_cast<ClassSet>(traits);
        scan.maskCode = scan.maskCode * ByteClassCount + (traits >> MaskDigitShift);
        const unsigned byteRun = traits >> RunShift & 3U;
        if (byteRun == run)
            continue;
        if (i > 0)
            endRun(i);
        run = byteRun;
        runStart = i;
        runCode = runCode << RunBits | run;
        ++runs;
        if (keptInWord(run) && !inWordYet) {
            inWordYet = true;
            scan.baseFirst = i;
        }
    }
    if (size > 0)
        endRun(size);
    scan.sets &= ClassBits;
    scan.digitsAtEnd = run == static_cast<unsigned>(Run::Digit) ? size - runStart : 0;
    const bool shaped = (scan.sets & classBit(ByteClass::Other)) == 0 && runs <= MostRuns;
    scan.shape = shaped ? ShapeOfRuns[runCode << RunBits * (MostRuns - runs)] : ShapeCount - 1;
    return scan;
}

PasswordScan scanOf(std::string_view password)
{
    // An empty password may have no bytes to read at all.
    if (password.empty()) {
        PasswordScan scan;
        scan.shape = ShapeCount - 1;
        return scan;
    }
    if (password.size() <= VectorBytes)
        return scanByMasks<1>(password);
    return password.size() <= MaskedLength ? scanByMasks<2>(password) : scanByRuns(password);
}

// The scan is handed back in 16-byte stores: its callers copy it in 16-byte loads, and a load
// that spans two narrower stores waits until they reach the cache.
constexpr std::size_t ScanWords = sizeof(PasswordScan) / sizeof(quint64);
static_assert(offsetof(PasswordScan, shape) == sizeof(quint64) &&
                  offsetof(PasswordScan, specials) == (ScanWords - 1) * sizeof(quint64),
              "every field takes one word");
PasswordScan inWholeStores(const PasswordScan &fields)
{
    const std::array<quint64, ScanWords> words{fields.sets,     fields.shape,    fields.digitsAtEnd,
                                               fields.years,    fields.maskCode, fields.baseFirst,
                                               fields.baseLast, fields.specials};
    PasswordScan scan;
    for (std::size_t i = 0; i < ScanWords; i += 2) {
        const __m128i pair =
            _mm_set_epi64x(static_cast<qint64>(words[i + 1]), static_cast<qint64>(words[i]));
        std::memcpy(reinterpret_cast<char *>(&scan) + i * sizeof(quint64), &pair, sizeof pair);
    }
    return scan;
}
} // namespace

PasswordScan scanPassword(std::string_view password)
{
    return inWholeStores(scanOf(password));
}

std::string_view baseWordOf(std::string_view password, const PasswordScan &scan,
                            std::array<char, MaxListLineBytes> &buffer)
{
    const std::string_view word = password.substr(scan.baseFirst, scan.baseLast - scan.baseFirst);
    // Without capitals the word is its own lower case, and is not copied.
    return (scan.sets & classBit(ByteClass::Upper)) == 0 ? word : lowerCased(word, buffer);
}
