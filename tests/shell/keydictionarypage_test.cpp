// Kestrune tests — page "c": a password list analysed through the window, the attack rate of
// its mask times, failures, Cancel, the language switch and the length chart.
#include "support/formfixture.h"
#include "support/standinhost.h"

#include "calc/attackrates/presets.h"
#include "calc/bruteforce/bruteforce.h"
#include "calc/colours.h"
#include "format/duration.h"
#include "format/numbers.h"
#include "shell/chartstrip.h"
#include "shell/messages.h"
#include "shell/pages/keydictionary/keydictionarypage.h"
#include "shell/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
constexpr int BruteForceTab = 0;
constexpr int KeyDictionaryTab = 2;
constexpr int WaitMilliseconds = 60000;
constexpr long double Md5Rate = 164'100'000'000.0L;

// 5 passwords, 4 distinct, one empty line. Masks in attack order: ?l?l?l (1 of 26^3),
// ?d?d?d?d?d?d (1 of 10^6), ?l x8 (2 of 26^8), ?u?l x7?d (1 of 26^8 x 10).
const QByteArray PlainList = "password\npassword\n123456\nPassword1\n\nabc\n";
// The same idea with counts: 5 passwords, 2 distinct, one line without a count.
const QByteArray CountedList = "      3 password\n      2 123456\nabc\n";

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

KeyDictionaryPage *dictionaryPage(const TMainForm &form)
{
    return qobject_cast<KeyDictionaryPage *>(form.page(3));
}

QComboBox *rateBox(const QWidget &parent)
{
    return parent.findChild<QComboBox *>(QStringLiteral("ComboBox22"));
}

QComboBox *comboBox(const TMainForm &form, const char *name)
{
    return form.findChild<QComboBox *>(QString::fromLatin1(name));
}

// Chooses page "c", types the file name and presses Calculate; waits until the analysis ends.
bool analyse(TMainForm &form, const QString &path)
{
    clickTab(form, KeyDictionaryTab);
    form.findChild<QLineEdit *>(QStringLiteral("StrFile2"))->setText(path);
    QSignalSpy finished(dictionaryPage(form), &KeyDictionaryPage::analysisFinished);
    pressCalculate(form);
    return finished.wait(WaitMilliseconds);
}

QStringList tableRow(const StringGrid &table, int row)
{
    QStringList cells;
    for (int column = 0; column < 6; ++column)
        cells << table.cell(column, row);
    return cells;
}

// The first row whose first cell is name, or -1.
int rowNamed(const StringGrid &table, const QString &name)
{
    for (int row = 1; row < table.rowCountValue(); ++row) {
        if (table.cell(0, row) == name)
            return row;
    }
    return -1;
}

QString figure(const StringGrid &table, const QString &name)
{
    const int row = rowNamed(table, name);
    return row < 0 ? QStringLiteral("no row %1").arg(name) : table.cell(1, row);
}

QString count(long double value)
{
    return Chislo(21, value);
}

QString maskTime(long double keyspace, long double rate, Language language)
{
    RowMarks marks;
    return RaschetTime(keyspace, rate, language, marks);
}

int tealColumns(const QImage &image)
{
    int columns = 0;
    const int y = image.height() - 22; // inside every column: the baseline is 20 pixels up
    for (int x = 0; x < image.width(); ++x)
        columns += image.pixel(x, y) == Colours::Teal ? 1 : 0;
    return columns;
}

QProgressDialog *shownProgress(const TMainForm &form)
{
    for (QProgressDialog *dialog : form.findChildren<QProgressDialog *>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
} // namespace

class KeyDictionaryPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareTestApplication(); }
    void init() { Messages::takeRecorded(); }

    void listIsAnalysedThroughTheWindow_data();
    void listIsAnalysedThroughTheWindow();
    void rowsTakeTheirColours();
    void rateChoices_data();
    void rateChoices();
    void refusedRateChangesNothing_data();
    void refusedRateChangesNothing();
    void unreadableFileShowsTheReadMessage_data();
    void unreadableFileShowsTheReadMessage();
    void cancelledAnalysisChangesNothing();
    void progressCountsLinesAndBytes_data();
    void progressCountsLinesAndBytes();
    void languageSwitchRewordsTableAndControls();
    void chartShowsTheLengths();
    void chartShowsEveryLengthAtTheStartSize();
    void pageWorksWithoutTheMainWindow();
    void typedPolicyBudgetAndFiltersShapeTheTable();
    void refusedPolicyFieldsChangeNothing_data();
    void refusedPolicyFieldsChangeNothing();
    void columnsFitTheirTextsAndTitlesSpanTheRow();
};

void KeyDictionaryPageTest::listIsAnalysedThroughTheWindow_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("withCounts");
    QTest::addColumn<QString>("distinct");
    QTest::addColumn<QString>("firstMask");
    QTest::addColumn<QString>("topPassword");
    QTest::addColumn<QString>("skippedName");
    QTest::newRow("plain lines") << PlainList << false << count(4) << "?l?l?l"
                                 << "password"
                                 << "Пустых строк";
    QTest::newRow("lines with counts") << CountedList << true << count(2) << "?d?d?d?d?d?d"
                                       << "password"
                                       << "Строк без счётчика (пропущены)";
}

void KeyDictionaryPageTest::listIsAnalysedThroughTheWindow()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, withCounts);
    QFETCH(QString, distinct);
    QFETCH(QString, firstMask);
    QFETCH(QString, topPassword);
    QFETCH(QString, skippedName);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    clickTab(*form, KeyDictionaryTab);
    auto *withCountsBox = form->findChild<QCheckBox *>(QStringLiteral("CheckBox23"));
    QVERIFY(!withCountsBox->isChecked());
    QCOMPARE(rateBox(*form)->currentText(), QStringLiteral("MD5 — RTX 4090"));
    withCountsBox->setChecked(withCounts);
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", list)));
    QVERIFY(Messages::takeRecorded().isEmpty());

    const StringGrid &table = *outputTable(*form);
    QCOMPARE(table.colCount(), 6);
    QCOMPARE(table.cell(0, 0), QStringLiteral("Показатель"));
    QCOMPARE(table.cell(5, 0), QStringLiteral("Взломано с начала"));
    QCOMPARE(table.cell(0, 1), QStringLiteral("Итоги: list.txt"));
    QCOMPARE(figure(table, QStringLiteral("Паролей")), count(5));
    QCOMPARE(figure(table, QStringLiteral("Разных паролей")), distinct);
    QCOMPARE(figure(table, skippedName), count(1));

    const int masks = rowNamed(table, QStringLiteral("Маски в порядке перебора: больше всего "
                                                     "паролей в секунду"));
    QVERIFY(masks > 0);
    QCOMPARE(table.cell(0, masks + 1), firstMask);
    const int passwords = rowNamed(table, QStringLiteral("Самые частые пароли"));
    QVERIFY(passwords > masks);
    QCOMPARE(table.cell(0, passwords + 1), topPassword);
    QCOMPARE(dictionaryPage(*form)->report()->withCounts, withCounts);
    QCOMPARE(dictionaryPage(*form)->rate(), Md5Rate);
    // The last row is the last the analysis wrote: nothing of an earlier table shows below.
    QVERIFY(!table.cell(0, table.rowCountValue() - 1).isEmpty());
}

void KeyDictionaryPageTest::rowsTakeTheirColours()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    rateBox(*form)->setEditText(QStringLiteral("1000"));
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    const StringGrid &table = *outputTable(*form);
    const KeyDictionaryPage &page = *dictionaryPage(*form);
    const int masks = rowNamed(table, QStringLiteral("Маски в порядке перебора: больше всего "
                                                     "паролей в секунду"));
    // Section titles share one band colour; figures have none.
    QVERIFY(page.rowColour(1) != 0);
    QCOMPARE(page.rowColour(masks), page.rowColour(1));
    QCOMPARE(page.rowColour(2), 0u);
    // 26^3 keys at 1000 a second: seconds; 10^6: minutes; 26^8: years.
    QCOMPARE(page.rowColour(masks + 1), DurationColours[1]);
    QCOMPARE(page.rowColour(masks + 2), DurationColours[2]);
    QCOMPARE(page.rowColour(masks + 3), DurationColours[6]);
    // Another method's table takes no colour from this page; back on it, its own result and
    // colours are there again.
    clickTab(*form, 4);
    QCOMPARE(page.rowColour(masks + 1), 0u);
    clickTab(*form, KeyDictionaryTab);
    QCOMPARE(page.rowColour(masks + 1), DurationColours[1]);
}

void KeyDictionaryPageTest::rateChoices_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("pageASpeed");
    QTest::addColumn<QString>("pageAFactor");
    QTest::addColumn<double>("rate");
    QTest::newRow("NTLM preset") << "NTLM — RTX 4090"
                                 << ""
                                 << "" << 288'500'000'000.0;
    QTest::newRow("bcrypt preset") << "bcrypt, стоимость 5 — RTX 4090"
                                   << ""
                                   << "" << 184'000.0;
    QTest::newRow("typed with groups") << "2 500 000"
                                       << ""
                                       << "" << 2'500'000.0;
    QTest::newRow("as on page a") << "как на странице a"
                                  << "5000"
                                  << "3" << 15'000.0;
    QTest::newRow("as on page a, factor 0 reads as 1") << "как на странице a"
                                                       << "7000"
                                                       << "0" << 7'000.0;
    QTest::newRow("empty: no times") << ""
                                     << ""
                                     << "" << 0.0;
}

void KeyDictionaryPageTest::rateChoices()
{
    QFETCH(QString, choice);
    QFETCH(QString, pageASpeed);
    QFETCH(QString, pageAFactor);
    QFETCH(double, rate);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    if (!pageASpeed.isEmpty()) {
        clickTab(*form, BruteForceTab);
        comboBox(*form, "CBox1")->setEditText(pageASpeed);
        comboBox(*form, "CBox2")->setEditText(pageAFactor);
    }
    clickTab(*form, KeyDictionaryTab);
    QComboBox *box = rateBox(*form);
    const int item = box->findText(choice);
    if (item >= 0)
        box->setCurrentIndex(item);
    else
        box->setEditText(choice);
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    QVERIFY(Messages::takeRecorded().isEmpty());
    QCOMPARE(static_cast<double>(dictionaryPage(*form)->rate()), rate);

    const StringGrid &table = *outputTable(*form);
    const int first = rowNamed(table, QStringLiteral("?l?l?l"));
    QCOMPARE(table.cell(3, first), count(17576));
    QCOMPARE(table.cell(4, first),
             rate > 0 ? maskTime(17576, static_cast<long double>(rate), Language::Russian)
                      : QString());
}

void KeyDictionaryPageTest::refusedRateChangesNothing_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("message");
    QTest::newRow("typed without digits") << "fast"
                                          << "Скорость атаки, ключей/с: «fast» — не число.";
    QTest::newRow("page a without speed")
        << "как на странице a"
        << "На странице «a» не задана скорость: нужно число больше нуля.";
}

void KeyDictionaryPageTest::refusedRateChangesNothing()
{
    QFETCH(QString, choice);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    const QStringList rowBefore = tableRow(*outputTable(*form), 3);

    clickTab(*form, BruteForceTab);
    comboBox(*form, "CBox1")->setEditText(QStringLiteral("none"));
    clickTab(*form, KeyDictionaryTab);
    const QString counted = writeFile(dir, "counted.txt", CountedList);
    form->findChild<QLineEdit *>(QStringLiteral("StrFile2"))->setText(counted);
    rateBox(*form)->setEditText(choice);
    Messages::takeRecorded();
    pressCalculate(*form);
    QCOMPARE(Messages::takeRecorded(), QStringList{message});
    QVERIFY(!dictionaryPage(*form)->isAnalysing());
    QCOMPARE(tableRow(*outputTable(*form), 3), rowBefore);
    QCOMPARE(dictionaryPage(*form)->report()->distinctPasswords, 4u);
    QCOMPARE(dictionaryPage(*form)->rate(), Md5Rate);
}

void KeyDictionaryPageTest::unreadableFileShowsTheReadMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing, Russian")
        << "missing.txt" << 0 << "Не удалось открыть файл «%1»: No such file or directory.";
    QTest::newRow("missing, English")
        << "missing.txt" << 1 << "Cannot open the file \"%1\": No such file or directory.";
    QTest::newRow("directory") << "" << 0 << "Не удалось открыть файл «%1»: Is a directory.";
    QTest::newRow("read error") << "/proc/self/mem" << 1
                                << "Error reading the file \"%1\": Input/output error.";
}

void KeyDictionaryPageTest::unreadableFileShowsTheReadMessage()
{
    QFETCH(QString, name);
    QFETCH(int, language);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    form->setLanguage(static_cast<Language>(language));
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    const QStringList rowBefore = tableRow(*outputTable(*form), 3);
    const QImage chartBefore = form->chartStrip()->picture();

    const QString path = name.isEmpty()          ? dir.path()
                         : name.startsWith(u'/') ? name
                                                 : dir.filePath(name);
    QVERIFY(analyse(*form, path));
    QCOMPARE(Messages::takeRecorded(), QStringList{message.arg(path)});
    QCOMPARE(tableRow(*outputTable(*form), 3), rowBefore);
    QCOMPARE(dictionaryPage(*form)->report()->passwords, 5u);
    QCOMPARE(form->chartStrip()->picture(), chartBefore);
}

// A named pipe nobody writes to keeps the analysis waiting; Cancel frees the page and leaves
// the table, the report and the chart of the last analysis.
void KeyDictionaryPageTest::cancelledAnalysisChangesNothing()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    const QStringList rowBefore = tableRow(*outputTable(*form), 3);
    const QImage chartBefore = form->chartStrip()->picture();

    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    form->findChild<QLineEdit *>(QStringLiteral("StrFile2"))->setText(pipe);
    form->findChild<QCheckBox *>(QStringLiteral("CheckBox23"))->setChecked(true);
    QSignalSpy finished(dictionaryPage(*form), &KeyDictionaryPage::analysisFinished);
    pressCalculate(*form);
    QVERIFY(dictionaryPage(*form)->isAnalysing());
    QTRY_VERIFY(shownProgress(*form));
    shownProgress(*form)->findChild<QPushButton *>()->click();
    QCOMPARE(finished.count(), 1);

    QVERIFY(!dictionaryPage(*form)->isAnalysing());
    QVERIFY(!shownProgress(*form));
    QVERIFY(Messages::takeRecorded().isEmpty());
    QCOMPARE(tableRow(*outputTable(*form), 3), rowBefore);
    QCOMPARE(dictionaryPage(*form)->report()->withCounts, false);
    QCOMPARE(form->chartStrip()->picture(), chartBefore);
}

void KeyDictionaryPageTest::progressCountsLinesAndBytes_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("ru") << int(Language::Russian) << QStringLiteral("Прочитано строк: 300\u00a0000")
                        << QStringLiteral("Прочитано 1,1 МБ");
    QTest::newRow("en") << int(Language::English) << QStringLiteral("Lines read: 300,000")
                        << QStringLiteral("Read 1.1 MB");
}

// A list from a pipe: its size is unknown, so the dialog counts what has come.
void KeyDictionaryPageTest::progressCountsLinesAndBytes()
{
    QFETCH(int, language);
    QFETCH(QString, lines);
    QFETCH(QString, bytes);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    form->setLanguage(static_cast<Language>(language));
    clickTab(*form, KeyDictionaryTab);
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    form->findChild<QLineEdit *>(QStringLiteral("StrFile2"))->setText(pipe);
    QSignalSpy finished(dictionaryPage(*form), &KeyDictionaryPage::analysisFinished);
    pressCalculate(*form);
    QFile writer(pipe);
    QVERIFY(writer.open(QIODevice::WriteOnly));
    QVERIFY(writer.write(QByteArray("abc\n").repeated(300'000)) == 1'200'000);
    writer.flush();
    QTRY_VERIFY(shownProgress(*form));
    QTRY_COMPARE(shownProgress(*form)->labelText().split(u'\n').mid(1),
                 (QStringList{lines, bytes}));
    writer.close();
    QVERIFY(finished.wait(WaitMilliseconds));
    QCOMPARE(dictionaryPage(*form)->report()->passwords, 300'000u);
}

void KeyDictionaryPageTest::languageSwitchRewordsTableAndControls()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    const StringGrid &table = *outputTable(*form);
    const int rows = table.rowCountValue();
    QComboBox *box = rateBox(*form);
    box->setCurrentIndex(box->findText(QStringLiteral("как на странице a")));

    form->setLanguage(Language::English);
    QCOMPARE(table.rowCountValue(), rows);
    QCOMPARE(table.cell(0, 0), QStringLiteral("Item"));
    QCOMPARE(table.cell(0, 1), QStringLiteral("Totals: list.txt"));
    QCOMPARE(figure(table, QStringLiteral("Passwords")), count(5));
    const int first = rowNamed(table, QStringLiteral("?l?l?l"));
    QCOMPARE(table.cell(4, first), maskTime(17576, Md5Rate, Language::English));
    QCOMPARE(box->currentText(), QStringLiteral("as on page a"));
    QCOMPARE(box->itemText(6), QStringLiteral("PBKDF2-HMAC-SHA256, 999 iterations — RTX 4090"));
    QCOMPARE(box->toolTip(), QString::fromUtf16(AttackRateSource.en));
    QCOMPARE(form->findChild<QCheckBox *>(QStringLiteral("CheckBox23"))->text(),
             QStringLiteral("lines with counts"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label43"))->text(),
             QStringLiteral("Attack rate, keys/s"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label41"))->text(),
             QStringLiteral("Key file"));

    box->setEditText(QStringLiteral("12 345"));
    form->setLanguage(Language::Russian);
    QCOMPARE(box->currentText(), QStringLiteral("12 345"));
    QCOMPARE(table.cell(0, 1), QStringLiteral("Итоги: list.txt"));
}

void KeyDictionaryPageTest::chartShowsTheLengths()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    clickTab(*form, KeyDictionaryTab);
    QVERIFY(form->chartStrip()->isVisible());
    QCOMPARE(tealColumns(form->chartStrip()->picture()), 0);
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    const QImage chart = form->chartStrip()->picture();
    // Lengths 3, 6, 8 and 9: four columns of equal width.
    const int columns = tealColumns(chart);
    QVERIFY(columns > 0);
    QCOMPARE(columns % 4, 0);
    form->VizualData();
    QCOMPARE(form->chartStrip()->picture(), chart);
}

// Passwords of 1 to 39 characters, one each: 39 columns on the strip as the window opens.
void KeyDictionaryPageTest::chartShowsEveryLengthAtTheStartSize()
{
    QByteArray list;
    for (int length = 1; length <= 39; ++length)
        list += QByteArray(length, 'a' + static_cast<char>(length % 26)) + '\n';
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    clickTab(*form, KeyDictionaryTab);
    QVERIFY(analyse(*form, writeFile(dir, "lengths.txt", list)));
    const QImage chart = form->chartStrip()->picture();
    const int y = chart.height() - 22;
    int runs = 0;
    for (int x = 0; x < chart.width(); ++x)
        runs += chart.pixel(x, y) == Colours::Teal &&
                (x == 0 || chart.pixel(x - 1, y) != Colours::Teal);
    QCOMPARE(runs, 39);
}

void KeyDictionaryPageTest::pageWorksWithoutTheMainWindow()
{
    const QTemporaryDir dir;
    StandInHost host;
    KeyDictionaryPage page(host);
    host.setPage(&page);
    host.state().CurrentMethod = 3;
    host.pageARate = 1234;
    page.formShow();
    host.show();
    host.ST1_rewrite();
    page.findChild<QLineEdit *>(QStringLiteral("StrFile2"))
        ->setText(writeFile(dir, "list.txt", PlainList));
    QComboBox *box = rateBox(page);
    box->setCurrentIndex(box->findText(QStringLiteral("как на странице a")));
    QSignalSpy finished(&page, &KeyDictionaryPage::analysisFinished);
    page.calculate();
    QVERIFY(finished.wait(WaitMilliseconds));
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(page.rate(), 1234.0L);
    const StringGrid &table = *host.outputTable();
    QCOMPARE(table.cell(0, 0), QStringLiteral("Показатель"));
    QCOMPARE(figure(table, QStringLiteral("Паролей")), count(5));
    QCOMPARE(table.cell(4, rowNamed(table, QStringLiteral("?l?l?l"))),
             maskTime(17576, 1234, Language::Russian));
    QVERIFY(tealColumns(host.chartStrip()->picture()) > 0);
}

// Types into each field as a user does: the policy, the mask order, a time budget and a
// length filter, then Calculate.
void KeyDictionaryPageTest::typedPolicyBudgetAndFiltersShapeTheTable()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    clickTab(*form, KeyDictionaryTab);
    const auto type = [&form](const char *name, const QString &text) {
        auto *field = form->findChild<QLineEdit *>(QString::fromLatin1(name));
        QVERIFY(field);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    type("PolicyEdit", QStringLiteral("8:lud"));
    type("BudgetEdit", QStringLiteral("1h"));
    type("LengthsEdit", QStringLiteral("8-9"));
    comboBox(*form, "MaskOrderBox")->setCurrentIndex(1);
    rateBox(*form)->setEditText(QStringLiteral("1 000"));
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    QVERIFY(Messages::takeRecorded().isEmpty());

    const StringGrid &table = *outputTable(*form);
    // password twice and Password1 are 8 to 9 bytes long; 123456 and abc are filtered out.
    QCOMPARE(figure(table, QStringLiteral("Паролей")), count(3));
    QCOMPARE(figure(table, QStringLiteral("Не прошли отбор (пропущены)")), count(2));
    QVERIFY(rowNamed(table, QStringLiteral("Политика паролей: длина от 8, с l, u, d")) > 0);
    QCOMPARE(figure(table, QStringLiteral("пароли, которые ей отвечают")), count(1));
    const int masks = rowNamed(table, QStringLiteral("Маски в порядке перебора: самые частые "
                                                     "первыми"));
    QVERIFY(masks > 0);
    QCOMPARE(table.cell(0, masks + 1), QStringLiteral("?l?l?l?l?l?l?l?l"));
    // 26^8 keys at 1000 a second take far more than an hour: no mask fits.
    QVERIFY(rowNamed(table, QStringLiteral("За 3 600 с при этой скорости")) > 0);
    QCOMPARE(figure(table, QStringLiteral("масок из списка выше, по порядку")), count(0));
}

void KeyDictionaryPageTest::refusedPolicyFieldsChangeNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("policy") << "PolicyEdit"
                            << "8:x"
                            << "Политика паролей (8:luds, windows)";
    QTest::newRow("budget") << "BudgetEdit"
                            << "soon"
                            << "Время на перебор масок (24h; пусто — без плана)";
    QTest::newRow("lengths") << "LengthsEdit"
                             << "9-3"
                             << "Только длины (6-12; пусто — все)";
}

void KeyDictionaryPageTest::refusedPolicyFieldsChangeNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    const QStringList rowBefore = tableRow(*outputTable(*form), 3);

    form->findChild<QLineEdit *>(field)->setText(text);
    Messages::takeRecorded();
    pressCalculate(*form);
    const QStringList messages = Messages::takeRecorded();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().contains(caption), qPrintable(messages.front()));
    QVERIFY(!dictionaryPage(*form)->isAnalysing());
    QCOMPARE(tableRow(*outputTable(*form), 3), rowBefore);
}

void KeyDictionaryPageTest::columnsFitTheirTextsAndTitlesSpanTheRow()
{
    const QTemporaryDir dir;
    const auto form = makeShownForm();
    QVERIFY(analyse(*form, writeFile(dir, "list.txt", PlainList)));
    const StringGrid &table = *outputTable(*form);
    const QFontMetrics metrics(table.font());
    for (int row = 1; row < table.rowCountValue(); ++row) {
        if (table.columnSpan(row, 0) > 1)
            continue;
        for (int column = 0; column < 6; ++column)
            QVERIFY2(metrics.horizontalAdvance(table.cell(column, row)) <=
                         table.columnWidth(column),
                     qPrintable(table.cell(column, row)));
    }
    const int masks = rowNamed(table, QStringLiteral("Маски в порядке перебора: больше всего "
                                                     "паролей в секунду"));
    QCOMPARE(table.columnSpan(masks, 0), 6);
}

QTEST_MAIN(KeyDictionaryPageTest)
#include "keydictionarypage_test.moc"
