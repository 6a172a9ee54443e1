// Kestrune — texts as the single-byte Windows-1251 code page holds them.
#include "calc/windows1251.h"

#include <array>

namespace {
// The characters of bytes 0x80 to 0xBF; 0 marks 0x98, which the code page leaves unused.
// Bytes 0xC0 to 0xFF are the 64 letters U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};
constexpr char16_t FirstLetter = 0x0410;
constexpr char16_t LastLetter = 0x044F;
constexpr char Unmappable = '?';

char encode(char16_t unit)
{
    if (unit < 0x80)
        return static_cast<char>(unit);
    if (unit >= FirstLetter && unit <= LastLetter)
        return static_cast<char>(0xC0 + (unit - FirstLetter));
    for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
        if (UpperHalf[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return Unmappable;
}
} // namespace

QByteArray toWindows1251(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append(Unmappable);
            ++i;
            continue;
        }
        bytes.append(encode(unit.unicode()));
    }
    return bytes;
}
