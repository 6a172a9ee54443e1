// Kestrune — the message a page shows when the file it was to read could not be read.
#pragma once

#include "format/language.h"
#include "shell/backgroundwork.h"

#include <QString>

class FileReadError;
class PageHost;

// Names the file and the system's reason, ending in a full stop.
QString fileReadMessage(const FileReadError &error, Language language);

// What a page's background read that failed hands back: its message. Deliveries run only while
// the page's work, and so the page, is there; the window outlives both.
BackgroundWork::Delivery readFailureDelivery(PageHost &host, const FileReadError &error,
                                             Language language);
