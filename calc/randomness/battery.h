// Kestrune — the statistical test battery for random bits of NIST SP 800-22 Rev. 1a ("the
// publication" in these files), one plain function of a bit sequence per test, each in the
// file of its family:
//   bitsequence       bits of bytes or of a text, most significant bit first
//   testresult        the P-values of one test on one sequence, or why it does not apply
//   reasons           the reasons several tests share
//   specialfunctions  igamc, erfc and the normal distribution function
//   fourier           the discrete Fourier transform of any length
//   frequency         monobit and within blocks
//   runs              runs, and the longest run of ones in blocks
//   rank              rank of 32 × 32 binary matrices
//   spectral          discrete Fourier transform test
//   templates         non-overlapping (every aperiodic template) and overlapping matching
//   universal         Maurer's universal statistical test
//   linearcomplexity  linear complexity by Berlekamp–Massey on 64-bit words
//   serial            serial and approximate entropy
//   cusum             cumulative sums forwards and backwards
//   excursions        random excursions and their variant
//   popcount          the word-parallel counts built for the processor's popcount
//   fips140           FIPS 140-2 on 20 000-bit blocks, counted as rngtest counts them
//   bitfigures        the figures of data read as bits: entropy, χ², mean, π, correlation
//   summary           over many sequences: proportion passing and uniformity of P-values
//   battery           this table of the whole battery, in the publication's order
//   batteryparameters the parameters the user may change, their defaults and bounds
//   batteryrun        the battery over a file's sequences on all cores, with FIPS and bit figures
//   batterytable      the cell texts of a run, one source for the window and the command line
#pragma once

#include "calc/randomness/batteryparameters.h"
#include "calc/randomness/bitsequence.h"
#include "calc/randomness/testresult.h"

#include <cstddef>
#include <optional>
#include <span>

// The publication asks for sequences of at least this many bits; its worked examples go
// below, so the test functions themselves do not ask it.
struct LengthRecommendation {
    std::size_t bits;
    Bilingual shorter; // why the test does not apply below it
};

struct BatteryTest {
    Bilingual name; // without the parameter it was run with
    // The test with its parameter from the battery's.
    BatteryResult (*run)(const Bits &bits, const BatteryParameters &parameters);
    std::optional<LengthRecommendation> recommended;
    // "M = 128": the parameter used on n bits, for the test's name; none where the test has
    // none or n fits no value.
    QString (*shownParameter)(const BatteryParameters &parameters, std::size_t n) = nullptr;
};

// The battery's tests, in the publication's order.
std::span<const BatteryTest> batteryTests();

// "Frequency within a block (M = 128)": the test's name with the parameter used on n bits.
QString batteryTestName(const BatteryTest &test, const BatteryParameters &parameters, std::size_t n,
                        Language language);

// The test on the sequence, or not applicable where the sequence is shorter than the
// publication recommends.
BatteryResult runBatteryTest(const BatteryTest &test, const Bits &bits,
                             const BatteryParameters &parameters = {});
