// Kestrune — how a command-line run ends early, besides the calculations' own errors
// (format/errors.h), which end it with exit status 1.
#pragma once

#include <QString>

// A command line the program cannot run: the message names the option and says why.
// Ends the run with exit status 2.
class UsageError {
public:
    explicit UsageError(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Ctrl+C stopped the run before it finished: nothing is written, exit status 130.
struct Interrupted {};
