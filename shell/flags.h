// Kestrune — the flag pictures of the language buttons, drawn at every screen scale.
#pragma once

#include <QIcon>

QIcon russianFlagIcon();
QIcon unitedStatesFlagIcon();
// The glyph of the Calculate button.
QIcon calculateIcon();
