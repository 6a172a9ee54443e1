// Kestrune — every P-value of a battery run, per test and sequence, for the saved files and
// the command line's json: the table shows only each test's verdict.
#pragma once

#include "calc/randomness/batteryrun.h"
#include "format/language.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <array>

inline constexpr std::array<Bilingual, 4> BatteryPValueHeaders{{
    {u"Тест", u"Test"},
    {u"Последовательность", u"Sequence"},
    {u"№ P-значения", u"P-value no."},
    {u"P-значение", u"P-value"},
}};

// One row per test, sequence and P-value, numbered from 1, the P-values at full double
// precision; a sequence the test does not apply to has one row with the reason instead.
QList<QStringList> batteryPValueRows(const BatteryReport &report, Language language);

// {"sequenceBits", "sequences", "parameters": {"blockFrequencyM": 128, …}, "tests": [{"test",
// "sequences": [[P-values] or "not applicable: reason", ...]}]}, the P-values as json
// numbers; the parameters as the run used them (Maurer's L as tabulated for n).
QJsonObject batteryPValuesJson(const BatteryReport &report, Language language);
