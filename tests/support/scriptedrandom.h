// Kestrune tests — a random source that repeats a given sequence, so draws are predictable.
#pragma once

#include "calc/random.h"

#include <vector>

class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> uniforms = {0.5}) : m_uniforms(std::move(uniforms)) {}

    double uniform() override { return m_uniforms[m_next++ % m_uniforms.size()]; }
    // Scales the next scripted real to 0 .. n - 1.
    quint32 below(quint32 n) override
    {
        return n == 0 ? 0 : static_cast<quint32>(uniform() * n) % n;
    }

private:
    std::vector<double> m_uniforms;
    std::size_t m_next = 0;
};
