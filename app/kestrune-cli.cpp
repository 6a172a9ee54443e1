// Kestrune — command-line program entry: no display, no widgets.
#include "cli/console.h"

#include <QString>
#include <QStringList>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return runConsole(arguments);
}
