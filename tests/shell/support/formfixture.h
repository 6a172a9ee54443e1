// Kestrune tests — a shown main window with messages recorded instead of shown.
#pragma once

#include "shell/mainform.h"

#include <QStringList>
#include <memory>

class StringGrid;

// Prepares the application once (fonts, title), records message boxes and keeps the
// settings in a temporary folder of the test program's own.
void prepareTestApplication();
// The settings file in that folder.
QString settingsFilePath();

// A fresh, shown main window at its design size, with nothing stored.
std::unique_ptr<TMainForm> makeShownForm();
// A shown main window that starts from whatever is stored, as after a restart.
std::unique_ptr<TMainForm> showForm();

// Finds a child by object name and fails the running test when it is missing.
template <typename T> T *child(const QObject &parent, const QString &name)
{
    return parent.findChild<T *>(name);
}

StringGrid *outputTable(const TMainForm &form);
StringGrid *methodList(const TMainForm &form);

// Simulates a user click on tab `index` / list row `row`.
void clickTab(TMainForm &form, int index);
void clickListRow(TMainForm &form, int row);
void pressCalculate(TMainForm &form);
