// Kestrune — unsigned 128-bit whole numbers for byte counts that outgrow 64 bits.
#include "calc/wideint.h"

#include <algorithm>

std::optional<UInt128> TruncatedUInt128(long double x)
{
    // Written so that NaN fails the test as well.
    if (!(x >= 0.0L && x < 0x1p128L))
        return std::nullopt;
    return static_cast<UInt128>(x);
}

QString DecimalText(UInt128 value)
{
    QString reversed;
    do {
        reversed.append(QChar(u'0' + static_cast<char16_t>(value % 10)));
        value /= 10;
    } while (value != 0);
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}
