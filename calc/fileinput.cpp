// Kestrune — a file opened for reading in large blocks, failing with the system's reason.
#include "calc/fileinput.h"

#include "calc/bytecounter.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {
QString systemReason(int error)
{
    return QString::fromStdString(std::system_category().message(error));
}
} // namespace

InputFile::InputFile(const QString &path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        throw FileReadError(FileReadError::Stage::Open, path, systemReason(errno));
    struct stat status {};
    int failure = 0;
    if (::fstat(m_fd, &status) != 0)
        failure = errno;
    else if (S_ISDIR(status.st_mode))
        failure = EISDIR;
    if (failure != 0) {
        ::close(m_fd);
        throw FileReadError(FileReadError::Stage::Open, path, systemReason(failure));
    }
    m_regular = S_ISREG(status.st_mode);
    if (m_regular) {
        m_size = static_cast<quint64>(status.st_size);
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

InputFile::~InputFile()
{
    ::close(m_fd);
}

std::size_t InputFile::read(char *buffer, std::size_t size, std::optional<quint64> offset) const
{
    for (;;) {
        const ssize_t got = offset ? ::pread(m_fd, buffer, size, static_cast<off_t>(*offset))
                                   : ::read(m_fd, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw FileReadError(FileReadError::Stage::Read, m_path, systemReason(errno));
    }
}
