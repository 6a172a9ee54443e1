// Kestrune — the running figures of one part of a password list: the passwords a summary holds.
#include "calc/dictionary/dictionarytally.h"

#include <algorithm>
#include <memory>

bool DictionaryTally::countHeldPasswords(bool withBaseWords)
{
    // Each password is figured out a few passwords before it is counted, its buckets fetched
    // meanwhile, as lines are (see Pending): half a million base words, added at random to a
    // table of up to 32 MB, missed the cache at almost every one.
    struct Held {
        std::string_view password;
        quint64 count = 0;
        Fingerprint print;
        Figures figures;
    };
    const auto ring = std::make_unique<std::array<Held, PrefetchDepth>>();
    const auto count = [this](const Held &held) {
        countFigures(held.password, held.figures, held.count);
        m_passwordPrints->add(held.print, held.count);
    };
    std::size_t visited = 0;
    bool cancelled = false;
    m_passwords.forEach([&](std::string_view password, quint64 passwordCount) {
        // Once cancelled, the rest of the table is only walked past.
        if (cancelled)
            return;
        if ((visited + 1) % PasswordsBetweenPolls == 0 && m_control.cancelled()) {
            cancelled = true;
            return;
        }
        Held &slot = (*ring)[visited % PrefetchDepth];
        if (visited >= PrefetchDepth)
            count(slot);
        ++visited;
        slot.password = password;
        slot.count = passwordCount;
        slot.print = FingerprintCounter::fingerprintOf(password);
        slot.figures.prepare(password, slot.print, withBaseWords);
        prefetchFigures(password, slot.print, slot.figures);
    });
    if (cancelled)
        return false;
    for (std::size_t next = visited - std::min(visited, PrefetchDepth); next < visited; ++next)
        count((*ring)[next % PrefetchDepth]);
    return true;
}

bool DictionaryTally::countHeldBaseWords(const BoundedCounter &held, BoundedCounter &baseWords,
                                         FingerprintCounter &prints) const
{
    const auto figures = std::make_unique<Figures>();
    std::size_t visited = 0;
    bool cancelled = false;
    held.forEach([&](std::string_view password, quint64 count) {
        if (cancelled)
            return;
        if (++visited % PasswordsBetweenPolls == 0 && m_control.cancelled()) {
            cancelled = true;
            return;
        }
        figures->prepare(password, FingerprintCounter::fingerprintOf(password), true);
        if (figures->base.empty())
            return;
        baseWords.add(figures->base, figures->basePrint.key, count);
        prints.add(figures->basePrint, count);
    });
    return !cancelled;
}

bool DictionaryTally::countWaitingBaseWords()
{
    const auto countHeld = [this](std::unique_ptr<BoundedCounter> &held, BoundedCounter &baseWords,
                                  FingerprintCounter &prints) {
        if (!held)
            return true;
        // Beside the part's own, already finished.
        auto heldPrints = std::make_unique<FingerprintCounter>(m_exactDistinctLimit, m_control);
        const bool counted =
            countHeldBaseWords(*held, baseWords, *heldPrints) && heldPrints->finish(m_control);
        prints.addAll(std::move(heldPrints));
        held.reset();
        return counted;
    };
    if (!countHeld(m_heldPasswords, m_baseWords, *m_baseWordPrints))
        return false;
    // The parts' base words join in the order the parts did.
    for (WaitingBaseWords &part : m_laterBaseWords) {
        if (!countHeld(part.heldPasswords, *part.baseWords, *part.prints))
            return false;
        m_baseWords.addAll(*part.baseWords);
        m_baseWordPrints->addAll(std::move(part.prints));
    }
    m_laterBaseWords.clear();
    return true;
}
