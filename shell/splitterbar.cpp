// Kestrune — the bar under the chart strip.
#include "shell/splitterbar.h"

#include <QMouseEvent>

SplitterBar::SplitterBar(const QString &objectName, QWidget *resized, QWidget *parent)
    : QFrame(parent), m_resized(resized)
{
    setObjectName(objectName);
    setFixedHeight(12);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setCursor(Qt::SplitVCursor);
}

void SplitterBar::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    Q_EMIT painted();
}

void SplitterBar::mousePressEvent(QMouseEvent *event)
{
    m_pressY = event->globalPosition().toPoint().y();
    m_startHeight = m_resized->height();
}

void SplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int height = m_startHeight + event->globalPosition().toPoint().y() - m_pressY;
    m_resized->setFixedHeight(qMax(0, height));
    update();
}
