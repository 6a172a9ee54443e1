// Kestrune — web pages handed to the desktop's default browser, behind a seam that tests
// can record so that no test ever starts a browser.
#pragma once

#include <QStringList>

class QUrl;

namespace WebLinks {
// Hands an http or https address to the system; any other address (a local file, a
// program, a script) is refused. Returns whether the address was handed over; whether a
// browser then shows it is not reported.
bool open(const QUrl &address);

// While recording, addresses that would be handed over are collected instead.
void startRecording();
QStringList takeRecorded();
} // namespace WebLinks
