// Kestrune tests — randomized properties: no typed text breaks the readers, and the number
// texts keep their shapes for every finite value.
#include "format/numbers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <locale.h>
#include <random>
#include <stdlib.h>
#include <vector>

namespace {
constexpr int Iterations = 20000;
constexpr std::mt19937_64::result_type Seed = 20240611;

// Characters the readers treat specially, mixed with letters, Cyrillic, fullwidth and Arabic
// digits and lone surrogates.
constexpr char16_t Alphabet[] = {u'0', u'1', u'5',   u'9',   u'+',   u'-',   u'.',   u'e',  u'E',
                                 u'x', u'X', u'$',   u' ',   u',',   u'%',   u'a',   u'f',  u'A',
                                 u'F', u'G', 0x0431, 0x0416, 0xFF11, 0x0663, 0xD800, 0xDC00};

QString randomText(std::mt19937_64 &random)
{
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(Alphabet) - 1);
    QString text;
    for (int i = length(random); i > 0; --i)
        text += QChar(Alphabet[pick(random)]);
    return text;
}

// The C library reads and writes numbers in the locale that the test application took from
// the environment; the checks here pin it to "C".
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

long double readBack(const QString &text)
{
    return strtold_l(text.toLatin1().constData(), nullptr, cLocale());
}

// Any finite extended real: a random 64-bit mantissa at a random binary exponent, most of them
// near the range where digit groups turn into the scientific text.
long double randomFinite(std::mt19937_64 &random)
{
    const auto mantissa = static_cast<long double>(random() | (quint64{1} << 63));
    std::uniform_int_distribution<int> wideExponent(-16445, 16320);
    std::uniform_int_distribution<int> nearExponent(-130, 10);
    const int exponent = random() % 4 == 0 ? wideExponent(random) : nearExponent(random);
    const long double x = std::ldexp(mantissa, exponent);
    return random() % 2 == 0 ? x : -x;
}

TEST(NumberProperties, ReadersAcceptAnyText)
{
    std::mt19937_64 random(Seed);
    for (int i = 0; i < Iterations; ++i) {
        const QString text = randomText(random);
        EXPECT_TRUE(std::isfinite(ReadReal(text))) << text.toStdString();
        EXPECT_GE(Val_ext(text), 0) << text.toStdString();
        // Only an explicit minus can make the integer negative.
        if (!text.contains(u'-')) {
            EXPECT_GE(ReadInt(text), 0) << text.toStdString();
        }
    }
}

TEST(NumberProperties, ReadRealGivesBackEveryWrittenExtendedReal)
{
    // 21 significant digits identify every 64-bit mantissa.
    const locale_t previous = uselocale(cLocale());
    std::mt19937_64 random(Seed);
    for (int i = 0; i < Iterations; ++i) {
        const long double x = randomFinite(random);
        char text[64];
        std::snprintf(text, sizeof text, "%.20Le", x);
        const long double back = ReadReal(QString::fromLatin1(text));
        EXPECT_EQ(back, x) << text;
        if (back != x)
            break;
    }
    uselocale(previous);
}

TEST(NumberProperties, ChisloKeepsItsWidths)
{
    static const QRegularExpression groups(QStringLiteral(R"(^( {4})*[ \d-]{3}( \d{3})* $)"));
    static const QRegularExpression scientific(QStringLiteral(R"(^[ -]\d\.\d{14}E[+-]\d{4}$)"));
    std::mt19937_64 random(Seed);
    for (int i = 0; i < Iterations; ++i) {
        const long double x = randomFinite(random);
        const QString text = Chislo(21, x);
        if (std::fabs(x) < 9999999999999999.0L) {
            ASSERT_EQ(text.size(), 24) << static_cast<double>(x);
            ASSERT_TRUE(groups.match(text).hasMatch()) << text.toStdString();
            QString digits = text;
            digits.remove(u' ');
            EXPECT_EQ(digits.toLongLong(), static_cast<qint64>(std::round(x)));
        } else {
            ASSERT_TRUE(scientific.match(text).hasMatch()) << text.toStdString();
            const long double back = readBack(text);
            EXPECT_LE(std::fabs(back - x), std::fabs(x) * 5e-15L) << text.toStdString();
        }
    }
}

TEST(NumberProperties, FixTextKeepsItsWidthAndDecimals)
{
    std::mt19937_64 random(Seed);
    std::uniform_int_distribution<qint32> widths(-2, 30);
    constexpr qint32 mostDecimals = 20;
    std::uniform_int_distribution<qint32> decimals(0, mostDecimals);
    // A sign, at least one integer digit, and exactly d decimals after a point when d > 0.
    std::vector<QRegularExpression> shapes{QRegularExpression(QStringLiteral(R"(^-?\d+$)"))};
    for (qint32 d = 1; d <= mostDecimals; ++d)
        shapes.emplace_back(QStringLiteral(R"(^-?\d+\.\d{%1}$)").arg(d));
    for (int i = 0; i < Iterations; ++i) {
        const long double x = randomFinite(random);
        const qint32 w = widths(random);
        const qint32 d = decimals(random);
        const QString text = FixText(x, w, d);
        const QString number = text.trimmed();
        ASSERT_TRUE(shapes[d].match(number).hasMatch()) << text.toStdString();
        EXPECT_EQ(text.size(), std::max<qsizetype>(w, number.size())) << text.toStdString();
        EXPECT_TRUE(number.size() == 1 || number[0] != u'0' || number[1] == u'.');
        // Within half a unit of the last decimal, plus the 18-digit rounding of the start.
        const long double back = readBack(number);
        const long double tolerance = 0.5L * std::pow(10.0L, -d) + std::fabs(x) * 1e-17L;
        EXPECT_LE(std::fabs(back - x), tolerance) << text.toStdString();
    }
}
} // namespace
