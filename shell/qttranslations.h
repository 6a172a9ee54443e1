// Kestrune — Qt's own texts (standard buttons, the file dialog, edit menus) in the interface
// language, from the translations Qt ships.
#pragma once

#include "format/language.h"

// Installs Qt's Russian translation for Russian and removes it for English. Without the
// translation file Qt's own texts stay English.
void useQtTranslations(Language language);
