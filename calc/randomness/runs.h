// Kestrune — the runs tests of the statistical battery: the number of runs of equal bits,
// and the longest run of ones within blocks.
#pragma once

#include "calc/randomness/bitsequence.h"
#include "calc/randomness/testresult.h"

// One P-value from the number of runs against the one expected for the sequence's share of
// ones π. Where π is already too far from 1/2 (|π − 1/2| ≥ 2/√n), the sequence fails as the
// publication prescribes: the P-value is 0. Needs two bits.
BatteryResult runsTest(const Bits &bits);

// One P-value: the chi-square of the longest runs of ones in the ⌊n / M⌋ whole blocks of M
// bits against their distribution, with M chosen by n as the publication tabulates it:
// M = 8 from 128 bits, M = 128 from 6 272 bits, M = 10 000 from 750 000 bits. Needs 128 bits.
BatteryResult longestRunOfOnesTest(const Bits &bits);
// The block length M that test uses on n bits; 0 below 128 bits.
std::size_t longestRunBlockLength(std::size_t n);
