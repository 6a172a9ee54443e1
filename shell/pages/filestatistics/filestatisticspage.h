// Kestrune — page "d": how often each byte value occurs in a file, with its histogram, or the
// statistical test battery on the file's bits.
#pragma once

#include "calc/filestatistics/filescan.h"
#include "calc/filestatistics/filestatistics.h"
#include "calc/filestatistics/randomness.h"
#include "calc/randomness/batteryrun.h"
#include "shell/methodpage.h"

#include <QList>
#include <optional>

class BackgroundWork;
class BatteryControls;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class FileStatisticsPage : public MethodPage {
    Q_OBJECT
public:
    explicit FileStatisticsPage(PageHost &host);

    // Starts counting the file named in StFile, or the battery on it, off the GUI thread and
    // returns at once; the table and the chart change when the work has ended
    // (analysisFinished). Without a file name nothing starts and the message says which
    // field is empty.
    void calculate() override;
    // The byte histogram, or the entropy by offset while that is chosen; the spread of the
    // P-values for the battery.
    bool drawChart(QImage &bitmap) override;
    // Once bytes have been counted.
    bool showsChart() const override;
    bool redrawsChartAtScale() const override { return true; }
    void languageChanged() override;
    std::optional<LayoutKind> layout() const override;
    // The battery's rows: passed or failed.
    quint32 rowColour(int row) const override;

    // The rows and the randomness figures of the last completed analysis.
    const ByteStatistics &statistics() const { return m_statistics; }
    const RandomnessFigures &figures() const { return m_figures; }
    // The last completed battery run.
    const std::optional<BatteryReport> &battery() const { return m_battery; }
    bool isAnalysing() const;

Q_SIGNALS:
    // A started analysis has ended: applied, reported as failed, or cancelled.
    void analysisFinished();

private:
    void showResult() override;
    void Button2Click();
    void startAnalysis(const QString &path, bool byFrequency);
    struct Analysis;
    void applyAnalysis(Analysis &&analysis);
    void startBattery(const QString &path);
    void applyBattery(BatteryReport &&report);
    void writeBatteryTable();
    // The table and the chart of the analysis now chosen, as far as it has a result.
    void modeChanged();
    void writeTable();
    // The randomness figures in the text panel under the table.
    void writeSummary();
    void redrawChart();
    void showChart();
    CharEncoding encoding() const;

    QLineEdit *m_stFile = nullptr;
    QComboBox *m_cboxCod = nullptr;
    QCheckBox *m_checkBox11 = nullptr;
    QRadioButton *m_radioButton20 = nullptr; // "Гистограмма"
    QRadioButton *m_radioButton21 = nullptr; // "Энтропия по смещению"
    ByteStatistics m_statistics;
    RandomnessFigures m_figures;
    EntropyMap m_map;
    quint64 m_tableResult = 0;
    // The byte statistics' own controls, hidden while the battery is chosen.
    QList<QWidget *> m_byteControls;
    BatteryControls *m_batteryControls;
    std::optional<BatteryReport> m_battery;
    bool m_bytesCounted = false;
    QList<quint32> m_rowColours;
    BackgroundWork *m_work;
};
