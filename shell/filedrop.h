// Kestrune — files dropped on the window. Fields would take a dropped file's name as text;
// over them too a dropped file is the window's to open.
#pragma once

#include <QObject>

class QMimeData;
class QWidget;

// The first local file a drag carries that can be opened (anything but a folder); empty
// when it carries none.
QString droppedFile(const QMimeData *data);

class FileDropCatcher : public QObject {
    Q_OBJECT
public:
    // Takes file drops on window and on each of its widgets that take drops of their own.
    explicit FileDropCatcher(QWidget *window);

Q_SIGNALS:
    void fileDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
