// Kestrune — the key-dictionary analysis: what a password list is made of, and how fast its
// masks fall.
#pragma once

#include "calc/bytecounter.h"
#include "calc/dictionary/keyboardfigures.h"
#include "calc/dictionary/passwordfamilies.h"
#include "calc/dictionary/passwordmasks.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// Distinct passwords, base words and masks are counted exactly, by fingerprint, up to this
// many in each reading thread's run (12 bytes each, 576 MiB at most, and a quarter more for
// those waiting to be sorted); beyond it their number is estimated by a DistinctSketch, within
// DistinctSketch::RelativeErrorBound, and memory stays as it is.
inline constexpr std::size_t ExactDistinctLimit = std::size_t{3} << 24; // 50 331 648

// The texts of the most common passwords and base words are kept in a heavy-hitters summary
// of SummaryEntries strings (and SummaryBytes of those longer than 16 bytes), masks in one
// of SummaryMasks; their counts come from the fingerprints, so the top lists stay exact
// while every string more common than the summary's undercount is held (at most twice the
// list's size divided by PrunedSummaryEntries). While the summary holds every distinct
// password, the figures of each are counted once at the end.
inline constexpr std::size_t SummaryEntries = std::size_t{1} << 19; // 524 288
inline constexpr std::size_t SummaryBytes = std::size_t{16} << 20;
inline constexpr std::size_t SummaryMasks = std::size_t{1} << 18;
// Once a summary has dropped a string it keeps this many: small enough for the cache.
inline constexpr std::size_t PrunedSummaryEntries = std::size_t{1} << 15; // 32 768

struct LengthRange {
    std::size_t shortest = 1;
    std::size_t longest = MaxListLineBytes;
};

// "8" or "6-12": lengths from 1 to MaxListLineBytes; nothing when the text is not that.
std::optional<LengthRange> readLengthRange(QStringView text);

// The page's inputs.
struct DictionaryInput {
    QString path;
    bool withCounts = false; // lines are "COUNT PASSWORD", as `sort | uniq -c` writes them
    std::size_t exactDistinctLimit = ExactDistinctLimit;
    // Only passwords of these lengths in bytes, or of this row of CharsetClasses, are
    // analysed; the others are counted as filtered out.
    std::optional<LengthRange> lengths = std::nullopt;
    std::optional<std::size_t> charsetClass = std::nullopt;
};

inline constexpr std::size_t TopMaskCount = 30;
inline constexpr std::size_t TopPasswordCount = 20;
inline constexpr std::size_t TopBaseWordCount = 20;

struct MaskFigure {
    QString mask;             // "?l?l?d"
    quint64 count = 0;        // passwords of this mask
    long double keyspace = 0; // passwords the mask stands for
    quint64 cumulative = 0;   // passwords cracked once this mask and the ones above it are tried
};

struct DictionaryReport {
    bool withCounts = false;
    quint64 passwords = 0;    // analysed passwords; a counted line adds its count
    quint64 emptyLines = 0;   // not analysed; counted lines with an empty password add their count
    quint64 tooLongLines = 0; // longer than MaxListLineBytes, skipped
    quint64 linesWithoutCount = 0; // with counts only: lines that do not start with one, skipped
    quint64 filteredOut = 0;       // passwords outside the input's filters
    bool filtered = false;         // the input had a filter
    // Distinct passwords and masks: exact, or beyond the exact limit the sketch's estimate
    // (then the flag is set; the estimate is within DistinctSketch::RelativeErrorBound).
    quint64 distinctPasswords = 0;
    quint64 distinctMasks = 0;
    bool distinctPasswordsEstimated = false;
    bool distinctMasksEstimated = false;

    std::vector<quint64> lengthCounts; // index: length in bytes; up to the longest password
    quint64 lengthTotal = 0;           // sum of the lengths of all analysed passwords
    std::array<quint64, CharsetClassCount> classCounts{}; // in CharsetClasses order
    FamilyCounts families;
    // Counted over the distinct passwords the summary holds, with their counts: every
    // distinct password unless keyboardEstimated.
    KeyboardCounts keyboard;
    bool keyboardEstimated = false;

    // The TopMaskCount most common masks (equal counts chosen by mask text), in the order
    // that cracks the most passwords per second: count / keyspace, largest first (equal:
    // larger count, then mask text). Their cumulative counts add up down the list.
    std::vector<MaskFigure> masks;
    std::vector<CountedPassword> topPasswords; // most common first; equal counts by bytes
    // Shown only for lists with counts or repeats (empty otherwise); passwords of digits and
    // specials alone have no base word.
    std::vector<CountedPassword> topBaseWords;

    // Set when that list may differ from the exact one: beyond the exact limit, or when the
    // least count shown is not above what the summary may have missed.
    bool passwordsEstimated = false;
    bool baseWordsEstimated = false;
    bool masksEstimated = false;

    int shortest() const; // 0 without passwords
    int longest() const;
    long double meanLength() const; // 0 without passwords
};

// Streams the file once, split at line boundaries between two threads when it is large; a
// pipe or a device is read on one thread from start to end, however long it waits for data.
// Returns nothing when cancelled; throws FileReadError when the file cannot be opened or a
// read fails. Progress counts the bytes read; itemProgress the lines read, of both threads
// together, without a total. Any bytes are accepted: NUL bytes, invalid UTF-8 and binary files give
// figures like any other lines.
std::optional<DictionaryReport> analyseDictionary(const DictionaryInput &input,
                                                  const CountControl &control = {});
