// Kestrune start-up measurement — the yardstick: a Qt Widgets program that shows one empty
// window of the main window's size, and nothing else. With --text the window holds one line
// of text, so that it too loads the fonts, as any window that shows words must.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(900, 720);
    if (application.arguments().contains(QStringLiteral("--text")))
        (new QVBoxLayout(&window))->addWidget(new QLabel(QStringLiteral("Minimal window")));
    window.show();
    return application.exec();
}
