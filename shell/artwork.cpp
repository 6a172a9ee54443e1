// Kestrune — the program's own pictures.
#include "shell/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {
QPainterPath shieldPath()
{
    QPainterPath shield;
    shield.moveTo(64, 6);
    shield.lineTo(106, 20);
    shield.cubicTo(106, 60, 88, 80, 64, 92);
    shield.cubicTo(40, 80, 22, 60, 22, 20);
    shield.closeSubpath();
    return shield;
}

// The shield with its keyhole in a 128 x 96 frame.
void drawShield(QPainter &painter)
{
    QLinearGradient steel(0, 0, 0, 96);
    steel.setColorAt(0, QColor(190, 30, 20));
    steel.setColorAt(1, QColor(90, 0, 0));
    painter.setPen(QPen(QColor(230, 180, 60), 3));
    painter.setBrush(steel);
    painter.drawPath(shieldPath());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(64, 42), 10, 10);
    painter.drawPolygon(
        QPolygonF({QPointF(58, 46), QPointF(70, 46), QPointF(74, 72), QPointF(54, 72)}));
}

QPixmap pictureOf(QSize size, const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

} // namespace

QPixmap logoPicture()
{
    return pictureOf({128, 96}, drawShield);
}

QPixmap smallLogoPicture()
{
    return pictureOf({113, 33}, [](QPainter &painter) {
        painter.setPen(QPen(QColor(230, 180, 60), 2));
        painter.drawEllipse(QPointF(12, 16), 7, 7);
        painter.drawLine(QPointF(19, 16), QPointF(34, 16));
        painter.drawLine(QPointF(30, 16), QPointF(30, 22));
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0, 255, 0));
        painter.drawText(QRect(38, 0, 75, 33), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("Kestrune"));
    });
}

QImage programIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shield spans x 22..106 and y 6..92 of its frame: centre it in the square.
    const qreal scale = size / 96.0;
    painter.scale(scale, scale);
    painter.translate(-16, 0);
    drawShield(painter);
    return image;
}

QIcon programIcon()
{
    // The sizes of title bars and task bars. Larger views take the installed theme icons;
    // drawing and sending 128 and 256 pixel ones at every start cost more than all the rest.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}
