// A FIFO in a test's own folder stands for a device: without a reader, one
// that does not answer; with one, a device that takes the bytes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum::testing {

inline bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// A reader of the FIFO while it lives (opened without waiting for a writer).
class FifoReader {
public:
    explicit FifoReader(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~FifoReader() { Close(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // What has arrived so far.
    QByteArray ReadAvailable() {
        QByteArray got(1 << 16, '\0');
        const ssize_t n = ::read(fd_, got.data(), static_cast<size_t>(got.size()));
        got.resize(n > 0 ? n : 0);
        return got;
    }

private:
    int fd_;
};

}  // namespace kalvenrum::testing
