// Kestrune — "stats --battery": the statistical test battery on files.
#include "cli/commands/statsbattery.h"

#include "calc/randomness/batterypvalues.h"
#include "calc/randomness/batteryrun.h"
#include "calc/randomness/batterytable.h"
#include "cli/arguments.h"
#include "cli/context.h"
#include "cli/filesource.h"
#include "format/numberreading.h"

namespace {
const QString Battery = QStringLiteral("battery");
const QString SequenceBits = QStringLiteral("bits");
const QString Sequences = QStringLiteral("sequences");
const QString Fips = QStringLiteral("fips");
const QString BitMode = QStringLiteral("bitmode");

QString optionOf(const BatteryParameter &parameter)
{
    return QString::fromLatin1(parameter.option);
}

// Read as the window's fields are; the bounds are the parameter table's, for n.
void readParameters(const CommandArguments &arguments, BatteryOptions &options)
{
    for (const BatteryParameter &parameter : batteryParameters())
        if (const std::optional<QString> text = arguments.value(optionOf(parameter)))
            options.parameters.*parameter.member = parameterOfReading(
                numberOption(arguments, optionOf(parameter), *text, BatteryParameterField));
    if (const std::optional<ParameterRefusal> refusal =
            parameterRefusal(options.parameters, options.sequenceBits)) {
        const QString option = optionOf(*refusal->parameter);
        // Only a given value can be refused: the defaults never are.
        const QString typed = arguments.value(option).value_or(QString()).trimmed();
        throw UsageError(
            refusal->message(QStringLiteral("--") + option, typed, arguments.language()));
    }
}

ReportTable batteryTable(const QString &source, const BatteryReport &report, Language language)
{
    ReportTable table;
    table.source = source;
    // Without the tests, two columns: the figure and its value.
    table.headers = report.tests.empty() ? headerTexts(BatteryFigureHeaders, language)
                                         : headerTexts(BatteryHeaders, language);
    const qsizetype columns = table.headers.size();
    for (const BatteryRow &row : batteryRows(report, language))
        table.rows.append(row.cells);
    for (const auto &[label, value] : batteryFigureLines(report, language)) {
        QStringList row(columns);
        row[0] = label;
        row[1] = value;
        table.rows.append(row);
    }
    table.numericColumns = report.tests.empty()
                               ? QList<bool>{false, true}
                               : QList<bool>{false, false, false, true, false, true};
    if (!report.tests.empty())
        table.details = batteryPValuesJson(report, language);
    return table;
}

BatteryOptions optionsOf(const CommandArguments &arguments)
{
    BatteryOptions options;
    options.sequenceTests = arguments.isSet(Battery);
    options.fips = arguments.isSet(Fips);
    options.bitFigures = arguments.isSet(BitMode);
    if (const std::optional<QString> bits = arguments.value(SequenceBits))
        options.sequenceBits =
            static_cast<std::size_t>(numberOption(arguments, SequenceBits, *bits, WholeAboveZero));
    if (const std::optional<QString> sequences = arguments.value(Sequences))
        options.sequences = static_cast<std::size_t>(
            numberOption(arguments, Sequences, *sequences, WholeAboveZero));
    readParameters(arguments, options);
    return options;
}
} // namespace

std::vector<CommandOption> batteryOptions()
{
    std::vector<CommandOption> options = {
        {Battery,
         {},
         {u"Вместо таблиц — статистические тесты NIST SP 800-22 на последовательностях файла: "
          u"по строке на тест с долей прошедших и равномерностью P-значений.",
          u"Instead of the tables, the statistical tests of NIST SP 800-22 on the file's "
          u"sequences: a row per test with the proportion passed and the uniformity of its "
          u"P-values."}},
        {SequenceBits,
         QStringLiteral("N"),
         {u"Длина последовательности в битах (по умолчанию 1 000 000).",
          u"The length of a sequence in bits (default 1 000 000)."}},
        {Sequences,
         QStringLiteral("K"),
         {u"Сколько последовательностей проверить с начала файла (по умолчанию все целые).",
          u"How many sequences to test from the start of the file (default every whole one)."}},
        {Fips,
         {},
         {u"Проверки FIPS 140-2 на блоках по 20 000 бит всего файла.",
          u"The FIPS 140-2 tests on blocks of 20 000 bits of the whole file."}},
        {BitMode,
         {},
         {u"Показатели случайности всего файла, прочитанного как биты.",
          u"The randomness figures of the whole file read as bits."}},
    };
    for (const BatteryParameter &parameter : batteryParameters())
        options.push_back(
            {optionOf(parameter), QString::fromLatin1(parameter.symbol), parameter.description});
    return options;
}

bool wantsBattery(const CommandArguments &arguments)
{
    // The sequences' options alone ask for it too, so that they are refused without it.
    for (const QString &option : {Battery, Fips, BitMode, SequenceBits, Sequences})
        if (arguments.isSet(option))
            return true;
    for (const BatteryParameter &parameter : batteryParameters())
        if (arguments.isSet(optionOf(parameter)))
            return true;
    return false;
}

Report batteryTables(const CommandArguments &arguments, const CliContext &context,
                     const QStringList &byteTableOptions)
{
    for (const QString &byteTable : byteTableOptions)
        for (const QString &battery : {Battery, Fips, BitMode})
            arguments.forbidTogether(byteTable, battery);
    arguments.requireFor(SequenceBits, Battery);
    arguments.requireFor(Sequences, Battery);
    for (const BatteryParameter &parameter : batteryParameters())
        arguments.requireFor(optionOf(parameter), Battery);
    const BatteryOptions options = optionsOf(arguments);
    const Language language = arguments.language();
    Report report;
    report.kind = ReportKind::FileTables;
    for (const QString &source : arguments.positional()) {
        try {
            const std::optional<BatteryReport> run = readSource(
                source, context, [&options](const QString &path, const CountControl &control) {
                    return runBattery(path, options, control);
                });
            if (!run)
                throw Interrupted();
            report.tables.append(batteryTable(source, *run, language));
        } catch (const FileReadError &error) {
            report.failures.append(unreadableSourceMessage(error, source, language));
        }
    }
    return report;
}
