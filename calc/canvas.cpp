// Kestrune — pixel-exact drawing in the manner of the classic desktop canvas.
#include "calc/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace Canvas {

void fillRect(QImage &image, const QRect &area, QRgb colour)
{
    Q_ASSERT(image.depth() == 32);
    if (!area.isValid())
        return; // QRect::intersected would turn an inverted rectangle the right way round
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + clipped.left(), line + clipped.right() + 1, colour);
    }
}

void drawRectangle(QImage &image, int left, int top, int right, int bottom, QRgb outline, QRgb fill)
{
    if (right <= left || bottom <= top)
        return;
    fillRect(image, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), outline);
    fillRect(image, QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2)), fill);
}

// Bresenham's line.
void drawLine(QImage &image, QPoint from, QPoint to, QRgb colour)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    for (QPoint point = from; point != to;) {
        if (image.rect().contains(point))
            image.setPixel(point, colour);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            point.rx() += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            point.ry() += stepY;
        }
    }
}

QFont labelFont()
{
    constexpr int LabelPixelSize = 11;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(LabelPixelSize);
    return font;
}

void drawText(QImage &image, QPoint topLeft, const QString &text, const QFont &font, QRgb colour,
              std::optional<QRgb> background, TextSpill spill)
{
    if (text.isEmpty())
        return;
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(plain, &image);
    const QRect box(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    if (background)
        fillRect(image, box, *background);
    QPainter painter(&image);
    if (spill == TextSpill::ClippedToBox)
        painter.setClipRect(box);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(plain);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(topLeft + QPoint(0, metrics.ascent()), text);
}

} // namespace Canvas
