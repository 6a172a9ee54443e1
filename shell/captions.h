// Kestrune — the captions the language switch rewrites, in the order it rewrites them.
#pragma once

#include "format/language.h"

#include <array>

struct CaptionText {
    const char *control; // the control's object name
    Bilingual text;
};

extern const std::array<CaptionText, 32> CaptionTexts;
