// Kestrune — Qt's own texts in the interface language.
#include "shell/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void useQtTranslations(Language language)
{
    static QTranslator *russian = [] {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QStringLiteral("qtbase_ru"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qWarning("Qt's Russian translation is not installed; its texts stay English");
        return translator;
    }();
    if (language == Language::Russian)
        QCoreApplication::installTranslator(russian);
    else
        QCoreApplication::removeTranslator(russian);
}
