// Kestrune — the two Cyrillic single-byte code pages: Windows-1251, in which the program's
// texts are single bytes, and KOI8-R, which the file statistics can show.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QStringView>
#include <QtGlobal>
#include <array>

// The character shown for a byte value that Windows-1251 leaves unassigned (0x98).
inline constexpr char16_t UnassignedCharacter = u'\uFFFD';

// Unicode of the Windows-1251 bytes 128..255 (index byte - 128); below 128 the page is ASCII.
extern const std::array<char16_t, 128> Windows1251Upper;

// For each byte 128..255 (index byte - 128): the Windows-1251 byte of the character the
// byte stands for in KOI8-R. The box-drawing and other signs without a Windows-1251
// counterpart map to themselves.
extern const std::array<quint8, 128> KoiToWin;

// The character of a Windows-1251 byte.
QChar windows1251Character(quint8 code);

// One byte per character (a surrogate pair is one character); a character the code page
// cannot hold becomes '?', as a single-byte conversion without best fit writes it.
QByteArray toWindows1251(QStringView text);
