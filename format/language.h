// Kestrune — interface language and bilingual texts.
#pragma once

#include <QString>

// The interface language; the numeric values are the column of every bilingual table.
enum class Language : int { Russian = 0, English = 1 };

// One text in both interface languages. Tables of these are the single source of every
// translatable text.
struct Bilingual {
    const char16_t *ru;
    const char16_t *en;

    QString text(Language language) const
    {
        return QString::fromUtf16(language == Language::Russian ? ru : en);
    }
};
