// Kestrune — the base words of a stretch of a list, counted when the list is read again.
#include "calc/dictionary/deferredbasewords.h"

#include "calc/dictionary/passwordscan.h"

#include <array>

DeferredBaseWords::DeferredBaseWords(const DictionaryInput &input, PasswordSpan span,
                                     const CountControl &control)
    : m_filter(input), m_span(span), m_control(control),
      m_summary({SummaryEntries, SummaryBytes, PrunedSummaryEntries}),
      m_prints(std::make_unique<FingerprintCounter>(input.exactDistinctLimit, control))
{
}

void DeferredBaseWords::add(const ListLine &line)
{
    // The same passwords as the first reading numbered, in the same order.
    if (line.kind != ListLineKind::Password || line.count == 0 || !m_filter.passes(line.password))
        return;
    const quint64 number = m_next++;
    if (number < m_span.first || number >= m_span.end)
        return;
    std::array<char, MaxListLineBytes> buffer;
    const std::string_view base = baseWordOf(line.password, scanPassword(line.password), buffer);
    if (base.empty())
        return;
    const Fingerprint print = FingerprintCounter::fingerprintOf(base);
    m_summary.add(base, print.key, line.count);
    m_prints->add(print, line.count);
}

quint64 DeferredBaseWords::addBlock(std::string_view block, ListLineSplitter &splitter)
{
    quint64 lines = 0;
    splitter.feed(block, [&](const ListLine &line) {
        ++lines;
        add(line);
    });
    return lines;
}

bool DeferredBaseWords::finish()
{
    return m_prints->finish(m_control);
}
