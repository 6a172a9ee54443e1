// Kestrune — the page control: a row of tabs over a stack of pages that can also have no
// active page at all (while the alarm row of the method list is selected).
#pragma once

#include <QWidget>

class QStackedWidget;
class QTabBar;

class PageControl : public QWidget {
    Q_OBJECT
public:
    PageControl(const QString &objectName, QWidget *parent = nullptr);

    void addPage(QWidget *page, const QString &tabCaption);
    int pageCount() const;
    QWidget *page(int index) const;
    QTabBar *tabBar() const { return m_tabs; }

    // -1 while no page is active.
    int activePageIndex() const { return m_active; }
    // Sets the page in code; no change signal is raised. -1 leaves no page active.
    void setActivePageIndex(int index);

Q_SIGNALS:
    // The user clicked a tab.
    void changed();

private:
    void userClicked(int index);

    QTabBar *m_tabs;
    QStackedWidget *m_stack;
    QWidget *m_noPage;
    int m_active = 0;
};
