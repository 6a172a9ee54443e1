// Kestrune — "stats": how often each byte value occurs in files, as page "d" writes it.
#include "calc/bytecounter.h"
#include "calc/tableheaders.h"
#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/context.h"

#include <QScopeGuard>

namespace {
const QString Sort = QStringLiteral("sort");
const QString Encoding = QStringLiteral("encoding");
const QString StandardInputName = QStringLiteral("-");
// Reading the already open standard input by name also serves a file redirected into it.
const QString StandardInputPath = QStringLiteral("/dev/stdin");

constexpr Bilingual NoFiles{u"нужно имя хотя бы одного файла (- — стандартный ввод)",
                            u"name at least one FILE (- for standard input)"};
constexpr Bilingual OpenFailed{u"не удалось открыть «%1»: %2", u"cannot open '%1': %2"};
constexpr Bilingual ReadFailed{u"ошибка чтения «%1»: %2", u"error reading '%1': %2"};

QString describe(const FileReadError &error, const QString &source, Language language)
{
    const Bilingual &text = error.stage() == FileReadError::Stage::Open ? OpenFailed : ReadFailed;
    return text.text(language).arg(source, error.reason());
}

// The counts of one source; nothing when the cancel flag stopped the count.
std::optional<ByteTally> countSource(const QString &source, const CliContext &context)
{
    CountControl control;
    control.cancelRequested = context.cancelRequested;
    if (context.progress) {
        control.progress = [&context, &source](quint64 done, quint64 size) {
            context.progress->advance(source, done, size);
        };
    }
    const QString path = source == StandardInputName ? StandardInputPath : source;
    const auto finishProgress = qScopeGuard([&context] {
        if (context.progress)
            context.progress->finish();
    });
    return countFileBytes(path, control);
}

ReportTable statisticsTable(const QString &source, const ByteTally &tally, bool byFrequency,
                            CharEncoding encoding, Language language)
{
    const ByteStatistics statistics = orderStatistics(tally, byFrequency);
    ReportTable table;
    table.source = source;
    table.headers = headerTexts(FileStatisticsHeaders, language);
    for (std::size_t row = 0; row < ByteValues; ++row) {
        table.rows.append(PrintCodes(statistics.ByteCodes[row], statistics.ByteCounts[row],
                                     statistics.ByteTotal, encoding));
    }
    table.numericColumns = {true, false, false, false, true, true};
    return table;
}

Report run(const CommandArguments &arguments, const CliContext &context)
{
    const QStringList sources = arguments.positional();
    if (sources.isEmpty())
        throw UsageError(NoFiles.text(arguments.language()));
    const bool byFrequency = arguments.isSet(Sort);
    const auto encoding = static_cast<CharEncoding>(
        choiceIndex(arguments, Encoding, arguments.valueOr(Encoding, QStringLiteral("win1251")),
                    {QStringLiteral("win1251"), QStringLiteral("koi8r")}));

    Report report;
    report.kind = ReportKind::FileTables;
    for (const QString &source : sources) {
        try {
            const std::optional<ByteTally> tally = countSource(source, context);
            if (!tally)
                throw Interrupted();
            report.tables.append(
                statisticsTable(source, *tally, byFrequency, encoding, arguments.language()));
        } catch (const FileReadError &error) {
            report.failures.append(describe(error, source, arguments.language()));
        }
    }
    return report;
}
} // namespace

Command statsCommand()
{
    return {QStringLiteral("stats"),
            {u"Сколько раз каждое значение байта встречается в файлах.",
             u"How often each byte value occurs in files."},
            QStringLiteral("FILE..."),
            {u"Файлы; - читает стандартный ввод.", u"The files; - reads standard input."},
            {{Sort,
              {},
              {u"Упорядочить по частоте, самые частые первыми.",
               u"Order by frequency, the most frequent first."}},
             {Encoding,
              QStringLiteral("win1251|koi8r"),
              {u"Кодировка символов байтов 128–255 (по умолчанию win1251).",
               u"The encoding of the characters of bytes 128 to 255 (default win1251)."}}},
            &run};
}
