// Kestrune — page "d": how often each byte value occurs in a file, with its histogram.
#include "shell/pages/filestatistics/filestatisticspage.h"

#include "calc/bytecounter.h"
#include "calc/filestatistics/bytehistogram.h"
#include "calc/filestatistics/entropymap.h"
#include "calc/randomness/batterytable.h"
#include "calc/randomness/pvaluechart.h"
#include "format/errors.h"
#include "format/language.h"
#include "shell/backgroundwork.h"
#include "shell/captions.h"
#include "shell/chartstrip.h"
#include "shell/filereadmessage.h"
#include "shell/pagehost.h"
#include "shell/pagelayout.h"
#include "shell/pages/filestatistics/batterycontrols.h"
#include "shell/pages/filestatistics/pvaluesaving.h"
#include "shell/sharedstate.h"
#include "shell/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {
constexpr int Method = 4;
constexpr int TableRows = ByteValues + 1; // the header row and one row per byte value
constexpr int ButtonWidth = 100;
constexpr int GroupGap = 6;
constexpr qsizetype MinimumValueWidth = 16; // the value column is never narrower

// The same title in both interface languages.
constexpr char16_t ChooseFileTitle[] = u"Выбор файла для подсчета вероятностной статистики";
constexpr Bilingual NoFileText = {u"Укажите файл в поле «%1»", u"Name a file in the field \"%1\""};
constexpr Bilingual HistogramCaption = {u"Гистограмма", u"Histogram"};
constexpr Bilingual EntropyMapCaption = {u"Энтропия по смещению", u"Entropy by offset"};
constexpr Bilingual BatteryWorkText = {u"Батарея тестов: чтение и проверка последовательностей…",
                                       u"Test battery: reading and testing the sequences…"};
constexpr ProgressItems SequencesTested = {
    {u"Проверено последовательностей: %1", u"Sequences tested: %1"},
    {u"Проверено последовательностей: %1 из %2", u"Sequences tested: %1 of %2"}};

// Words of text in lines of at most width characters; a longer word stands alone.
QStringList wrappedWords(const QString &text, qsizetype width)
{
    QStringList lines;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && lines.last().size() + 1 + word.size() <= width)
            lines.last() += u' ' + word;
        else
            lines.append(word);
    }
    return lines.isEmpty() ? QStringList{text} : lines;
}

// The lines as aligned "label  value" lines, at most columns characters wide where the
// labels leave room: a longer value goes on in further lines under its own column, so that
// a verdict is read whole without scrolling. A line without a value is a title alone.
QString alignedText(const QList<std::pair<QString, QString>> &lines, qsizetype columns)
{
    qsizetype width = 0;
    for (const auto &[label, value] : lines)
        if (!value.isEmpty())
            width = std::max(width, label.size());
    const qsizetype valueColumn = width + 3; // a blank, the label, its colon and two blanks
    const qsizetype valueWidth = std::max(columns - valueColumn, MinimumValueWidth);
    QStringList text;
    for (const auto &[label, value] : lines) {
        if (value.isEmpty()) {
            text.append(label);
            continue;
        }
        const QStringList parts = wrappedWords(value, valueWidth);
        text.append(u' ' + (label + u':').leftJustified(width + 2) + parts.first());
        for (qsizetype part = 1; part < parts.size(); ++part)
            text.append(QString(valueColumn, u' ') + parts[part]);
    }
    return text.join(u'\n');
}

// The characters of the text panel's font that fit across the output area.
qsizetype panelColumns(const PageHost &host)
{
    const int advance = host.textPanel()->fontMetrics().horizontalAdvance(u'0');
    return host.outputTable()->viewport()->width() / std::max(advance, 1) - 1;
}
} // namespace

// What one completed analysis leaves for the page.
struct FileStatisticsPage::Analysis {
    ByteStatistics statistics;
    RandomnessFigures figures;
    EntropyMap map;
};

FileStatisticsPage::FileStatisticsPage(PageHost &host)
    : MethodPage(host, Method), m_statistics(orderStatistics(ByteTally{}, false)),
      m_work(new BackgroundWork(host.dialogParent(), this))
{
    auto *label3 = new QLabel(QStringLiteral("Файл"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    m_stFile = new QLineEdit(this);
    m_stFile->setObjectName(QStringLiteral("StFile"));
    label3->setBuddy(m_stFile);
    auto *button2 = new QPushButton(QStringLiteral("Открыть..."), this);
    button2->setObjectName(QStringLiteral("Button2"));
    button2->setMinimumWidth(ButtonWidth);
    connect(button2, &QPushButton::clicked, this, &FileStatisticsPage::Button2Click);

    auto *label1 = new QLabel(QStringLiteral("Кодировка"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_cboxCod = new QComboBox(this);
    m_cboxCod->setObjectName(QStringLiteral("CBox_cod"));
    m_cboxCod->addItems({QStringLiteral("Win1251"), QStringLiteral("Koi8r ")});
    m_cboxCod->setMinimumWidth(ButtonWidth);
    label1->setBuddy(m_cboxCod);
    m_checkBox11 = new QCheckBox(QStringLiteral("Сортировать по частоте"), this);
    m_checkBox11->setObjectName(QStringLiteral("CheckBox11"));

    m_radioButton20 = new QRadioButton(HistogramCaption.text(Language::Russian), this);
    m_radioButton20->setObjectName(QStringLiteral("RadioButton20"));
    m_radioButton20->setChecked(true);
    m_radioButton21 = new QRadioButton(EntropyMapCaption.text(Language::Russian), this);
    m_radioButton21->setObjectName(QStringLiteral("RadioButton21"));
    connect(m_radioButton21, &QRadioButton::toggled, this, &FileStatisticsPage::redrawChart);

    m_byteControls = {label1, m_cboxCod, m_checkBox11, m_radioButton20, m_radioButton21};
    m_batteryControls = new BatteryControls(this);
    connect(m_batteryControls, &BatteryControls::modeChanged, this,
            &FileStatisticsPage::modeChanged);
    connect(m_batteryControls, &BatteryControls::savePValuesRequested, this,
            [this] { savePValues(this->host(), *m_battery); });

    QVBoxLayout *column = pageColumn(this);
    column->addWidget(label3);
    column->addWidget(m_stFile);
    column->addSpacing(GroupGap);
    column->addLayout(leftRow({button2, m_batteryControls->choice()}));
    column->addSpacing(2 * GroupGap);
    column->addWidget(label1);
    column->addLayout(leftRow({m_cboxCod}));
    column->addSpacing(GroupGap);
    column->addWidget(m_checkBox11);
    column->addSpacing(GroupGap);
    column->addWidget(m_radioButton20);
    column->addWidget(m_radioButton21);
    column->addWidget(m_batteryControls->fields());
    column->addStretch();

    connect(m_work, &BackgroundWork::ended, this, &FileStatisticsPage::analysisFinished);
}

bool FileStatisticsPage::isAnalysing() const
{
    return m_work->isRunning();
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

// One analysis at a time: Calculate during a read does not start another.
void FileStatisticsPage::calculate()
{
    if (isAnalysing())
        return;
    const QString path = m_stFile->text();
    const Language language = host().language();
    if (path.isEmpty()) {
        throw CalculationError(
            NoFileText.text(language).arg(captionOf("Label3").text(language)).toStdString());
    }
    if (m_batteryControls->batteryChosen())
        startBattery(path);
    else
        startAnalysis(path, m_checkBox11->isChecked());
}

void FileStatisticsPage::startAnalysis(const QString &path, bool byFrequency)
{
    const QPointer<FileStatisticsPage> page(this);
    const Language language = host().language();
    FileScanOptions options;
    options.entropyBlocks = host().chartStrip()->width(); // one block per pixel of the map
    m_work->start(
        [page, &host = host(), path, byFrequency, options,
         language](const CountControl &control) -> BackgroundWork::Delivery {
            try {
                if (std::optional<FileScan> scan = scanFile(path, options, control)) {
                    auto analysis = std::make_shared<Analysis>(
                        Analysis{orderStatistics(scan->tally, byFrequency),
                                 randomnessFigures(*scan), std::move(scan->map)});
                    return [page, analysis, path] {
                        if (!page)
                            return;
                        page->applyAnalysis(std::move(*analysis));
                        Q_EMIT page->fileReadToTheEnd(path);
                    };
                }
                return {};
            } catch (const FileReadError &error) {
                return readFailureDelivery(host, error, language);
            }
        },
        ReadingFileText, language);
}

void FileStatisticsPage::applyAnalysis(Analysis &&analysis)
{
    m_statistics = analysis.statistics;
    m_figures = analysis.figures;
    m_map = std::move(analysis.map);
    m_bytesCounted = true;
    // The table belongs to whichever method and analysis are active now.
    if (activeForResult() && !m_batteryControls->batteryChosen()) {
        writeTable();
        showChart();
    }
}

void FileStatisticsPage::startBattery(const QString &path)
{
    const Language language = host().language();
    const BatteryOptions options = m_batteryControls->options(language);
    const QPointer<FileStatisticsPage> page(this);
    m_work->start(
        [page, &host = host(), path, options,
         language](const CountControl &control) -> BackgroundWork::Delivery {
            try {
                if (std::optional<BatteryReport> report = runBattery(path, options, control)) {
                    auto shared = std::make_shared<BatteryReport>(std::move(*report));
                    return [page, shared] {
                        if (page)
                            page->applyBattery(std::move(*shared));
                    };
                }
                return {};
            } catch (const FileReadError &error) {
                return readFailureDelivery(host, error, language);
            }
        },
        BatteryWorkText, language, SequencesTested);
}

void FileStatisticsPage::applyBattery(BatteryReport &&report)
{
    m_battery = std::move(report);
    m_batteryControls->setPValuesReady(!m_battery->tests.empty());
    if (activeForResult() && m_batteryControls->batteryChosen()) {
        writeBatteryTable();
        showChart();
    }
}

void FileStatisticsPage::writeBatteryTable()
{
    const Language language = host().language();
    const QList<BatteryRow> rows = batteryRows(*m_battery, language);
    StringGrid *grid = host().outputTable();
    m_tableResult = grid->startResult(static_cast<int>(rows.size()) + 1);
    m_rowColours.clear();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const BatteryRow &row = rows[index];
        grid->setRow(static_cast<int>(index) + 1, row.cells);
        m_rowColours.append(!row.passed   ? 0
                            : *row.passed ? BatteryPassedColour
                                          : BatteryFailedColour);
    }
    host().textPanel()->setPlainText(
        alignedText(batteryFigureLines(*m_battery, language), panelColumns(host())));
}

void FileStatisticsPage::modeChanged()
{
    for (QWidget *control : m_byteControls)
        control->setVisible(!m_batteryControls->batteryChosen());
    if (host().state().CurrentMethod != Method)
        return;
    host().ST1_rewrite();
    host().textPanel()->clear();
    if (m_batteryControls->batteryChosen() && m_battery)
        writeBatteryTable();
    else if (!m_batteryControls->batteryChosen() && m_bytesCounted)
        writeTable();
    host().VizualData();
}

void FileStatisticsPage::showResult()
{
    modeChanged(); // the chosen mode's table and chart, from the results now held
}

std::optional<LayoutKind> FileStatisticsPage::layout() const
{
    return m_batteryControls->batteryChosen() ? LayoutKind::Battery : LayoutKind::FileStatistics;
}

quint32 FileStatisticsPage::rowColour(int row) const
{
    if (!m_batteryControls->batteryChosen() || row < 1 || row > m_rowColours.size() ||
        !host().outputTable()->showsResult(m_tableResult))
        return 0;
    return m_rowColours[row - 1];
}

void FileStatisticsPage::writeTable()
{
    StringGrid *grid = host().outputTable();
    m_tableResult = grid->startResult(TableRows);
    m_rowColours.clear();
    const CharEncoding chosen = encoding();
    for (int row = 0; row < ByteValues; ++row) {
        const auto index = static_cast<std::size_t>(row);
        grid->setRow(row + 1,
                     PrintCodes(m_statistics.ByteCodes[index], m_statistics.ByteCounts[index],
                                m_statistics.ByteTotal, chosen));
    }
    writeSummary();
}

void FileStatisticsPage::writeSummary()
{
    host().textPanel()->setPlainText(
        alignedText(randomnessSummary(m_figures, host().language()), panelColumns(host())));
}

void FileStatisticsPage::redrawChart()
{
    if (host().state().CurrentMethod == Method)
        host().VizualData();
}

void FileStatisticsPage::languageChanged()
{
    const Language language = host().language();
    m_radioButton20->setText(HistogramCaption.text(language));
    m_radioButton21->setText(EntropyMapCaption.text(language));
    m_batteryControls->retranslate(language);
    if (host().outputTable()->showsResult(m_tableResult)) {
        if (m_batteryControls->batteryChosen() && m_battery)
            writeBatteryTable();
        else
            writeSummary();
    }
    if (m_radioButton21->isChecked())
        redrawChart();
}

void FileStatisticsPage::showChart()
{
    host().state().ChartEnabled = true;
    host().VizualData();
}

bool FileStatisticsPage::showsChart() const
{
    return m_radioButton21->isChecked() ? !m_map.entropy.empty() : m_statistics.ByteTotal > 0;
}

bool FileStatisticsPage::drawChart(QImage &bitmap)
{
    if (m_batteryControls->batteryChosen()) {
        if (m_battery)
            drawPValueChart(bitmap, *m_battery);
    } else if (m_radioButton21->isChecked())
        drawEntropyMap(bitmap, m_map, host().language());
    else
        drawByteHistogram(bitmap, m_statistics, encoding(), host().language());
    return false;
}
