// Kestrune — unsigned 128-bit whole numbers for byte counts that outgrow 64 bits.
#pragma once

#include "format/language.h"

#include <QString>
#include <optional>

__extension__ typedef unsigned __int128 UInt128;

// The cell text for a byte count that not even 128 bits can hold.
inline constexpr Bilingual BeyondUInt128Text = {u" за пределами 2^128 байт ",
                                                u" beyond 2^128 bytes "};

// x truncated toward zero, when 0 <= x < 2^128; nothing for larger values, infinities and NaN.
std::optional<UInt128> TruncatedUInt128(long double x);

// The decimal digits of value.
QString DecimalText(UInt128 value);
