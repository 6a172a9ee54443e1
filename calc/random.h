// Kestrune — the program's uniform random source, passed to every calculation that draws.
#pragma once

#include <QtGlobal>
#include <memory>
#include <random>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform real in [0, 1).
    virtual double uniform() = 0;
    // A uniform whole number from 0 to n - 1 (0 when n is 0).
    virtual quint32 below(quint32 n) = 0;
};

// The same seed gives the same reals on every run and every machine, so a run that draws
// can be repeated.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint64 seed);
    double uniform() override;
    quint32 below(quint32 n) override;

protected:
    std::mt19937_64 m_engine;
};

// Seeded once from the operating system's entropy source, never from the clock.
class SystemRandom : public SeededRandom {
public:
    SystemRandom();
};
