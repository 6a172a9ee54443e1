// Kestrune — the cell texts of a battery run, one source for page "d" and the command line:
// one row per test with its verdict, and the lines of the FIPS counts and the bit figures.
#pragma once

#include "calc/randomness/batteryrun.h"
#include "format/language.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

// The verdict stands next to the test; the last column holds the uniformity P-value, or why
// the test did not apply.
// The sequence length, as the page's field and the figures under the table name it.
inline constexpr Bilingual SequenceBitsCaption = {u"Бит в последовательности",
                                                  u"Bits per sequence"};

inline constexpr std::array<Bilingual, 6> BatteryHeaders{{
    {u"Тест", u"Test"},
    {u"Итог", u"Verdict"},
    {u"Прошли", u"Passed"},
    {u"Доля", u"Proportion"},
    {u"Допустимая доля", u"Acceptable"},
    {u"P равномерности или причина", u"Uniformity P-value or reason"},
}};

// The header of the FIPS counts and the bit figures when no sequence was tested.
inline constexpr std::array<Bilingual, 2> BatteryFigureHeaders{{
    {u"Показатель", u"Figure"},
    {u"Значение", u"Value"},
}};

inline constexpr int BatteryDecimals = 6; // P-values, as the publication prints them
inline constexpr int ProportionDecimals = 4;
// The window's backgrounds of the rows of tests passed and failed.
inline constexpr quint32 BatteryPassedColour = 0xFFD8F0D8;
inline constexpr quint32 BatteryFailedColour = 0xFFF4CCCC;

struct BatteryRow {
    QStringList cells; // under BatteryHeaders
    // Whether the test passed; none where it applied to no sequence.
    std::optional<bool> passed;
};

// One row per test in the battery's order. A test of several P-values (the templates, the
// excursion states, forward and backward) shows its worst, named in the test's cell.
QList<BatteryRow> batteryRows(const BatteryReport &report, Language language);

// The sequences tested and their length, the FIPS counts and the bit figures that the run
// has, as (label, value) lines; a line with an empty value is a section title.
QList<std::pair<QString, QString>> batteryFigureLines(const BatteryReport &report,
                                                      Language language);

// "not applicable: reason".
QString notApplicableText(const Bilingual &reason, Language language);
