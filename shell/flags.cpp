// Kestrune — the flag pictures of the language buttons.
#include "shell/flags.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {
constexpr QSize FlagSize(20, 14);

// Draws a picture of logical size `size` at 1x, 2x and 3x so it stays crisp at any scale.
QIcon scaledIcon(QSize size, const std::function<void(QPainter &, QSizeF)> &draw)
{
    QIcon icon;
    for (int scale = 1; scale <= 3; ++scale) {
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, QSizeF(size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void drawStar(QPainter &painter, QPointF centre, qreal radius)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? radius : radius * 0.4;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.fillPath(star, Qt::white);
}
} // namespace

QIcon russianFlagIcon()
{
    return scaledIcon(FlagSize, [](QPainter &painter, QSizeF size) {
        const qreal band = size.height() / 3;
        painter.fillRect(QRectF(0, 0, size.width(), band), Qt::white);
        painter.fillRect(QRectF(0, band, size.width(), band), QColor(0, 57, 166));
        painter.fillRect(QRectF(0, 2 * band, size.width(), band), QColor(213, 43, 30));
        painter.setPen(QPen(QColor(128, 128, 128), 0.5));
        painter.drawRect(QRectF(0.25, 0.25, size.width() - 0.5, size.height() - 0.5));
    });
}

QIcon unitedStatesFlagIcon()
{
    return scaledIcon(FlagSize, [](QPainter &painter, QSizeF size) {
        const qreal stripe = size.height() / 13;
        for (int i = 0; i < 13; ++i)
            painter.fillRect(QRectF(0, i * stripe, size.width(), stripe),
                             i % 2 == 0 ? QColor(178, 34, 52) : QColor(Qt::white));
        const QRectF canton(0, 0, size.width() * 0.4, stripe * 7);
        painter.fillRect(canton, QColor(60, 59, 110));
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                drawStar(painter,
                         QPointF(canton.width() * (column + 0.5) / 3,
                                 canton.height() * (row + 0.5) / 3),
                         canton.height() / 9);
    });
}

QIcon calculateIcon()
{
    return scaledIcon(QSize(20, 20), [](QPainter &painter, QSizeF size) {
        const QRectF body(3, 1, size.width() - 6, size.height() - 2);
        painter.setPen(QPen(QColor(40, 40, 40), 1));
        painter.setBrush(QColor(90, 110, 140));
        painter.drawRoundedRect(body, 2, 2);
        painter.setBrush(QColor(200, 240, 200));
        painter.drawRect(QRectF(5, 3, size.width() - 10, 4));
        painter.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                painter.setBrush(row == 2 && column == 2 ? QColor(230, 120, 40) : Qt::white);
                painter.drawRect(QRectF(5.5 + column * 3.3, 9 + row * 3.3, 2.3, 2.3));
            }
    });
}
