// Kestrune tests — page "d"'s test battery, chosen and filled in as a user does: its table
// with pass and fail colours, the FIPS counts and bit figures under it, the P-value chart,
// the byte statistics kept beside it, Cancel, and a sequence length that cannot be read.
#include "support/formfixture.h"

#include "calc/colours.h"
#include "calc/randomness/battery.h"
#include "calc/randomness/batterytable.h"
#include "shell/chartstrip.h"
#include "shell/messages.h"
#include "shell/pages/filestatistics/filestatisticspage.h"
#include "shell/stringgrid.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
constexpr int FilePage = 3;
constexpr int WaitMilliseconds = 60000;
constexpr qsizetype MillionBits = 125'000;
const int TestRows = static_cast<int>(batteryTests().size());

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

QByteArray goodBytes(qsizetype size)
{
    QRandomGenerator random(77);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

// The low byte of x ← 1664525·x + 1013904223 mod 2^32 repeats every 256 bytes.
QByteArray congruentialBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    quint32 state = 12345;
    for (char &byte : bytes) {
        state = 1664525U * state + 1013904223U;
        byte = static_cast<char>(state & 0xFFU);
    }
    return bytes;
}

FileStatisticsPage *filePage(const TMainForm &form)
{
    return qobject_cast<FileStatisticsPage *>(form.page(4));
}

// Retypes a field as the user does: select all, type.
void typeInto(TMainForm &form, const char *name, const QString &text)
{
    auto *field = form.findChild<QLineEdit *>(QString::fromLatin1(name));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Page "d" with the battery chosen from the keyboard, the file and the fields typed in.
void prepareBattery(TMainForm &form, const QString &path, const QString &bits,
                    const QString &sequences)
{
    clickTab(form, FilePage);
    auto *mode = form.findChild<QComboBox *>(QStringLiteral("CBox_mode"));
    mode->setFocus();
    QTest::keyClick(mode, Qt::Key_Down);
    typeInto(form, "StFile", path);
    typeInto(form, "EditBits", bits);
    typeInto(form, "EditSequences", sequences);
}

// The battery's tab of the tests' parameters, clicked, and one field retyped.
void typeParameter(TMainForm &form, const char *name, const QString &text)
{
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("BatteryFields"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    typeInto(form, name, text);
}

bool runBattery(TMainForm &form)
{
    QSignalSpy finished(filePage(form), &FileStatisticsPage::analysisFinished);
    pressCalculate(form);
    return finished.wait(WaitMilliseconds);
}

int rowNamed(const StringGrid &table, const QString &start)
{
    for (int row = 1; row < table.rowCountValue(); ++row)
        if (table.cell(0, row).startsWith(start))
            return row;
    return -1;
}

bool hasColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}
} // namespace

class BatteryPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareTestApplication(); }
    void init() { Messages::takeRecorded(); }

    void batteryFillsTableFiguresAndChart();
    void shortPeriodGeneratorFailsInRed();
    void byteStatisticsStayBesideTheBattery();
    void savedPValuesHoldEverySequence_data();
    void savedPValuesHoldEverySequence();
    void languageSwitchRewritesTheBattery();
    void cancelledBatteryChangesNothing();
    void progressCountsSequencesAndBytes_data();
    void progressCountsSequencesAndBytes();
    void unreadableSequenceLengthIsNamed_data();
    void unreadableSequenceLengthIsNamed();
    void parameterOutsideItsBoundsIsRefused_data();
    void parameterOutsideItsBoundsIsRefused();
    void changedParameterReachesTheRowsAndTheSavedFile();
};

void BatteryPageTest::batteryFillsTableFiguresAndChart()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    form->setLanguage(Language::English);
    prepareBattery(*form, writeFile(dir, "good.bin", goodBytes(2 * MillionBits + 10)), "1 000 000",
                   "0");
    QVERIFY(runBattery(*form));

    const StringGrid &table = *outputTable(*form);
    QCOMPARE(table.rowCountValue(), TestRows + 1);
    QCOMPARE(table.cell(0, 0), QStringLiteral("Test"));
    QCOMPARE(table.cell(1, 0), QStringLiteral("Verdict"));
    QCOMPARE(table.cell(0, 1), QStringLiteral("Frequency (monobit)"));
    QCOMPARE(table.cell(2, 1), QStringLiteral("2/2"));
    const int templates = rowNamed(table, QStringLiteral("Non-overlapping template matching"));
    QVERIFY(table.cell(0, templates).contains(u"of 148"));
    const FileStatisticsPage &page = *filePage(*form);
    for (int row = 1; row <= TestRows; ++row) {
        const quint32 expected =
            table.cell(1, row) == u"passed" ? BatteryPassedColour : BatteryFailedColour;
        QCOMPARE(page.rowColour(row), expected);
    }

    const QString figures = form->textPanel()->toPlainText();
    QVERIFY(figures.contains(u"Sequences tested:"));
    QVERIFY(figures.contains(u"FIPS 140-2, blocks of 20 000 bits"));
    QVERIFY(figures.contains(u"Blocks tested:"));
    QVERIFY(figures.contains(u"Monte Carlo value of π"));
    QVERIFY(hasColour(form->chartStrip()->picture(), Colours::Teal));
    QCOMPARE(page.battery()->sequences, 2U);
}

void BatteryPageTest::shortPeriodGeneratorFailsInRed()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    form->setLanguage(Language::English);
    prepareBattery(*form, writeFile(dir, "lcg.bin", congruentialBytes(MillionBits)), "1000000",
                   "1");
    QVERIFY(runBattery(*form));
    const StringGrid &table = *outputTable(*form);
    for (const char *failing : {"Serial", "Approximate entropy", "Linear complexity"}) {
        const int row = rowNamed(table, QString::fromLatin1(failing));
        QCOMPARE(table.cell(1, row), QStringLiteral("failed"));
        QCOMPARE(filePage(*form)->rowColour(row), BatteryFailedColour);
    }
}

// Each analysis keeps its last result: switching back shows it again with its layout.
void BatteryPageTest::byteStatisticsStayBesideTheBattery()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    clickTab(*form, FilePage);
    typeInto(*form, "StFile", writeFile(dir, "ten.txt", "AAAbbbbccc"));
    QSignalSpy finished(filePage(*form), &FileStatisticsPage::analysisFinished);
    pressCalculate(*form);
    QVERIFY(finished.wait(WaitMilliseconds));
    const QString countOfA = outputTable(*form)->cell(4, 66);

    prepareBattery(*form, writeFile(dir, "good.bin", goodBytes(2000)), "8000", "0");
    QVERIFY(runBattery(*form));
    QCOMPARE(outputTable(*form)->rowCountValue(), TestRows + 1);

    auto *mode = form->findChild<QComboBox *>(QStringLiteral("CBox_mode"));
    QTest::keyClick(mode, Qt::Key_Up);
    QCOMPARE(outputTable(*form)->rowCountValue(), 257);
    QCOMPARE(outputTable(*form)->cell(4, 66), countOfA);
    QCOMPARE(filePage(*form)->rowColour(1), 0u);
    QTest::keyClick(mode, Qt::Key_Down);
    QCOMPARE(outputTable(*form)->rowCountValue(), TestRows + 1);
    QCOMPARE(outputTable(*form)->cell(2, 1), QStringLiteral("2/2"));
}

void BatteryPageTest::savedPValuesHoldEverySequence_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("csv") << 0 << "csv";
    QTest::newRow("json") << 1 << "json";
}

// Named without a suffix, the file gets the chosen type's; every P-value of every test and
// sequence is in it, at full precision.
void BatteryPageTest::savedPValuesHoldEverySequence()
{
    QFETCH(int, type);
    QFETCH(QString, suffix);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    form->setLanguage(Language::English);
    auto *save = form->findChild<QPushButton *>(QStringLiteral("ButtonPValues"));
    QVERIFY(!save->isEnabled());
    prepareBattery(*form, writeFile(dir, "good.bin", goodBytes(3 * 2500)), "20000", "0");
    QVERIFY(runBattery(*form));
    QVERIFY(save->isEnabled());
    FileDialogs::setNextSaveFile(dir.filePath(QStringLiteral("pvalues")), type);
    QTest::mouseClick(save, Qt::LeftButton);

    QFile saved(dir.filePath(QStringLiteral("pvalues.") + suffix));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    const BatteryReport &report = *filePage(*form)->battery();
    QCOMPARE(report.sequences, 3U);
    const double firstMonobit = report.tests[0].perSequence[0].pValues[0];
    if (type == 0) {
        qsizetype expectedRows = 1; // the header
        for (const BatteryTestOutcome &outcome : report.tests)
            for (const BatteryResult &result : outcome.perSequence)
                expectedRows +=
                    result.applies() ? static_cast<qsizetype>(result.pValues.size()) : 1;
        const QList<QByteArray> lines = bytes.trimmed().split('\n');
        QCOMPARE(lines.size(), expectedRows);
        QVERIFY(lines[0].startsWith("Test,Sequence,P-value no.,P-value"));
        QCOMPARE(lines[1].trimmed(),
                 "Frequency (monobit),1,1," + QByteArray::number(firstMonobit, 'g', 17));
    } else {
        const QJsonObject json = QJsonDocument::fromJson(bytes).object();
        const QJsonArray tests = json[QStringLiteral("tests")].toArray();
        QCOMPARE(tests.size(), TestRows);
        QCOMPARE(
            tests[0].toObject()[QStringLiteral("sequences")].toArray()[0].toArray()[0].toDouble(),
            firstMonobit);
    }
}

// The rows, the figures and the fields' captions follow the language; the run is not repeated.
void BatteryPageTest::languageSwitchRewritesTheBattery()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    prepareBattery(*form, writeFile(dir, "small.bin", goodBytes(2000)), "8000", "0");
    QVERIFY(runBattery(*form));
    QCOMPARE(outputTable(*form)->cell(0, 1), QString::fromUtf16(u"Частотный (монобит)"));
    QVERIFY(form->textPanel()->toPlainText().contains(u"Проверено последовательностей"));

    form->setLanguage(Language::English);
    QCOMPARE(outputTable(*form)->cell(0, 0), QStringLiteral("Test"));
    QCOMPARE(outputTable(*form)->cell(0, 1), QStringLiteral("Frequency (monobit)"));
    QVERIFY(form->textPanel()->toPlainText().contains(u"Sequences tested"));
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("CBox_mode"))->currentText(),
             QStringLiteral("Statistical test battery"));
    QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("ButtonPValues"))->text(),
             QStringLiteral("Save the P-values..."));
}

void BatteryPageTest::cancelledBatteryChangesNothing()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    prepareBattery(*form, writeFile(dir, "small.bin", goodBytes(1000)), "8000", "0");
    QVERIFY(runBattery(*form));
    const QString before = outputTable(*form)->cell(2, 1);

    typeInto(*form, "StFile", writeFile(dir, "large.bin", goodBytes(40 * MillionBits)));
    typeInto(*form, "EditBits", QStringLiteral("1000000"));
    QSignalSpy finished(filePage(*form), &FileStatisticsPage::analysisFinished);
    pressCalculate(*form);
    QVERIFY(filePage(*form)->isAnalysing());
    auto *progress = form->findChild<QProgressDialog *>(QStringLiteral("BackgroundProgress"));
    QVERIFY(progress);
    progress->findChild<QPushButton *>()->click();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!filePage(*form)->isAnalysing());
    QVERIFY(Messages::takeRecorded().isEmpty());
    QCOMPARE(outputTable(*form)->cell(2, 1), before);
    QCOMPARE(filePage(*form)->battery()->sequenceBits, 8000U);
}

void BatteryPageTest::progressCountsSequencesAndBytes_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("ru") << int(Language::Russian)
                        << QStringLiteral("\nПроверено последовательностей: [1-7] из 40\n"
                                          "Прочитано [\\d,]+ [КМ]Б$");
    QTest::newRow("en") << int(Language::English)
                        << QStringLiteral("\nSequences tested: [1-7] of 40\n"
                                          "Read [\\d.]+ [KM]B$");
}

// The dialog counts the sequences tested of those the run will test, and the bytes. The bits
// come through a pipe that stays open, so the run is still going when the dialog is read.
void BatteryPageTest::progressCountsSequencesAndBytes()
{
    QFETCH(int, language);
    QFETCH(QString, pattern);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    form->setLanguage(static_cast<Language>(language));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    prepareBattery(*form, pipe, "1000000", "40");
    QSignalSpy finished(filePage(*form), &FileStatisticsPage::analysisFinished);
    pressCalculate(*form);
    QFile writer(pipe);
    QVERIFY(writer.open(QIODevice::WriteOnly));
    QCOMPARE(writer.write(goodBytes(10 * MillionBits)), 10 * MillionBits);
    writer.flush();
    auto *progress = form->findChild<QProgressDialog *>(QStringLiteral("BackgroundProgress"));
    QTRY_VERIFY(progress->isVisible());
    const QRegularExpression expected(pattern);
    QTRY_VERIFY2(expected.match(progress->labelText()).hasMatch(),
                 qPrintable(progress->labelText()));
    progress->findChild<QPushButton *>()->click();
    QCOMPARE(finished.count(), 1);
}

void BatteryPageTest::unreadableSequenceLengthIsNamed_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("sequences");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero bits") << "0"
                               << "0"
                               << QString::fromUtf16(u"Бит в последовательности: «0» — нужно "
                                                     u"число больше нуля.");
    QTest::newRow("no digits") << "many"
                               << "0"
                               << QString::fromUtf16(
                                      u"Бит в последовательности: «many» — не целое число.");
    QTest::newRow("fraction of sequences")
        << "1000"
        << "2.5" << QString::fromUtf16(u"Последовательностей (0 — все): «2.5» — не целое число.");
}

void BatteryPageTest::unreadableSequenceLengthIsNamed()
{
    QFETCH(QString, bits);
    QFETCH(QString, sequences);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    prepareBattery(*form, writeFile(dir, "small.bin", goodBytes(1000)), bits, sequences);
    pressCalculate(*form);
    QVERIFY(!filePage(*form)->isAnalysing());
    QCOMPARE(Messages::takeRecorded(), QStringList{message});
}

void BatteryPageTest::parameterOutsideItsBoundsIsRefused_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("above the bound for n")
        << "1 000 000" << QByteArray("EditSerialM") << "17"
        << QString::fromUtf16(u"Периодичность, m: «17» — нужно целое число от 2 до 16 при n = "
                              u"1000000 или 16 (по умолчанию).");
    QTest::newRow("below the bound for n")
        << "1000" << QByteArray("EditBlockFrequencyM") << "19"
        << QString::fromUtf16(u"Частотный в блоках, M: «19» — нужно целое число от 20 до 1000 при "
                              u"n = 1000 или 128 (по умолчанию).");
    QTest::newRow("typed with a group blank")
        << "1 000 000" << QByteArray("EditLinearComplexityM") << "5 001"
        << QString::fromUtf16(u"Линейная сложность, M: «5 001» — нужно целое число от 500 до 5000 "
                              u"при n = 1000000 или 500 (по умолчанию).");
    QTest::newRow("outside the fixed bounds")
        << "1000" << QByteArray("EditOverlappingM") << "11"
        << QString::fromUtf16(u"Пересекающийся шаблон, m: «11» — нужно целое число от 9 до 10.");
    QTest::newRow("fraction") << "1000" << QByteArray("EditTemplateM") << "9.5"
                              << QString::fromUtf16(
                                     u"Непересекающиеся шаблоны, m: «9.5» — не целое число.");
}

// Nothing is run; the message names the field and its bounds for the length typed.
void BatteryPageTest::parameterOutsideItsBoundsIsRefused()
{
    QFETCH(QString, bits);
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    prepareBattery(*form, writeFile(dir, "small.bin", goodBytes(1000)), bits, "0");
    typeParameter(*form, field.constData(), text);
    pressCalculate(*form);
    QVERIFY(!filePage(*form)->isAnalysing());
    QCOMPARE(Messages::takeRecorded(), QStringList{message});
    QVERIFY(!filePage(*form)->battery());
}

// The row names the block length typed, and the saved json states it with the others.
void BatteryPageTest::changedParameterReachesTheRowsAndTheSavedFile()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    form->setLanguage(Language::English);
    prepareBattery(*form, writeFile(dir, "good.bin", goodBytes(3000)), "8000", "0");
    typeParameter(*form, "EditBlockFrequencyM", QStringLiteral("200"));
    QVERIFY(runBattery(*form));
    const StringGrid &table = *outputTable(*form);
    QCOMPARE(table.cell(0, 2), QStringLiteral("Frequency within a block (M = 200)"));
    QCOMPARE(filePage(*form)->battery()->parameters.blockFrequencyLength, 200);

    FileDialogs::setNextSaveFile(dir.filePath(QStringLiteral("pvalues.json")), 1);
    auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("BatteryFields"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("ButtonPValues")),
                      Qt::LeftButton);
    QFile saved(dir.filePath(QStringLiteral("pvalues.json")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(saved.readAll()).object();
    const QJsonObject parameters = json[QStringLiteral("parameters")].toObject();
    QCOMPARE(parameters[QStringLiteral("blockFrequencyM")].toInt(), 200);
    QCOMPARE(parameters[QStringLiteral("serialM")].toInt(), 16);
    QCOMPARE(
        json[QStringLiteral("tests")].toArray()[1].toObject()[QStringLiteral("test")].toString(),
        QStringLiteral("Frequency within a block (M = 200)"));
}

QTEST_MAIN(BatteryPageTest)
#include "batterypage_test.moc"
