// Kestrune — page "d": how often each byte value occurs in a file, with its histogram.
#pragma once

#include "calc/filestatistics.h"
#include "shell/methodpage.h"

#include <QFutureWatcher>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressDialog;
class QTimer;
struct FileAnalysis;
struct FileAnalysisOutcome;

class FileStatisticsPage : public MethodPage {
    Q_OBJECT
public:
    explicit FileStatisticsPage(PageHost &host);
    ~FileStatisticsPage() override;

    // Starts counting the file named in StFile off the GUI thread and returns at once; the
    // table and the chart change when the count has ended (analysisFinished). With no file
    // name the table gets its rows and the chart shows the previous analysis.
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
    void showProgress();
    void finishAnalysis();
    void writeTable();
    void showChart();
    CharEncoding encoding() const;

    QLineEdit *m_stFile = nullptr;
    QComboBox *m_cboxCod = nullptr;
    QCheckBox *m_checkBox11 = nullptr;
    QTimer *m_progressTimer = nullptr;
    QProgressDialog *m_progressDialog = nullptr;
    ByteStatistics m_statistics;
    std::shared_ptr<FileAnalysis> m_analysis;
    QFutureWatcher<FileAnalysisOutcome> *m_watcher = nullptr;
};
