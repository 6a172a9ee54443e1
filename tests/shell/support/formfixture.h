// Kestrune tests — a shown main window with messages recorded instead of shown.
#pragma once

#include "shell/mainform.h"

#include <QStringList>
#include <memory>

class StringGrid;

// Prepares the application once (fonts, title) and records message boxes.
void prepareTestApplication();

// A fresh, shown main window at its design size.
std::unique_ptr<TMainForm> makeShownForm();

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
