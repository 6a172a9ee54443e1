// Kestrune tests — the command line against the real window: the same inputs give the same
// cells, character for character, for every calculator the command line offers.
#include "support/formfixture.h"

#include "calc/random.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "shell/messages.h"
#include "shell/pages/filestatistics/filestatisticspage.h"
#include "shell/pages/keydictionary/keydictionarypage.h"
#include "shell/pages/passwordcheck/passwordcheckpage.h"
#include "shell/stringgrid.h"
#include "support/scriptedrandom.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// These numbers go to clickTab() through preparedForm(), while form->page() counts from one more:
// FileTab is 3 and its page is page(4), DictionaryTab 2 is page(3), PasswordCheckTab 12 is
// page(13). Moving a tab means changing both numbers.
constexpr int BruteForceTab = 0;
constexpr int DictionaryTab = 2;
constexpr int FileTab = 3;
constexpr int TrafficTab = 4;
constexpr int GrowthTab = 5;
constexpr int KeysTab = 6;
constexpr int BitcoinTab = 7;
constexpr int BaseTab = 10;
constexpr int PasswordCheckTab = 12;
// An upper limit, not a delay: QSignalSpy::wait() returns as soon as the signal arrives, so a
// minute is spent only when an analysis does not finish.
constexpr int AnalysisWaitMilliseconds = 60000;

// Gives the window control named before "=" what follows it: a combo box its edit text or,
// when it cannot be edited, the item of that text; a check box or radio button its state
// ("1" or "0"); a line edit its text. Set in code, as a program would, in the given order.
bool setField(TMainForm &form, const QString &assignment)
{
    // Splits at the first "=", so the value may itself hold further "=" signs. Without any "=",
    // both name and value become the whole string, and the control is then looked up under that
    // whole string.
    const qsizetype split = assignment.indexOf(u'=');
    const QString name = assignment.left(split);
    const QString value = assignment.mid(split + 1);
    // Looked up as a plain QObject because the kind of control is not known yet. An unknown name
    // gives null, which every qobject_cast below passes on as null, so the function ends in the
    // final false.
    QObject *control = form.findChild<QObject *>(name);
    if (auto *box = qobject_cast<QComboBox *>(control)) {
        if (box->isEditable()) {
            box->setEditText(value);
            return true;
        }
        // findText() matches the whole text and its case, so the assignment must repeat an item
        // exactly, trailing blanks included. When nothing matches, index is -1, which clears the
        // selection, and the caller is told by false.
        const int index = box->findText(value);
        box->setCurrentIndex(index);
        return index >= 0;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // setChecked() emits toggled() but not clicked(), so a handler tied to a real click does
        // not run here. Anything other than "1" counts as unchecked.
        button->setChecked(value == u"1");
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(value);
        return true;
    }
    return false;
}

Language languageNamed(const QString &name)
{
    // Only "en" is recognised; any other name, "ru" among them, gives Russian.
    return name == u"en" ? Language::English : Language::Russian;
}

// A shown window in language on the page of tab, its fields set.
std::unique_ptr<TMainForm> preparedForm(const QString &language, int tab, const QStringList &fields)
{
    auto form = makeShownForm();
    // The language comes before the fields because list items are found by their shown text:
    // "ComboBox2=Мбит/с" belongs to a Russian row and "ComboBox2=GBytes/s" to an English one.
    form->setLanguage(languageNamed(language));
    clickTab(*form, tab);
    for (const QString &field : fields) {
        // A field that cannot be set does not stop the test here; it leaves a warning, which
        // explains the cells that differ later on.
        if (!setField(*form, field))
            qWarning("cannot set %s", qPrintable(field));
    }
    return form;
}

// The command line's json, run through the library the program runs.
QJsonObject cliJson(const QStringList &arguments, const QString &language,
                    const CliContext &context = {})
{
    // The language and the json format are appended after the caller's arguments, so callers leave
    // both out. A test that needs another format has to call runCli() itself.
    const CliResult result =
        runCli(QStringList{QStringLiteral("kestrune-cli")} + arguments +
                   QStringList{QStringLiteral("--lang"), language, QStringLiteral("--format"),
                               QStringLiteral("json")},
               context);
    // A failed run is only warned about. If its output is not json, the result is an empty object,
    // which compareWithWindow() then rejects because it has no rows.
    if (result.exitStatus != ExitStatus::Success)
        qWarning("command line failed: %s", qPrintable(result.errors));
    return QJsonDocument::fromJson(result.output).object();
}

// Entries that are not strings come out as empty strings, so the list keeps the length of the
// array and positions still match the columns.
QStringList texts(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list.append(value.toString());
    return list;
}

QList<QStringList> cellTexts(const QJsonObject &table)
{
    // Each row is an array of cell objects, of which only "text" is taken, the wording a window
    // cell can be compared with. A table without "rows" gives an empty list, not an error.
    QList<QStringList> rows;
    for (const QJsonValue &row : table.value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toObject().value(QStringLiteral("text")).toString());
        rows.append(cells);
    }
    return rows;
}

QStringList windowRow(const TMainForm &form, int row)
{
    // Row 0 is the header and data starts at row 1. Note the argument order of cell(): column
    // first, then row. Blank columns are kept, so the result is always colCount() long.
    const StringGrid *grid = outputTable(form);
    QStringList cells;
    for (int column = 0; column < grid->colCount(); ++column)
        cells.append(grid->cell(column, row));
    return cells;
}

// Fills up with empty cells but never shortens: a list longer than size keeps its length, so
// comparing it with a window row fails instead of hiding the extra cells.
QStringList padded(QStringList cells, int size)
{
    while (cells.size() < size)
        cells.append(QString());
    return cells;
}

// A list entry chosen with the arrow keys, a field typed into: as a user picks a rate.
void chooseWithKeys(QComboBox *list, const QString &label)
{
    // Only the Down key is pressed, so the entry has to lie at or below the current one. For a
    // label that is not in the list, wanted is -1 and the loop does not run, leaving the choice as
    // it was.
    const int wanted = list->findText(label);
    if (wanted < 0)
        qWarning("no entry %s", qPrintable(label));
    list->setFocus();
    while (list->currentIndex() < wanted)
        QTest::keyClick(list, Qt::Key_Down);
}

void typeInto(QLineEdit *field, const QString &text)
{
    // Select all and Backspace empty the field first, since the keys would otherwise add to the
    // text already there. Key presses also emit textEdited(), which setText() in setField() does
    // not, so handlers for a user's typing run too.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The window's table holds exactly the command line's table: its header row, its rows, and
// nothing in any further row or column.
void compareWithWindow(const TMainForm &form, const QJsonObject &table)
{
    // The checks below return from this function alone when they fail: the test is marked as
    // failed, but the caller goes on with its next statement.
    const StringGrid *grid = outputTable(form);
    const QStringList headers = texts(table.value(QStringLiteral("columns")).toArray());
    const QList<QStringList> rows = cellTexts(table);
    // Keeps a failed command line from passing, since no rows at all would otherwise match a blank
    // grid.
    QVERIFY(!rows.isEmpty());
    QVERIFY(grid->colCount() >= headers.size());
    // Strictly greater because the grid counts its header: three rows from the command line need
    // at least four in the grid.
    QVERIFY(grid->rowCountValue() > rows.size());
    QCOMPARE(windowRow(form, 0), padded(headers, grid->colCount()));
    // Runs over the grid's rows, not the command line's. Past the end, rows.value() gives an empty
    // list, which padded() turns into blank cells, so with 3 rows in a grid of 10 the grid's rows
    // 4 to 9 must be empty.
    for (int row = 1; row < grid->rowCountValue(); ++row)
        QCOMPARE(windowRow(form, row), padded(rows.value(row - 1), grid->colCount()));
}

QStringList textPanelLines(const TMainForm &form)
{
    const QString text = form.textPanel()->toPlainText();
    // Splitting an empty string would give one empty line; the special case makes an empty panel
    // count as no lines, so that isEmpty() and size() mean what the tests expect.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    // The name is fixed, so a second call on the same directory replaces the first file. The path
    // is good only while the caller's QTemporaryDir lives, which deletes the directory with its
    // contents when it goes out of scope.
    const QString path = dir.filePath(QStringLiteral("sample.bin"));
    QFile file(path);
    // Opened without QIODevice::Text, so CR and LF bytes reach the disk unchanged. The QFile
    // closes, and so flushes, when the function returns, before anyone reads the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// Every byte value once, then Cyrillic text in Windows-1251 and KOI8-R, and runs of letters
// whose counts tie, so that the sort order matters.
QByteArray sampleBytes()
{
    // Gives 281 bytes: 256 from the loop and 25 from the literal. The loop has to add the zero
    // byte, because appending a C string stops at the first zero.
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(static_cast<char>(value));
    // With the loop's one of each, "A", "b" and "c" all reach 4, while the blank and byte F0 both
    // reach 3. The blank after \xD4 also ends that escape; without it the following "A" would be
    // read as a further hex digit.
    bytes.append("\xCF\xF0\xE8\xE2\xE5\xF2 \xF0\xC9\xD7\xC5\xD4 AAAbbbccc\r\n\t");
    return bytes;
}
} // namespace

// Qt Test runs each slot once for every row its _data partner adds. A test feeds one input to a
// fresh window and to the command line code in the same process, then compares the two outputs, so
// no expected values are written down here. A change made to both sides alike therefore goes
// unnoticed by these tests.
class CliCrossCheckTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first data row, so the application is prepared before
    // any window is made.
    void initTestCase() { prepareTestApplication(); }

    void tablesMatchTheWindow_data();
    void tablesMatchTheWindow();
    void savedTablesMatchTheCommandLine_data();
    void savedTablesMatchTheCommandLine();
    void fileStatisticsMatchTheWindow_data();
    void fileStatisticsMatchTheWindow();
    void batteryMatchesTheWindow_data();
    void batteryMatchesTheWindow();
    void dictionaryMatchesTheWindow_data();
    void dictionaryMatchesTheWindow();
    void keyBlocksMatchTheWindow_data();
    void keyBlocksMatchTheWindow();
    void keySeedSourcesMatchTheWindow_data();
    void keySeedSourcesMatchTheWindow();
    void numberBasesMatchTheWindow_data();
    void numberBasesMatchTheWindow();
    void digestsMatchTheWindow_data();
    void digestsMatchTheWindow();
    void gridsMatchTheWindow_data();
    void gridsMatchTheWindow();
    void passwordCheckMatchesTheWindow_data();
    void passwordCheckMatchesTheWindow();
};

void CliCrossCheckTest::tablesMatchTheWindow_data()
{
    // Columns are filled in this order by the << chains and fetched by name with QFETCH, so a new
    // column needs a value in every row and the same name and type in the test.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("windowFields");
    QTest::addColumn<QStringList>("cliArguments");
    QTest::addColumn<quint64>("randomSeed"); // the growth model's draws

    // CBox1 stands for --speed and CBox3 for --alphabet. The number keeps its blanks on both
    // sides, and as one list element it reaches the command line as a single argument.
    QTest::newRow("bruteforce time table ru")
        << BruteForceTab << "ru" << QStringList{"CBox1=1 000 000", "CBox3=26"}
        << QStringList{"bruteforce", "--speed", "1 000 000", "--alphabet", "26"} << quint64{0};
    // CBox2 is paired with --factor and the check box ChBox1 with --nested, a switch without a
    // value.
    QTest::newRow("bruteforce nested keys with a factor en")
        << BruteForceTab << "en" << QStringList{"CBox1=5000", "CBox2=1 024", "CBox3=95", "ChBox1=1"}
        << QStringList{"bruteforce", "--speed",    "5000", "--factor",
                       "1 024",      "--alphabet", "95",   "--nested"}
        << quint64{0};
    QTest::newRow("bruteforce up to the time limit en")
        << BruteForceTab << "en" << QStringList{"CBox1=1", "CBox3=256"}
        << QStringList{"bruteforce", "--speed", "1", "--alphabet", "256"} << quint64{0};
    // RadioButton2 selects what --probability asks for, and CBox4 then carries the --length value.
    QTest::newRow("bruteforce probability ru")
        << BruteForceTab << "ru"
        << QStringList{"CBox1=1000000000", "CBox3=62", "RadioButton2=1", "CBox4=8"}
        << QStringList{"bruteforce", "--speed",       "1000000000", "--alphabet",
                       "62",         "--probability", "--length",   "8"}
        << quint64{0};
    QTest::newRow("bruteforce probability of nested keys en")
        << BruteForceTab << "en"
        << QStringList{"CBox1=250", "CBox2=2", "CBox3=10", "ChBox1=1", "RadioButton2=1", "CBox4=4"}
        << QStringList{"bruteforce", "--speed",  "250",           "--factor", "2", "--alphabet",
                       "10",         "--nested", "--probability", "--length", "4"}
        << quint64{0};
    // The window's unit is picked by its label in the shown language, whereas the command line
    // takes the short name "Mbit" in a Russian run as well.
    QTest::newRow("traffic binary ru")
        << TrafficTab << "ru" << QStringList{"ComboBox6=10", "ComboBox2=Мбит/с"}
        << QStringList{"traffic", "--speed", "10", "--unit", "Mbit"} << quint64{0};
    QTest::newRow("traffic decimal fraction en")
        << TrafficTab << "en" << QStringList{"ComboBox6=2.5", "ComboBox2=GBytes/s", "CheckBox10=1"}
        << QStringList{"traffic", "--speed", "2.5", "--unit", "GBytes/s", "--decimal"}
        << quint64{0};
    // Both sides have to read 3e2 as 300, and "b" on the command line has to mean the window's
    // "Bytes/s", not bits.
    QTest::newRow("traffic exponent en")
        << TrafficTab << "en" << QStringList{"ComboBox6=3e2", "ComboBox2=Bytes/s"}
        << QStringList{"traffic", "--speed", "3e2", "--unit", "b"} << quint64{0};
    // The seed stands twice, as --seed for the command line and as randomSeed for the window's
    // SeededRandom; the two have to be equal or the draws part. "10%" against "10" also checks
    // that the percent sign may be left out.
    QTest::newRow("growth by seeded draws ru")
        << GrowthTab << "ru"
        << QStringList{"ComboBox8=30%", "ComboBox9=10%", "ComboBox10=2", "ComboBox12=КБайт/с"}
        << QStringList{"growth", "--birth", "30%", "--death", "10", "--traffic",
                       "2",      "--unit",  "KB",  "--seed",  "7"}
        << quint64{7};
    // Here the percent sign is missing in the window and present on the command line, the other
    // way round from the row above.
    QTest::newRow("growth past the random phase en")
        << GrowthTab << "en"
        << QStringList{"ComboBox8=12.5", "ComboBox9=0%", "ComboBox10=1", "ComboBox12=GBytes/s"}
        << QStringList{"growth", "--birth", "12.5%", "--death", "0",        "--traffic",
                       "1",      "--unit",  "GB",    "--seed",  "123456789"}
        << quint64{123456789};
    QTest::newRow("growth dying out en")
        << GrowthTab << "en"
        << QStringList{"ComboBox8=5%", "ComboBox9=90%", "ComboBox10=100", "ComboBox12=Bytes/s"}
        << QStringList{"growth", "--birth", "5",       "--death", "90", "--traffic",
                       "100",    "--unit",  "Bytes/s", "--seed",  "1"}
        << quint64{1};
    // No field is set, so the window calculates from its start values, which the options spell
    // out. Changing a start value in the window means changing this row.
    QTest::newRow("bitcoin start values ru")
        << BitcoinTab << "ru" << QStringList{}
        << QStringList{"bitcoin", "--difficulty", "2190866", "--hashrate",
                       "1",       "--blocks",     "200000"}
        << quint64{0};
    // No reward is given on either side, so both have to find it from the block count, 840000. The
    // next row does the opposite and gives the reward itself.
    QTest::newRow("bitcoin rates and reward from blocks en")
        << BitcoinTab << "en"
        << QStringList{"LabeledEdit1=5e12", "LabeledEdit2=120000000", "LabeledEdit3=840000",
                       "Edit4=43000.5", "Edit5=4000000"}
        << QStringList{"bitcoin", "--difficulty", "5e12",    "--hashrate", "120000000", "--blocks",
                       "840000",  "--usd",        "43000.5", "--rub",      "4000000"}
        << quint64{0};
    // Blanks group the digits and the comma is the decimal sign, in an English run too: 2190866.5.
    QTest::newRow("bitcoin grouped difficulty with comma en")
        << BitcoinTab << "en" << QStringList{"LabeledEdit1=2 190 866,5", "LabeledEdit4=6.25"}
        << QStringList{"bitcoin", "--difficulty", "2 190 866,5", "--hashrate",
                       "1",       "--reward",     "6.25"}
        << quint64{0};
}

void CliCrossCheckTest::tablesMatchTheWindow()
{
    QFETCH(int, tab);
    QFETCH(QString, language);
    QFETCH(QStringList, windowFields);
    QFETCH(QStringList, cliArguments);
    QFETCH(quint64, randomSeed);
    const auto form = preparedForm(language, tab, windowFields);
    // Replaced before the calculation starts, so the window's first draw is the first of the
    // seed's sequence, as it is for a command line given the same --seed. Rows with seed 0 pass no
    // --seed option.
    form->setRandomSource(std::make_unique<SeededRandom>(randomSeed));
    // The table is read right after the press, with no signal to wait for, so this test suits
    // calculators that finish within the press. Those working in the background need a signal spy,
    // as in fileStatisticsMatchTheWindow().
    pressCalculate(*form);
    compareWithWindow(*form, cliJson(cliArguments, language));
}

// A table saved from the "Файл" menu holds the bytes the command line writes for the same
// input: one quoting rule, and the same numbers for a spreadsheet.
void CliCrossCheckTest::savedTablesMatchTheCommandLine_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("windowFields");
    QTest::addColumn<QStringList>("cliArguments");
    // As the rows pair them: 0 is csv as shown, 1 csv with --raw, 2 tsv as shown and 3 tsv with
    // --raw. A new type put in between would shift the later numbers.
    QTest::addColumn<int>("fileType"); // in the save dialog's order
    QTest::newRow("bruteforce as shown, csv ru")
        << BruteForceTab << "ru" << QStringList{"CBox1=1", "CBox3=256"}
        << QStringList{"bruteforce", "--speed", "1", "--alphabet", "256", "--format", "csv"} << 0;
    QTest::newRow("bruteforce for a spreadsheet, csv en")
        << BruteForceTab << "en" << QStringList{"CBox1=1", "CBox3=256"}
        << QStringList{"bruteforce", "--speed", "1",        "--alphabet",
                       "256",        "--raw",   "--format", "csv"}
        << 1;
    QTest::newRow("bruteforce probability as shown, tsv en")
        << BruteForceTab << "en" << QStringList{"CBox1=1000", "CBox3=62", "RadioButton2=1"}
        << QStringList{"bruteforce", "--speed",       "1000",     "--alphabet",
                       "62",         "--probability", "--format", "tsv"}
        << 2;
    // The only row with --raw after --format, so the order of these two options must not matter.
    QTest::newRow("traffic for a spreadsheet, tsv ru")
        << TrafficTab << "ru" << QStringList{"ComboBox6=10", "ComboBox2=Мбит/с"}
        << QStringList{"traffic", "--speed", "10", "--unit", "Mbit", "--format", "tsv", "--raw"}
        << 3;
    QTest::newRow("bitcoin for a spreadsheet, csv ru")
        << BitcoinTab << "ru" << QStringList{}
        << QStringList{"bitcoin",  "--difficulty", "2190866", "--hashrate", "1",
                       "--blocks", "200000",       "--raw",   "--format",   "csv"}
        << 1;
}

void CliCrossCheckTest::savedTablesMatchTheCommandLine()
{
    QFETCH(int, tab);
    QFETCH(QString, language);
    QFETCH(QStringList, windowFields);
    QFETCH(QStringList, cliArguments);
    QFETCH(int, fileType);
    const auto form = preparedForm(language, tab, windowFields);
    // Has to come before the save, which writes the table this press puts in the window.
    pressCalculate(*form);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.out"));
    // Queued before the menu item is triggered, so that the save gets its path and file type
    // without a person answering a dialog.
    FileDialogs::setNextSaveFile(path, fileType);
    QCoreApplication::processEvents(); // the menu's items follow the new table
    form->findChild<QAction *>(QStringLiteral("N7"))->trigger();
    QFile saved(path);
    // Opened without the Text flag, so line ends are compared as they were written.
    QVERIFY(saved.open(QIODevice::ReadOnly));

    // Calls runCli() directly because cliJson() would add its own --format json after the format
    // this row asks for.
    const CliResult cli = runCli(QStringList{QStringLiteral("kestrune-cli")} + cliArguments +
                                     QStringList{QStringLiteral("--lang"), language},
                                 CliContext{});
    QCOMPARE(cli.exitStatus, ExitStatus::Success);
    // Both sides are decoded from UTF-8 so that a mismatch prints as readable text and not as
    // bytes.
    QCOMPARE(QString::fromUtf8(saved.readAll()), QString::fromUtf8(cli.output));
}

void CliCrossCheckTest::fileStatisticsMatchTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("windowFields");
    QTest::addColumn<QStringList>("cliOptions");
    QTest::newRow("byte order in Windows-1251 ru") << "ru" << QStringList{} << QStringList{};
    // The blank after "Koi8r" matters: setField() finds the item of a fixed list by its exact
    // text. CheckBox11 is the window's side of --sort.
    QTest::newRow("by frequency in KOI8-R en")
        << "en" << QStringList{"CheckBox11=1", "CBox_cod=Koi8r "}
        << QStringList{"--sort", "--encoding", "koi8r"};
}

void CliCrossCheckTest::fileStatisticsMatchTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QStringList, windowFields);
    QFETCH(QStringList, cliOptions);
    const QTemporaryDir dir;
    const QString path = writeFile(dir, sampleBytes());
    const auto form = preparedForm(language, FileTab,
                                   windowFields + QStringList{QStringLiteral("StFile=") + path});
    // Connected before the press, so that the spy already listens when the analysis starts.
    QSignalSpy finished(qobject_cast<FileStatisticsPage *>(form->page(4)),
                        &FileStatisticsPage::analysisFinished);
    pressCalculate(*form);
    // wait() runs the event loop and counts only signals emitted from now on, so the analysis has
    // to report through the event loop after the press has returned. Reading the table before this
    // would find it unfinished.
    QVERIFY(finished.wait(AnalysisWaitMilliseconds));

    const QJsonObject json =
        cliJson(QStringList{QStringLiteral("stats"), path} + cliOptions, language);
    const QJsonArray files = json.value(QStringLiteral("files")).toArray();
    // Guards the files[0] below. The stats command wraps its tables in a "files" array, and each
    // entry carries its own "columns" and "rows", so the entry itself can go to
    // compareWithWindow().
    QCOMPARE(files.size(), 1);
    QCOMPARE(files[0].toObject().value(QStringLiteral("file")).toString(), path);
    compareWithWindow(*form, files[0].toObject());
}

// The test rows stand in the window's table; the FIPS counts and the bit figures, rows of
// their own on the command line, stand in the text panel under it. The parameters typed in
// the window's fields and given as options change the same cells.
void CliCrossCheckTest::batteryMatchesTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("battery");
    QTest::addColumn<QStringList>("parameterFields");
    QTest::addColumn<QStringList>("parameterOptions");
    // The battery's name is a data column because the item in CBox_mode is found by its text,
    // which changes with the language.
    QTest::newRow("ru") << "ru" << QString::fromUtf16(u"Батарея тестов") << QStringList()
                        << QStringList();
    QTest::newRow("en") << "en"
                        << "Statistical test battery" << QStringList() << QStringList();
    // Listed in the same order as the options below: M for block frequency 400, template 10,
    // serial 9, entropy 5, overlapping 10. The two lists have to be changed together, and the 400
    // also appears in the test's check of the "(M = 400)" label.
    const QStringList fields = {"EditBlockFrequencyM=400", "EditTemplateM=10", "EditSerialM=9",
                                "EditEntropyM=5", "EditOverlappingM=10"};
    const QStringList options = {"--block-frequency-m", "400", "--template-m", "10",
                                 "--serial-m",          "9",   "--entropy-m",  "5",
                                 "--overlapping-m",     "10"};
    QTest::newRow("ru, parameters changed")
        << "ru" << QString::fromUtf16(u"Батарея тестов") << fields << options;
    QTest::newRow("en, parameters changed") << "en"
                                            << "Statistical test battery" << fields << options;
}

void CliCrossCheckTest::batteryMatchesTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, battery);
    QFETCH(QStringList, parameterFields);
    QFETCH(QStringList, parameterOptions);
    const QTemporaryDir dir;
    QByteArray bytes = sampleBytes();
    // Doubles the sample until it holds at least 20,000 bytes: 281 doubled seven times is 35,968,
    // while six doublings give only 17,984. That is far more than the 20,000 bits, or 2,500 bytes,
    // asked for below.
    while (bytes.size() < 20'000)
        bytes += bytes;
    const QString path = writeFile(dir, bytes);
    // The mode is set first and the fields that go with it after. The bit count is typed with a
    // blank here and given as "20000" on the command line, so both spellings have to mean the same
    // number.
    const auto form = preparedForm(
        language, FileTab,
        QStringList{QStringLiteral("CBox_mode=") + battery, QStringLiteral("EditBits=20 000"),
                    QStringLiteral("EditSequences=0"), QStringLiteral("CheckBoxFips=1"),
                    QStringLiteral("CheckBoxBitFigures=1"), QStringLiteral("StFile=") + path} +
            parameterFields);
    QSignalSpy finished(qobject_cast<FileStatisticsPage *>(form->page(4)),
                        &FileStatisticsPage::analysisFinished);
    pressCalculate(*form);
    QVERIFY(finished.wait(AnalysisWaitMilliseconds));

    const QJsonObject table =
        cliJson(QStringList{QStringLiteral("stats"), path, QStringLiteral("--battery"),
                            QStringLiteral("--bits"), QStringLiteral("20000"),
                            QStringLiteral("--fips"), QStringLiteral("--bitmode")} +
                    parameterOptions,
                language)
            .value(QStringLiteral("files"))
            .toArray()[0]
            .toObject();
    const QList<QStringList> rows = cellTexts(table);
    const StringGrid *grid = outputTable(*form);
    // The window's table sets the dividing point: the command line's first testRows rows belong to
    // the table and the rest to the text panel. With 16 grid rows, testRows is 15, rows[14] is the
    // last test and rows[15] the first panel line.
    const int testRows = grid->rowCountValue() - 1;
    // A grid left empty would make the loop below compare next to nothing, so a plausible number
    // of tests is demanded first.
    QVERIFY(testRows > 10);
    // No padding here, unlike compareWithWindow(): the grid must have exactly as many columns as
    // the command line's table.
    QCOMPARE(windowRow(*form, 0), texts(table.value(QStringLiteral("columns")).toArray()));
    for (int row = 1; row <= testRows; ++row)
        QCOMPARE(windowRow(*form, row), rows[row - 1]);
    // The frequency within a block's row names the block length the run used.
    QCOMPARE(windowRow(*form, 2).front().endsWith(u"(M = 400)"), !parameterFields.isEmpty());
    const QStringList lines = textPanelLines(*form);
    // Also keeps the index in the loop in range: each panel line has exactly one command line row
    // left for it.
    QCOMPARE(lines.size(), rows.size() - testRows);
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QStringList &row = rows[testRows + line];
        // A row with an empty second cell is a heading, which the panel shows as the bare name
        // with no indent or colon.
        if (row[1].isEmpty()) {
            QCOMPARE(lines[line], row[0]);
        } else {
            // A figure's line is a blank, the name and a colon, then the value at the end after at
            // least one blank. Only the two ends are checked, so the spacing between them, and
            // whatever stands there, is free.
            QVERIFY2(lines[line].startsWith(u' ' + row[0] + u':'), qPrintable(lines[line]));
            QVERIFY2(lines[line].endsWith(u' ' + row[1]), qPrintable(lines[line]));
        }
    }
}

// The sample of a leaked list with counts, read as it is or as plain lines (then every line
// holds a blank and a count), and a list with repeats, CRLF and bytes that are not UTF-8.
void CliCrossCheckTest::dictionaryMatchesTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("list"); // empty: the sample with counts
    QTest::addColumn<QStringList>("windowFields");
    QTest::addColumn<QStringList>("cliOptions");
    // Eight lines: one blank, "password" twice with different line ends, "123456" twice, the last
    // without a line end. The literal is broken after \xfe because "ab" are hex digits too and
    // would be taken into the escape.
    const QByteArray plain = "password\r\npassword\nPassword1\n\n123456\n\xff\xfe"
                             "ab\nabc123\n123456";
    QTest::newRow("counted sample at the start rate ru")
        << "ru" << QByteArray() << QStringList{"CheckBox23=1"} << QStringList{"--counts"};
    QTest::newRow("counted sample with a preset en")
        << "en" << QByteArray() << QStringList{"CheckBox23=1", "ComboBox22=NTLM — RTX 4090"}
        << QStringList{"--counts", "--preset", "ntlm"};
    // Without CheckBox23 the counts are not split off. ComboBox22 takes a typed rate here, matched
    // by --rate, where other rows give it the name of a preset, matched by --preset.
    QTest::newRow("sample as plain lines at a typed rate en")
        << "en" << QByteArray() << QStringList{"ComboBox22=1 000 000"}
        << QStringList{"--rate", "1 000 000"};
    // The window's preset name is worded in Russian, while "bcrypt" on the command line is the
    // same in both languages.
    QTest::newRow("plain list with a slow preset ru")
        << "ru" << plain << QStringList{"ComboBox22=bcrypt, стоимость 5 — RTX 4090"}
        << QStringList{"--preset", "bcrypt"};
    // The window's wording and the option's value differ for the same choice: "smallest first" is
    // keyspace, "lower + digits" is loweralphanum. The first two are English texts, so the row
    // runs in English.
    QTest::newRow("counted sample with a policy, an order, a budget and filters en")
        << "en" << QByteArray()
        << QStringList{"CheckBox23=1",  "PolicyEdit=6-9:ld", "MaskOrderBox=smallest first",
                       "BudgetEdit=2h", "LengthsEdit=5-9",   "ClassBox=lower + digits"}
        << QStringList{"--counts", "--policy",  "6-9:ld", "--order", "keyspace",     "--budget",
                       "2h",       "--lengths", "5-9",    "--class", "loweralphanum"};
}

void CliCrossCheckTest::dictionaryMatchesTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, windowFields);
    QFETCH(QStringList, cliOptions);
    const QTemporaryDir dir;
    // An empty list column means the sample file shipped with the tests; KESTRUNE_TEST_DATA is a
    // string literal set by the build and joined to the file name at compile time. Otherwise the
    // row's bytes are written to the temporary directory.
    const QString path = list.isEmpty()
                             ? QStringLiteral(KESTRUNE_TEST_DATA "/rockyou-sample-withcount.txt")
                             : writeFile(dir, list);
    const auto form = preparedForm(language, DictionaryTab,
                                   windowFields + QStringList{QStringLiteral("StrFile2=") + path});
    // The spy has to exist before the press, and the table may be read only after its signal, as
    // for the file statistics.
    QSignalSpy finished(qobject_cast<KeyDictionaryPage *>(form->page(3)),
                        &KeyDictionaryPage::analysisFinished);
    pressCalculate(*form);
    QVERIFY(finished.wait(AnalysisWaitMilliseconds));
    compareWithWindow(
        *form, cliJson(QStringList{QStringLiteral("dictionary"), path} + cliOptions, language));
}

void CliCrossCheckTest::keyBlocksMatchTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("windowFields");
    QTest::addColumn<QStringList>("cliOptions");
    QTest::newRow("start block ru") << "ru" << QStringList{} << QStringList{};
    // --groups names the complete set, while the fields only change the boxes that differ from the
    // start state. CheckBox21 works in reverse: clearing it is what --across asks for.
    QTest::newRow("groups, sizes and numbers across en")
        << "en" << QStringList{"CheckBox14=0", "CheckBox16=1", "CheckBox17=1", "ComboBox1=8",
                               "ComboBox4=1",  "ComboBox5=20", "ComboBox3=4",  "CheckBox21=0"}
        << QStringList{"--groups",  "digits,upper,special1",
                       "--length",  "8",
                       "--spaces",  "1",
                       "--amount",  "20",
                       "--columns", "4",
                       "--across"};
    // CheckBox19 is another reversed pair: the cleared box matches --no-numbering.
    QTest::newRow("hexadecimal lower case unnumbered ru")
        << "ru" << QStringList{"CheckBox14=0", "CheckBox22=1", "CheckBox19=0", "ComboBox3=2"}
        << QStringList{"--groups", "hex-lower", "--no-numbering", "--columns", "2"};
    QTest::newRow("hexadecimal upper case with letters en")
        << "en" << QStringList{"CheckBox14=0", "CheckBox16=1", "CheckBox20=1", "ComboBox3=1"}
        << QStringList{"--groups", "upper,hex-upper", "--columns", "1"};
    // Only CheckBox15 is touched, yet the option lists digits, lower and special: the first two
    // are on from the start in the window.
    QTest::newRow("all punctuation, no spaces ru")
        << "ru" << QStringList{"CheckBox15=1", "ComboBox4=0", "ComboBox5=7", "ComboBox3=3"}
        << QStringList{"--groups", "digits,lower,special", "--spaces", "0", "--amount", "7"};
    // Edit2 is the field digestsMatchTheWindow() reads the MD5 from. Typing into it sets the start
    // of the chain directly, as --seed-digest does, here with mixed-case letters.
    QTest::newRow("typed chain start en")
        << "en" << QStringList{"Edit2=0123abcdEF"} << QStringList{"--seed-digest", "0123abcdEF"};
}

void CliCrossCheckTest::keyBlocksMatchTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QStringList, windowFields);
    QFETCH(QStringList, cliOptions);
    const auto form = preparedForm(language, KeysTab, windowFields);
    pressCalculate(*form);
    const QStringList window = textPanelLines(*form);
    // Needed because an empty panel and a failed command line would both give an empty list and so
    // compare as equal.
    QVERIFY(!window.isEmpty());
    const QJsonObject json = cliJson(QStringList{QStringLiteral("keygen")} + cliOptions, language);
    QCOMPARE(texts(json.value(QStringLiteral("lines")).toArray()), window);
}

void CliCrossCheckTest::keySeedSourcesMatchTheWindow_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("windowButton");
    QTest::addColumn<QString>("timeFormat"); // how the window's seed text words the clock
    QTest::newRow("random number") << "random"
                                   << "RadioButton5"
                                   << "";
    // Parsed back with this format, the seed text gives midnight of the day, so the command line
    // gets the right date but not the time the window saw.
    QTest::newRow("date") << "date"
                          << "RadioButton7"
                          << "dd.MM.yyyy";
    // The text is exact to the second, which is all the command line needs to word the same seed.
    QTest::newRow("date and time") << "datetime"
                                   << "RadioButton8"
                                   << "dd.MM.yyyy - HH:mm:ss";
    // An empty button name tells the test to leave the source as it is and type the key into
    // Edit1.
    QTest::newRow("master key beyond forty characters") << "master"
                                                        << ""
                                                        << "";
}

void CliCrossCheckTest::keySeedSourcesMatchTheWindow()
{
    QFETCH(QString, source);
    QFETCH(QString, windowButton);
    QFETCH(QString, timeFormat);
    // A single scripted draw. The window and the command line each get their own ScriptedRandom
    // over this list, so both start at 0.3125 and neither uses up the other's value.
    const std::vector<double> draws{0.3125};
    // 12 characters and four times ten digits make 52, past the forty the row's name speaks of.
    const QString masterKey =
        QStringLiteral("Мастер-ключ ") + QStringLiteral("0123456789").repeated(4);
    const auto form = preparedForm(QStringLiteral("en"), KeysTab, {});
    // Installed before the button is clicked, so the number comes from the script whether it is
    // drawn at the click or at the calculation.
    form->setRandomSource(std::make_unique<ScriptedRandom>(draws));
    QLineEdit *seed = form->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    if (windowButton.isEmpty())
        seed->setText(masterKey); // typed while the master key is the source
    else
        form->findChild<QAbstractButton *>(windowButton)->click();
    pressCalculate(*form);

    CliContext context;
    // The lambda keeps a reference to draws, which is fine because draws lives until the end of
    // the test and context is used only within it.
    context.randomSource = [&draws] { return std::make_unique<ScriptedRandom>(draws); };
    // The window read the clock itself: its seed text tells which moment to give.
    if (!timeFormat.isEmpty())
        context.now = QDateTime::fromString(seed->text(), timeFormat);
    // Set for every row, though only the "master" row has the same key typed in the window. It
    // replaces asking at a prompt.
    context.readMasterKey = [&masterKey](Language) { return std::optional<QString>(masterKey); };
    const QJsonObject json = cliJson({QStringLiteral("keygen"), QStringLiteral("--seed"), source},
                                     QStringLiteral("en"), context);
    QCOMPARE(texts(json.value(QStringLiteral("lines")).toArray()), textPanelLines(*form));
}

void CliCrossCheckTest::numberBasesMatchTheWindow_data()
{
    QTest::addColumn<int>("row"); // the number's row in the window
    QTest::addColumn<QStringList>("cliArguments");
    QTest::newRow("one in every base") << 1 << QStringList{"1"};
    QTest::newRow("255 in every base") << 255 << QStringList{"255"};
    // The row is the number's decimal value: 7f is 7 × 16 + 15 = 127. In the rows below, 11001000
    // is 128 + 64 + 8 = 200 and Z, the last digit of base 36, is 35.
    QTest::newRow("from hexadecimal") << 127 << QStringList{"7f", "--from", "16"};
    QTest::newRow("binary to base 36")
        << 200 << QStringList{"11001000", "--from", "2", "--to", "36"};
    QTest::newRow("base 36 to decimal") << 35 << QStringList{"Z", "--from", "36", "--to", "10"};
}

void CliCrossCheckTest::numberBasesMatchTheWindow()
{
    QFETCH(int, row);
    QFETCH(QStringList, cliArguments);
    const auto form = preparedForm(QStringLiteral("ru"), BaseTab, {});
    // The page is given no input: its table lists the numbers row by row, and the test picks the
    // row it needs from it.
    pressCalculate(*form);
    const QJsonObject json =
        cliJson(QStringList{QStringLiteral("base")} + cliArguments, QStringLiteral("ru"));
    const QStringList headers = texts(json.value(QStringLiteral("columns")).toArray());
    const QList<QStringList> rows = cellTexts(json);
    // One number in, one row out; this and the next check keep the rows[0] accesses in the loop in
    // range.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(headers.size(), rows[0].size());
    // Each command-line column is the window's column headed by the same base.
    const StringGrid *grid = outputTable(*form);
    for (int cliColumn = 0; cliColumn < headers.size(); ++cliColumn) {
        // The first column is the first on both sides. After it, base b stands in window column b
        // - 1: base 2 in column 1, base 36 in column 35. This also works when --to leaves out most
        // bases.
        const int column = cliColumn == 0 ? 0 : headers[cliColumn].toInt() - 1;
        // Checks the mapping itself before the cell: a wrong column shows up as a differing
        // header.
        QCOMPARE(grid->cell(column, 0), headers[cliColumn]);
        QCOMPARE(grid->cell(column, row), rows[0][cliColumn]);
    }
}

void CliCrossCheckTest::digestsMatchTheWindow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Cyrillic") << QStringLiteral("Пароль");
    QTest::newRow("blanks and punctuation") << QStringLiteral("hello, world!");
    // An empty argument still has to reach the command as a text, not as a missing one.
    QTest::newRow("empty text digests the start text") << QString();
    // The snowman has no Windows-1251 code, so both sides have to treat such a character in the
    // same way to reach the same digest.
    QTest::newRow("a character outside Windows-1251") << QStringLiteral("snow ☃");
}

void CliCrossCheckTest::digestsMatchTheWindow()
{
    QFETCH(QString, text);
    const auto form = preparedForm(QStringLiteral("en"), KeysTab, {});
    // QLineEdit emits textChanged() only when the text really changes. Setting "x" first makes
    // sure the next line is a change even for the empty text, so the digest is worked out anew in
    // every row.
    form->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("x"));
    form->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(text);
    const QJsonObject json = cliJson({QStringLiteral("md5"), text}, QStringLiteral("en"));
    // Calculate is not pressed: Edit2 has to follow Edit1 by itself as the text changes.
    QCOMPARE(texts(json.value(QStringLiteral("lines")).toArray()),
             QStringList{form->findChild<QLineEdit *>(QStringLiteral("Edit2"))->text()});
}

// The password as typed into page "m" and as read from standard input; page "c"'s file, when
// named, is analysed on that page first.
void CliCrossCheckTest::passwordCheckMatchesTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QStringList>("windowFields");
    QTest::addColumn<QStringList>("cliOptions");
    QTest::newRow("built-in list at the start rate ru")
        << "ru" << QStringLiteral("password") << false << QStringList{} << QStringList{};
    // The preset is set before the cost, as setField() runs in list order. bcrypt's cost is an
    // exponent, so cost 10 means 2^10 = 1024 rounds against 2^5 = 32 in the preset's name, 32
    // times the work.
    QTest::newRow("bcrypt at a higher cost en")
        << "en" << QStringLiteral("Pa$$w0rd2024") << false
        << QStringList{"ComboBox50=bcrypt, cost 5 — RTX 4090", "RateCost13=10"}
        << QStringList{"--preset", "bcrypt", "--cost", "10"};
    QTest::newRow("Cyrillic at a preset en")
        << "en" << QStringLiteral("Пароль1") << false << QStringList{"ComboBox50=NTLM — RTX 4090"}
        << QStringList{"--preset", "ntlm"};
    QTest::newRow("two cards ru") << "ru" << QStringLiteral("qwerty2024") << false
                                  << QStringList{"RateDevices13=2"} << QStringList{"--gpus", "2"};
    // CheckBox52 brings in the file analysed on the other page; the test adds the matching
    // --dictionary option itself, so the row lists only --counts.
    QTest::newRow("page c's file and the built-in list ru")
        << "ru" << QStringLiteral("iloveyou1") << true << QStringList{"CheckBox52=1"}
        << QStringList{"--counts"};
    // Clearing CheckBox51 drops the built-in list, as --no-builtin does, which leaves the file as
    // the only list.
    QTest::newRow("page c's file alone en")
        << "en" << QStringLiteral("monkey") << true << QStringList{"CheckBox51=0", "CheckBox52=1"}
        << QStringList{"--counts", "--no-builtin"};
}

void CliCrossCheckTest::passwordCheckMatchesTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, password);
    QFETCH(bool, withFile);
    QFETCH(QStringList, windowFields);
    QFETCH(QStringList, cliOptions);
    const QString path = QStringLiteral(KESTRUNE_TEST_DATA "/rockyou-sample-withcount.txt");
    // The file is named in the window for every row but analysed only when withFile is set, so the
    // other rows also show that a file merely named has no part in the check.
    auto form = preparedForm(language, DictionaryTab,
                             {QStringLiteral("CheckBox23=1"), QStringLiteral("StrFile2=") + path});
    if (withFile) {
        QSignalSpy analysed(qobject_cast<KeyDictionaryPage *>(form->page(3)),
                            &KeyDictionaryPage::analysisFinished);
        pressCalculate(*form);
        QVERIFY(analysed.wait(AnalysisWaitMilliseconds));
        // QFETCH made a local copy, so adding to the options here does not touch the data row.
        cliOptions += {QStringLiteral("--dictionary"), path};
    }
    clickTab(*form, PasswordCheckTab);
    // Stricter than preparedForm(): a field that cannot be set ends the test at once. The password
    // goes last, after the rate and list fields.
    for (const QString &field : windowFields + QStringList{QStringLiteral("Edit50=") + password})
        QVERIFY(setField(*form, field));
    auto *page = qobject_cast<PasswordCheckPage *>(form->page(13));
    // Without a file nothing is waited for, since the result has to be ready when the press
    // returns; with one, the table may be read only after this signal.
    QSignalSpy checked(page, &PasswordCheckPage::checkFinished);
    pressCalculate(*form);
    if (withFile)
        QVERIFY(checked.wait(AnalysisWaitMilliseconds));

    CliContext context;
    // Hands over the password directly, so the test neither reads standard input nor puts the
    // password among the arguments.
    context.readPassword = [&password](Language) { return std::optional<QString>(password); };
    compareWithWindow(
        *form, cliJson(QStringList{QStringLiteral("check")} + cliOptions, language, context));
}

// The moc file is included because a class with Q_OBJECT declared in a .cpp file needs its
// generated code in the same translation unit. Members defined further down still belong to the
// test, since the class itself is declared above.
QTEST_MAIN(CliCrossCheckTest)
#include "cli_crosscheck_test.moc"

void CliCrossCheckTest::gridsMatchTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("preset");    // the picker's entry; empty for the typed speed
    QTest::addColumn<QStringList>("typed"); // picker fields and page fields, typed by keys
    QTest::addColumn<QStringList>("windowFields");
    QTest::addColumn<QStringList>("cliArguments");

    // No field sets the alphabet, so the 256 in the options has to be the window's own start
    // value. Cost and card count are typed, as they refine the preset chosen before.
    QTest::newRow("bcrypt cost 12 on eight cards en")
        << "en"
        << "bcrypt, cost 5 — RTX 4090" << QStringList{"RateDevices1=8", "RateCost1=12"}
        << QStringList{} << QStringList{"bruteforce", "--grid", "--preset", "bcrypt",     "--gpus",
                                        "8",          "--cost", "12",       "--alphabet", "256"};
    QTest::newRow("PBKDF2 at 600 000 iterations on an RTX 5090, average ru")
        << "ru"
        << "PBKDF2-HMAC-SHA256, 999 итераций — RTX 5090" << QStringList{"RateCost1=600 000"}
        << QStringList{"GridAverage=1"}
        << QStringList{"bruteforce", "--grid",  "--preset",  "pbkdf2-sha256-rtx5090",
                       "--cost",     "600 000", "--average", "--alphabet",
                       "256"};
    // GridFrom and GridTo match --shortest and --longest; rows that leave one out rely on both
    // sides having the same default for it.
    QTest::newRow("VeraCrypt at PIM 1000, short keys en")
        << "en"
        << "VeraCrypt SHA-512 + XTS, default PIM — RTX 5090"
        << QStringList{"RateCost1=1000", "GridFrom=1", "GridTo=8"} << QStringList{}
        << QStringList{"bruteforce", "--grid", "--preset",   "veracrypt-rtx5090",
                       "--cost",     "1000",   "--shortest", "1",
                       "--longest",  "8",      "--alphabet", "256"};
    // With no preset named, the speed comes from CBox1 and CBox2, set before the grid is switched
    // on, and only the longest length is typed.
    QTest::newRow("typed speed and factor with a composed alphabet ru")
        << "ru"
        << "" << QStringList{"GridTo=24"} << QStringList{"CBox1=1 000 000", "CBox2=4", "CBox3=36"}
        << QStringList{"bruteforce", "--grid",    "--speed", "1 000 000",  "--factor",
                       "4",          "--longest", "24",      "--alphabet", "36"};
}

void CliCrossCheckTest::gridsMatchTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, preset);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, windowFields);
    QFETCH(QStringList, cliArguments);
    const auto form = preparedForm(language, BruteForceTab, windowFields);
    // The preset comes first because the typed fields that follow adjust it: a cost or card count
    // entered earlier would belong to another choice.
    if (!preset.isEmpty())
        chooseWithKeys(form->findChild<QComboBox *>(QStringLiteral("RatePreset1")), preset);
    auto *grid = form->findChild<QAbstractButton *>(QStringLiteral("RadioButton3"));
    // Clicks near the left edge, where the button's mark is. The default position is the middle of
    // the widget, which in a wide button can lie past its label, where a radio button does not
    // react.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(6, grid->height() / 2));
    for (const QString &field : typed) {
        // Split at the first "=" as in setField(), but the value is then typed key by key. The
        // name must be that of an existing line edit, since typeInto() uses the pointer unchecked.
        const qsizetype split = field.indexOf(u'=');
        typeInto(form->findChild<QLineEdit *>(field.left(split)), field.mid(split + 1));
    }
    pressCalculate(*form);
    // Kept in a variable because it is used twice: for its texts against the window and for its
    // numbers below.
    const QJsonObject table = cliJson(cliArguments, language);
    compareWithWindow(*form, table);
    // json gives every time's seconds as a number.
    for (const QJsonValue &row : table.value(QStringLiteral("rows")).toArray()) {
        // Every cell of every row is checked, not only the times. A missing "number" gives an
        // undefined value, and text in its place is not a double either, so both fail.
        for (const QJsonValue &cell : row.toArray())
            QVERIFY(cell.toObject().value(QStringLiteral("number")).isDouble());
    }
}
