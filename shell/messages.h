// Kestrune — message boxes and the open-file dialog, behind a seam that tests can answer
// in advance so that no test waits in a modal loop.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

inline constexpr char16_t ApplicationTitle[] = u"Kestrune ver 5.0";

class QMessageBox;

namespace Messages {
// A modal message box with an OK button, titled with the application title.
void show(QWidget *parent, const QString &text);
// The box show() opens: at least wide enough for its whole title.
std::unique_ptr<QMessageBox> makeBox(QWidget *parent, const QString &text);

// While recording, messages are collected instead of shown (for tests).
void startRecording();
QStringList takeRecorded();
} // namespace Messages

struct OpenFileRequest {
    QString title;
    QString filter;         // "All files (*.*)|*.*|Text files (*.txt)|*.txt"
    int selectedFilter = 0; // index into the filter list
    QString startName;      // the name last chosen in the dialog
};

namespace FileDialogs {
// The chosen file's full path, or an empty text when the user cancelled.
QString openFile(QWidget *parent, const OpenFileRequest &request);

// Tests: the next openFile returns name without showing a dialog (empty: a cancel).
void setNextFileName(const QString &name);
} // namespace FileDialogs
