// Kestrune — the page control.
#include "shell/pagecontrol.h"

#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

PageControl::PageControl(const QString &objectName, QWidget *parent)
    : QWidget(parent), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this)),
      m_noPage(new QWidget(this))
{
    setObjectName(objectName);
    m_tabs->setObjectName(objectName + QStringLiteral("Tabs"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setDrawBase(true);
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { width: 21px; padding: 2px 0px; }"));
    m_stack->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    m_stack->addWidget(m_noPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);

    connect(m_tabs, &QTabBar::tabBarClicked, this, &PageControl::userClicked);
}

void PageControl::addPage(QWidget *page, const QString &tabCaption)
{
    const QSignalBlocker blocker(m_tabs);
    m_tabs->addTab(tabCaption);
    m_stack->insertWidget(m_stack->count() - 1, page);
    if (m_tabs->count() == 1)
        setActivePageIndex(0);
}

int PageControl::pageCount() const
{
    return m_tabs->count();
}

QWidget *PageControl::page(int index) const
{
    return index >= 0 && index < pageCount() ? m_stack->widget(index) : nullptr;
}

void PageControl::setActivePageIndex(int index)
{
    if (index < 0 || index >= pageCount()) {
        m_active = -1;
        m_stack->setCurrentWidget(m_noPage);
        return;
    }
    m_active = index;
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(index);
    m_stack->setCurrentIndex(index);
}

void PageControl::userClicked(int index)
{
    // Clicking the tab of the page already shown is no change.
    if (index < 0 || index == m_active)
        return;
    setActivePageIndex(index);
    Q_EMIT changed();
}
