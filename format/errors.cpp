// Kestrune — the errors a calculation can raise.
#include "format/errors.h"

namespace {
const char *floatingPointMessage(FloatingPointError::Kind kind)
{
    switch (kind) {
    case FloatingPointError::Kind::DivisionByZero:
        return "Floating point division by zero";
    case FloatingPointError::Kind::InvalidOperation:
        return "Invalid floating point operation";
    case FloatingPointError::Kind::Overflow:
        return "Floating point overflow";
    }
    return "Invalid floating point operation";
}
} // namespace

FloatingPointError::FloatingPointError(Kind kind)
    : CalculationError(floatingPointMessage(kind)), m_kind(kind)
{
}
