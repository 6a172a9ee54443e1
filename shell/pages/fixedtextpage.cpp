// Kestrune — page "l": the fixed text.
#include "shell/pages/fixedtextpage.h"

#include "shell/artwork.h"
#include "shell/pagehost.h"
#include "shell/resourcetext.h"
#include "shell/sharedstate.h"

#include <QPlainTextEdit>

namespace {
constexpr int FixedTextMemo = 3;
}

FixedTextPage::FixedTextPage(PageHost &host) : MethodPage(host, 12)
{
    // Also shown by list row "m" in the alarm state, without Calculate.
    host.hiddenMemo(FixedTextMemo)
        ->setPlainText(resourceText(QStringLiteral(":/texts/red-threat.txt")));
}

void FixedTextPage::calculate()
{
    ShowAgryBear();
}

void FixedTextPage::ShowAgryBear()
{
    if (!host().state().AlarmRaised)
        return;
    host().setChartHeight(Image3Size.height());
    host().textPanel()->setPlainText(host().hiddenMemo(FixedTextMemo)->toPlainText());
}
