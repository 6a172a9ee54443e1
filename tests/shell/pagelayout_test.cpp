// Kestrune tests — every page's controls fit their texts and stay apart, in both languages and
// after switching back and forth.
#include "support/formfixture.h"

#include "shell/methodpage.h"
#include "shell/pagecontrol.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {
// A pixel or two less than the hint is the design's own field height, not a squeezed row.
constexpr int SquashTolerance = 2;

using Languages = QList<Language>;

// The flag of another language; the start language needs no click (its design captions stay).
void chooseLanguage(TMainForm &form, Language language)
{
    if (form.language() == language)
        return;
    const auto name = language == Language::Russian ? QStringLiteral("SpeedButton2")
                                                    : QStringLiteral("SpeedButton3");
    QTest::mouseClick(form.findChild<QToolButton *>(name), Qt::LeftButton);
    QCoreApplication::processEvents();
}

QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        text = group->title();
    else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        text = combo->currentText();
    return QStringLiteral("%1 \"%2\" at (%3,%4 %5×%6, needs %7×%8)")
        .arg(widget->objectName(), text)
        .arg(widget->x())
        .arg(widget->y())
        .arg(widget->width())
        .arg(widget->height())
        .arg(widget->sizeHint().width())
        .arg(widget->sizeHint().height());
}

// A widget whose text is drawn in less room than the text needs.
bool isClipped(const QWidget *widget)
{
    const QSize needed = widget->sizeHint();
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->minimumSizeHint().width() > group->width();
    // Every choice of a list must read whole once chosen, not only the one chosen now.
    if (const auto *combo = qobject_cast<const QComboBox *>(widget);
        combo && !combo->isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const int room =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        for (int item = 0; item < combo->count(); ++item) {
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(item)) > room)
                return true;
        }
        return false;
    }
    // A check box's hint adds a little room above and below its text; only the text counts.
    if (qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget))
        return needed.width() > widget->width() ||
               widget->fontMetrics().height() > widget->height();
    return false;
}

// Plain containers whose children are the page's own controls; the insides of a combo box or
// an edit are the widget's own business.
bool isContainer(const QWidget *widget)
{
    return qobject_cast<const MethodPage *>(widget) || qobject_cast<const QGroupBox *>(widget) ||
           widget->metaObject() == &QWidget::staticMetaObject ||
           widget->metaObject() == &QFrame::staticMetaObject;
}

void collectProblems(const QWidget *container, const QString &where, QStringList &problems)
{
    QList<const QWidget *> shown;
    for (const QObject *object : container->children()) {
        const auto *widget = qobject_cast<const QWidget *>(object);
        if (widget && !widget->isWindow() && widget->isVisibleTo(container))
            shown.append(widget);
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QWidget *widget = shown[i];
        if (isClipped(widget))
            problems.append(where + QStringLiteral(": clipped ") + describe(widget));
        // A page taller than the page control's room has its layout squeeze rows together.
        if (widget->height() + SquashTolerance < widget->minimumSizeHint().height())
            problems.append(where + QStringLiteral(": squashed ") + describe(widget));
        if (!container->rect().contains(widget->geometry()))
            problems.append(where + QStringLiteral(": beyond its container ") + describe(widget));
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            if (widget->geometry().intersects(shown[j]->geometry()))
                problems.append(where + QStringLiteral(": ") + describe(widget) +
                                QStringLiteral(" overlaps ") + describe(shown[j]));
        }
        if (isContainer(widget))
            collectProblems(widget, where, problems);
    }
}

// Shows every page in turn and lists what does not fit on it.
QStringList problemsOnEveryPage(TMainForm &form, Language language)
{
    QStringList problems;
    PageControl *pages = form.pageControl();
    for (int index = 0; index < pages->pageCount(); ++index) {
        clickTab(form, index);
        QCoreApplication::processEvents();
        const QWidget *page = pages->page(index);
        const QString where = QStringLiteral("page %1 in %2")
                                  .arg(QString(QChar(u'a' + index)),
                                       language == Language::Russian ? QStringLiteral("Russian")
                                                                     : QStringLiteral("English"));
        collectProblems(page, where, problems);
        for (const QWidget *outer = page->parentWidget(); outer; outer = outer->parentWidget()) {
            if (!outer->rect().contains(QRect(page->mapTo(outer, QPoint(0, 0)), page->size())))
                problems.append(where + QStringLiteral(": the page is cut by ") +
                                outer->objectName());
        }
    }
    return problems;
}
} // namespace

class PageLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareTestApplication(); }

    void controlsFitTheirTextsAndStayApart_data();
    void controlsFitTheirTextsAndStayApart();
    void windowButtonsFitTheirTexts_data();
    void windowButtonsFitTheirTexts();
    void batteryFieldsFitTheirTexts_data();
    void batteryFieldsFitTheirTexts();
};

void PageLayoutTest::controlsFitTheirTextsAndStayApart_data()
{
    QTest::addColumn<Languages>("languages");
    QTest::newRow("Russian at start") << Languages{Language::Russian};
    QTest::newRow("English") << Languages{Language::English};
    QTest::newRow("English, then Russian") << Languages{Language::English, Language::Russian};
    QTest::newRow("Russian, English, Russian, English")
        << Languages{Language::Russian, Language::English, Language::Russian, Language::English};
}

// Each language's pages are all shown before the next switch: a page first shown in one
// language must not keep that language's sizes in the other.
void PageLayoutTest::controlsFitTheirTextsAndStayApart()
{
    QFETCH(Languages, languages);
    const auto form = makeShownForm();
    QStringList problems;
    for (const Language language : languages) {
        chooseLanguage(*form, language);
        problems += problemsOnEveryPage(*form, language);
    }
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0)));
}

void PageLayoutTest::windowButtonsFitTheirTexts_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Russian") << Language::Russian;
    QTest::newRow("English") << Language::English;
}

// The buttons beside the pages keep their design sizes; their captions must fit them.
void PageLayoutTest::windowButtonsFitTheirTexts()
{
    QFETCH(Language, language);
    const auto form = makeShownForm();
    chooseLanguage(*form, language == Language::Russian ? Language::English : Language::Russian);
    chooseLanguage(*form, language);
    for (const char *name : {"BitBtn1", "SpeedButton1"}) {
        const auto *button = form->findChild<QAbstractButton *>(QString::fromLatin1(name));
        QVERIFY2(!isClipped(button), qPrintable(describe(button)));
    }
}

void PageLayoutTest::batteryFieldsFitTheirTexts_data()
{
    QTest::addColumn<Languages>("languages");
    QTest::newRow("Russian") << Languages{Language::Russian};
    QTest::newRow("English, then Russian") << Languages{Language::English, Language::Russian};
    QTest::newRow("Russian, then English") << Languages{Language::Russian, Language::English};
}

// Page "d" with the battery chosen from the keyboard: the fields of both its tabs.
void PageLayoutTest::batteryFieldsFitTheirTexts()
{
    QFETCH(Languages, languages);
    const auto form = makeShownForm();
    constexpr int FilePage = 3;
    clickTab(*form, FilePage);
    auto *mode = form->findChild<QComboBox *>(QStringLiteral("CBox_mode"));
    mode->setFocus();
    QTest::keyClick(mode, Qt::Key_Down);
    auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("BatteryFields"));
    QStringList problems;
    for (const Language language : languages) {
        chooseLanguage(*form, language);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(tab).center());
            QCoreApplication::processEvents();
            QCOMPARE(tabs->currentIndex(), tab);
            const QString where = QStringLiteral("battery, tab %1").arg(tab);
            collectProblems(form->pageControl()->page(FilePage), where, problems);
            collectProblems(tabs->currentWidget(), where, problems);
        }
    }
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0)));
}

QTEST_MAIN(PageLayoutTest)
#include "pagelayout_test.moc"
