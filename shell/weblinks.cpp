// Kestrune — web pages handed to the desktop's default browser.
#include "shell/weblinks.h"

#include <QDesktopServices>
#include <QUrl>
#include <optional>

namespace {
std::optional<QStringList> recorded;

bool isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == u"http" || scheme == u"https");
}
} // namespace

bool WebLinks::open(const QUrl &address)
{
    if (!isWebAddress(address))
        return false;
    if (recorded) {
        recorded->append(address.toString());
        return true;
    }
    QDesktopServices::openUrl(address);
    return true;
}

void WebLinks::startRecording()
{
    recorded = QStringList();
}

QStringList WebLinks::takeRecorded()
{
    QStringList addresses = recorded.value_or(QStringList());
    if (recorded)
        recorded->clear();
    return addresses;
}
