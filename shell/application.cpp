// Kestrune — application-wide set-up.
#include "shell/application.h"

#include "shell/messages.h"

#include <QApplication>
#include <QFont>

void prepareApplication(QApplication &app)
{
    QApplication::setApplicationName(QString::fromUtf16(ApplicationTitle));
    QApplication::setOrganizationName(QStringLiteral("Kestrune"));
    // The layouts were designed with these fonts; free metric-compatible ones stand in.
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                                QStringLiteral("Monospace")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Fixedsys"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Monospace")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    app.setFont(font);
}
