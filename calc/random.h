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

// Seeded once from the operating system's entropy source, never from the clock.
class SystemRandom : public RandomSource {
public:
    SystemRandom();
    double uniform() override;
    quint32 below(quint32 n) override;

private:
    std::mt19937_64 m_engine;
};
