// Kestrune — the chart strip: a picture control that shows an image at its natural size.
#pragma once

#include <QImage>
#include <QWidget>

class ChartStrip : public QWidget {
    Q_OBJECT
public:
    explicit ChartStrip(const QString &objectName, QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    // Shows a copy of image (RGB32, so every colour is stored exactly).
    void setPicture(const QImage &image);
    // For drawings made directly on the shown picture; call update() afterwards.
    QImage &canvas() { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
