// Kestrune — worded durations on the sidereal time scale.
#include "format/duration.h"

#include "format/numbers.h"

#include <algorithm>

namespace {
constexpr qint64 ThousandYearsSeconds = 1000 * YearSeconds;
constexpr qint64 MillionYearsSeconds = 1000 * ThousandYearsSeconds;
constexpr qint64 ThousandMillionYearsSeconds = 1000 * MillionYearsSeconds;
constexpr qint64 MinuteSeconds = 60;
// Up to one solar day the clock has hours of 3600 seconds; beyond it the sidereal units apply.
constexpr qint64 SolarDaySeconds = 86400;
constexpr qint64 SolarHourSeconds = 3600;

// Part indices, from seconds up to thousands of millions of years.
enum Part { Seconds = 1, Minutes, Hours, Days, Months, Years, Thousands, Millions, Milliards };
constexpr int PartCount = Milliards;
constexpr int LastColouredPart = Thousands;
constexpr qint32 LastColouredRow = 79;

using Parts = std::array<qint64, PartCount + 1>; // index 0 unused

Parts decompose(qint64 seconds)
{
    Parts parts{};
    if (seconds > SolarDaySeconds) {
        constexpr std::array<qint64, PartCount - 1> divisors{ThousandMillionYearsSeconds,
                                                             MillionYearsSeconds,
                                                             ThousandYearsSeconds,
                                                             YearSeconds,
                                                             MonthSeconds,
                                                             DaySeconds,
                                                             HourSeconds,
                                                             MinuteSeconds};
        int part = Milliards;
        for (const qint64 divisor : divisors) {
            parts[part--] = seconds / divisor;
            seconds %= divisor;
        }
    } else {
        parts[Hours] = seconds / SolarHourSeconds;
        parts[Minutes] = seconds % SolarHourSeconds / MinuteSeconds;
    }
    parts[Seconds] = seconds % MinuteSeconds;
    return parts;
}

// The year count in groups of three digits separated by blanks: 293 071 542 536.
QString groupedYears(qint64 years)
{
    const QString digits = QString::number(years);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u' ';
        grouped += digits[i];
    }
    return grouped;
}
} // namespace

const std::array<quint32, 8> DurationColours{
    0,          // unused
    0xFFFB8A81, // seconds
    0xFFFBCE77, // minutes
    0xFFFAF166, // hours
    0xFF6DFA66, // days
    0xFF66FAF5, // months
    0xFF7066FA, // years
    0xFFD966FA, // thousands of years
};

QString StrTime(qint32 n)
{
    const QString text = QString::number(n);
    return text.size() == 1 ? u'0' + text : text;
}

QString StrYear(qint32 n)
{
    return QString::number(n);
}

QString SecondsToTimeS(qint64 seconds, Language language, RowMarks &marks)
{
    // A negative count has no wording; it reads as no time at all.
    Parts parts = decompose(std::max<qint64>(seconds, 0));
    // A whole number of minutes ends in 01 seconds: the seconds part is never 0.
    if (parts[Seconds] == 0)
        parts[Seconds] = 1;

    int top = PartCount;
    while (parts[top] == 0)
        --top;
    if (marks.RowCounter >= 1 && marks.RowCounter <= LastColouredRow)
        marks.RowColours[marks.RowCounter] = top <= LastColouredPart ? DurationColours[top] : 0;

    const qint64 years = parts[Milliards] * 1000000000 + parts[Millions] * 1000000 +
                         parts[Thousands] * 1000 + parts[Years];
    QString text = QStringLiteral(" ");
    if (years > 0)
        text += groupedYears(years) + Znak_a_ov(Years, false, years, language);
    for (const Part unit : {Months, Days}) {
        if (parts[unit] > 0) {
            const auto count = static_cast<qint32>(parts[unit]);
            text += StrYear(count) + Znak_a_ov(static_cast<quint8>(unit), false, count, language);
        }
    }
    const bool bracketed = years > 0 || parts[Months] > 0 || parts[Days] > 0;
    if (bracketed)
        text += u'[';
    text += StrTime(static_cast<qint32>(parts[Hours])) + u':' +
            StrTime(static_cast<qint32>(parts[Minutes])) + u':' +
            StrTime(static_cast<qint32>(parts[Seconds]));
    if (bracketed)
        text += u']';
    return text;
}
