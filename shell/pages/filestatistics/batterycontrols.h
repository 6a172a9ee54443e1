// Kestrune — page "d"'s choice between the byte statistics and the test battery, and the
// battery's fields: the sequence length, the number of sequences, the tests' parameters,
// FIPS 140-2, the bit figures and saving every P-value.
#pragma once

#include "calc/randomness/batteryrun.h"
#include "format/language.h"

#include <QList>
#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class BatteryControls : public QObject {
    Q_OBJECT
public:
    // Creates the controls on page; the page lays out the choice and the fields' panel.
    explicit BatteryControls(QWidget *page);

    QComboBox *choice() const { return m_mode; }
    // The battery's fields, shown while it is chosen: the run's and the parameters' tabs.
    QWidget *fields() const;

    bool batteryChosen() const;
    // The fields as the run takes them, read by the program's one reading rule: a length
    // from 1, a number of sequences from 0, each parameter within its bounds for the length;
    // CalculationError naming the field otherwise.
    BatteryOptions options(Language language) const;
    void retranslate(Language language);
    // Saving the P-values is offered once a run has given them.
    void setPValuesReady(bool ready);

Q_SIGNALS:
    // The user chose the other analysis.
    void modeChanged();
    void savePValuesRequested();

private:
    QComboBox *m_mode;
    QTabWidget *m_fields;
    QLabel *m_bitsLabel;
    QLineEdit *m_bits;
    QLabel *m_sequencesLabel;
    QLineEdit *m_sequences;
    // In the order of batteryParameters().
    QList<QLabel *> m_parameterLabels;
    QList<QLineEdit *> m_parameters;
    QLabel *m_fixedParameters;
    QCheckBox *m_fips;
    QCheckBox *m_bitFigures;
    QPushButton *m_savePValues;
};
