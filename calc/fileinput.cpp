// Kestrune — a file opened for reading in large blocks.
#include "calc/fileinput.h"

#include "calc/bytecounter.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {
// A stream may keep us waiting for data indefinitely: the wait is cut into slices this short
// so that Cancel is seen in time.
constexpr int StreamWaitMilliseconds = 50;

QString systemReason(int error)
{
    return QString::fromStdString(std::system_category().message(error));
}
} // namespace

InputFile::InputFile(const QString &path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a pipe waits for a writer and Cancel could not reach it.
    m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        throw FileReadError(FileReadError::Stage::Open, path, systemReason(errno));
    struct stat status {};
    int failure = 0;
    if (::fstat(m_fd, &status) != 0)
        failure = errno;
    else if (S_ISDIR(status.st_mode))
        failure = EISDIR;
    else if (S_ISREG(status.st_mode))
        m_access = FileAccess::Positional;
    else
        m_access = S_ISBLK(status.st_mode) ? FileAccess::Sequential : FileAccess::Stream;
    // Only a stream is read without blocking; everything else has its data at hand.
    if (failure == 0 && m_access != FileAccess::Stream &&
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK) != 0)
        failure = errno;
    if (failure != 0) {
        ::close(m_fd);
        throw FileReadError(FileReadError::Stage::Open, path, systemReason(failure));
    }
    if (m_access == FileAccess::Positional) {
        m_size = static_cast<quint64>(status.st_size);
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

InputFile::~InputFile()
{
    ::close(m_fd);
}

std::size_t InputFile::readAt(void *buffer, std::size_t size, quint64 offset) const
{
    for (;;) {
        const ssize_t got = ::pread(m_fd, buffer, size, static_cast<off_t>(offset));
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw FileReadError(FileReadError::Stage::Read, m_path, systemReason(errno));
    }
}

std::optional<std::size_t> InputFile::readNext(void *buffer, std::size_t size,
                                               const CountControl &control) const
{
    for (;;) {
        if (m_access == FileAccess::Stream && !waitForStream(control))
            return std::nullopt;
        const ssize_t got = ::read(m_fd, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        // Another reader of the same pipe may have taken the data poll announced.
        if (errno != EINTR && errno != EAGAIN)
            throw FileReadError(FileReadError::Stage::Read, m_path, systemReason(errno));
    }
}

// Waits until the stream has data or has ended. False when cancelled first.
bool InputFile::waitForStream(const CountControl &control) const
{
    pollfd request{m_fd, POLLIN, 0};
    while (!control.cancelled()) {
        const int ready = ::poll(&request, 1, StreamWaitMilliseconds);
        if (ready < 0 && errno != EINTR)
            throw FileReadError(FileReadError::Stage::Read, m_path, systemReason(errno));
        // A pipe reports hang-up only once a writer has come and gone, so a pipe nobody has
        // opened for writing yet keeps us waiting here rather than ending empty.
        if (ready > 0 && (request.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            return true;
    }
    return false;
}
