// Kestrune — the command line as a process: Ctrl+C, a closed pipe, the terminal for progress
// and the master key, and writing the output once it is whole.
#pragma once

#include <QStringList>

// Runs arguments (arguments[0] is the program) and returns the exit status.
int runConsole(const QStringList &arguments);
