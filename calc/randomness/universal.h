// Kestrune — Maurer's "universal statistical" test: how far apart the repeats of L-bit
// blocks lie, a measure of how much the sequence could be compressed.
#pragma once

#include "calc/randomness/bitsequence.h"
#include "calc/randomness/testresult.h"

// Block lengths the test is defined for, and the initialisation blocks per block length:
// Q = 10 · 2^L.
inline constexpr int UniversalShortestBlock = 6;
inline constexpr int UniversalLongestBlock = 16;
inline constexpr int UniversalInitialisationPerValue = 10;
// The test blocks must number at least 1000 · 2^L, so n ≥ (10 + 1000) · 2^L · L.
inline constexpr int UniversalTestPerValue = 1000;

// The block length the publication tabulates for n bits: the longest L whose n ≥ 1010 · 2^L · L
// (L = 6 from 387 840 bits, 7 from 904 960, … 16 from 1 059 061 760); 0 below 387 840 bits.
int universalBlockLength(std::size_t bits);
// The block length a test with blockLength runs with: blockLength, or when it is 0 the
// tabulated one.
int universalBlockLengthUsed(int blockLength, std::size_t bits);

// fn: the mean of log2 of the distance from each of the K test blocks back to the last
// block with the same value, after the first `initialisationBlocks` blocks of
// `blockLength` bits; a partial last block is left out. No bounds: the publication's
// worked example uses L = 2.
double universalStatistic(const Bits &bits, int blockLength, int initialisationBlocks);

// One P-value. blockLength 0: as tabulated for the sequence's length. Not applicable
// outside 6 ≤ L ≤ 16 or when the sequence is shorter than 1010 · 2^L · L bits.
BatteryResult universalTest(const Bits &bits, int blockLength = 0);
