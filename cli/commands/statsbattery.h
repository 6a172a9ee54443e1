// Kestrune — "stats --battery": the statistical test battery on files, as page "d" shows it.
#pragma once

#include "cli/command.h"

#include <QStringList>
#include <vector>

// The options the battery adds to "stats".
std::vector<CommandOption> batteryOptions();
// Whether the arguments ask for the battery, FIPS 140-2, the bit figures, the sequences or
// the tests' parameters.
bool wantsBattery(const CommandArguments &arguments);
// One table per file: a row per test, then the FIPS counts and the bit figures under their
// section titles; json adds every P-value of every sequence. The byte tables' options are
// refused with it.
Report batteryTables(const CommandArguments &arguments, const CliContext &context,
                     const QStringList &byteTableOptions);
