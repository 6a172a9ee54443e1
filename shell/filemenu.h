// Kestrune — the "Файл" menu's result items (save the table, the text, the chart or page
// "c"'s mask plan; print) and its recent files. An item with nothing to save for what the
// output area shows is disabled. The last folder of each file dialog and the recent files
// are kept as soon as they change.
#pragma once

#include "shell/recentfiles.h"
#include "shell/settingsstore.h"

#include <QObject>
#include <array>

class PageHost;
class QAction;
class QMenu;
enum class ResultPart;

class FileMenu : public QObject {
    Q_OBJECT
public:
    // Puts the items into menu, before the item `before`.
    FileMenu(PageHost &host, QMenu *menu, QAction *before);

    QString folder(FileDialogKind dialog) const;
    // The folder of a file just chosen in dialog.
    void rememberFolder(FileDialogKind dialog, const QString &folder);
    const QList<RecentFile> &recentFiles() const { return m_recentFiles; }
    // A file was opened on its page: it goes first in the list.
    void addRecentFile(const RecentFile &file);
    void removeRecentFile(const RecentFile &file);
    // Takes over stored folders and files without storing them again.
    void restore(const StoredSettings &stored);
    // Forgets every folder and file (the settings were reset).
    void forget();

    // Enables the items for what the output area shows now.
    void updateItems();

Q_SIGNALS:
    // The user chose a file of the recent list.
    void recentFileChosen(const RecentFile &file);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addItem(QMenu *menu, QAction *before, const char *name, const QKeySequence &keys);
    void scheduleUpdate();
    void save(ResultPart part);
    void setRecentFiles(const QList<RecentFile> &files);
    void rebuildRecentMenu();

    PageHost &m_host;
    QAction *m_saveTable;
    QAction *m_saveText;
    QAction *m_saveChart;
    QAction *m_saveMaskPlan;
    QAction *m_print;
    QMenu *m_recentMenu;
    QAction *m_recentEnd; // the separator above "Очистить список"
    QList<QAction *> m_recentItems;
    std::array<QString, FileDialogKinds> m_folders;
    QList<RecentFile> m_recentFiles;
    bool m_updatePending = false;
};
