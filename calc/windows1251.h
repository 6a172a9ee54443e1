// Kestrune — texts as the single-byte Windows-1251 code page holds them.
#pragma once

#include <QByteArray>
#include <QStringView>

// One byte per character. A character the code page cannot hold (a surrogate pair counts
// as one character) becomes "?", as a single-byte conversion without best fit writes it.
QByteArray toWindows1251(QStringView text);
