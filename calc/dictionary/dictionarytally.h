// Kestrune — the running figures of one part of a password list.
#pragma once

#include "calc/dictionary/boundedcounter.h"
#include "calc/dictionary/deferredbasewords.h"
#include "calc/dictionary/dictionary.h"
#include "calc/dictionary/fingerprintcounter.h"
#include "calc/dictionary/passwordfilter.h"
#include "calc/dictionary/passwordlines.h"
#include "calc/dictionary/passwordscan.h"

#include <array>
#include <memory>
#include <optional>

// Counts the lines of one part of a list; parts are then added together. While every
// distinct password is still held exactly, a line only counts its password, and lengths,
// classes, masks and base words are counted once per distinct password at the end (a list
// of 12 million passwords may have only 100 000 distinct ones). Once the passwords need
// the summary, those figures are counted line by line. From then on (and at the end for
// what the summary held), every password, base word and mask is also counted by its
// fingerprint, which gives the exact distinct counts and the exact counts of the summary's
// strings.
// A part that can be read again may leave its base words for later (see DeferredBaseWords).
// The long steps poll the control's cancel flag every few milliseconds of work.
class DictionaryTally {
public:
    // rereadableBytes: the part's size, when it can be read again.
    DictionaryTally(const DictionaryInput &input, const CountControl &control,
                    std::optional<quint64> rereadableBytes = std::nullopt);
    DictionaryTally(const DictionaryTally &) = delete;
    DictionaryTally &operator=(const DictionaryTally &) = delete;

    // The line's bytes need only be valid during the call: they are copied.
    void add(const ListLine &line);
    // The lines the splitter finds in block. Their bytes are read where they are (only a line
    // begun in an earlier block is copied), so block must not change until the call returns.
    // Returns how many lines were found.
    quint64 addBlock(std::string_view block, ListLineSplitter &splitter);
    // After the last line of this part; before addAll and report. False when cancelled.
    bool finish();
    // The passwords whose base words this part left for later, once finished; none when it
    // counted them all.
    std::optional<PasswordSpan> deferredBaseWords() const;
    void addAll(DictionaryTally &&other);
    // Whether the list's passwords repeat, or come with counts (of all parts, once added
    // together): only then are base words shown. False when cancelled.
    bool passwordsRepeat(bool withCounts) const;
    // The base words a part left for later, read again.
    void addDeferredBaseWords(DeferredBaseWords &&deferred);
    // Nothing when cancelled.
    std::optional<DictionaryReport> report(bool withCounts) const;

private:
    // What a password adds besides itself: its class, its mask and its base word, with the
    // fingerprints of their table keys (whose keys are the tables' hashes).
    struct Figures {
        // Without a base word while base words wait.
        void prepare(std::string_view password, const Fingerprint &passwordPrint,
                     bool withBaseWord);

        PasswordScan scan;
        std::size_t classIndex = 0;
        std::optional<MaskKey> mask; // made in place: assigning one copies it with memcpy
        Fingerprint maskPrint;
        std::array<char, MaxListLineBytes> baseBytes;
        // In baseBytes, or in the password's own bytes when it has no capitals; empty when
        // there is no base word.
        std::string_view base;
        Fingerprint basePrint;
    };

    // A password waiting while the buckets it will be counted in are fetched into the
    // cache: a lookup in a table of 100 000 passwords misses the cache, and several misses
    // in flight cost little more than one.
    struct Pending {
        std::string_view password; // in the block being added, or in m_carried
        Fingerprint print;         // without its check while the figures are counted at the end
        quint64 count = 0;
        bool figuresReady = false;
        Figures figures;
    };
    static constexpr std::size_t PrefetchDepth = 8;
    // The counters of endings of three and four digits (2 and 20 KB) stay in the cache: only
    // those of a password that ends in this many digits or more are fetched.
    static constexpr std::size_t FetchedEndingDigits = 5;
    // Figuring out a held password takes well under a microsecond.
    static constexpr std::size_t PasswordsBetweenPolls = 4096;

    // Any kind of line; a password waits in the ring, its bytes where they are (queue) or
    // copied to m_carried (queueCopy).
    void queue(const ListLine &line);
    void queueCopy(const ListLine &line);
    // Counts the passwords waiting in the ring, before their bytes change.
    void countQueued();
    // Asks for the buckets a password with these figures is counted in.
    void prefetchFigures(std::string_view password, const Fingerprint &print,
                         const Figures &figures) const;
    void countPassword(Pending &password);
    void countFigures(std::string_view password, const Figures &figures, quint64 count);
    // False when cancelled.
    bool countHeldPasswords(bool withBaseWords);
    // The base words of the passwords a summary held, in its order; false when cancelled.
    bool countHeldBaseWords(const BoundedCounter &held, BoundedCounter &baseWords,
                            FingerprintCounter &prints) const;
    // Counts the base words of the held passwords of every part that left them waiting, and
    // joins the parts' base words; false when cancelled.
    bool countWaitingBaseWords();
    // Called as the summary first prunes.
    bool mayDeferBaseWords() const;
    // Base words count as read again from here on, once the list holds more distinct
    // passwords than can be counted exactly (so they will be shown).
    void resumeBaseWordsIfNeeded();

    CountControl m_control;
    BoundedCounter m_passwords;
    BoundedCounter m_baseWords;
    BoundedCounter m_masks;
    std::unique_ptr<FingerprintCounter> m_passwordPrints;
    std::unique_ptr<FingerprintCounter> m_baseWordPrints;
    std::unique_ptr<FingerprintCounter> m_maskPrints;
    PasswordFilter m_filter;
    FamilyCounter m_families;
    bool m_figuresPerLine = false;
    // Where base words may wait: the part's size, and its bytes added so far.
    std::optional<quint64> m_rereadableBytes;
    quint64 m_bytesAdded = 0;
    std::size_t m_exactDistinctLimit;
    bool m_heldPasswordRepeats = false; // when the summary was first about to prune
    bool m_baseWordsDeferred = false;
    std::optional<PasswordSpan> m_deferredSpan;
    quint64 m_passwordsCounted = 0; // analysed passwords, each once however many its count
    quint64 m_filteredOut = 0;
    quint64 m_passwordCount = 0;
    quint64 m_emptyLines = 0;
    quint64 m_tooLongLines = 0;
    quint64 m_linesWithoutCount = 0;
    std::array<quint64, MaxListLineBytes + 1> m_lengths{};
    std::array<quint64, CharsetClassCount> m_classes{};
    // The exact table of passwords as the summary first pruned, while base words wait: its
    // base words are counted only if the list turns out to need them.
    std::unique_ptr<BoundedCounter> m_heldPasswords;
    // The base words of the parts added after this one, while some part's held passwords
    // still wait for theirs.
    struct WaitingBaseWords {
        std::unique_ptr<BoundedCounter> heldPasswords;
        std::unique_ptr<BoundedCounter> baseWords;
        std::unique_ptr<FingerprintCounter> prints;
    };
    std::vector<WaitingBaseWords> m_laterBaseWords;
    std::array<Pending, PrefetchDepth> m_pending;
    // The one waiting password whose bytes are not in the block being added.
    std::array<char, MaxListLineBytes> m_carried;
    std::size_t m_pendingCount = 0;
    std::size_t m_nextPending = 0; // the oldest once the ring is full
};

// Inline in queue, for every line.
inline void DictionaryTally::prefetchFigures(std::string_view password, const Fingerprint &print,
                                             const Figures &figures) const
{
    m_passwordPrints->prefetch(print);
    // Not the masks' recent fingerprints: a list's common masks are few, and their slots of
    // the 24 KB table stay in the cache.
    m_masks.prefetch(figures.maskPrint.key);
    if (!figures.base.empty()) {
        m_baseWords.prefetch(figures.basePrint.key);
        m_baseWordPrints->prefetch(figures.basePrint);
    }
    // The others make no call.
    if (figures.scan.digitsAtEnd >= FetchedEndingDigits)
        m_families.prefetch(password, figures.scan);
}
