// Kestrune — the traffic calculator: data volume moved at a speed over 48 periods.
#pragma once

#include "format/language.h"

#include <QString>
#include <array>

// One row of the table: a period of multiplier × stepSeconds seconds, labelled
// "count <unit word>" (unitWord 2 minutes, 3 hours, 4 days, 5 months).
struct TrafficPeriod {
    qint32 count;
    quint8 unitWord;
    qint32 multiplier;
    qint64 stepSeconds;
};

inline constexpr int TrafficRowCount = 48;
extern const std::array<TrafficPeriod, TrafficRowCount> TrafficPeriods;

// The name of a byte unit in binary reckoning (powers of 1024) and in decimal (powers of 1000).
struct ByteUnitName {
    Bilingual binary;
    Bilingual decimal;
};

// Byte units 0 (byte) to 8 (yottabyte).
extern const std::array<ByteUnitName, 9> ByteUnitNames;
// The short unit words of the unit split, the same in both reckonings.
extern const std::array<Bilingual, 9> ByteUnitTags;

// The size of unit n (1024^n when binary, else 1000^n) as grouped digits, then " / ".
QString KMG_Bytes(quint8 n, bool binary);
// The caption of the label of byte unit k: its size and its name.
QString ByteUnitLabel(int k, bool binary, Language language);

// The volume in bytes moved at bytesPerSecond during period.
long double TrafficVolume(long double bytesPerSecond, const TrafficPeriod &period);
// A volume as grouped digits; a negative volume carries "-" right before its digits.
QString TrafficBytesText(long double bytes);
// The unit split of a volume: " " then every non-zero unit from the largest down, each as
// its count, a blank, its word and a blank. A negative volume gets "-" before the first
// count; a volume of 2^128 bytes or more gets a text saying so.
QString RaschetTraffic(long double bytes, bool decimal, Language language);

struct TrafficInput {
    QString speedText;
    int unitIndex = 0; // item index of the speed-unit list
    bool decimal = false;
    Language language = Language::Russian;
};

// The three cells of one table row: period, volume in bytes, unit split.
struct TrafficRow {
    QString period;
    QString bytes;
    QString split;
};

std::array<TrafficRow, TrafficRowCount> TrafficTable(const TrafficInput &input);
