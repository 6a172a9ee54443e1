// Kestrune — page "i": a random Tessel pattern in the chart strip and a text-to-hex converter.
#pragma once

#include "shell/methodpage.h"

#include <memory>

class QComboBox;
class QLineEdit;
class RandomSource;

class TesselPage : public MethodPage {
    Q_OBJECT
public:
    explicit TesselPage(TMainForm &form);
    ~TesselPage() override;

    // Draws the pattern, then shows the format's description.
    void calculate() override;

    // The source of the cells' colours; tests put a fixed one here.
    void setRandomSource(std::unique_ptr<RandomSource> random);

private:
    void buildSizeOptions();
    void LabeledEdit5Change();

    int m_tesselRings;
    std::unique_ptr<RandomSource> m_random;
    QComboBox *m_comboBox21 = nullptr;
    QLineEdit *m_labeledEdit5 = nullptr;
    QLineEdit *m_labeledEdit6 = nullptr;
};
