// Kestrune — page "e": the data volume a speed moves over periods from a minute to a year.
#pragma once

#include "shell/methodpage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

class TrafficPage : public MethodPage {
    Q_OBJECT
public:
    explicit TrafficPage(PageHost &host);

    void calculate() override;
    void formShow() override;
    void languageChanged() override;

    // Refills the speed-unit list in the interface language; the unit goes back to Mbit/s.
    void Method2Set();
    // Rewrites the byte-unit labels for the chosen reckoning and the interface language.
    void ShowEdIzmInfo();

private:
    QComboBox *m_comboBox6;
    QComboBox *m_comboBox2;
    QCheckBox *m_checkBox10;
    std::array<QLabel *, 9> m_unitLabels{};
};
