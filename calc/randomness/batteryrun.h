// Kestrune — the statistical test battery over a file: its bits cut into sequences of n bits,
// every test on each sequence on all cores, and the FIPS 140-2 counts and the bit figures
// over the whole file, read once. Memory follows the sequence length, not the file.
#pragma once

#include "calc/bytecounter.h"
#include "calc/randomness/battery.h"
#include "calc/randomness/bitfigures.h"
#include "calc/randomness/fips140.h"
#include "calc/randomness/summary.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

inline constexpr std::size_t DefaultSequenceBits = 1000000;

struct BatteryOptions {
    bool sequenceTests = true;
    // n; a sequence has at least 1 bit.
    std::size_t sequenceBits = DefaultSequenceBits;
    // How many sequences from the start of the file; 0: every whole sequence it holds. A
    // shorter last piece is not tested.
    std::size_t sequences = 0;
    BatteryParameters parameters; // within their bounds for n
    bool fips = false;            // FIPS 140-2 on the whole file
    bool bitFigures = false;      // the bit figures of the whole file
    // Worker threads; 0: one per core the process may use.
    int threads = 0;
};

// One test of the battery over the sequences.
struct BatteryTestOutcome {
    std::vector<BatteryResult> perSequence; // in file order
    // One per P-value the test gives (per template, per state, forward and backward), over
    // the sequences it applied to; empty when it applied to none.
    std::vector<SequenceSummary> summaries;
    // Why the test applied to no sequence: the first sequence's reason.
    std::optional<Bilingual> notApplicable;

    // The summary to show for the test: a failing one first, then the lowest proportion,
    // then the lowest uniformity P-value.
    std::size_t worst() const;
    bool passed() const;
};

// A summary passes when its proportion lies in the acceptable range and its P-values spread
// evenly (or are too few to judge).
bool summaryPasses(const SequenceSummary &summary);

struct BatteryReport {
    std::size_t sequenceBits = 0;
    BatteryParameters parameters;
    std::size_t sequences = 0; // tested
    quint64 bytesRead = 0;
    std::vector<BatteryTestOutcome> tests; // in the order of batteryTests(); empty without them
    std::optional<FipsCounts> fips;
    std::optional<BitFigures> bitFigures;
};

// Reads the file from start to end through the file reader, testing each sequence as soon as
// it is read while the next are read; progress counts the bytes read and tested against the
// bytes the run needs, itemProgress the sequences tested against those the run tests (0 when
// the file's size is not known and no number was asked for). Returns nothing when cancelled; throws
// FileReadError when the file cannot be opened or a read fails, CalculationError for a sequence
// length of 0 or a parameter that parameterRefusal refuses.
std::optional<BatteryReport> runBattery(const QString &path, const BatteryOptions &options,
                                        const CountControl &control = {});
