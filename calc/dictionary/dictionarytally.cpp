// Kestrune — the running figures of one part of a password list.
#include "calc/dictionary/dictionarytally.h"

#include "calc/dictionary/toplists.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {
using Counted = BoundedCounter::Counted;
} // namespace

DictionaryTally::DictionaryTally(const DictionaryInput &input, const CountControl &control,
                                 std::optional<quint64> rereadableBytes)
    : m_control(control), m_passwords({SummaryEntries, SummaryBytes, PrunedSummaryEntries}),
      m_baseWords({SummaryEntries, SummaryBytes, PrunedSummaryEntries}),
      m_masks({SummaryMasks, SummaryBytes, PrunedSummaryEntries}),
      m_passwordPrints(std::make_unique<FingerprintCounter>(input.exactDistinctLimit, control)),
      m_baseWordPrints(std::make_unique<FingerprintCounter>(input.exactDistinctLimit, control)),
      m_maskPrints(std::make_unique<FingerprintCounter>(input.exactDistinctLimit, control)),
      m_filter(input), m_rereadableBytes(input.withCounts ? std::nullopt : rereadableBytes),
      m_exactDistinctLimit(input.exactDistinctLimit)
{
    // The summary is about to drop passwords: count what they stand for while it is exact.
    m_passwords.setBeforePrune([this] {
        // A cancelled count may leave the figures unfinished: no report is made then.
        if (!m_figuresPerLine) {
            m_heldPasswordRepeats = !m_passwords.countsAreOne();
            const bool deferBaseWords = mayDeferBaseWords();
            // The held passwords' base words wait too, with the table they are in.
            if (deferBaseWords) {
                m_heldPasswords = std::make_unique<BoundedCounter>(m_passwords.limits());
                m_passwords.keepTableAtNextPrune(*m_heldPasswords);
            }
            countHeldPasswords(!deferBaseWords);
            m_figuresPerLine = true;
            if (deferBaseWords) {
                m_baseWordsDeferred = true;
                m_deferredSpan = PasswordSpan{m_passwordsCounted, m_passwordsCounted};
            }
        }
    });
}

void DictionaryTally::add(const ListLine &line)
{
    queueCopy(line);
    countQueued();
    resumeBaseWordsIfNeeded();
}

quint64 DictionaryTally::addBlock(std::string_view block, ListLineSplitter &splitter)
{
    m_bytesAdded += block.size();
    const std::less_equal<const char *> notAfter;
    const char *const blockEnd = block.data() + block.size();
    quint64 lines = 0;
    splitter.feed(block, [&](const ListLine &line) {
        ++lines;
        // The line begun in the block before was put together in the splitter's memory, which
        // the end of this block overwrites.
        const bool inBlock = notAfter(block.data(), line.password.data()) &&
                             notAfter(line.password.data() + line.password.size(), blockEnd);
        inBlock ? queue(line) : queueCopy(line);
    });
    countQueued();
    resumeBaseWordsIfNeeded();
    return lines;
}

bool DictionaryTally::mayDeferBaseWords() const
{
    // Half a million distinct passwords without a repeat: likely a list of distinct lines,
    // whose base words are not shown, unless it holds more than can be counted exactly. The
    // part's size tells how many passwords are to come at the rate seen so far; were that
    // too few, base words resume at the limit, and only the stretch before is read again.
    if (!m_rereadableBytes || m_heldPasswordRepeats || m_bytesAdded == 0)
        return false;
    const long double expected = static_cast<long double>(m_passwordsCounted) *
                                 static_cast<long double>(*m_rereadableBytes) /
                                 static_cast<long double>(m_bytesAdded);
    return expected <= static_cast<long double>(m_exactDistinctLimit);
}

void DictionaryTally::resumeBaseWordsIfNeeded()
{
    // Called with no password waiting, whose figures may lack the base word.
    if (m_baseWordsDeferred && !m_passwordPrints->isExact()) {
        // First those of the held passwords, counted first as they would have been.
        if (m_heldPasswords)
            countHeldBaseWords(*m_heldPasswords, m_baseWords, *m_baseWordPrints);
        m_heldPasswords.reset();
        m_baseWordsDeferred = false;
        m_deferredSpan->end = m_passwordsCounted;
    }
}

void DictionaryTally::queueCopy(const ListLine &line)
{
    ListLine copy = line;
    if (line.kind == ListLineKind::Password && !line.password.empty()) {
        std::memcpy(m_carried.data(), line.password.data(), line.password.size());
        copy.password = std::string_view(m_carried.data(), line.password.size());
    }
    queue(copy);
}

void DictionaryTally::queue(const ListLine &line)
{
    switch (line.kind) {
    case ListLineKind::Password: {
        if (line.count == 0)
            return;
        if (!m_filter.passes(line.password)) {
            m_filteredOut += line.count;
            return;
        }
        // The fingerprint's check is only needed once the figures are counted line by line.
        const Fingerprint print = m_figuresPerLine
                                      ? FingerprintCounter::fingerprintOf(line.password)
                                      : Fingerprint{BoundedCounter::hashOf(line.password), 0};
        m_passwords.prefetch(print.key);
        Pending &slot = m_pending[m_nextPending];
        if (m_pendingCount == PrefetchDepth)
            countPassword(slot);
        else
            ++m_pendingCount;
        slot.password = line.password;
        slot.print = print;
        slot.count = line.count;
        slot.figuresReady = m_figuresPerLine;
        if (slot.figuresReady) {
            slot.figures.prepare(line.password, print, !m_baseWordsDeferred);
            prefetchFigures(line.password, print, slot.figures);
        }
        m_nextPending = (m_nextPending + 1) % PrefetchDepth;
        return;
    }
    case ListLineKind::Empty:
        m_emptyLines += line.count;
        return;
    case ListLineKind::TooLong:
        ++m_tooLongLines;
        return;
    case ListLineKind::WithoutCount:
        ++m_linesWithoutCount;
        return;
    }
}

void DictionaryTally::countQueued()
{
    const std::size_t oldest = m_pendingCount == PrefetchDepth ? m_nextPending : 0;
    for (std::size_t i = 0; i < m_pendingCount; ++i)
        countPassword(m_pending[(oldest + i) % PrefetchDepth]);
    m_pendingCount = 0;
    m_nextPending = 0;
}

void DictionaryTally::Figures::prepare(std::string_view password, const Fingerprint &passwordPrint,
                                       bool withBaseWord)
{
    scan = scanPassword(password);
    classIndex = charsetClassIndex(scan.sets);
    mask.emplace(maskKeyOf(password, scan));
    maskPrint = FingerprintCounter::fingerprintOf(mask->bytes());
    if (!withBaseWord) {
        base = {};
        return;
    }
    base = baseWordOf(password, scan, baseBytes);
    // Lower-case letters alone are their own base word, whose fingerprint is known; an empty
    // base word is not counted.
    if (scan.sets == classBit(ByteClass::Lower))
        basePrint = passwordPrint;
    else
        basePrint = base.empty() ? Fingerprint{} : FingerprintCounter::fingerprintOf(base);
}

void DictionaryTally::countPassword(Pending &password)
{
    const std::string_view bytes = password.password;
    m_passwordCount += password.count;
    // A prune here numbers this password's base word among the deferred ones.
    m_passwords.add(bytes, password.print.key, password.count);
    ++m_passwordsCounted;
    if (!m_figuresPerLine)
        return;
    // The passwords may have switched to the summary since this one was read.
    if (!password.figuresReady) {
        password.print = FingerprintCounter::fingerprintOf(bytes);
        password.figures.prepare(bytes, password.print, !m_baseWordsDeferred);
    }
    m_passwordPrints->add(password.print, password.count);
    countFigures(bytes, password.figures, password.count);
}

void DictionaryTally::countFigures(std::string_view password, const Figures &figures, quint64 count)
{
    m_lengths[password.size()] += count;
    m_classes[figures.classIndex] += count;
    m_families.add(password, figures.scan, count);
    m_masks.add(figures.mask->bytes(), figures.maskPrint.key, count);
    m_maskPrints->add(figures.maskPrint, count);
    if (!figures.base.empty()) {
        m_baseWords.add(figures.base, figures.basePrint.key, count);
        m_baseWordPrints->add(figures.basePrint, count);
    }
}

bool DictionaryTally::finish()
{
    countQueued();
    if (m_baseWordsDeferred) {
        m_baseWordsDeferred = false;
        m_deferredSpan->end = m_passwordsCounted;
    }
    if (!m_figuresPerLine) {
        if (!countHeldPasswords(true))
            return false;
        m_figuresPerLine = true;
    }
    // Each reading thread sorts its own fingerprints, both at once.
    return m_passwordPrints->finish(m_control) && m_baseWordPrints->finish(m_control) &&
           m_maskPrints->finish(m_control);
}

std::optional<PasswordSpan> DictionaryTally::deferredBaseWords() const
{
    if (m_deferredSpan && m_deferredSpan->end > m_deferredSpan->first)
        return m_deferredSpan;
    return std::nullopt;
}

bool DictionaryTally::passwordsRepeat(bool withCounts) const
{
    if (withCounts)
        return true;
    if (!m_passwordPrints->countDistinct(m_control))
        return false;
    return !m_passwordPrints->isExact() ||
           std::llround(m_passwordPrints->distinct()) < static_cast<long long>(m_passwordCount);
}

void DictionaryTally::addDeferredBaseWords(DeferredBaseWords &&deferred)
{
    // A cancelled count makes no report.
    if (!countWaitingBaseWords())
        return;
    m_baseWords.addAll(deferred.summary());
    m_baseWordPrints->addAll(deferred.takePrints());
}

void DictionaryTally::addAll(DictionaryTally &&other)
{
    m_passwords.addAll(other.m_passwords);
    // Where a part's held passwords still have their base words waiting, every later part's
    // base words wait with them, to join in this order once they are counted.
    if (m_heldPasswords || !m_laterBaseWords.empty() || other.m_heldPasswords) {
        m_laterBaseWords.push_back({std::move(other.m_heldPasswords),
                                    std::make_unique<BoundedCounter>(std::move(other.m_baseWords)),
                                    std::move(other.m_baseWordPrints)});
    } else {
        m_baseWords.addAll(other.m_baseWords);
        m_baseWordPrints->addAll(std::move(other.m_baseWordPrints));
    }
    for (WaitingBaseWords &part : other.m_laterBaseWords)
        m_laterBaseWords.push_back(std::move(part));
    m_masks.addAll(other.m_masks);
    m_passwordPrints->addAll(std::move(other.m_passwordPrints));
    m_maskPrints->addAll(std::move(other.m_maskPrints));
    m_passwordCount += other.m_passwordCount;
    m_emptyLines += other.m_emptyLines;
    m_tooLongLines += other.m_tooLongLines;
    m_linesWithoutCount += other.m_linesWithoutCount;
    m_filteredOut += other.m_filteredOut;
    m_families.addAll(other.m_families);
    for (std::size_t length = 0; length < m_lengths.size(); ++length)
        m_lengths[length] += other.m_lengths[length];
    for (std::size_t index = 0; index < m_classes.size(); ++index)
        m_classes[index] += other.m_classes[index];
}

std::optional<DictionaryReport> DictionaryTally::report(bool withCounts) const
{
    // The parts' fingerprints are joined first, the longest step; each later step takes a
    // few milliseconds at most, and the cancel flag is read between them.
    if (!m_passwordPrints->countDistinct(m_control) || !m_maskPrints->countDistinct(m_control) ||
        !m_baseWordPrints->finish(m_control))
        return std::nullopt;
    DictionaryReport report;
    report.withCounts = withCounts;
    report.passwords = m_passwordCount;
    report.emptyLines = m_emptyLines;
    report.tooLongLines = m_tooLongLines;
    report.linesWithoutCount = m_linesWithoutCount;
    report.distinctPasswordsEstimated = !m_passwordPrints->isExact();
    report.distinctPasswords = std::llround(m_passwordPrints->distinct());
    report.distinctMasksEstimated = !m_maskPrints->isExact();
    report.distinctMasks = std::llround(m_maskPrints->distinct());

    std::size_t longest = m_lengths.size();
    while (longest > 0 && m_lengths[longest - 1] == 0)
        --longest;
    report.lengthCounts.assign(m_lengths.begin(), m_lengths.begin() + longest);
    for (std::size_t length = 0; length < longest; ++length)
        report.lengthTotal += length * m_lengths[length];
    report.classCounts = m_classes;
    report.families = m_families.counts();
    report.filteredOut = m_filteredOut;
    report.filtered = m_filter.active();

    MaskList masks = masksInTrialOrder(m_masks, *m_maskPrints);
    report.masks = std::move(masks.figures);
    report.masksEstimated = masks.estimated;
    if (m_control.cancelled())
        return std::nullopt;
    std::vector<Counted> heldPasswords = exactCounts(m_passwords, *m_passwordPrints);
    report.keyboard = keyboardOfHeld(heldPasswords);
    report.keyboardEstimated = !m_passwords.isExact();
    if (m_control.cancelled())
        return std::nullopt;
    const TopList passwords =
        largestExactly(std::move(heldPasswords), m_passwords, *m_passwordPrints, TopPasswordCount);
    report.topPasswords = counted(passwords);
    report.passwordsEstimated = passwords.estimated;
    if (passwordsRepeat(withCounts)) {
        const TopList baseWords = largestExactly(exactCounts(m_baseWords, *m_baseWordPrints),
                                                 m_baseWords, *m_baseWordPrints, TopBaseWordCount);
        report.topBaseWords = counted(baseWords);
        report.baseWordsEstimated = baseWords.estimated;
    }
    return report;
}
