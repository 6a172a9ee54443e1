// Kestrune — the bar under the chart strip: dragging it resizes the strip, and every paint
// of it asks for the chart to be redrawn.
#pragma once

#include <QFrame>

class SplitterBar : public QFrame {
    Q_OBJECT
public:
    SplitterBar(const QString &objectName, QWidget *resized, QWidget *parent = nullptr);

Q_SIGNALS:
    void painted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QWidget *m_resized;
    int m_pressY = 0;
    int m_startHeight = 0;
};
