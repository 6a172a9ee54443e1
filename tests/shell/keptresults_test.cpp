// Kestrune tests — a page's last result outlives a look at another method: table, text panel
// and chart come back as they were, without calculating or reading again; the table never
// shows another method's result as this one's.
#include "shell/chartstrip.h"
#include "shell/pages/filestatistics/filestatisticspage.h"
#include "shell/pages/keydictionary/keydictionarypage.h"
#include "shell/recentfiles.h"
#include "shell/stringgrid.h"
#include "support/formfixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {
constexpr int TrafficTab = 4;
constexpr int MemeTab = 9;

struct Shown {
    QList<QStringList> rows;
    QString text;
    QImage chart;
    QImage table; // as drawn, row colours included
};

Shown shown(const TMainForm &form)
{
    QCoreApplication::processEvents(); // the view's scroll bars follow its rows
    return {outputTable(form)->shownRows(), form.textPanel()->toPlainText(),
            form.chartStrip()->picture(), outputTable(form)->viewport()->grab().toImage()};
}

// Names a file on page c or d and waits for its analysis.
template <typename Page> bool analyseOn(TMainForm &form, int tab, const QString &path)
{
    clickTab(form, tab);
    form.findChild<QLineEdit *>(QString::fromLatin1(fileFieldName(tab + 1)))->setText(path);
    QSignalSpy finished(qobject_cast<Page *>(form.page(tab + 1)), &Page::analysisFinished);
    pressCalculate(form);
    return finished.wait(60000);
}
} // namespace

class KeptResultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareTestApplication(); }

    void resultComesBackAfterAnotherMethod_data();
    void resultComesBackAfterAnotherMethod();
    void fileResultComesBackWithoutReadingAgain_data();
    void fileResultComesBackWithoutReadingAgain();
    void resultComesBackInTheLanguageNowChosen();
    void lateResultShowsWhenTheMethodIsChosenAgain_data();
    void lateResultShowsWhenTheMethodIsChosenAgain();
    void stopIsOfferedOnlyWhileTheRunGoesOn();
};

void KeptResultsTest::resultComesBackAfterAnotherMethod_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("elsewhere");
    QTest::newRow("a, time table and chart") << 0 << TrafficTab;
    QTest::newRow("e, traffic table, after a") << TrafficTab << 0;
    QTest::newRow("b, text panel") << 1 << 6;
    QTest::newRow("g, keys in the text panel") << 6 << 1;
    QTest::newRow("k, table without a chart") << 10 << 0;
}

void KeptResultsTest::resultComesBackAfterAnotherMethod()
{
    QFETCH(int, tab);
    QFETCH(int, elsewhere);
    const auto form = makeShownForm();
    clickTab(*form, tab);
    pressCalculate(*form);
    const Shown before = shown(*form);
    QVERIFY(before.rows.size() > 1 || !before.text.isEmpty());

    clickTab(*form, elsewhere);
    pressCalculate(*form);
    const Shown other = shown(*form);
    QVERIFY(other.rows != before.rows || other.text != before.text);
    clickTab(*form, tab);
    const Shown after = shown(*form);
    QCOMPARE(after.rows, before.rows);
    QCOMPARE(after.text, before.text);
    QCOMPARE(after.chart, before.chart);
    QCOMPARE(after.table, before.table);
}

void KeptResultsTest::fileResultComesBackWithoutReadingAgain_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("c, key dictionary") << 2;
    QTest::newRow("d, file statistics") << 3;
}

// The file is gone by the time the user comes back: only a kept result can be shown.
void KeptResultsTest::fileResultComesBackWithoutReadingAgain()
{
    QFETCH(int, tab);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("qwerty\n123456\nqwerty\npassword\n");
    file.close();
    const auto form = makeShownForm();
    QVERIFY(tab == 2 ? analyseOn<KeyDictionaryPage>(*form, tab, path)
                     : analyseOn<FileStatisticsPage>(*form, tab, path));
    const Shown before = shown(*form);
    QVERIFY(QFile::remove(path));

    clickTab(*form, 0);
    pressCalculate(*form);
    clickTab(*form, tab);
    QCOMPARE(shown(*form).rows, before.rows);
    QCOMPARE(shown(*form).text, before.text);
    QCOMPARE(shown(*form).chart, before.chart);
}

void KeptResultsTest::lateResultShowsWhenTheMethodIsChosenAgain_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("c, key dictionary") << 2;
    QTest::newRow("d, file statistics") << 3;
}

// Calculate pressed, another method chosen before the dialog comes up, the result delivered
// meanwhile: coming back shows it, not what the page showed when it was left.
void KeptResultsTest::lateResultShowsWhenTheMethodIsChosenAgain()
{
    QFETCH(int, tab);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("qwerty\n123456\nqwerty\npassword\n");
    file.close();
    const auto form = makeShownForm();
    const auto analyse = [&form, tab](const QString &named) {
        return tab == 2 ? analyseOn<KeyDictionaryPage>(*form, tab, named)
                        : analyseOn<FileStatisticsPage>(*form, tab, named);
    };
    QVERIFY(analyse(path));
    const Shown first = shown(*form);

    // The list comes through a pipe, so it is still being read when the user moves on.
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto feed = [&pipe] {
        QFile writer(pipe);
        return writer.open(QIODevice::WriteOnly) && writer.write("abc\nabc\nxyz\n") == 12;
    };
    form->findChild<QLineEdit *>(QString::fromLatin1(fileFieldName(tab + 1)))->setText(pipe);
    QObject *page = form->page(tab + 1);
    // Both pages give the same signal.
    QSignalSpy finished(page, SIGNAL(analysisFinished()));
    pressCalculate(*form);
    clickTab(*form, 0);
    QVERIFY(feed());
    QVERIFY(finished.wait(60000));
    clickTab(*form, tab);
    const Shown late = shown(*form);
    QVERIFY(late.rows != first.rows);

    // The same list read while the page stays in view.
    QSignalSpy again(page, SIGNAL(analysisFinished()));
    pressCalculate(*form);
    QVERIFY(feed());
    QVERIFY(again.wait(60000));
    QCOMPARE(late.rows, shown(*form).rows);
    QCOMPARE(late.text, shown(*form).text);
    QCOMPARE(late.chart, shown(*form).chart);
}

void KeptResultsTest::resultComesBackInTheLanguageNowChosen()
{
    const auto form = makeShownForm();
    pressCalculate(*form); // page a, in Russian
    clickTab(*form, TrafficTab);
    form->setLanguage(Language::English);
    clickTab(*form, 0);
    const QList<QStringList> broughtBack = outputTable(*form)->shownRows();
    pressCalculate(*form);
    QCOMPARE(broughtBack, outputTable(*form)->shownRows());
}

void KeptResultsTest::stopIsOfferedOnlyWhileTheRunGoesOn()
{
    const auto form = makeShownForm();
    clickTab(*form, MemeTab);
    auto *stop = form->findChild<QPushButton *>(QStringLiteral("Button1"));
    QVERIFY(!stop->isEnabled());
    pressCalculate(*form);
    QVERIFY(stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(!stop->isEnabled());
    pressCalculate(*form);
    // The run ends without the button when another method is chosen.
    clickTab(*form, 0);
    clickTab(*form, MemeTab);
    QVERIFY(!form->frameTimer()->isActive());
    QVERIFY(!stop->isEnabled());
}

QTEST_MAIN(KeptResultsTest)
#include "keptresults_test.moc"
