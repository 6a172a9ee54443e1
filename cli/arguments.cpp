// Kestrune — reading one command's options.
#include "cli/arguments.h"

#include "calc/speedunits.h"
#include "format/numbers.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {
// %1 is the option, %2 the text given, %3 and %4 further detail.
constexpr Bilingual MissingOption{u"%1: не задан", u"%1 is required"};
constexpr Bilingual TogetherRefused{u"%1 и %2 не задаются вместе", u"%1 and %2 exclude each other"};
constexpr Bilingual DependentAlone{u"%1 задаётся только вместе с %2", u"%1 only goes with %2"};
constexpr Bilingual NotWholeNumber{u"%1: «%2» — не целое число", u"%1: '%2' is not a whole number"};
constexpr Bilingual NumberTooLarge{u"%1: «%2» — слишком большое число", u"%1: '%2' is too large"};
constexpr Bilingual NotAboveZero{u"%1: «%2» — нужно число больше нуля",
                                 u"%1: '%2' is not a number above zero"};
constexpr Bilingual NotRealNumber{u"%1: «%2» — не число", u"%1: '%2' is not a number"};
constexpr Bilingual NotPercentage{u"%1: «%2» — нужен процент от 0 до 100",
                                  u"%1: '%2' is not a percentage from 0 to 100"};
constexpr Bilingual OutOfRange{u"%1: «%2» — нужно целое число от %3 до %4",
                               u"%1: '%2' is not a whole number from %3 to %4"};
constexpr Bilingual NotAChoice{u"%1: «%2» — нужно одно из: %3", u"%1: '%2' is not one of: %3"};

// The short unit names, in the order of the unit list.
constexpr std::array<const char16_t *, 7> ShortUnitNames = {u"B",  u"Kbit", u"KB", u"Mbit",
                                                            u"MB", u"Gbit", u"GB"};

QString dashed(const QString &option)
{
    return QStringLiteral("--") + option;
}

bool matches(const QString &pattern, const QString &text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

[[noreturn]] void refuseChoice(const CommandArguments &arguments, const QString &option,
                               const QString &text, const QStringList &choices)
{
    throw UsageError(NotAChoice.text(arguments.language())
                         .arg(dashed(option), text, choices.join(QStringLiteral(", "))));
}
} // namespace

CommandArguments::CommandArguments(const QCommandLineParser &parser, Language language)
    : m_parser(parser), m_language(language)
{
}

bool CommandArguments::isSet(const QString &name) const
{
    return m_parser.isSet(name);
}

std::optional<QString> CommandArguments::value(const QString &name) const
{
    if (!m_parser.isSet(name))
        return std::nullopt;
    return m_parser.value(name);
}

QString CommandArguments::required(const QString &name) const
{
    if (!m_parser.isSet(name))
        throw UsageError(MissingOption.text(m_language).arg(dashed(name)));
    return m_parser.value(name);
}

QString CommandArguments::valueOr(const QString &name, const QString &fallback) const
{
    return m_parser.isSet(name) ? m_parser.value(name) : fallback;
}

QStringList CommandArguments::positional() const
{
    return m_parser.positionalArguments();
}

void CommandArguments::forbidTogether(const QString &first, const QString &second) const
{
    if (isSet(first) && isSet(second))
        throw UsageError(TogetherRefused.text(m_language).arg(dashed(first), dashed(second)));
}

void CommandArguments::requireFor(const QString &dependent, const QString &option) const
{
    if (isSet(dependent) && !isSet(option))
        throw UsageError(DependentAlone.text(m_language).arg(dashed(dependent), dashed(option)));
}

void CommandArguments::refuse(const QString &option, const QString &text,
                              const Bilingual &reason) const
{
    throw UsageError(reason.text(m_language).arg(dashed(option), text));
}

QString wholeNumberText(const CommandArguments &arguments, const QString &option,
                        const QString &text)
{
    if (!matches(QStringLiteral(" *\\d+( \\d+)* *"), text))
        arguments.refuse(option, text, NotWholeNumber);
    // Val_ext reads 0 for every number beyond 2^63 - 1.
    if (Val_ext(text) == 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        arguments.refuse(option, text, NumberTooLarge);
    return text;
}

QString positiveNumberText(const CommandArguments &arguments, const QString &option,
                           const QString &text)
{
    wholeNumberText(arguments, option, text);
    if (Val_ext(text) == 0)
        arguments.refuse(option, text, NotAboveZero);
    return text;
}

QString realNumberText(const CommandArguments &arguments, const QString &option,
                       const QString &text)
{
    // The form ReadReal reads whole: anything else it would read as its leading digits.
    if (!matches(QStringLiteral(" *[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"), text))
        arguments.refuse(option, text, NotRealNumber);
    return text;
}

QString percentText(const CommandArguments &arguments, const QString &option, const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number.chop(1);
    if (!matches(QStringLiteral("[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"), number))
        arguments.refuse(option, text, NotPercentage);
    const long double percent = ReadReal(number);
    if (percent < 0 || percent > 100)
        arguments.refuse(option, text, NotPercentage);
    return number;
}

int boundedInteger(const CommandArguments &arguments, const QString &option, const QString &text,
                   int least, int most)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || !matches(QStringLiteral(" *\\d+ *"), text) || value < least || value > most) {
        throw UsageError(
            OutOfRange.text(arguments.language())
                .arg(dashed(option), text, QString::number(least), QString::number(most)));
    }
    return value;
}

int speedUnitIndex(const CommandArguments &arguments, const QString &option, const QString &text)
{
    const QString name = text.trimmed();
    for (std::size_t index = 0; index < SpeedUnitNames.size(); ++index) {
        for (const QString &candidate : {SpeedUnitNames[index].text(Language::Russian),
                                         SpeedUnitNames[index].text(Language::English),
                                         QString::fromUtf16(ShortUnitNames[index])}) {
            if (name.compare(candidate, Qt::CaseInsensitive) == 0)
                return static_cast<int>(index);
        }
    }
    QStringList choices;
    for (const char16_t *shortName : ShortUnitNames)
        choices.append(QString::fromUtf16(shortName));
    for (const Bilingual &unit : SpeedUnitNames)
        choices.append(unit.text(arguments.language()));
    refuseChoice(arguments, option, text, choices);
}

int choiceIndex(const CommandArguments &arguments, const QString &option, const QString &text,
                const QStringList &choices)
{
    const auto index = choices.indexOf(text);
    if (index < 0)
        refuseChoice(arguments, option, text, choices);
    return static_cast<int>(index);
}
