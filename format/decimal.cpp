// Kestrune — decimal digits of extended reals.
#include "format/decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// glibc prints long doubles correctly rounded at any precision, so "%.*Le" gives the rounded
// digits and, with enough precision, the exact expansion. The point between the digits is the
// locale's (Qt sets the locale from the environment), so only the digits are taken.
DecimalDigits printScientific(long double magnitude, int fractionDigits)
{
    std::vector<char> text(static_cast<std::size_t>(fractionDigits) + 32);
    std::snprintf(text.data(), text.size(), "%.*Le", fractionDigits, magnitude);
    DecimalDigits result;
    const char *c = text.data();
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9')
            result.digits.push_back(*c);
    }
    result.exponent = static_cast<int>(std::strtol(c + 1, nullptr, 10));
    return result;
}
} // namespace

DecimalDigits exactDecimal(long double x)
{
    const long double magnitude = std::fabs(x);
    if (magnitude == 0.0L)
        return {"0", 0};
    // magnitude = m × 2^(e2 - 64) with a 64-bit m: at most 64 - e2 fraction digits, and the
    // decimal exponent is about e2 × log10(2).
    int e2 = 0;
    std::frexp(magnitude, &e2);
    const int fractionDigits = e2 < 64 ? 64 - e2 : 0;
    const int decimalExponent = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120L));
    const int precision = decimalExponent + fractionDigits + 2;
    DecimalDigits result = printScientific(magnitude, precision > 0 ? precision : 0);
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

DecimalDigits roundedDecimal(long double x, int significant)
{
    return printScientific(std::fabs(x), significant > 1 ? significant - 1 : 0);
}

DecimalDigits truncatedDecimal(long double x, int significant)
{
    // Rounding far beyond the cut leaves the kept digits alone unless the carry ran through
    // every digit after the cut, which leaves them all zero; only then is the exact expansion
    // (up to thousands of digits) needed.
    constexpr int guardDigits = 24;
    const std::size_t keep = significant > 1 ? static_cast<std::size_t>(significant) : 1;
    DecimalDigits result = roundedDecimal(x, static_cast<int>(keep) + guardDigits);
    if (result.digits.find_first_not_of('0', keep) == std::string::npos)
        result = exactDecimal(x);
    result.digits.resize(keep, '0');
    return result;
}

bool roundHalfUp(std::string &digits, std::size_t keep)
{
    const bool up = keep < digits.size() && digits[keep] >= '5';
    digits.resize(keep, '0');
    if (!up)
        return false;
    for (std::size_t i = keep; i > 0; --i) {
        if (digits[i - 1] != '9') {
            ++digits[i - 1];
            return false;
        }
        digits[i - 1] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}
