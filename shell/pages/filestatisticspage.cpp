// Kestrune — page "d": how often each byte value occurs in a file, with its histogram.
#include "shell/pages/filestatisticspage.h"

#include "calc/bytecounter.h"
#include "calc/bytehistogram.h"
#include "format/language.h"
#include "shell/pagehost.h"
#include "shell/sharedstate.h"
#include "shell/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

namespace {
constexpr int Method = 4;
constexpr int TableRows = ByteValues + 1; // the header row and one row per byte value
constexpr int ProgressSteps = 1000;
constexpr int ProgressPollMilliseconds = 50;
// Short analyses finish without a dialog flashing up.
constexpr int ProgressDelayMilliseconds = 300;

// The same title in both interface languages.
constexpr char16_t ChooseFileTitle[] = u"Выбор файла для подсчета вероятностной статистики";
constexpr Bilingual ProgressText = {u"Чтение файла…", u"Reading the file…"};
constexpr Bilingual CancelText = {u"Отмена", u"Cancel"};
constexpr Bilingual OpenFailedText = {u"Не удалось открыть файл «%1»: %2",
                                      u"Cannot open the file \"%1\": %2"};
constexpr Bilingual ReadFailedText = {u"Ошибка чтения файла «%1»: %2",
                                      u"Error reading the file \"%1\": %2"};

QString describe(const FileReadError &error, Language language)
{
    const Bilingual &text =
        error.stage() == FileReadError::Stage::Open ? OpenFailedText : ReadFailedText;
    return text.text(language).arg(error.path(), error.reason()) + u'.';
}
} // namespace

// Shared between the page and the counting thread, which may outlive a cancelled request.
struct FileAnalysis {
    std::atomic<bool> cancelRequested{false};
    std::atomic<quint64> bytesRead{0};
    std::atomic<quint64> fileSize{0};
};

struct FileAnalysisOutcome {
    std::optional<ByteStatistics> statistics; // empty when cancelled or failed
    std::optional<FileReadError> error;
};

FileStatisticsPage::FileStatisticsPage(PageHost &host)
    : MethodPage(host, Method), m_statistics(orderStatistics(ByteTally{}, false))
{
    auto *label3 = new QLabel(QStringLiteral("Файл"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->move(8, 8);
    m_stFile = new QLineEdit(this);
    m_stFile->setObjectName(QStringLiteral("StFile"));
    m_stFile->setGeometry(8, 26, 281, 22);
    auto *button2 = new QPushButton(QStringLiteral("Открыть..."), this);
    button2->setObjectName(QStringLiteral("Button2"));
    button2->setGeometry(8, 54, 100, 25);
    connect(button2, &QPushButton::clicked, this, &FileStatisticsPage::Button2Click);

    auto *label1 = new QLabel(QStringLiteral("Кодировка"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->move(8, 96);
    m_cboxCod = new QComboBox(this);
    m_cboxCod->setObjectName(QStringLiteral("CBox_cod"));
    m_cboxCod->addItems({QStringLiteral("Win1251"), QStringLiteral("Koi8r ")});
    m_cboxCod->setGeometry(8, 114, 100, 22);
    m_checkBox11 = new QCheckBox(QStringLiteral("Сортировать по частоте"), this);
    m_checkBox11->setObjectName(QStringLiteral("CheckBox11"));
    m_checkBox11->setGeometry(8, 148, 281, 20);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(ProgressPollMilliseconds);
    connect(m_progressTimer, &QTimer::timeout, this, &FileStatisticsPage::showProgress);
    m_watcher = new QFutureWatcher<FileAnalysisOutcome>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &FileStatisticsPage::finishAnalysis);
}

FileStatisticsPage::~FileStatisticsPage()
{
    if (m_analysis) {
        m_analysis->cancelRequested = true;
        m_watcher->waitForFinished();
    }
}

bool FileStatisticsPage::isAnalysing() const
{
    return m_analysis != nullptr;
}

CharEncoding FileStatisticsPage::encoding() const
{
    return m_cboxCod->currentIndex() == 1 ? CharEncoding::Koi8r : CharEncoding::Win1251;
}

void FileStatisticsPage::Button2Click()
{
    const QString chosen = host().chooseFile(QString::fromUtf16(ChooseFileTitle));
    if (!chosen.isEmpty())
        m_stFile->setText(chosen);
}

void FileStatisticsPage::calculate()
{
    if (isAnalysing())
        return;
    const QString path = m_stFile->text();
    if (path.isEmpty()) {
        host().outputTable()->setRowCountValue(TableRows);
        showChart();
        return;
    }
    startAnalysis(path, m_checkBox11->isChecked());
}

void FileStatisticsPage::startAnalysis(const QString &path, bool byFrequency)
{
    m_analysis = std::make_shared<FileAnalysis>();
    const Language language = host().language();
    if (!m_progressDialog) {
        m_progressDialog = new QProgressDialog(host().dialogParent());
        m_progressDialog->setObjectName(QStringLiteral("FileStatisticsProgress"));
        m_progressDialog->setWindowModality(Qt::WindowModal);
        m_progressDialog->setMinimumDuration(ProgressDelayMilliseconds);
        m_progressDialog->setRange(0, ProgressSteps);
        m_progressDialog->setAutoClose(false);
        m_progressDialog->setAutoReset(false);
        connect(m_progressDialog, &QProgressDialog::canceled, this, [this] {
            if (m_analysis)
                m_analysis->cancelRequested = true;
        });
    }
    m_progressDialog->setLabelText(ProgressText.text(language));
    m_progressDialog->setCancelButtonText(CancelText.text(language));
    m_progressDialog->setValue(0);
    const std::shared_ptr<FileAnalysis> analysis = m_analysis;
    m_progressTimer->start();

    m_watcher->setFuture(QtConcurrent::run([analysis, path, byFrequency] {
        CountControl control;
        control.cancelRequested = &analysis->cancelRequested;
        control.progress = [&analysis](quint64 bytesRead, quint64 fileSize) {
            analysis->fileSize.store(fileSize, std::memory_order_relaxed);
            analysis->bytesRead.store(bytesRead, std::memory_order_relaxed);
        };
        FileAnalysisOutcome outcome;
        try {
            if (const std::optional<ByteTally> tally = countFileBytes(path, control))
                outcome.statistics = orderStatistics(*tally, byFrequency);
        } catch (const FileReadError &error) {
            outcome.error = error;
        } catch (const std::exception &error) {
            outcome.error = FileReadError(FileReadError::Stage::Read, path,
                                          QString::fromLocal8Bit(error.what()));
        }
        return outcome;
    }));
}

void FileStatisticsPage::showProgress()
{
    if (!m_analysis)
        return;
    const quint64 size = m_analysis->fileSize.load(std::memory_order_relaxed);
    const quint64 done = m_analysis->bytesRead.load(std::memory_order_relaxed);
    // Until the size is known, and for pipes and the like, a busy bar.
    m_progressDialog->setMaximum(size == 0 ? 0 : ProgressSteps);
    if (size == 0)
        return;
    const long double fraction =
        static_cast<long double>(std::min(done, size)) / static_cast<long double>(size);
    m_progressDialog->setValue(static_cast<int>(fraction * (ProgressSteps - 1)));
}

void FileStatisticsPage::finishAnalysis()
{
    m_progressTimer->stop();
    m_progressDialog->reset();
    const bool cancelled = m_analysis->cancelRequested;
    m_analysis.reset();
    const FileAnalysisOutcome outcome = m_watcher->result();
    if (!cancelled) {
        if (outcome.error) {
            host().showMessage(describe(*outcome.error, host().language()));
        } else if (outcome.statistics) {
            m_statistics = *outcome.statistics;
            // The table belongs to whichever method is active now.
            if (host().state().CurrentMethod == Method) {
                writeTable();
                showChart();
            }
        }
    }
    Q_EMIT analysisFinished();
}

void FileStatisticsPage::writeTable()
{
    StringGrid *grid = host().outputTable();
    grid->startResult(TableRows);
    const CharEncoding chosen = encoding();
    for (int row = 0; row < ByteValues; ++row) {
        const auto index = static_cast<std::size_t>(row);
        grid->setRow(row + 1,
                     PrintCodes(m_statistics.ByteCodes[index], m_statistics.ByteCounts[index],
                                m_statistics.ByteTotal, chosen));
    }
}

void FileStatisticsPage::showChart()
{
    host().state().ChartEnabled = true;
    host().VizualData();
}

bool FileStatisticsPage::drawChart(QImage &bitmap)
{
    drawByteHistogram(bitmap, m_statistics, encoding());
    return false;
}
