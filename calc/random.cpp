// Kestrune — the program's uniform random source.
#include "calc/random.h"

SeededRandom::SeededRandom(quint64 seed) : m_engine(seed) {}

double SeededRandom::uniform()
{
    // 53 random bits: every double of the form k / 2^53, so exactly 0 is possible.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

quint32 SeededRandom::below(quint32 n)
{
    if (n == 0)
        return 0;
    return std::uniform_int_distribution<quint32>(0, n - 1)(m_engine);
}

SystemRandom::SystemRandom() : SeededRandom(0)
{
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy(),
                       entropy(), entropy(), entropy(), entropy()};
    m_engine.seed(seed);
}
