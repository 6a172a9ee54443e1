// Kestrune — a file opened for reading in large blocks: regular files at any offset, pipes and
// devices as their data comes, never waiting where Cancel cannot reach; failures carry the
// system's reason.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

struct CountControl;

// How a file is read.
enum class FileAccess {
    Positional, // a regular file: reads at offsets, by several threads at once
    Sequential, // a block device: plain reads from start to end
    Stream,     // a pipe, a terminal, another device: reads when data has come, from start to end
};

// An open file, closed with this object. Opening never waits, not even for the writer of a
// named pipe. Throws FileReadError (calc/bytecounter.h): Open when the file cannot be
// opened or is a folder, Read when a read fails.
class InputFile {
public:
    explicit InputFile(const QString &path);
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile();

    const QString &path() const { return m_path; }
    FileAccess access() const { return m_access; }
    bool isRegular() const { return m_access == FileAccess::Positional; }
    quint64 size() const { return m_size; } // 0 unless regular

    // A regular file only: up to `size` bytes at `offset`; returns the bytes read, 0 at the
    // end of the file. Safe to call from several threads at once.
    std::size_t readAt(void *buffer, std::size_t size, quint64 offset) const;

    // The next bytes from the current position, up to `size`: their number, 0 at the end of
    // the file, nothing when control's cancel flag was set while waiting for a stream's data.
    // A stream waits in short slices, so Cancel is seen in time however long the data takes;
    // a pipe that no writer has opened yet keeps it waiting rather than ending empty.
    std::optional<std::size_t> readNext(void *buffer, std::size_t size,
                                        const CountControl &control) const;

private:
    bool waitForStream(const CountControl &control) const;

    QString m_path;
    int m_fd = -1;
    FileAccess m_access = FileAccess::Positional;
    quint64 m_size = 0;
};
