// Kestrune — the flame of the about window.
#include "calc/fire.h"

#include "calc/random.h"

#include <QFont>
#include <QPainter>

void Fire::GetReady(const QImage &namePicture)
{
    for (int x = 1; x <= Width; ++x)
        for (int y = 1; y <= Height; ++y)
            m_source[index(x, y)] = namePicture.valid(x - 1, y - 1)
                                        ? static_cast<quint8>(qBlue(namePicture.pixel(x - 1, y - 1)))
                                        : 0;
}

void Fire::Timer1Timer(RandomSource &random)
{
    // Sparks of darkness: 2000 cells of the inner field go out.
    for (int spark = 0; spark < 2000; ++spark) {
        const int x = 2 + static_cast<int>(random.below(456));
        const int y = 2 + static_cast<int>(random.below(46));
        m_field[index(x, y)] = 0;
    }
    // Fuel: the lettering burns again, so a spark never darkens it for long.
    for (int x = 10; x <= Width; ++x)
        for (int y = 5; y <= 45; ++y)
            if (const quint8 fuel = m_source[index(x, y)])
                m_field[index(x, y)] = fuel;
    Filter();
}

void Fire::Filter()
{
    for (int x = 5; x <= 459; ++x) {
        for (int y = 1; y <= 49; ++y) {
            const int sum = m_field[index(x - 1, y)] + m_field[index(x, y)] +
                            m_field[index(x + 1, y)] + m_field[index(x + 1, y + 1)] +
                            m_field[index(x, y + 1)] + m_field[index(x - 1, y + 1)];
            const int mean = sum / 6;
            m_field[index(x, y)] = static_cast<quint8>(mean >= 10 ? mean : 0);
        }
    }
}

void Fire::draw(QImage &image) const
{
    for (int y = 1; y <= Height; ++y) {
        const int row = y + 16;
        if (row < 0 || row >= image.height())
            continue;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int x = 1; x <= Width && x < image.width(); ++x)
            if (const quint8 value = m_field[index(x, y)])
                line[x] = qRgb(value, 0, 0);
    }
}

QImage fireNamePicture()
{
    QImage picture(Fire::Width, Fire::Height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(40);
    font.setItalic(true);
    font.setBold(true);
    // Two colours only: the flame is fed by full-strength lettering and nothing else.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(10, 4, Fire::Width - 20, 42), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Kestrune"));
    return picture;
}
