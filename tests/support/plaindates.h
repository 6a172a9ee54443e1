// Kestrune tests — the month and weekday names a word holds, worked out plainly: every
// spelling looked for anywhere in the word lower-cased by Qt's own Unicode tables.
#pragma once

#include "calc/dictionary/datenames.h"

#include <QString>

#include <string_view>

inline quint32 plainDates(std::string_view word)
{
    const QString lower =
        QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())).toLower();
    quint32 dates = 0;
    for (const DateSpelling &spelling : DateSpellings) {
        const QString text =
            QString::fromUtf8(spelling.text.data(), static_cast<qsizetype>(spelling.text.size()));
        if (lower.contains(text))
            dates |= quint32{1} << spelling.date;
    }
    return dates;
}
