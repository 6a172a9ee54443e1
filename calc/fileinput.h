// Kestrune — a file opened for reading in large blocks, failing with the system's reason.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// An open file, closed with this object. Throws FileReadError (calc/bytecounter.h): Open
// when the file cannot be opened or is a folder, Read when a read fails.
class InputFile {
public:
    explicit InputFile(const QString &path);
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile();

    // A regular file has a size and can be read at any offset by several threads at once;
    // anything else (a pipe, a device) is read once from start to end.
    bool isRegular() const { return m_regular; }
    quint64 size() const { return m_size; } // 0 unless regular

    // Reads up to `size` bytes at `offset`, or from the current position without one;
    // returns the bytes read, 0 at the end of the file. Safe to call from several threads
    // with offsets.
    std::size_t read(char *buffer, std::size_t size, std::optional<quint64> offset) const;

private:
    QString m_path;
    int m_fd = -1;
    bool m_regular = false;
    quint64 m_size = 0;
};
