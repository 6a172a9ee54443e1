// Kestrune — month and weekday names in a password, full and short, English and Russian
// (Latin and Cyrillic spellings), in any letter case.
#pragma once

#include "format/language.h"

#include <QtGlobal>
#include <array>
#include <string_view>

inline constexpr std::size_t MonthCount = 12;
inline constexpr std::size_t WeekdayCount = 7;
inline constexpr std::size_t DateNameCount = MonthCount + WeekdayCount;
extern const std::array<Bilingual, DateNameCount> DateNames; // January ... Sunday

// A date name in lower case (UTF-8) and the row of DateNames it counts for.
struct DateSpelling {
    std::string_view text;
    quint8 date;
};
inline constexpr std::array DateSpellings{
    // English months, full and short.
    DateSpelling{"january", 0}, DateSpelling{"jan", 0}, DateSpelling{"february", 1},
    DateSpelling{"feb", 1}, DateSpelling{"march", 2}, DateSpelling{"mar", 2},
    DateSpelling{"april", 3}, DateSpelling{"apr", 3}, DateSpelling{"may", 4},
    DateSpelling{"june", 5}, DateSpelling{"jun", 5}, DateSpelling{"july", 6},
    DateSpelling{"jul", 6}, DateSpelling{"august", 7}, DateSpelling{"aug", 7},
    DateSpelling{"september", 8}, DateSpelling{"sep", 8}, DateSpelling{"october", 9},
    DateSpelling{"oct", 9}, DateSpelling{"november", 10}, DateSpelling{"nov", 10},
    DateSpelling{"december", 11}, DateSpelling{"dec", 11},
    // Russian months in Latin letters, full and short.
    DateSpelling{"yanvar", 0}, DateSpelling{"yanv", 0}, DateSpelling{"fevral", 1},
    DateSpelling{"fev", 1}, DateSpelling{"mart", 2}, DateSpelling{"aprel", 3},
    DateSpelling{"mai", 4}, DateSpelling{"iyun", 5}, DateSpelling{"iyul", 6},
    DateSpelling{"avgust", 7}, DateSpelling{"avg", 7}, DateSpelling{"sentyabr", 8},
    DateSpelling{"sen", 8}, DateSpelling{"oktyabr", 9}, DateSpelling{"okt", 9},
    DateSpelling{"noyabr", 10}, DateSpelling{"noya", 10}, DateSpelling{"dekabr", 11},
    DateSpelling{"dek", 11},
    // Russian months in Cyrillic, full and short.
    DateSpelling{"январь", 0}, DateSpelling{"янв", 0}, DateSpelling{"февраль", 1},
    DateSpelling{"фев", 1}, DateSpelling{"март", 2}, DateSpelling{"мар", 2},
    DateSpelling{"апрель", 3}, DateSpelling{"апр", 3}, DateSpelling{"май", 4},
    DateSpelling{"июнь", 5}, DateSpelling{"июн", 5}, DateSpelling{"июль", 6},
    DateSpelling{"июл", 6}, DateSpelling{"август", 7}, DateSpelling{"авг", 7},
    DateSpelling{"сентябрь", 8}, DateSpelling{"сен", 8}, DateSpelling{"октябрь", 9},
    DateSpelling{"окт", 9}, DateSpelling{"ноябрь", 10}, DateSpelling{"ноя", 10},
    DateSpelling{"декабрь", 11}, DateSpelling{"дек", 11},
    // English weekdays, full and short.
    DateSpelling{"monday", 12}, DateSpelling{"mon", 12}, DateSpelling{"tuesday", 13},
    DateSpelling{"tue", 13}, DateSpelling{"wednesday", 14}, DateSpelling{"wed", 14},
    DateSpelling{"thursday", 15}, DateSpelling{"thu", 15}, DateSpelling{"friday", 16},
    DateSpelling{"fri", 16}, DateSpelling{"saturday", 17}, DateSpelling{"sat", 17},
    DateSpelling{"sunday", 18}, DateSpelling{"sun", 18},
    // Russian weekdays in Latin letters.
    DateSpelling{"ponedelnik", 12}, DateSpelling{"vtornik", 13}, DateSpelling{"sreda", 14},
    DateSpelling{"chetverg", 15}, DateSpelling{"pyatnica", 16}, DateSpelling{"pyatnitsa", 16},
    DateSpelling{"subbota", 17}, DateSpelling{"voskresenie", 18}, DateSpelling{"voskresenye", 18},
    // Russian weekdays in Cyrillic, full and short.
    DateSpelling{"понедельник", 12}, DateSpelling{"пн", 12}, DateSpelling{"вторник", 13},
    DateSpelling{"вт", 13}, DateSpelling{"среда", 14}, DateSpelling{"ср", 14},
    DateSpelling{"четверг", 15}, DateSpelling{"чт", 15}, DateSpelling{"пятница", 16},
    DateSpelling{"пт", 16}, DateSpelling{"суббота", 17}, DateSpelling{"сб", 17},
    DateSpelling{"воскресенье", 18}, DateSpelling{"вс", 18}};

// The dates the password names, one bit per row of DateNames: each spelling wherever it
// starts, A-Z and the Cyrillic capitals read as lower case. Each date counts once, whatever
// the spellings that name it.
quint32 namedDates(std::string_view password);
