// Kestrune tests — a repeatable stream of draws that depends on no library's distributions,
// so runs drawn from it can be compared with figures recorded once.
#pragma once

#include "calc/random.h"

class SplitMixRandom : public RandomSource {
public:
    explicit SplitMixRandom(quint64 seed) : m_state(seed) {}
    double uniform() override { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    quint32 below(quint32 n) override { return n == 0 ? 0 : static_cast<quint32>(next() % n); }

private:
    // SplitMix64.
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    quint64 m_state;
};
