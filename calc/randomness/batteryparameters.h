// Kestrune — the parameters of the battery's tests that the user may change, their defaults
// (the publication's) and their bounds, some of which follow the sequence length n: one
// table that the run, the window's fields, the command line's options and the output read.
#pragma once

#include "format/language.h"
#include "format/numberreading.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>

struct BatteryParameters {
    int blockFrequencyLength = 128;    // M of the frequency within a block
    int templateLength = 9;            // m of the non-overlapping templates
    int overlappingTemplateLength = 9; // m of the overlapping template
    int universalBlockLength = 0;      // L of Maurer's test; 0: by n, from the publication's table
    int linearComplexityBlockLength = 500; // M of the linear complexity
    int serialLength = 16;                 // m of the serial test
    int entropyLength = 10;                // m of the approximate entropy

    bool operator==(const BatteryParameters &) const = default;
};

// How the window's fields and the command line's options read a parameter: a whole number,
// whose bounds for n are checked after.
inline constexpr NumberField BatteryParameterField = WholeFromZero;
// The number read as a parameter; one beyond any bound stays beyond them all.
inline int parameterOfReading(long double value)
{
    return static_cast<int>(std::min<long double>(value, std::numeric_limits<int>::max()));
}

// The values a parameter takes for sequences of n bits, from least to most; empty (most
// below least) where no value fits n.
struct ParameterBounds {
    long long least;
    long long most;
    bool followsLength; // whether n moved them
};

struct BatteryParameter {
    int BatteryParameters::*member;
    Bilingual caption;     // the window's label, and the name a refusal gives
    const char *option;    // the command line's option, without "--"
    const char *key;       // the json key and the window fields' objectName stem
    const char *symbol;    // "M", "m" or "L", as the publication names it
    Bilingual description; // the help's text and the field's tooltip: default and bounds
    ParameterBounds (*bounds)(std::size_t n);
};

// In the order of the tests they belong to.
std::span<const BatteryParameter> batteryParameters();

int defaultValue(const BatteryParameter &parameter);

// The value the run uses for n: Maurer's L of 0 becomes the tabulated one (still 0 where n
// is too short for any).
int effectiveValue(const BatteryParameter &parameter, const BatteryParameters &parameters,
                   std::size_t n);

// A parameter outside its bounds for n.
struct ParameterRefusal {
    const BatteryParameter *parameter;
    int value;
    ParameterBounds bounds;
    std::size_t n;

    // "<name>: «text» — …" with the bounds for n, in the language; name is the window's
    // caption or the command line's option, text the value as typed.
    QString message(const QString &name, const QString &text, Language language) const;
};

// The first parameter outside its bounds for n; nothing when every one is taken. The
// publication's own defaults are always taken: its reference runs use them at any n (its
// M = 128 lies below its own advice M > n/100 for n = 10⁶), and a test they do not fit says
// why it does not apply.
std::optional<ParameterRefusal> parameterRefusal(const BatteryParameters &parameters,
                                                 std::size_t n);
