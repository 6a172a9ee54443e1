// Kestrune — every P-value of a battery run.
#include "calc/randomness/batterypvalues.h"

#include "calc/randomness/batterytable.h"

#include <QJsonArray>

namespace {
// The shortest text that reads back as the same double.
QString exactText(double pValue)
{
    // Seventeen significant digits are enough for any double to survive the round trip; 'g' turns
    // to an exponent for very small P-values.
    return QString::number(pValue, 'g', 17);
}
} // namespace

QList<QStringList> batteryPValueRows(const BatteryReport &report, Language language)
{
    QList<QStringList> rows;
    // The same index serves this list and report.tests, because the run builds one outcome per
    // battery test in this order. A report without sequence tests has no outcomes and gives no
    // rows.
    const auto tests = batteryTests();
    for (std::size_t test = 0; test < report.tests.size(); ++test) {
        const QString name =
            batteryTestName(tests[test], report.parameters, report.sequenceBits, language);
        const std::vector<BatteryResult> &results = report.tests[test].perSequence;
        for (std::size_t sequence = 0; sequence < results.size(); ++sequence) {
            const BatteryResult &result = results[sequence];
            const QString number = QString::number(sequence + 1);
            if (!result.applies()) {
                // The P-value number stays empty, so the row keeps its four cells and the reason
                // falls under the P-value header.
                rows.append({name, number, {}, notApplicableText(*result.notApplicable, language)});
                continue;
            }
            for (std::size_t position = 0; position < result.pValues.size(); ++position)
                rows.append({name, number, QString::number(position + 1),
                             exactText(result.pValues[position])});
        }
    }
    return rows;
}

QJsonObject batteryPValuesJson(const BatteryReport &report, Language language)
{
    QJsonArray tests;
    for (std::size_t test = 0; test < report.tests.size(); ++test) {
        QJsonArray sequences;
        for (const BatteryResult &result : report.tests[test].perSequence) {
            if (!result.applies()) {
                // The reason takes the place of the array, so entry k still belongs to sequence k
                // + 1; a reader must check each entry's type.
                sequences.append(notApplicableText(*result.notApplicable, language));
                continue;
            }
            QJsonArray pValues;
            for (const double pValue : result.pValues)
                pValues.append(pValue);
            sequences.append(pValues);
        }
        const QString name =
            batteryTestName(batteryTests()[test], report.parameters, report.sequenceBits, language);
        tests.append(
            QJsonObject{{QStringLiteral("test"), name}, {QStringLiteral("sequences"), sequences}});
    }
    QJsonObject parameters;
    // Keys and values come from the parameter table, so a parameter added there appears here too.
    for (const BatteryParameter &parameter : batteryParameters())
        parameters.insert(QLatin1StringView(parameter.key),
                          effectiveValue(parameter, report.parameters, report.sequenceBits));
    // QJsonValue has no constructor for std::size_t, and passing one unconverted would be
    // ambiguous, hence the casts to qint64.
    return {{QStringLiteral("sequenceBits"), static_cast<qint64>(report.sequenceBits)},
            {QStringLiteral("sequences"), static_cast<qint64>(report.sequences)},
            {QStringLiteral("parameters"), parameters},
            {QStringLiteral("tests"), tests}};
}
