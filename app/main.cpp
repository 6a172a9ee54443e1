// Kestrune — program entry.
#include "shell/application.h"
#include "shell/mainform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication(app);
    TMainForm mainForm;
    mainForm.show();
    return app.exec();
}
