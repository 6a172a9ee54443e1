// Kestrune — the speed-unit lists of the traffic and epidemic pages.
#pragma once

#include "format/language.h"

class QComboBox;

// Refills box with the speed units in language and selects item selected.
void fillSpeedUnits(QComboBox *box, Language language, int selected);
