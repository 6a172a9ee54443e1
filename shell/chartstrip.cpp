// Kestrune — the chart strip.
#include "shell/chartstrip.h"

#include "calc/colours.h"

#include <QPainter>

ChartStrip::ChartStrip(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartStrip::setPicture(const QImage &image)
{
    m_picture = image.convertToFormat(QImage::Format_RGB32);
    update();
}

void ChartStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(Colours::ButtonFace));
    painter.drawImage(0, 0, m_picture);
}
