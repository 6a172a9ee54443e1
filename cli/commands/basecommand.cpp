// Kestrune — "base": a whole number written in every base from 2 to 36, one row of page "k".
#include "calc/numbersystem.h"
#include "cli/arguments.h"
#include "cli/command.h"

#include <limits>

namespace {
const QString From = QStringLiteral("from");
const QString To = QStringLiteral("to");

// The bases of the window's columns.
constexpr int FirstBase = 2;
constexpr int LastBase = 36;

constexpr Bilingual NoNumber{u"нужно одно число NUMBER", u"give one NUMBER"};
constexpr Bilingual NotInBase{
    u"NUMBER: «%1» — не целое число от 0 до 4294967295 по основанию %2",
    u"NUMBER: '%1' is not a whole number from 0 to 4294967295 in base %2"};

// The value of a digit 0-9, A-Z or a-z; -1 for any other character.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    return -1;
}

quint32 readNumber(const CommandArguments &arguments, const QString &text, int base)
{
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = digitValue(c);
        value = value * static_cast<quint64>(base) + static_cast<quint64>(digit);
        if (digit < 0 || digit >= base || value > std::numeric_limits<quint32>::max())
            throw UsageError(NotInBase.text(arguments.language()).arg(text).arg(base));
    }
    if (text.isEmpty())
        throw UsageError(NotInBase.text(arguments.language()).arg(text).arg(base));
    return static_cast<quint32>(value);
}

Report run(const CommandArguments &arguments, const CliContext &)
{
    const QStringList numbers = arguments.positional();
    if (numbers.size() != 1)
        throw UsageError(NoNumber.text(arguments.language()));
    const int from = boundedInteger(arguments, From, arguments.valueOr(From, QStringLiteral("10")),
                                    FirstBase, LastBase);
    int first = FirstBase;
    int last = LastBase;
    if (const std::optional<QString> to = arguments.value(To))
        first = last = boundedInteger(arguments, To, *to, FirstBase, LastBase);
    const quint32 value = readNumber(arguments, numbers.front(), from);

    // The window's decimal column has an empty header; each base column is headed by its base.
    ReportTable table;
    table.headers.append(QString());
    QStringList row{QString::number(value)};
    for (int base = first; base <= last; ++base) {
        table.headers.append(QString::number(base));
        row.append(Dec2X(value, base));
    }
    table.rows.append(row);
    table.numericColumns = QList<bool>(row.size(), false);
    table.numericColumns.front() = true;
    return {ReportKind::Table, {table}, {}, {}};
}
} // namespace

Command baseCommand()
{
    return {QStringLiteral("base"),
            {u"Целое число от 0 до 4294967295 во всех системах счисления от 2 до 36.",
             u"A whole number from 0 to 4294967295 in every base from 2 to 36."},
            QStringLiteral("NUMBER"),
            {u"Число, цифрами 0-9 и A-Z по основанию --from.",
             u"The number, in digits 0-9 and A-Z of base --from."},
            {{From,
              QStringLiteral("B"),
              {u"Основание, по которому записано NUMBER (по умолчанию 10).",
               u"The base NUMBER is written in (default 10)."}},
             {To,
              QStringLiteral("B"),
              {u"Только это основание вместо всех от 2 до 36.",
               u"Only this base instead of every base from 2 to 36."}}},
            &run};
}
