// Kestrune — reading a fixed text compiled in as a resource.
#include "shell/resourcetext.h"

#include <QFile>

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}
