// Kestrune — the files a command reads.
#include "cli/filesource.h"

namespace {
// Reading the already open standard input by name also serves a file redirected into it.
const QString StandardInputPath = QStringLiteral("/dev/stdin");

constexpr Bilingual OpenFailed{u"не удалось открыть «%1»: %2", u"cannot open '%1': %2"};
constexpr Bilingual ReadFailed{u"ошибка чтения «%1»: %2", u"error reading '%1': %2"};
} // namespace

QString sourcePath(const QString &source)
{
    return source == StandardInputName ? StandardInputPath : source;
}

QString unreadableSourceMessage(const FileReadError &error, const QString &source,
                                Language language)
{
    const Bilingual &text = error.stage() == FileReadError::Stage::Open ? OpenFailed : ReadFailed;
    return text.text(language).arg(source, error.reason());
}
