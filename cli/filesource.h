// Kestrune — the files a command reads: "-" for standard input, the run's Ctrl+C and progress
// while reading, and the message when one cannot be read.
#pragma once

#include "calc/bytecounter.h"
#include "cli/context.h"
#include "format/language.h"

#include <QScopeGuard>
#include <QString>

// The name that stands for standard input.
inline const QString StandardInputName = QStringLiteral("-");

// The path to open for a source named on the command line.
QString sourcePath(const QString &source);

// Why source could not be read, in language.
QString unreadableSourceMessage(const FileReadError &error, const QString &source,
                                Language language);

// What read(path, control) gives for source, read with the run's cancel flag and showing its
// progress, which is finished however the reading ends.
template <typename Read>
auto readSource(const QString &source, const CliContext &context, Read &&read)
{
    CountControl control;
    control.cancelRequested = context.cancelRequested;
    if (context.progress) {
        control.progress = [&context, &source](quint64 done, quint64 size) {
            context.progress->advance(source, done, size);
        };
    }
    const auto finishProgress = qScopeGuard([&context] {
        if (context.progress)
            context.progress->finish();
    });
    return read(sourcePath(source), control);
}
