// Kestrune — one pass over a password's bytes.
#include "calc/dictionary/passwordscan.h"

#include "calc/dictionary/passwordfamilies.h"

#include <algorithm>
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
// The bit of the year that four digits spell, or 0. Most four digits start with neither 19
// nor 20, and are passed over at once.
quint64 yearBit(const char *digits)
{
    const bool nineteen = digits[0] == '1' && digits[1] == '9';
    if (!nineteen && !(digits[0] == '2' && digits[1] == '0'))
        return 0;
    const int year = (nineteen ? 1900 : 2000) + (digits[2] - '0') * 10 + (digits[3] - '0');
    return year >= FirstYear && year <= LastYear ? quint64{1} << (year - FirstYear) : 0;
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

// A password of up to 16 bytes is read into four masks of 16 bits at once, one lane per
// class of lower, upper, digits and specials, the first byte highest: each byte is one
// shift and add with no branch, and its runs, base word and digits come from the masks.
constexpr std::size_t MaskedLength = 16;
enum Lane : unsigned { LowerLane = 0, UpperLane = 16, DigitLane = 32, SpecialLane = 48 };
constexpr quint64 LaneMask = 0xFFFF;

constexpr std::array<quint64, 256> makeLaneBits()
{
    constexpr std::array<unsigned, ByteClassCount - 1> LaneOfClass{LowerLane, UpperLane, DigitLane,
                                                                   SpecialLane};
    std::array<quint64, 256> bits{};
    for (std::size_t byte = 0; byte < bits.size(); ++byte) {
        const auto index = static_cast<std::size_t>(byteClassOf(static_cast<unsigned char>(byte)));
        bits[byte] = index < LaneOfClass.size() ? quint64{1} << LaneOfClass[index] : 0;
    }
    return bits;
}
constexpr auto LaneBits = makeLaneBits();

PasswordScan scanByMasks(std::string_view password)
{
    PasswordScan scan;
    const std::size_t size = password.size();
    quint64 lanes = 0;
    for (const char byte : password) {
        const auto value = static_cast<unsigned char>(byte);
        lanes = lanes * 2 + LaneBits[value];
        scan.maskCode = scan.maskCode * ByteClassCount + (ByteTraits[value] >> MaskDigitShift);
    }
    // Bit j of a mask is byte size - 1 - j.
    const quint64 all = (quint64{1} << size) - 1;
    const quint64 lower = lanes >> LowerLane & LaneMask;
    const quint64 upper = lanes >> UpperLane & LaneMask;
    const quint64 digits = lanes >> DigitLane & LaneMask;
    const quint64 specials = lanes >> SpecialLane & LaneMask;
    const quint64 letters = lower | upper;
    const quint64 others = all & ~(letters | digits | specials);
    scan.sets = static_cast<ClassSet>((lower != 0 ? classBit(ByteClass::Lower) : 0) |
                                      (upper != 0 ? classBit(ByteClass::Upper) : 0) |
                                      (digits != 0 ? classBit(ByteClass::Digit) : 0) |
                                      (specials != 0 ? classBit(ByteClass::Special) : 0) |
                                      (others != 0 ? classBit(ByteClass::Other) : 0));

    // A byte that starts a run differs from the one before it in one of the masks.
    quint64 starts =
        ((letters ^ letters >> 1) | (digits ^ digits >> 1) | (specials ^ specials >> 1)) & all >> 1;
    const auto runAt = [&](int bit) {
        return (letters >> bit & 1U) * static_cast<unsigned>(Run::String) +
               (digits >> bit & 1U) * static_cast<unsigned>(Run::Digit) +
               (specials >> bit & 1U) * static_cast<unsigned>(Run::Special);
    };
    // Fewer than three run starts: clearing the two lowest bits set leaves none (a popcount
    // is a library call on the processors the build assumes).
    static_assert(MostRuns == 3);
    const quint64 laterStarts = starts & (starts - 1);
    const bool fewRuns = (laterStarts & (laterStarts - 1)) == 0;
    scan.shape = ShapeCount - 1;
    if (size > 0 && others == 0 && fewRuns) {
        std::size_t runCode = runAt(static_cast<int>(size) - 1);
        while (starts != 0) {
            const int first = std::bit_width(starts) - 1; // the next run's first byte
            runCode = runCode << RunBits | runAt(first);
            starts ^= quint64{1} << first;
        }
        scan.shape = ShapeOfRuns[runCode];
    }

    scan.digitsAtEnd = static_cast<std::size_t>(std::countr_one(digits));
    const quint64 kept = letters | others;
    if (kept != 0) {
        scan.baseFirst = size - static_cast<std::size_t>(std::bit_width(kept));
        scan.baseLast = size - static_cast<std::size_t>(std::countr_zero(kept));
    }
    // Bit j here: the four bytes that end at byte size - 1 - j are digits.
    for (quint64 fours = digits & digits >> 1 & digits >> 2 & digits >> 3; fours != 0;
         fours &= fours - 1)
        scan.years |=
            yearBit(password.data() + size - 4 - static_cast<std::size_t>(std::countr_zero(fours)));
    return scan;
}

// Any password, one run after another.
PasswordScan scanByRuns(std::string_view password)
{
    PasswordScan scan;
    const std::size_t size = password.size();
    // The kinds of its runs, RunBits each, the last run lowest: a shape's number while it
    // has no more than MostRuns runs (earlier ones shift out of longer passwords).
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
    scan.shape = shaped ? ShapeOfRuns[runCode] : ShapeCount - 1;
    return scan;
}
} // namespace

PasswordScan scanPassword(std::string_view password)
{
    return password.size() <= MaskedLength ? scanByMasks(password) : scanByRuns(password);
}

MaskKey maskKeyOf(std::string_view password, const PasswordScan &scan)
{
    return password.size() <= MaxCodedMaskLength ? MaskKey(scan.maskCode) : MaskKey(password);
}

std::string_view baseWordOf(std::string_view password, const PasswordScan &scan,
                            std::array<char, MaxListLineBytes> &buffer)
{
    const std::string_view word = password.substr(scan.baseFirst, scan.baseLast - scan.baseFirst);
    // Without capitals the word is its own lower case, and is not copied.
    return (scan.sets & classBit(ByteClass::Upper)) == 0 ? word : lowerCased(word, buffer);
}
