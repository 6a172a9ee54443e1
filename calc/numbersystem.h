// Kestrune — writing whole numbers in any base from 2 to 36.
#pragma once

#include <QString>

// The digit character of d (0..35): "0".."9", then "A".."Z".
QChar GetChar(qint32 d);

// value written in base, most significant digit first. Base 1 gives value zeros; base 0,
// a negative base or one above 36 raise ConversionError.
QString Dec2X(quint32 value, qint32 base);
