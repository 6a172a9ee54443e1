// Kestrune — the speed-unit lists of the traffic and epidemic pages.
#include "shell/pages/speedunitlist.h"

#include "calc/speedunits.h"

#include <QComboBox>

void fillSpeedUnits(QComboBox *box, Language language, int selected)
{
    box->clear();
    for (const Bilingual &unit : SpeedUnitNames)
        box->addItem(unit.text(language));
    box->setCurrentIndex(selected);
}
