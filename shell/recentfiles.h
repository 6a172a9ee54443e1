// Kestrune — the files last opened on the pages that take a file ("c" and "d"), newest
// first, as the "Файл" menu offers them again.
#pragma once

#include <QList>
#include <QString>

struct RecentFile {
    int method; // the page it was opened on: 3 ("c") or 4 ("d")
    QString path;

    bool operator==(const RecentFile &) const = default;
};

inline constexpr int RecentFileLimit = 8;

// The object name of the file-name field of the page of method, or nullptr when the page
// takes no file.
const char *fileFieldName(int method);

// files with file put first: an earlier entry for the same file on the same page goes, and
// so does whatever falls beyond the limit.
QList<RecentFile> withRecentFile(QList<RecentFile> files, const RecentFile &file);
