// Kestrune — the base words of a stretch of a list, counted when the list is read again.
#pragma once

#include "calc/dictionary/boundedcounter.h"
#include "calc/dictionary/dictionary.h"
#include "calc/dictionary/fingerprintcounter.h"
#include "calc/dictionary/passwordfilter.h"
#include "calc/dictionary/passwordlines.h"

#include <memory>

// The analysed passwords of one reading thread's part, numbered from 0 in the order it counted
// them: the ones whose base words it left for later.
struct PasswordSpan {
    quint64 first = 0;
    quint64 end = 0;
};

// Base words are shown only for a list whose passwords repeat, which a list of distinct lines
// does not: a reading thread that has seen no repeat by the time its summary first prunes
// leaves them out, and its part of the file is read again for them (this class) only when
// the whole list turns out to repeat. Their counts stay exact; as the summary then takes them
// in another order, which rarely seen base words it holds may differ.
class DeferredBaseWords {
public:
    DeferredBaseWords(const DictionaryInput &input, PasswordSpan span, const CountControl &control);

    // Every line of the part again, in order, as the first reading gave them; the line's bytes
    // need only be valid during the call.
    void add(const ListLine &line);
    quint64 addBlock(std::string_view block, ListLineSplitter &splitter);
    // The span is counted: the rest of the part need not be read.
    bool done() const { return m_next >= m_span.end; }
    // False when cancelled.
    bool finish();

    const BoundedCounter &summary() const { return m_summary; }
    std::unique_ptr<FingerprintCounter> takePrints() { return std::move(m_prints); }

private:
    PasswordFilter m_filter;
    PasswordSpan m_span;
    CountControl m_control;
    quint64 m_next = 0; // the number of the next analysed password
    BoundedCounter m_summary;
    std::unique_ptr<FingerprintCounter> m_prints;
};
