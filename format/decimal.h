// Kestrune — decimal digits of extended reals, for the fixed and scientific number texts.
#pragma once

#include <string>

// The magnitude of a finite value as d1.d2d3... × 10^exponent; digits are ASCII and the first
// one is non-zero unless the value is zero.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// Every digit of |x| (finite), exactly: a binary fraction always has a finite decimal expansion.
DecimalDigits exactDecimal(long double x);

// |x| (finite) correctly rounded to `significant` digits (at least 1), a half to even.
DecimalDigits roundedDecimal(long double x, int significant);

// The first `significant` digits of |x| (finite), cut rather than rounded.
DecimalDigits truncatedDecimal(long double x, int significant);

// Cuts digits to `keep` digits (padding with zeros) and rounds the last kept one up when the
// first dropped digit is 5 or more. Returns true when the carry ran out of the front: digits
// are then "1" followed by zeros, one place longer than before.
bool roundHalfUp(std::string &digits, std::size_t keep);
