// Kestrune — reading a fixed text compiled in as a resource.
#pragma once

#include <QString>

// The UTF-8 text at a resource path without its final line break (a memo would otherwise
// show one empty line more), or an empty text when there is no such resource.
QString resourceText(const QString &path);
