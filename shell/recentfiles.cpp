// Kestrune — the files last opened on the pages that take a file.
#include "shell/recentfiles.h"

#include <array>

namespace {
struct FileField {
    int method;
    const char *field;
};
constexpr std::array<FileField, 2> FileFields = {{{3, "StrFile2"}, {4, "StFile"}}};
} // namespace

const char *fileFieldName(int method)
{
    for (const FileField &entry : FileFields) {
        if (entry.method == method)
            return entry.field;
    }
    return nullptr;
}

QList<RecentFile> withRecentFile(QList<RecentFile> files, const RecentFile &file)
{
    files.removeAll(file);
    files.prepend(file);
    if (files.size() > RecentFileLimit)
        files.resize(RecentFileLimit);
    return files;
}
