// Kestrune — reading typed numbers and writing large numbers and unit words.
#include "format/numbers.h"

#include "format/decimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <locale.h>
#include <stdlib.h>

namespace {
// Unit words by unit (1..12: the six Russian units, then the same units in English) and form
// (Russian 1: after a count ending in 1, 2: ending in 2..4, 3: every other count; English 1:
// after exactly one, 2 and 3: every other count).
constexpr std::array<std::array<const char16_t *, 3>, 12> PluralWords{{
    {u"секунда", u"секунды", u"секунд"},
    {u"минута", u"минуты", u"минут"},
    {u"час", u"часа", u"часов"},
    {u"день", u"дня", u"дней"},
    {u"месяц", u"месяца", u"месяцев"},
    {u"год", u"года", u"лет"},
    {u"second", u"seconds", u"seconds"},
    {u"minute", u"minutes", u"minutes"},
    {u"hour", u"hours", u"hours"},
    {u"day", u"days", u"days"},
    {u"month", u"months", u"months"},
    {u"year", u"years", u"years"},
}};
constexpr int EnglishUnitOffset = 6;

// From this magnitude on, Chislo writes the scientific text instead of digit groups.
constexpr long double ScientificThreshold = 9999999999999999.0L;
constexpr int ChisloGroups = 6;
constexpr int ScientificDigits = 15;
constexpr int ScientificWidth = 23;

// FixText starts from this many significant digits; width and decimals are bounded so that
// no argument can ask for a text of gigabytes.
constexpr int FixSignificantDigits = 18;
constexpr qint32 MaxFixWidth = 1000;
constexpr qint32 MaxFixDecimals = 100;

bool isDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value of an ASCII digit in base 10 or 16, or -1.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString padLeft(const QString &text, qint64 width)
{
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

// The special values keep the width of the scientific text they stand in for.
QString nonFiniteText(long double x, qint64 width)
{
    if (std::isnan(x))
        return padLeft(QStringLiteral("Nan"), width);
    return padLeft(x > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf"), width);
}

// Sign position, one digit, "." and 14 digits, "E", a signed four-digit exponent; the
// mantissa has 15 significant digits, a half rounded up.
QString scientificText(long double x)
{
    // The digit after the fifteenth decides, whatever follows it: a half rounds up.
    DecimalDigits decimal = truncatedDecimal(x, ScientificDigits + 1);
    if (roundHalfUp(decimal.digits, ScientificDigits)) {
        decimal.digits.pop_back();
        ++decimal.exponent;
    }
    QString text = std::signbit(x) ? QStringLiteral("-") : QStringLiteral(" ");
    text += QChar(decimal.digits[0]);
    text += u'.';
    text += QString::fromLatin1(decimal.digits.data() + 1, ScientificDigits - 1);
    text += decimal.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    text += QStringLiteral("%1").arg(std::abs(decimal.exponent), 4, 10, QChar(u'0'));
    return text;
}

// Digit groups of three from the right of a right-aligned field; a number longer than the
// field is never cut, its leftmost group just has fewer characters.
QString digitGroups(quint8 width, long double x)
{
    const QString digits = QString::number(static_cast<qint64>(std::round(x)));
    const QString field = padLeft(digits, width);
    const qsizetype groups = (digits.size() + 2) / 3;
    QString result;
    for (qsizetype k = 1; k <= groups; ++k) {
        const qsizetype end = field.size() - 3 * (k - 1);
        const qsizetype start = std::max<qsizetype>(end - 3, 0);
        result.prepend(field.mid(start, end - start) + u' ');
    }
    if (groups < ChisloGroups)
        result.prepend(QString(4 * (ChisloGroups - groups), u' '));
    return result;
}

// Saturates instead of letting a value beyond the type turn into infinity.
long double finiteOrLimit(long double x)
{
    constexpr long double limit = std::numeric_limits<long double>::max();
    if (std::isinf(x))
        return x > 0 ? limit : -limit;
    return x;
}

long double parseDecimal(const std::string &ascii)
{
    // The C library reads with the decimal point of the current locale, which Qt sets from
    // the environment; reading in the "C" locale keeps "." as the point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return finiteOrLimit(strtold_l(ascii.c_str(), nullptr, cLocale));
}
} // namespace

QString PluralWord(int unit, int form)
{
    if (unit < 1 || unit > static_cast<int>(PluralWords.size()) || form < 1 || form > 3)
        return {};
    return QString::fromUtf16(PluralWords[unit - 1][form - 1]);
}

qint64 Val_ext(QStringView text)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    bool anyDigit = false;
    for (const QChar c : text) {
        if (!isDecimalDigit(c))
            continue;
        const int digit = c.unicode() - u'0';
        if (value > (largest - digit) / 10)
            return 0;
        value = value * 10 + digit;
        anyDigit = true;
    }
    return anyDigit ? value : 0;
}

QString Chislo(quint8 width, long double x)
{
    if (!std::isfinite(x))
        return nonFiniteText(x, ScientificWidth);
    if (std::fabs(x) >= ScientificThreshold)
        return scientificText(x);
    return digitGroups(width, x);
}

QString Znak_a_ov(quint8 unit, bool withSpace, qint64 count, Language language)
{
    const int lastTwo = static_cast<int>(std::abs(count % 100));
    const int lastDigit = lastTwo % 10;
    int form = 3;
    if (language == Language::English) {
        // English has one singular: a count of exactly one.
        form = count == 1 || count == -1 ? 1 : 3;
    } else if (lastTwo < 11 || lastTwo > 19) {
        if (lastDigit == 1)
            form = 1;
        else if (lastDigit >= 2 && lastDigit <= 4)
            form = 2;
    }
    const int tableUnit = unit + (language == Language::English ? EnglishUnitOffset : 0);
    return u' ' + PluralWord(tableUnit, form) + (withSpace ? u' ' : u',');
}

long double KMG_int(qint32 n, bool binary)
{
    long double base = binary ? 1024.0L : 1000.0L;
    quint64 exponent = n < 0 ? -static_cast<qint64>(n) : n;
    long double power = 1.0L;
    while (exponent != 0) {
        if (exponent & 1)
            power *= base;
        exponent >>= 1;
        if (exponent != 0)
            base *= base;
    }
    return n < 0 ? 1.0L / power : power;
}

QString Stars(quint16 n)
{
    constexpr quint16 mostStars = 6;
    return n <= mostStars ? QString(n, u'*') : QString::number(n);
}

// Reading rules shared by ReadReal and ReadInt: leading blanks are skipped; a text that
// does not have the expected form is read up to its first misfit character, and the digits
// before it make the value, without sign, point or exponent. Nothing is ever reported.
//
// ReadReal's form: optional sign, digits, optionally "." and digits (at least one digit in
// all), optionally "E" or "e", an optional sign and at least one digit. A value beyond the
// extended range saturates at the largest finite extended real, so the result is always
// finite; the digits-only fallback of a very long text is read the same way.
long double ReadReal(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    std::string number;
    std::string mantissaDigits;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += static_cast<char>(text[i++].unicode());
    const auto takeDigits = [&](std::string *alsoInto) {
        for (; i < n && isDecimalDigit(text[i]); ++i) {
            const char digit = static_cast<char>(text[i].unicode());
            number += digit;
            if (alsoInto != nullptr)
                *alsoInto += digit;
        }
    };
    takeDigits(&mantissaDigits);
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        takeDigits(&mantissaDigits);
    }
    bool wellFormed = !mantissaDigits.empty();
    if (wellFormed && i < n && (text[i] == u'e' || text[i] == u'E')) {
        number += 'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            number += static_cast<char>(text[i++].unicode());
        const qsizetype exponentStart = i;
        takeDigits(nullptr);
        wellFormed = i > exponentStart;
    }
    if (wellFormed && i == n)
        return parseDecimal(number);
    return mantissaDigits.empty() ? 0.0L : parseDecimal(mantissaDigits);
}

// ReadInt's form: optional sign, then "$", "x", "X", "0x" or "0X" for hexadecimal digits, or
// decimal digits. A number beyond 32 bits saturates at the nearest 32-bit limit.
qint32 ReadInt(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Any magnitude from 2^31 on saturates, so the running value stops growing there.
    constexpr quint64 cap = quint64{1} << 32;
    quint64 magnitude = 0;
    for (; i < n; ++i) {
        const int value = digitValue(text[i], base);
        if (value < 0)
            break;
        magnitude =
            std::min(magnitude * static_cast<quint64>(base) + static_cast<quint64>(value), cap);
    }
    if (i < n)
        negative = false;
    constexpr quint64 largest = std::numeric_limits<qint32>::max();
    if (negative)
        return magnitude > largest ? std::numeric_limits<qint32>::min()
                                   : -static_cast<qint32>(magnitude);
    return static_cast<qint32>(std::min(magnitude, largest));
}

QString FixText(long double x, qint32 w, qint32 d)
{
    const qint32 width = std::clamp(w, 0, MaxFixWidth);
    const qint32 decimals = std::clamp(d, 0, MaxFixDecimals);
    if (!std::isfinite(x))
        return nonFiniteText(x, width);
    DecimalDigits decimal = roundedDecimal(x, FixSignificantDigits);
    std::string &digits = decimal.digits;
    std::size_t point = 1;
    if (decimal.exponent < 0)
        digits.insert(0, static_cast<std::size_t>(-decimal.exponent), '0');
    else
        point += static_cast<std::size_t>(decimal.exponent);
    if (roundHalfUp(digits, point + static_cast<std::size_t>(decimals)))
        ++point;
    std::size_t lead = 0;
    while (lead + 1 < point && digits[lead] == '0')
        ++lead;
    // A value that rounds to nothing but zeros carries no sign.
    const bool negative = std::signbit(x) && digits.find_first_not_of('0') != std::string::npos;
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::fromLatin1(digits.data() + lead, static_cast<qsizetype>(point - lead));
    if (decimals > 0) {
        text += u'.';
        text += QString::fromLatin1(digits.data() + point, decimals);
    }
    return padLeft(text, width);
}
