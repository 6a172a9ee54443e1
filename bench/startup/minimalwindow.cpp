// Kestrune start-up measurement — the yardstick: a Qt Widgets program that shows one empty
// window of the main window's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(900, 720);
    window.show();
    return application.exec();
}
