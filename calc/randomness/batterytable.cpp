// Kestrune — the cell texts of a battery run.
#include "calc/randomness/batterytable.h"

#include "format/numbers.h"

#include <algorithm>

namespace {
constexpr Bilingual NotApplicableText = {u"не применим: %1", u"not applicable: %1"};
// The worst of the test's P-values by its number.
constexpr Bilingual WorstOfText = {u"%1: № %3 из %2", u"%1: no. %3 of %2"};
constexpr Bilingual NotApplicableVerdict = {u"не применим", u"not applicable"};
constexpr Bilingual PassedText = {u"пройден", u"passed"};
constexpr Bilingual FailedText = {u"не пройден", u"failed"};

constexpr Bilingual SequencesLabel = {u"Проверено последовательностей", u"Sequences tested"};
constexpr Bilingual FipsTitle = {u"FIPS 140-2, блоки по 20 000 бит",
                                 u"FIPS 140-2, blocks of 20 000 bits"};
constexpr Bilingual BitsReceivedLabel = {u"Получено бит", u"Bits received"};
constexpr Bilingual BlocksLabel = {u"Проверено блоков", u"Blocks tested"};
constexpr Bilingual BlocksPassedLabel = {u"Прошли", u"Passed"};
constexpr Bilingual BlocksFailedLabel = {u"Не прошли", u"Failed"};
// In the order of FipsTest.
constexpr std::array<Bilingual, FipsTestCount> FipsFailureLabels{{
    {u"Отказы монобит", u"Monobit failures"},
    {u"Отказы покер", u"Poker failures"},
    {u"Отказы серий", u"Runs failures"},
    {u"Отказы длинной серии", u"Long run failures"},
    {u"Отказы непрерывной проверки", u"Continuous run failures"},
}};

constexpr Bilingual BitsTitle = {u"Данные как биты", u"The data as bits"};
constexpr Bilingual BitsLabel = {u"Бит", u"Bits"};
constexpr Bilingual EntropyLabel = {u"Энтропия, бит на бит", u"Entropy, bits per bit"};
constexpr Bilingual ChiSquareLabel = {u"Хи-квадрат (1 степень свободы)",
                                      u"Chi-square (1 degree of freedom)"};
constexpr Bilingual TailLabel = {u"Случайные биты превысили бы его с вероятностью",
                                 u"Random bits would exceed it with the chance"};
constexpr Bilingual MeanLabel = {u"Среднее значение бита (0.5 — случайные)",
                                 u"Mean bit value (0.5 is random)"};
constexpr Bilingual PiLabel = {u"Число π методом Монте-Карло", u"Monte Carlo value of π"};
constexpr Bilingual PiErrorLabel = {u"Ошибка числа π, %", u"Error of π, %"};
constexpr Bilingual CorrelationLabel = {u"Последовательная корреляция", u"Serial correlation"};
constexpr char16_t Missing[] = u"—";

constexpr int MeanDecimals = 6;
constexpr int ChiSquareDecimals = 6;
constexpr int PiDecimals = 9;
constexpr int PiErrorDecimals = 2;

QString fixed(long double value, int decimals)
{
    return FixText(value, 0, decimals);
}

QString shown(const std::optional<long double> &figure, int decimals)
{
    return figure ? fixed(*figure, decimals) : QString::fromUtf16(Missing);
}

QString uniformityText(const SequenceSummary &summary, Language language)
{
    if (!summary.uniformity.applies())
        return notApplicableText(*summary.uniformity.notApplicable, language);
    return fixed(summary.uniformity.pValues.front(), BatteryDecimals);
}

BatteryRow testRow(const BatteryTest &test, const BatteryReport &report,
                   const BatteryTestOutcome &outcome, Language language)
{
    const QString name = batteryTestName(test, report.parameters, report.sequenceBits, language);
    if (outcome.summaries.empty()) {
        const Bilingual reason = outcome.notApplicable.value_or(Bilingual{u"", u""});
        return {{name, NotApplicableVerdict.text(language), {}, {}, {}, reason.text(language)},
                std::nullopt};
    }
    const std::size_t worst = outcome.worst();
    const SequenceSummary &summary = outcome.summaries[worst];
    const QString shownName =
        outcome.summaries.size() == 1
            ? name
            : WorstOfText.text(language).arg(name).arg(outcome.summaries.size()).arg(worst + 1);
    const bool passed = outcome.passed();
    return {{shownName, (passed ? PassedText : FailedText).text(language),
             QStringLiteral("%1/%2").arg(summary.passed).arg(summary.sequences),
             fixed(summary.proportion, ProportionDecimals),
             fixed(summary.lowestAcceptable, ProportionDecimals) + QStringLiteral(" – ") +
                 fixed(std::min(summary.highestAcceptable, 1.0), ProportionDecimals),
             uniformityText(summary, language)},
            passed};
}
} // namespace

QString notApplicableText(const Bilingual &reason, Language language)
{
    return NotApplicableText.text(language).arg(reason.text(language));
}

QList<BatteryRow> batteryRows(const BatteryReport &report, Language language)
{
    QList<BatteryRow> rows;
    const auto tests = batteryTests();
    for (std::size_t test = 0; test < report.tests.size() && test < tests.size(); ++test)
        rows.append(testRow(tests[test], report, report.tests[test], language));
    return rows;
}

QList<std::pair<QString, QString>> batteryFigureLines(const BatteryReport &report,
                                                      Language language)
{
    QList<std::pair<QString, QString>> lines;
    if (!report.tests.empty()) {
        lines.append({SequencesLabel.text(language), QString::number(report.sequences)});
        lines.append({SequenceBitsCaption.text(language), QString::number(report.sequenceBits)});
    }
    if (const std::optional<FipsCounts> &fips = report.fips) {
        lines.append({FipsTitle.text(language), {}});
        lines.append({BitsReceivedLabel.text(language), QString::number(fips->bitsReceived)});
        lines.append({BlocksLabel.text(language), QString::number(fips->blocks)});
        lines.append({BlocksPassedLabel.text(language), QString::number(fips->passed)});
        lines.append({BlocksFailedLabel.text(language), QString::number(fips->failed())});
        for (std::size_t test = 0; test < FipsFailureLabels.size(); ++test)
            lines.append(
                {FipsFailureLabels[test].text(language), QString::number(fips->failures[test])});
    }
    if (const std::optional<BitFigures> &bits = report.bitFigures) {
        lines.append({BitsTitle.text(language), {}});
        lines.append({BitsLabel.text(language), QString::number(bits->bits)});
        lines.append({EntropyLabel.text(language), shown(bits->entropy, BatteryDecimals)});
        lines.append({ChiSquareLabel.text(language), shown(bits->chiSquare, ChiSquareDecimals)});
        lines.append({TailLabel.text(language), shown(bits->chiSquareTail, BatteryDecimals)});
        lines.append({MeanLabel.text(language), shown(bits->mean, MeanDecimals)});
        lines.append({PiLabel.text(language), shown(bits->monteCarloPi, PiDecimals)});
        lines.append(
            {PiErrorLabel.text(language), shown(bits->monteCarloErrorPercent, PiErrorDecimals)});
        lines.append(
            {CorrelationLabel.text(language), shown(bits->serialCorrelation, BatteryDecimals)});
    }
    return lines;
}
