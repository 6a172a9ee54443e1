// Kestrune tests — GoogleTest entry with a GUI application, so drawings on QImage can use
// fonts. No display is needed: the offscreen platform stands in.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
