// Kestrune tests — the flame of the about window.
#include "calc/fire.h"

#include "support/scriptedrandom.h"

#include <gtest/gtest.h>

namespace {
QImage blackPicture()
{
    QImage picture(Fire::Width, Fire::Height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}
} // namespace

TEST(Fire, SourceTakesTheBlueOfEveryPixel)
{
    QImage picture = blackPicture();
    picture.setPixel(0, 0, qRgb(10, 20, 30));
    picture.setPixel(459, 49, qRgb(0, 0, 255));
    Fire fire;
    fire.GetReady(picture);
    EXPECT_EQ(fire.source(1, 1), 30);
    EXPECT_EQ(fire.source(460, 50), 255);
    EXPECT_EQ(fire.source(2, 2), 0);
    // A smaller picture feeds nothing where it has no pixel.
    Fire small;
    small.GetReady(QImage(10, 10, QImage::Format_RGB32));
    EXPECT_EQ(small.source(100, 20), 0);
}

TEST(Fire, FilterAveragesWithTheRowBelowAndPutsOutWeakCells)
{
    Fire fire;
    // One hot cell. The pass works in place, column by column, so later cells read the new
    // values of the columns already smoothed.
    fire.setField(100, 21, 120);
    fire.Filter();
    EXPECT_EQ(fire.field(99, 20), 20);  // 120 / 6
    EXPECT_EQ(fire.field(99, 21), 20);  // 120 / 6
    EXPECT_EQ(fire.field(100, 20), 26); // (20 + 120 + 20) / 6
    EXPECT_EQ(fire.field(100, 21), 23); // (20 + 120) / 6
    EXPECT_EQ(fire.field(101, 20), 0);  // (26 + 23) / 6 = 8 goes out
    EXPECT_EQ(fire.field(100, 19), 0);  // 20 / 6 = 3 goes out

    Fire weak;
    weak.setField(200, 30, 59); // 59 / 6 = 9: below 10, so every touched cell goes out
    weak.Filter();
    for (int x = 198; x <= 202; ++x)
        for (int y = 28; y <= 31; ++y)
            EXPECT_EQ(weak.field(x, y), 0) << x << "," << y;
}

TEST(Fire, FilterLeavesTheEdgesAlone)
{
    Fire fire;
    for (int y = 1; y <= Fire::Height; ++y) {
        fire.setField(1, y, 200);
        fire.setField(4, y, 200);
        fire.setField(460, y, 200);
    }
    for (int x = 5; x <= 459; ++x)
        fire.setField(x, 50, 250);
    fire.Filter();
    for (int y = 1; y <= Fire::Height; ++y) {
        EXPECT_EQ(fire.field(1, y), 200);
        EXPECT_EQ(fire.field(4, y), 200);
        EXPECT_EQ(fire.field(460, y), 200);
    }
    for (int x = 5; x <= 459; ++x)
        EXPECT_EQ(fire.field(x, 50), 250);
}

TEST(Fire, BlackSourceNeverDraws)
{
    Fire fire;
    fire.GetReady(blackPicture());
    ScriptedRandom random({0.1, 0.7, 0.3, 0.9});
    QImage window(562, 686, QImage::Format_RGB32);
    window.fill(Qt::black);
    for (int tick = 0; tick < 20; ++tick) {
        fire.Timer1Timer(random);
        fire.draw(window);
    }
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            ASSERT_EQ(window.pixel(x, y), qRgb(0, 0, 0));
}

TEST(Fire, SparksNeverDarkenFuelledCellsAfterATick)
{
    Fire fire;
    const QImage name = fireNamePicture();
    fire.GetReady(name);
    SystemRandom random;
    int fuelled = 0;
    for (int tick = 0; tick < 5; ++tick) {
        fire.Timer1Timer(random);
        for (int x = 10; x <= Fire::Width; ++x)
            for (int y = 5; y <= 45; ++y)
                if (fire.source(x, y) != 0) {
                    ++fuelled;
                    // Only Filter can change a fuelled cell after the fuel step, and a cell
                    // fed 255 with its neighbours keeps burning.
                    EXPECT_NE(fire.field(x, y), 0) << x << "," << y;
                }
    }
    EXPECT_GT(fuelled, 1000);
}

TEST(Fire, NamePictureHasTwoColours)
{
    const QImage name = fireNamePicture();
    ASSERT_EQ(name.size(), QSize(Fire::Width, Fire::Height));
    int white = 0;
    for (int y = 0; y < name.height(); ++y)
        for (int x = 0; x < name.width(); ++x) {
            const QRgb pixel = name.pixel(x, y);
            ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
            white += pixel == qRgb(255, 255, 255);
        }
    EXPECT_GT(white, 500);
}

TEST(Fire, DrawPaintsBurningCellsRedSixteenRowsDown)
{
    Fire fire;
    fire.setField(1, 1, 77);
    fire.setField(460, 50, 200);
    QImage window(562, 686, QImage::Format_RGB32);
    window.fill(qRgb(1, 2, 3));
    fire.draw(window);
    EXPECT_EQ(window.pixel(1, 17), qRgb(77, 0, 0));
    EXPECT_EQ(window.pixel(460, 66), qRgb(200, 0, 0));
    EXPECT_EQ(window.pixel(2, 17), qRgb(1, 2, 3)); // a cold cell keeps what was there
}
