// Kestrune — the command line: every calculator of the window, run from its arguments. The
// run builds its whole output before anything is written, so a failure never leaves half a
// line behind.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CliContext;

namespace ExitStatus {
inline constexpr int Success = 0;
inline constexpr int Failure = 1;       // a calculation failed or a file could not be read
inline constexpr int Usage = 2;         // the command line cannot be run
inline constexpr int Interrupted = 130; // stopped by the cancel flag (Ctrl+C)
} // namespace ExitStatus

struct CliResult {
    int exitStatus = ExitStatus::Success;
    QByteArray output; // for standard output, whole
    QString errors;    // for standard error: whole lines, each ended by a line break
};

// Runs the command line arguments (arguments[0] is the program) in context.
CliResult runCli(const QStringList &arguments, const CliContext &context);
