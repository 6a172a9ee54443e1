// Kestrune — the captions the language switch rewrites, in the order it rewrites them.
#pragma once

#include "format/language.h"

#include <array>

struct CaptionText {
    const char *control; // the control's object name
    Bilingual text;
};

extern const std::array<CaptionText, 32> CaptionTexts;

// Captions that were once Russian in both languages: the menus and the labels of the pages
// added later, and the menu items for saving, printing, recent files and the settings'
// reset. The switch rewrites them like the ones above.
extern const std::array<CaptionText, 33> FurtherCaptionTexts;

// The caption of a control the language switch rewrites (it must be in CaptionTexts).
const Bilingual &captionOf(const char *control);
