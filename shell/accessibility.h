// Kestrune — accessible names for every control, taken from what a sighted user reads.
#pragma once

class QWidget;

// Names each control below root that has no accessible name of its own: buttons and check
// boxes by their caption, group boxes by their title, input fields by the label beside or
// above them, anything else by its tool tip. Run again after the captions change language.
void nameControlsForAccessibility(QWidget *root);
