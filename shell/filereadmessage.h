// Kestrune — the message a page shows when the file it was to read could not be read.
#pragma once

#include "format/language.h"

#include <QString>

class FileReadError;

// Names the file and the system's reason, ending in a full stop.
QString fileReadMessage(const FileReadError &error, Language language);
