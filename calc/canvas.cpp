// Kestrune — pixel-exact drawing in the manner of the classic desktop canvas.
#include "calc/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <cstdlib>

namespace Canvas {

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

namespace {
QFont withoutAntialiasing(const QFont &font)
{
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoAntialias);
    return plain;
}
} // namespace

int textWidth(const QImage &image, const QString &text, const QFont &font)
{
    return QFontMetrics(withoutAntialiasing(font), &image).horizontalAdvance(text);
}

void drawText(QImage &image, QPoint topLeft, const QString &text, const QFont &font, QRgb colour,
              std::optional<QRgb> background, TextSpill spill)
{
    if (text.isEmpty())
        return;
    const QFont plain = withoutAntialiasing(font);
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
