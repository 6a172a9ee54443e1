// Kestrune — the speed units of the traffic and epidemic pages.
#pragma once

#include "format/language.h"

#include <QtGlobal>
#include <array>

// The unit lists in list order; a kilobit is 1024 bits.
inline constexpr std::array<Bilingual, 7> SpeedUnitNames = {{
    {u"Байт/с", u"Bytes/s"},
    {u"Кбит/с", u"Kbit/s"},
    {u"КБайт/с", u"KBytes/s"},
    {u"Мбит/с", u"Mbit/s"},
    {u"МБайт/с", u"MBytes/s"},
    {u"Гбит/с", u"Gbit/s"},
    {u"ГБайт/с", u"GBytes/s"},
}};

// Bytes per second of one unit, by list index.
inline constexpr std::array<qint32, 7> SpeedFactors = {1,       128,       1024,      131072,
                                                       1048576, 134217728, 1073741824};

// The bytes per second of one unit of list item itemIndex; a value typed instead of a listed
// unit (no item, index -1) counts as bytes per second.
constexpr qint32 SpeedFactor(int itemIndex)
{
    if (itemIndex < 0 || itemIndex >= static_cast<int>(SpeedFactors.size()))
        return 1;
    return SpeedFactors[static_cast<std::size_t>(itemIndex)];
}
