// Kestrune — writes the program icon as PNG files of the desktop's standard sizes, for
// installation: <folder>/<size>x<size>/apps/kestrune.png.
#include "shell/artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: kestrune_write_icons FOLDER");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(dir) ||
            !programIconImage(size).save(dir + QStringLiteral("/kestrune.png"))) {
            qCritical("cannot write the %dx%d icon", size, size);
            return 1;
        }
    }
    return 0;
}
