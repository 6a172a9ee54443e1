// Kestrune — reading typed numbers and writing large numbers and unit words.
// Plain functions of their arguments; the language is always passed in.
#pragma once

#include "format/language.h"

#include <QString>
#include <QStringView>

// Unit words: units 1..6 are seconds, minutes, hours, days, months, years (Russian);
// the English words are units 7..12. Forms 1..3 as chosen by Znak_a_ov.
QString PluralWord(int unit, int form);

// The whole number written by the decimal digits of text (every other character dropped);
// 0 when there is no digit or the number exceeds 2^63 - 1.
qint64 Val_ext(QStringView text);

// x as right-aligned groups of three digits (24 characters for width 21 below 10^16 - 1),
// or the 23-character scientific text from 9999999999999999 upward; "Nan", "+Inf", "-Inf"
// right-aligned in 23.
QString Chislo(quint8 width, long double x);

// " " + the unit word that follows count + (withSpace ? " " : ","). unit is 1..6.
QString Znak_a_ov(quint8 unit, bool withSpace, qint64 count, Language language);

// 1024^n when binary, else 1000^n, by repeated squaring in extended precision.
long double KMG_int(qint32 n, bool binary);

// The row label of the brute-force time table: n asterisks up to 6, else the decimal text.
QString Stars(quint16 n);

// Lenient reading of a real number; never fails (see the reading rules in numbers.cpp).
long double ReadReal(QStringView text);

// Lenient reading of a 32-bit integer, decimal or "$"/"x"/"0x" hexadecimal; never fails.
qint32 ReadInt(QStringView text);

// x with d decimals (from 18 significant digits, a half rounded away from zero), padded on
// the left with blanks to at least w characters.
QString FixText(long double x, qint32 w, qint32 d);
