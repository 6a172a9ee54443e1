// Kestrune — which passwords of a list are analysed: those of the chosen lengths and class.
#pragma once

#include "calc/dictionary/dictionary.h"

#include <optional>
#include <string_view>

struct PasswordFilter {
    explicit PasswordFilter(const DictionaryInput &input)
        : lengths(input.lengths), charsetClass(input.charsetClass)
    {
    }

    bool active() const { return lengths || charsetClass; }
    // Inline for the common case of no filter, asked of every line.
    bool passes(std::string_view password) const { return !active() || passesActive(password); }

    std::optional<LengthRange> lengths;
    std::optional<std::size_t> charsetClass; // a row of CharsetClasses

private:
    bool passesActive(std::string_view password) const;
};
