// Kestrune — what a command-line run takes from its surroundings.
#include "cli/context.h"

#include "calc/random.h"

#include <QProcessEnvironment>

std::unique_ptr<RandomSource> runRandomSource(const CliContext &context)
{
    if (context.randomSource)
        return context.randomSource();
    return std::make_unique<SystemRandom>();
}

Language localeLanguage(const QProcessEnvironment &environment)
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(variable));
        if (!value.isEmpty())
            return value.startsWith(QStringLiteral("ru")) ? Language::Russian : Language::English;
    }
    return Language::English;
}
