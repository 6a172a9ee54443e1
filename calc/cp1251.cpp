// Kestrune — the Windows-1251 code page.
#include "calc/cp1251.h"

#include <QList>
#include <array>

namespace {
// Bytes 0x80 to 0xBF; 0 marks the one byte the code page leaves undefined (0x98).
// Bytes below 0x80 are ASCII, and 0xC0 to 0xFF are А to я in alphabetical order.
// clang-format off
constexpr std::array<char32_t, 64> UpperPunctuation = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};
// clang-format on
constexpr char32_t CyrillicA = 0x0410;
constexpr char32_t CyrillicYa = 0x044F;
constexpr int CyrillicAByte = 0xC0;
constexpr int UpperPunctuationByte = 0x80;

char windows1251Byte(char32_t character)
{
    if (character < 0x80)
        return static_cast<char>(character);
    if (character >= CyrillicA && character <= CyrillicYa)
        return static_cast<char>(CyrillicAByte + static_cast<int>(character - CyrillicA));
    for (std::size_t index = 0; index < UpperPunctuation.size(); ++index) {
        if (UpperPunctuation[index] == character)
            return static_cast<char>(UpperPunctuationByte + static_cast<int>(index));
    }
    return '?';
}
} // namespace

QByteArray toWindows1251(QStringView text)
{
    // toUcs4 joins surrogate pairs and turns a lone surrogate into U+FFFD, which has no byte.
    const QList<uint> characters = text.toUcs4();
    QByteArray bytes;
    bytes.reserve(characters.size());
    for (const uint character : characters)
        bytes.append(windows1251Byte(static_cast<char32_t>(character)));
    return bytes;
}
