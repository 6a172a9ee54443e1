// Kestrune — page "l": the fixed text.
#include "shell/pages/fixedtextpage.h"

#include "shell/mainform.h"
#include "shell/pages/resourcetext.h"

#include <QPlainTextEdit>

namespace {
constexpr int FixedTextMemo = 3;
}

FixedTextPage::FixedTextPage(TMainForm &form) : MethodPage(form, 12)
{
    // Also shown by list row "m" in the alarm state, without Calculate.
    form.hiddenMemo(FixedTextMemo)
        ->setPlainText(resourceText(QStringLiteral(":/texts/red-threat.txt")));
}

void FixedTextPage::calculate()
{
    ShowAgryBear();
}

void FixedTextPage::ShowAgryBear()
{
    if (!form().state().AlarmRaised)
        return;
    if (const QWidget *picture = form().findChild<QWidget *>(QStringLiteral("Image3")))
        form().setChartHeight(picture->height());
    form().textPanel()->setPlainText(form().hiddenMemo(FixedTextMemo)->toPlainText());
}
