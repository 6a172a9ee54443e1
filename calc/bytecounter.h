// Kestrune — counting the byte values of a file, at the speed the machine can read it.
#pragma once

#include "calc/filestatistics/filestatistics.h"
#include "format/errors.h"

#include <QString>
#include <atomic>
#include <functional>
#include <optional>

// A file that could not be opened or read to its end. No partial count is given.
class FileReadError : public CalculationError {
public:
    enum class Stage { Open, Read };

    // reason: the system's description of the failure.
    FileReadError(Stage stage, const QString &path, const QString &reason);
    Stage stage() const { return m_stage; }
    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }

private:
    Stage m_stage;
    QString m_path;
    QString m_reason;
};

struct CountControl {
    // Polled between blocks; once set, the count stops and gives no result.
    const std::atomic<bool> *cancelRequested = nullptr;
    // Bytes counted so far and the file's size (0 when unknown, e.g. for a pipe). Called
    // from the counting threads, so it must be safe to call from any thread.
    std::function<void(quint64 bytesRead, quint64 fileSize)> progress;
    // What the work counts besides bytes, where it counts anything (the lines of a list, the
    // sequences the battery has tested): done so far and the total (0 when unknown). Called
    // from the counting threads, like progress.
    std::function<void(quint64 itemsDone, quint64 itemsTotal)> itemProgress = {};

    bool cancelled() const
    {
        return cancelRequested && cancelRequested->load(std::memory_order_relaxed);
    }
};

// Counts every byte of the file: scanFile (calc/filescan.h) without the randomness sums or
// the entropy map, at the speed of the plain count. Returns nothing when cancelled; throws
// FileReadError when the file cannot be opened or a read fails.
std::optional<ByteTally> countFileBytes(const QString &path, const CountControl &control = {});
