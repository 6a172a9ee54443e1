// Kestrune — what a command-line run takes from its surroundings.
#include "cli/context.h"

#include <QProcessEnvironment>

Language localeLanguage(const QProcessEnvironment &environment)
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(variable));
        if (!value.isEmpty())
            return value.startsWith(QStringLiteral("ru")) ? Language::Russian : Language::English;
    }
    return Language::English;
}
