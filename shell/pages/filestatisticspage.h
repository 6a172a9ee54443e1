// Kestrune — page "d": how often each byte value occurs in a file, with its histogram.
#pragma once

#include "calc/filestatistics.h"
#include "shell/methodpage.h"

class BackgroundWork;
class QCheckBox;
class QComboBox;
class QLineEdit;

class FileStatisticsPage : public MethodPage {
    Q_OBJECT
public:
    explicit FileStatisticsPage(PageHost &host);

    // Starts counting the file named in StFile off the GUI thread and returns at once; the
    // table and the chart change when the count has ended (analysisFinished). Without a file
    // name nothing starts and the message says which field is empty.
    void calculate() override;
    bool drawChart(QImage &bitmap) override;

    // The rows of the last completed analysis.
    const ByteStatistics &statistics() const { return m_statistics; }
    bool isAnalysing() const;

Q_SIGNALS:
    // A started analysis has ended: applied, reported as failed, or cancelled.
    void analysisFinished();

private:
    void Button2Click();
    void startAnalysis(const QString &path, bool byFrequency);
    void applyStatistics(const ByteStatistics &statistics);
    void writeTable();
    void showChart();
    CharEncoding encoding() const;

    QLineEdit *m_stFile = nullptr;
    QComboBox *m_cboxCod = nullptr;
    QCheckBox *m_checkBox11 = nullptr;
    ByteStatistics m_statistics;
    BackgroundWork *m_work;
};
