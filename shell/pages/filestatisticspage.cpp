// Kestrune — page "d": how often each byte value occurs in a file, with its histogram.
#include "shell/pages/filestatisticspage.h"

#include "calc/bytecounter.h"
#include "calc/bytehistogram.h"
#include "format/errors.h"
#include "format/language.h"
#include "shell/backgroundwork.h"
#include "shell/captions.h"
#include "shell/filereadmessage.h"
#include "shell/pagehost.h"
#include "shell/sharedstate.h"
#include "shell/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr int Method = 4;
constexpr int TableRows = ByteValues + 1; // the header row and one row per byte value

// The same title in both interface languages.
constexpr char16_t ChooseFileTitle[] = u"Выбор файла для подсчета вероятностной статистики";
constexpr Bilingual NoFileText = {u"Укажите файл в поле «%1»", u"Name a file in the field \"%1\""};
} // namespace

FileStatisticsPage::FileStatisticsPage(PageHost &host)
    : MethodPage(host, Method), m_statistics(orderStatistics(ByteTally{}, false)),
      m_work(new BackgroundWork(host.dialogParent(), this))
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
    startAnalysis(path, m_checkBox11->isChecked());
}

void FileStatisticsPage::startAnalysis(const QString &path, bool byFrequency)
{
    const QPointer<FileStatisticsPage> page(this);
    const Language language = host().language();
    m_work->start(
        [page, path, byFrequency,
         language](const CountControl &control) -> BackgroundWork::Delivery {
            try {
                if (const std::optional<ByteTally> tally = countFileBytes(path, control)) {
                    return [page, statistics = orderStatistics(*tally, byFrequency)] {
                        if (page)
                            page->applyStatistics(statistics);
                    };
                }
                return {};
            } catch (const FileReadError &error) {
                return [page, message = fileReadMessage(error, language)] {
                    if (page)
                        page->host().showMessage(message);
                };
            }
        },
        ReadingFileText, language);
}

void FileStatisticsPage::applyStatistics(const ByteStatistics &statistics)
{
    m_statistics = statistics;
    // The table belongs to whichever method is active now.
    if (host().state().CurrentMethod == Method) {
        writeTable();
        showChart();
    }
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
