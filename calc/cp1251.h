// Kestrune — the Windows-1251 code page, in which the program's texts are single bytes.
#pragma once

#include <QByteArray>
#include <QStringView>

// One byte per Unicode character (a surrogate pair is one character); characters the code
// page lacks become '?'.
QByteArray toWindows1251(QStringView text);
