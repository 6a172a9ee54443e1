// Kestrune — one page of the page control.
#include "shell/methodpage.h"

#include "shell/pagehost.h"
#include "shell/sharedstate.h"

#include <utility>

MethodPage::MethodPage(PageHost &host, int method) : m_host(host), m_method(method)
{
    setObjectName(QString::fromLatin1(PageNames[static_cast<std::size_t>(method)]));
}

std::optional<LayoutKind> MethodPage::layout() const
{
    switch (m_method) {
    case 1:
        return LayoutKind::TimeTable;
    case 3:
        return LayoutKind::Dictionary;
    case 4:
        return LayoutKind::FileStatistics;
    case 5:
        return LayoutKind::Traffic;
    case 6:
        return LayoutKind::Epidemic;
    case 8:
        return LayoutKind::Bitcoin;
    case 10:
        return LayoutKind::MemeGroups;
    default:
        return std::nullopt;
    }
}

bool MethodPage::showLateResult()
{
    if (!std::exchange(m_lateResult, false))
        return false;
    showResult();
    return true;
}

bool MethodPage::activeForResult()
{
    if (m_host.state().CurrentMethod == m_method)
        return true;
    m_lateResult = true;
    return false;
}

bool MethodPage::drawChart(QImage &)
{
    return false;
}

quint32 MethodPage::rowColour(int) const
{
    return 0;
}

bool MethodPage::keepsInput(const QWidget &) const
{
    return true;
}
