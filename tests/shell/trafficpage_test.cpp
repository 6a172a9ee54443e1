// Kestrune tests — page "e": the traffic table and the byte-unit labels on the real window.
#include "support/formfixture.h"

#include "shell/messages.h"
#include "shell/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {
constexpr int TrafficTab = 4;

QString labelText(const TMainForm &form, int number)
{
    return form.findChild<QLabel *>(QStringLiteral("Label%1").arg(number))->text();
}

QComboBox *box(const TMainForm &form, const char *name)
{
    return form.findChild<QComboBox *>(QString::fromLatin1(name));
}

QCheckBox *decimalBox(const TMainForm &form)
{
    return form.findChild<QCheckBox *>(QStringLiteral("CheckBox10"));
}

void calculate(TMainForm &form, const QString &speed, int unit)
{
    clickTab(form, TrafficTab);
    box(form, "ComboBox6")->setEditText(speed);
    box(form, "ComboBox2")->setCurrentIndex(unit);
    pressCalculate(form);
}

const QString KibibyteRussian = QString(18, u' ') + QStringLiteral("1 024  / кибибайт");
const QString KilobyteRussian = QString(18, u' ') + QStringLiteral("1 000  / килобайт");
} // namespace

class TrafficPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareTestApplication(); }

    void startState();
    void decimalBoxRewritesLabelsButNotTable();
    void languageSwitchKeepsUnitAndRelabels();
    void calculateFillsFortyEightRows();
    void listedGigabyteSpeedRaisesNoError();
};

void TrafficPageTest::startState()
{
    const auto form = makeShownForm();
    QCOMPARE(box(*form, "ComboBox6")->currentText(), QString());
    QCOMPARE(box(*form, "ComboBox6")->count(), 15);
    QComboBox *units = box(*form, "ComboBox2");
    QCOMPARE(units->count(), 7);
    QCOMPARE(units->currentIndex(), 3);
    QCOMPARE(units->currentText(), QStringLiteral("Мбит/с"));
    QVERIFY(!decimalBox(*form)->isChecked());
    QCOMPARE(labelText(*form, 5), QString(22, u' ') + QStringLiteral("1  / байт"));
    QCOMPARE(labelText(*form, 6), KibibyteRussian);
    QCOMPARE(labelText(*form, 13), QStringLiteral(" 1.20892581961463E+0024 / йобибайт"));
}

void TrafficPageTest::decimalBoxRewritesLabelsButNotTable()
{
    const auto form = makeShownForm();
    calculate(*form, QStringLiteral("1"), 3);
    const QString binarySplit = outputTable(*form)->cell(2, 1);
    QCheckBox *decimal = decimalBox(*form);
    QTest::mouseClick(decimal, Qt::LeftButton, {}, QPoint(6, decimal->height() / 2));
    QVERIFY(decimal->isChecked());
    QCOMPARE(labelText(*form, 6), KilobyteRussian);
    QCOMPARE(outputTable(*form)->cell(2, 1), binarySplit);
    pressCalculate(*form);
    QCOMPARE(outputTable(*form)->cell(2, 1), QStringLiteral(" 7 МБайт 864 КБайт 320 Байт "));
}

void TrafficPageTest::languageSwitchKeepsUnitAndRelabels()
{
    const auto form = makeShownForm();
    box(*form, "ComboBox2")->setCurrentIndex(6);
    decimalBox(*form)->setChecked(true);
    form->setLanguage(Language::English);
    QComboBox *units = box(*form, "ComboBox2");
    QCOMPARE(units->count(), 7);
    QCOMPARE(units->currentIndex(), 6);
    QCOMPARE(units->itemText(0), QStringLiteral("Bytes/s"));
    QCOMPARE(units->itemText(3), QStringLiteral("Mbit/s"));
    QCOMPARE(labelText(*form, 6), QString(18, u' ') + QStringLiteral("1 000  / kilobyte"));
    QCOMPARE(labelText(*form, 11), QStringLiteral(" 1.00000000000000E+0018 / exabyte "));
    form->setLanguage(Language::Russian);
    QCOMPARE(labelText(*form, 6), KilobyteRussian);
}

void TrafficPageTest::calculateFillsFortyEightRows()
{
    const auto form = makeShownForm();
    Messages::takeRecorded();
    calculate(*form, QStringLiteral("1"), 3);
    StringGrid *table = outputTable(*form);
    QCOMPARE(table->rowCountValue(), 49);
    QCOMPARE(table->colCount(), 3);
    QCOMPARE(table->cell(0, 1), QStringLiteral("1 минута "));
    QCOMPARE(table->cell(1, 1), QString(14, u' ') + QStringLiteral("7 864 320 "));
    QCOMPARE(table->cell(2, 1), QStringLiteral(" 7 МБайт 512 КБайт "));
    QCOMPARE(table->cell(0, 48), QStringLiteral("12 месяцев "));
    QCOMPARE(form->state().marks.RowCounter, 48);
    QCOMPARE(Messages::takeRecorded(), QStringList());

    // The table on show is worded anew in the language chosen.
    form->setLanguage(Language::English);
    QCOMPARE(table->cell(0, 1), QStringLiteral("1 minute "));
    QCOMPARE(table->cell(2, 1), QStringLiteral(" 7 MBytes 512 KBytes "));
    QCOMPARE(table->rowCountValue(), 49);
}

void TrafficPageTest::listedGigabyteSpeedRaisesNoError()
{
    const auto form = makeShownForm();
    Messages::takeRecorded();
    box(*form, "ComboBox6")->setCurrentIndex(14); // "1000"
    calculate(*form, box(*form, "ComboBox6")->currentText(), 6);
    QCOMPARE(Messages::takeRecorded(), QStringList());
    QCOMPARE(outputTable(*form)->rowCountValue(), 49);
    QCOMPARE(outputTable(*form)->cell(2, 48),
             QStringLiteral(" 29 ЭБайт 317 ПБайт 480 ТБайт 992 ГБайт "));
}

QTEST_MAIN(TrafficPageTest)
#include "trafficpage_test.moc"
