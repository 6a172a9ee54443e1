// Kestrune — the statistical test battery over a file, read once on all cores.
#include "calc/randomness/batteryrun.h"

#include "calc/fileinput.h"
#include "calc/randomness/workqueue.h"
#include "format/errors.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <tuple>

namespace {
constexpr int BitsPerByte = 8;
// The pieces the file is read in. Every piece after the first starts where a FIPS block
// starts (4 + 2500·k) and where a six-byte Monte Carlo group starts, so each piece is
// counted on its own and the counts join in file order.
constexpr std::size_t PieceBytes = 128 * 7500;
constexpr std::size_t FirstPieceBytes = PieceBytes - 7500 + 5004;
static_assert((FirstPieceBytes - FipsSeedBytes) % FipsBlockBytes == 0);
static_assert(FirstPieceBytes % MonteCarloGroupBytes == 0);
static_assert(PieceBytes % FipsBlockBytes == 0 && PieceBytes % MonteCarloGroupBytes == 0);
// Tasks waiting per thread: enough to keep every core busy while the next piece is read.
constexpr std::size_t WaitingPerThread = 2;

constexpr Bilingual NoSequenceLength = {u"длина последовательности должна быть не меньше 1 бита",
                                        u"the sequence length must be at least 1 bit"};

using Piece = std::vector<std::uint8_t>;

// The pieces' buffers, used again rather than freed: returning large blocks to the system
// from many threads costs every core a pause each time.
class PieceBuffers {
public:
    std::shared_ptr<Piece> take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_free.empty())
            return std::make_shared<Piece>();
        std::shared_ptr<Piece> piece = std::move(m_free.back());
        m_free.pop_back();
        return piece;
    }
    void give(std::shared_ptr<Piece> piece)
    {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(piece));
    }

private:
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Piece>> m_free;
};

constexpr Bilingual NoWholeSequence = {u"в файле нет ни одной целой последовательности",
                                       u"the file holds no whole sequence"};

// What one piece of the file adds to the whole file's counts.
struct PieceCounts {
    FipsCounts fips;
    BitSumsCounter bits;
};

std::uint32_t wordBefore(const std::vector<std::uint8_t> &piece)
{
    std::uint32_t word = 0;
    for (std::size_t index = piece.size() - FipsSeedBytes; index < piece.size(); ++index)
        word = word << BitsPerByte | piece[index];
    return word;
}

int threadCount(int requested)
{
    // The cores this process may run on, as the system's affinity mask gives them.
    const int cores = QThread::idealThreadCount();
    return std::max(requested > 0 ? requested : cores, 1);
}

// Fills piece from the file at offset; fewer bytes only at the end of the file. False when
// cancelled while waiting for a stream.
bool readPiece(const InputFile &file, std::vector<std::uint8_t> &piece, std::size_t wanted,
               quint64 offset, const CountControl &control)
{
    piece.resize(wanted);
    std::size_t filled = 0;
    while (filled < wanted) {
        std::size_t got = 0;
        if (file.isRegular()) {
            got = file.readAt(piece.data() + filled, wanted - filled, offset + filled);
        } else {
            const std::optional<std::size_t> next =
                file.readNext(piece.data() + filled, wanted - filled, control);
            if (!next)
                return false;
            got = *next;
        }
        if (got == 0)
            break;
        filled += got;
    }
    piece.resize(filled);
    return true;
}

void appendBits(Bits &bits, const std::vector<std::uint8_t> &bytes)
{
    std::size_t at = bits.size();
    bits.resize(at + bytes.size() * BitsPerByte);
    for (const std::uint8_t byte : bytes)
        for (int shift = BitsPerByte - 1; shift >= 0; --shift)
            bits[at++] = (byte >> shift) & 1U;
}

// The FIPS counts and bit sums of one piece, as options asks for them; previousWord is the
// last word of the piece before, which the first block's continuous test compares with.
PieceCounts countPiece(const Piece &piece, bool first, std::uint32_t previousWord,
                       const BatteryOptions &options)
{
    PieceCounts counts;
    const auto *data = reinterpret_cast<const char *>(piece.data());
    if (options.fips && first) {
        FipsCounter counter;
        counter.add(data, piece.size());
        counts.fips = counter.counts();
    } else if (options.fips) {
        counts.fips = fipsBlockCounts(piece.data(), piece.size() / FipsBlockBytes, previousWord);
    }
    if (options.bitFigures)
        counts.bits.add(data, piece.size());
    return counts;
}

// The pieces' counts joined in file order into the report's FIPS counts and bit figures.
void joinPieces(const std::deque<PieceCounts> &pieces, const BatteryOptions &options,
                BatteryReport &report)
{
    FipsCounts fips;
    BitSumsCounter bits;
    for (const PieceCounts &counts : pieces) {
        fips += counts.fips;
        bits.append(counts.bits);
    }
    fips.bitsReceived = report.bytesRead * BitsPerByte;
    if (options.fips)
        report.fips = fips;
    if (options.bitFigures)
        report.bitFigures = bitFigures(bits.sums());
}

// The results of every test on one sequence, stopping early when cancelled.
std::vector<BatteryResult> testOne(const Bits &bits, const BatteryParameters &parameters,
                                   const CountControl &control)
{
    std::vector<BatteryResult> results;
    for (const BatteryTest &test : batteryTests()) {
        if (control.cancelled())
            break;
        results.push_back(runBatteryTest(test, bits, parameters));
    }
    return results;
}

std::vector<BatteryTestOutcome> outcomesOf(std::deque<std::vector<BatteryResult>> &bySequence)
{
    std::vector<BatteryTestOutcome> outcomes(batteryTests().size());
    for (std::size_t test = 0; test < outcomes.size(); ++test) {
        BatteryTestOutcome &outcome = outcomes[test];
        std::vector<std::vector<double>> byPosition;
        for (std::vector<BatteryResult> &results : bySequence) {
            BatteryResult &result = results[test];
            byPosition.resize(std::max(byPosition.size(), result.pValues.size()));
            for (std::size_t position = 0; position < result.pValues.size(); ++position)
                byPosition[position].push_back(result.pValues[position]);
            if (!result.applies() && !outcome.notApplicable)
                outcome.notApplicable = result.notApplicable;
            outcome.perSequence.push_back(std::move(result));
        }
        for (const std::vector<double> &pValues : byPosition)
            if (const std::optional<SequenceSummary> summary = summariseSequences(pValues))
                outcome.summaries.push_back(*summary);
        if (!outcome.summaries.empty())
            outcome.notApplicable.reset();
        else if (!outcome.notApplicable)
            outcome.notApplicable = NoWholeSequence;
    }
    return outcomes;
}
} // namespace

bool summaryPasses(const SequenceSummary &summary)
{
    return summary.proportionAcceptable() &&
           (!summary.uniformity.applies() || summary.uniformity.pValues.front() >= UniformityLevel);
}

std::size_t BatteryTestOutcome::worst() const
{
    const auto rank = [](const SequenceSummary &summary) {
        const double uniformity =
            summary.uniformity.applies() ? summary.uniformity.pValues.front() : 1.0;
        return std::tuple{summaryPasses(summary), summary.proportion, uniformity};
    };
    const auto found = std::min_element(
        summaries.begin(), summaries.end(),
        [&rank](const SequenceSummary &a, const SequenceSummary &b) { return rank(a) < rank(b); });
    return static_cast<std::size_t>(found - summaries.begin());
}

bool BatteryTestOutcome::passed() const
{
    return std::all_of(summaries.begin(), summaries.end(), summaryPasses);
}

std::optional<BatteryReport> runBattery(const QString &path, const BatteryOptions &options,
                                        const CountControl &control)
{
    if (options.sequenceBits == 0)
        throw CalculationError(NoSequenceLength.text(Language::English).toStdString());
    if (const std::optional<ParameterRefusal> refusal =
            parameterRefusal(options.parameters, options.sequenceBits)) {
        const QString name = refusal->parameter->caption.text(Language::English);
        throw CalculationError(
            refusal->message(name, QString::number(refusal->value), Language::English)
                .toStdString());
    }
    const InputFile file(path);
    const std::size_t n = options.sequenceBits;
    const bool wholeFile =
        options.fips || options.bitFigures || (options.sequenceTests && options.sequences == 0);
    // The bytes the run reads, for the progress; 0 when not known in advance.
    quint64 needed = file.size();
    if (!wholeFile && file.isRegular())
        needed = std::min<quint64>(
            needed, (static_cast<quint64>(options.sequences) * n + BitsPerByte - 1) / BitsPerByte);

    const int threads = threadCount(options.threads);
    std::deque<std::vector<BatteryResult>> bySequence;
    std::deque<PieceCounts> pieces;
    std::atomic<quint64> bytesRead{0};
    std::atomic<std::size_t> sequencesTested{0};
    std::atomic<std::size_t> sequencesStarted{0};
    // The sequences the run tests, for the progress; 0 when not known in advance.
    quint64 sequencesNeeded = 0;
    if (options.sequenceTests && file.isRegular())
        sequencesNeeded = file.size() * BitsPerByte / n;
    if (options.sequenceTests && options.sequences != 0)
        sequencesNeeded = file.isRegular() ? std::min<quint64>(sequencesNeeded, options.sequences)
                                           : options.sequences;
    const auto reportProgress = [&] {
        if (control.itemProgress && options.sequenceTests)
            control.itemProgress(sequencesTested.load(), sequencesNeeded);
        if (!control.progress)
            return;
        // A sequence's bytes count once its tests are done.
        const quint64 untested = (sequencesStarted.load() - sequencesTested.load()) *
                                 static_cast<quint64>(n) / BitsPerByte;
        const quint64 read = bytesRead.load();
        control.progress(read - std::min(read, untested), needed);
    };

    Bits pending;
    PieceBuffers buffers;
    std::uint32_t lastWord = 0;
    {
        WorkQueue queue(threads, WaitingPerThread * static_cast<std::size_t>(threads));
        const auto sequencesWanted = [&] {
            return options.sequenceTests &&
                   (options.sequences == 0 || sequencesStarted < options.sequences);
        };
        for (quint64 offset = 0; wholeFile || sequencesWanted();) {
            if (control.cancelled())
                break;
            const std::size_t wanted = offset == 0 ? FirstPieceBytes : PieceBytes;
            const std::shared_ptr<Piece> bytes = buffers.take();
            const Piece &piece = *bytes;
            if (!readPiece(file, *bytes, wanted, offset, control) || piece.empty())
                break;
            if (options.fips || options.bitFigures) {
                PieceCounts *counts = &pieces.emplace_back();
                const bool first = offset == 0;
                // Read only, here and by the reader, until given back.
                queue.add([counts, bytes, first, lastWord, &options, &buffers] {
                    *counts = countPiece(*bytes, first, lastWord, options);
                    buffers.give(bytes);
                });
                if (piece.size() >= FipsSeedBytes)
                    lastWord = wordBefore(piece);
            }
            offset += piece.size();
            bytesRead += piece.size();
            if (sequencesWanted()) {
                appendBits(pending, piece);
                std::size_t start = 0;
                for (; pending.size() - start >= n && sequencesWanted(); start += n) {
                    auto bits = std::make_shared<const Bits>(pending.begin() + start,
                                                             pending.begin() + start + n);
                    std::vector<BatteryResult> *results = &bySequence.emplace_back();
                    ++sequencesStarted;
                    queue.add([&, bits, results] {
                        *results = testOne(*bits, options.parameters, control);
                        ++sequencesTested;
                        reportProgress();
                    });
                }
                pending.erase(pending.begin(), pending.begin() + start);
            }
            reportProgress();
            const bool ended = piece.size() < wanted;
            if (!options.fips && !options.bitFigures)
                buffers.give(bytes);
            if (ended)
                break;
        }
        queue.finish();
    }
    if (control.cancelled())
        return std::nullopt;

    BatteryReport report;
    report.sequenceBits = n;
    report.parameters = options.parameters;
    report.sequences = bySequence.size();
    report.bytesRead = bytesRead;
    if (options.sequenceTests)
        report.tests = outcomesOf(bySequence);
    if (options.fips || options.bitFigures)
        joinPieces(pieces, options, report);
    return report;
}
