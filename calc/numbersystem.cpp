// Kestrune — writing whole numbers in any base from 2 to 36.
#include "calc/numbersystem.h"

#include "format/errors.h"

QChar GetChar(qint32 d)
{
    return d < 10 ? QChar(u'0' + d) : QChar(u'A' + d - 10);
}

QString Dec2X(quint32 value, qint32 base)
{
    const auto unsignedBase = static_cast<quint32>(base);
    if (unsignedBase <= 1) {
        if (unsignedBase == 0)
            throw ConversionError("Основание системы счисления должно быть больше 0");
        return QString(static_cast<qsizetype>(value), u'0');
    }
    // Every negative base is above 36 when taken unsigned.
    if (unsignedBase > 36)
        throw ConversionError("Основание системы счисления должно лежать в пределах от 1 до 36");

    QString digits;
    do {
        digits.prepend(GetChar(static_cast<qint32>(value % unsignedBase)));
        value /= unsignedBase;
    } while (value >= 2);
    if (value == 1)
        digits.prepend(u'1');
    return digits;
}
