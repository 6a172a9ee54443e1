// Kestrune tests — a shown main window with messages recorded instead of shown.
#include "formfixture.h"

#include "shell/application.h"
#include "shell/catalogue.h"
#include "shell/messages.h"
#include "shell/methodpage.h"
#include "shell/pagecontrol.h"
#include "shell/settingsstore.h"
#include "shell/stringgrid.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

void prepareTestApplication()
{
    prepareApplication(*qApp);
    Messages::startRecording();
    // Removed when the test program ends.
    static const QTemporaryDir settingsFolder(QDir::tempPath() +
                                              QStringLiteral("/kestrune-settings-XXXXXX"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
}

QString settingsFilePath()
{
    return QSettings().fileName();
}

std::unique_ptr<TMainForm> makeShownForm()
{
    clearStoredSettings();
    return showForm();
}

std::unique_ptr<TMainForm> showForm()
{
    auto form = std::make_unique<TMainForm>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("main window not exposed");
    // The pages out of view are built once the window has painted.
    if (!QTest::qWaitFor([&] { return form->findChildren<MethodPage *>().size() == MethodCount; }))
        qWarning("the pages were not all built");
    QCoreApplication::processEvents();
    return form;
}

StringGrid *outputTable(const TMainForm &form)
{
    return form.findChild<StringGrid *>(QStringLiteral("StringGrid1"));
}

StringGrid *methodList(const TMainForm &form)
{
    return form.findChild<StringGrid *>(QStringLiteral("StringGrid2"));
}

void clickTab(TMainForm &form, int index)
{
    QTabBar *tabs = form.pageControl()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

void clickListRow(TMainForm &form, int row)
{
    StringGrid *list = methodList(form);
    list->scrollTo(list->model()->index(row, 1));
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void pressCalculate(TMainForm &form)
{
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
}
