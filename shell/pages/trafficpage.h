// Kestrune — page "e": the data volume a speed moves over periods from a minute to a year.
#pragma once

#include "calc/traffic.h"
#include "shell/methodpage.h"

#include <array>
#include <optional>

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
    // Fills the unit list in the current language and chooses the given unit.
    void Method2Set(int unit);
    void showTable(const TrafficInput &input);
    // Rewrites the byte-unit labels for the chosen reckoning and the interface language.
    void ShowEdIzmInfo();

private:
    QComboBox *m_comboBox6;
    QComboBox *m_comboBox2;
    QCheckBox *m_checkBox10;
    std::array<QLabel *, 9> m_unitLabels{};
    // The inputs of the table on show, so a language switch can word it anew.
    std::optional<TrafficInput> m_lastInput;
    quint64 m_tableResult = 0;
};
