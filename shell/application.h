// Kestrune — application-wide set-up shared by the program and the widget tests.
#pragma once

class QApplication;

// Title, fonts (metric-compatible stand-ins for the designed fonts) and style.
void prepareApplication(QApplication &app);
