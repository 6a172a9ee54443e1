// Kestrune — the traffic calculator: data volume moved at a speed over 48 periods.
#include "calc/traffic.h"

#include "calc/speedunits.h"
#include "calc/wideint.h"
#include "format/duration.h"
#include "format/numbers.h"

#include <cmath>

namespace {

// Consecutive rows whose counts grow by countStep; row i of a band (from 1) lasts
// i × stepSeconds.
struct PeriodBand {
    qint32 rows;
    qint32 countStep;
    quint8 unitWord;
    qint64 stepSeconds;
};

constexpr qint64 ClockHourSeconds = 3600;

constexpr std::array<PeriodBand, 5> PeriodBands = {{
    {9, 1, 2, 60},                // 1 to 9 minutes
    {5, 10, 2, 600},              // 10 to 50 minutes
    {12, 1, 3, ClockHourSeconds}, // 1 to 12 hours
    {10, 1, 4, DaySeconds},       // 1 to 10 days
    {12, 1, 5, MonthSeconds},     // 1 to 12 months
}};

constexpr std::array<TrafficPeriod, TrafficRowCount> buildPeriods()
{
    std::array<TrafficPeriod, TrafficRowCount> periods{};
    std::size_t row = 0;
    for (const PeriodBand &band : PeriodBands)
        for (qint32 i = 1; i <= band.rows; ++i)
            periods[row++] = {i * band.countStep, band.unitWord, i, band.stepSeconds};
    return periods;
}

} // namespace

const std::array<TrafficPeriod, TrafficRowCount> TrafficPeriods = buildPeriods();

const std::array<ByteUnitName, 9> ByteUnitNames = {{
    {{u"байт", u"byte"}, {u"байт", u"byte"}},
    {{u"кибибайт", u"kibibyte"}, {u"килобайт", u"kilobyte"}},
    {{u"мебибайт", u"mebibyte"}, {u"мегабайт", u"megabyte"}},
    {{u"гибибайт", u"gibibyte"}, {u"гигабайт", u"gigabyte"}},
    {{u"тебибайт", u"tebibyte"}, {u"терабайт", u"terabyte"}},
    {{u"пебибайт", u"pebibyte"}, {u"петабайт", u"petabyte"}},
    {{u"эксбибайт", u"exbibyte"}, {u"эксабайт", u"exabyte "}},
    {{u"зебибайт", u"zebibyte"}, {u"зеттабайт", u"zettabyte"}},
    {{u"йобибайт", u"yobibyte"}, {u"йотабайт", u"yottabyte"}},
}};

const std::array<Bilingual, 9> ByteUnitTags = {{
    {u"Байт", u"Bytes"},
    {u"КБайт", u"KBytes"},
    {u"МБайт", u"MBytes"},
    {u"ГБайт", u"GBytes"},
    {u"ТБайт", u"TBytes"},
    {u"ПБайт", u"PBytes"},
    {u"ЭБайт", u"EBytes"},
    {u"ЗБайт", u"ZBytes"},
    {u"ЙБайт", u"YBytes"},
}};

QString KMG_Bytes(quint8 n, bool binary)
{
    return Chislo(21, KMG_int(n, binary)) + QStringLiteral(" / ");
}

QString ByteUnitLabel(int k, bool binary, Language language)
{
    const ByteUnitName &name = ByteUnitNames[static_cast<std::size_t>(k)];
    return KMG_Bytes(static_cast<quint8>(k), binary) +
           (binary ? name.binary : name.decimal).text(language);
}

long double TrafficVolume(long double bytesPerSecond, const TrafficPeriod &period)
{
    return bytesPerSecond * period.multiplier * period.stepSeconds;
}

QString TrafficBytesText(long double bytes)
{
    if (!(bytes < 0) || std::isinf(bytes))
        return Chislo(21, bytes);
    QString text = Chislo(21, -bytes);
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    // A volume that rounds to 0 bytes is written without a sign.
    if (QStringView(text).mid(first).trimmed() == u"0")
        return text;
    if (first > 0)
        text[first - 1] = u'-';
    else
        text.prepend(u'-');
    return text;
}

QString RaschetTraffic(long double bytes, bool decimal, Language language)
{
    const bool negative = bytes < 0;
    const std::optional<UInt128> whole = TruncatedUInt128(negative ? -bytes : bytes);
    if (!whole)
        return BeyondUInt128Text.text(language);

    const UInt128 base = decimal ? 1000 : 1024;
    std::array<UInt128, 9> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k)
        powers[k] = powers[k - 1] * base;

    QString text = QStringLiteral(" ");
    if (negative && *whole != 0)
        text += u'-';
    UInt128 rest = *whole;
    for (std::size_t k = powers.size(); k-- > 0;) {
        const UInt128 part = rest / powers[k];
        rest %= powers[k];
        if (part > 0)
            text += DecimalText(part) + u' ' + ByteUnitTags[k].text(language) + u' ';
    }
    return text;
}

std::array<TrafficRow, TrafficRowCount> TrafficTable(const TrafficInput &input)
{
    const long double bytesPerSecond = SpeedFactor(input.unitIndex) * ReadReal(input.speedText);
    std::array<TrafficRow, TrafficRowCount> rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TrafficPeriod &period = TrafficPeriods[r];
        const long double bytes = TrafficVolume(bytesPerSecond, period);
        rows[r] = {QString::number(period.count) +
                       Znak_a_ov(period.unitWord, true, period.count, input.language),
                   TrafficBytesText(bytes), RaschetTraffic(bytes, input.decimal, input.language)};
    }
    return rows;
}
