// Kestrune — the "Файл" menu's result items and its recent files.
#include "shell/filemenu.h"

#include "shell/captions.h"
#include "shell/catalogue.h"
#include "shell/chartstrip.h"
#include "shell/pagehost.h"
#include "shell/pages/keydictionary/maskplansaving.h"
#include "shell/resultexport.h"
#include "shell/resultprinter.h"
#include "shell/resultsaving.h"
#include "shell/stringgrid.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
FileDialogKind saveDialogOf(ResultPart part)
{
    switch (part) {
    case ResultPart::Table:
        return FileDialogKind::SaveTable;
    case ResultPart::Text:
        return FileDialogKind::SaveText;
    case ResultPart::Chart:
        break;
    }
    return FileDialogKind::SaveChart;
}

// "&1 d: /path/file", the ampersands of the path shown as such.
QString recentItemText(int position, const RecentFile &file)
{
    QString path = QDir::toNativeSeparators(file.path);
    path.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2: %3").arg(position).arg(methodLetter(file.method)).arg(path);
}
} // namespace

FileMenu::FileMenu(PageHost &host, QMenu *menu, QAction *before) : QObject(menu), m_host(host)
{
    m_saveTable = addItem(menu, before, "N7", QKeySequence::Save);
    m_saveText = addItem(menu, before, "N8", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_saveChart = addItem(menu, before, "N9", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    m_saveMaskPlan = addItem(menu, before, "N14", QKeySequence());
    menu->insertSeparator(before);
    m_print = addItem(menu, before, "N10", QKeySequence::Print);
    menu->insertSeparator(before);
    m_recentMenu = new QMenu(captionOf("N11").text(Language::Russian), menu);
    m_recentMenu->setObjectName(QStringLiteral("N11"));
    menu->insertMenu(before, m_recentMenu);
    menu->insertSeparator(before);
    m_recentEnd = m_recentMenu->addSeparator();
    QAction *clear = m_recentMenu->addAction(captionOf("N12").text(Language::Russian));
    clear->setObjectName(QStringLiteral("N12"));
    connect(clear, &QAction::triggered, this, [this] { setRecentFiles({}); });
    rebuildRecentMenu();

    connect(m_saveTable, &QAction::triggered, this, [this] { save(ResultPart::Table); });
    connect(m_saveText, &QAction::triggered, this, [this] { save(ResultPart::Text); });
    connect(m_saveChart, &QAction::triggered, this, [this] { save(ResultPart::Chart); });
    connect(m_saveMaskPlan, &QAction::triggered, this, [this] {
        if (const KeyDictionaryPage *page = pageShowingMaskPlan(m_host))
            saveMaskPlan(m_host, *page);
    });
    connect(m_print, &QAction::triggered, this, [this] {
        if (shownResultParts(m_host).any())
            previewPrint(m_host);
    });

    // The items follow what the output area shows.
    connect(menu, &QMenu::aboutToShow, this, &FileMenu::updateItems);
    const QAbstractItemModel *table = m_host.outputTable()->model();
    connect(table, &QAbstractItemModel::dataChanged, this, &FileMenu::scheduleUpdate);
    connect(table, &QAbstractItemModel::rowsInserted, this, &FileMenu::scheduleUpdate);
    connect(table, &QAbstractItemModel::rowsRemoved, this, &FileMenu::scheduleUpdate);
    connect(table, &QAbstractItemModel::columnsInserted, this, &FileMenu::scheduleUpdate);
    connect(table, &QAbstractItemModel::columnsRemoved, this, &FileMenu::scheduleUpdate);
    connect(m_host.textPanel(), &QPlainTextEdit::textChanged, this, &FileMenu::scheduleUpdate);
    for (QObject *part :
         {static_cast<QObject *>(m_host.outputTable()), static_cast<QObject *>(m_host.textPanel()),
          static_cast<QObject *>(m_host.chartStrip())})
        part->installEventFilter(this);
    updateItems();
}

QAction *FileMenu::addItem(QMenu *menu, QAction *before, const char *name, const QKeySequence &keys)
{
    auto *item = new QAction(captionOf(name).text(Language::Russian), menu);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(keys);
    menu->insertAction(before, item);
    return item;
}

bool FileMenu::eventFilter(QObject *, QEvent *event)
{
    // A new picture is painted; the strip and the table come and go with the method.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
        event->type() == QEvent::Paint)
        scheduleUpdate();
    return false;
}

// Many changes come at once (a table is written cell by cell): one update after them.
void FileMenu::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_updatePending = false;
        updateItems();
    });
}

void FileMenu::updateItems()
{
    const ResultParts parts = shownResultParts(m_host);
    m_saveTable->setEnabled(parts.table);
    m_saveText->setEnabled(parts.text);
    m_saveChart->setEnabled(parts.chart);
    m_saveMaskPlan->setEnabled(pageShowingMaskPlan(m_host) != nullptr);
    m_print->setEnabled(parts.any());
}

void FileMenu::save(ResultPart part)
{
    const ResultParts parts = shownResultParts(m_host);
    const bool shown = part == ResultPart::Table  ? parts.table
                       : part == ResultPart::Text ? parts.text
                                                  : parts.chart;
    if (!shown)
        return;
    const FileDialogKind dialog = saveDialogOf(part);
    if (const std::optional<QString> path = saveResultPart(m_host, part, folder(dialog)))
        rememberFolder(dialog, QFileInfo(*path).absolutePath());
}

QString FileMenu::folder(FileDialogKind dialog) const
{
    return m_folders[static_cast<std::size_t>(dialog)];
}

void FileMenu::rememberFolder(FileDialogKind dialog, const QString &folder)
{
    m_folders[static_cast<std::size_t>(dialog)] = folder;
    storeFolder(dialog, folder);
}

void FileMenu::addRecentFile(const RecentFile &file)
{
    setRecentFiles(withRecentFile(m_recentFiles, file));
}

void FileMenu::removeRecentFile(const RecentFile &file)
{
    QList<RecentFile> files = m_recentFiles;
    files.removeAll(file);
    setRecentFiles(files);
}

void FileMenu::restore(const StoredSettings &stored)
{
    m_folders = stored.folders;
    m_recentFiles = stored.recentFiles;
    rebuildRecentMenu();
}

void FileMenu::forget()
{
    m_folders = {};
    m_recentFiles.clear();
    rebuildRecentMenu();
}

void FileMenu::setRecentFiles(const QList<RecentFile> &files)
{
    if (files == m_recentFiles)
        return;
    m_recentFiles = files;
    storeRecentFiles(files);
    rebuildRecentMenu();
}

void FileMenu::rebuildRecentMenu()
{
    // The list changes while one of its items is being triggered: items go later.
    for (QAction *item : std::as_const(m_recentItems)) {
        m_recentMenu->removeAction(item);
        item->setObjectName(QString());
        item->deleteLater();
    }
    m_recentItems.clear();
    for (int index = 0; index < m_recentFiles.size(); ++index) {
        const RecentFile file = m_recentFiles[index];
        auto *item = new QAction(recentItemText(index + 1, file), m_recentMenu);
        item->setObjectName(QStringLiteral("RecentFile%1").arg(index + 1));
        connect(item, &QAction::triggered, this, [this, file] { Q_EMIT recentFileChosen(file); });
        m_recentMenu->insertAction(m_recentEnd, item);
        m_recentItems.append(item);
    }
    m_recentMenu->menuAction()->setEnabled(!m_recentFiles.isEmpty());
}
