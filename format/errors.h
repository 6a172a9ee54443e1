// Kestrune — the errors a calculation can raise. The shell catches them where the handler
// runs and shows what() followed by a full stop in a message box titled with the
// application title; whatever the handler wrote before the error stays.
#pragma once

#include <stdexcept>

// Base of every error the user is told about.
class CalculationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point fault detected by an explicit check (never a hardware trap).
class FloatingPointError : public CalculationError {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };

    explicit FloatingPointError(Kind kind);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// A number-system conversion asked for an impossible base.
class ConversionError : public CalculationError {
public:
    using CalculationError::CalculationError;
};
