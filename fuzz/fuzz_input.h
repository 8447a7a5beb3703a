// Reading typed values off the fuzzer's bytes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kalvenrum::fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }

    template <typename T>
    T Take() {
        T value{};
        const std::size_t n = std::min(sizeof(T), size_ - pos_);
        std::memcpy(&value, data_ + pos_, n);
        pos_ += n;
        return value;
    }
    // A text of up to maxBytes bytes: the length comes first.
    QString Text(std::size_t maxBytes = 64) {
        const std::size_t length = std::min<std::size_t>(Take<std::uint8_t>() % (maxBytes + 1), size_ - pos_);
        const char* start = reinterpret_cast<const char*>(data_ + pos_);
        pos_ += length;
        return QString::fromUtf8(start, static_cast<qsizetype>(length));
    }
    // Up to maxBytes bytes as they are: the length comes first.
    QByteArray Bytes(std::size_t maxBytes = 64) {
        const std::size_t length = std::min<std::size_t>(Take<std::uint8_t>() % (maxBytes + 1), size_ - pos_);
        const char* start = reinterpret_cast<const char*>(data_ + pos_);
        pos_ += length;
        return QByteArray(start, static_cast<qsizetype>(length));
    }
    // Everything that is left, as bytes.
    QByteArray RestBytes() {
        const char* start = reinterpret_cast<const char*>(data_ + pos_);
        const auto length = static_cast<qsizetype>(size_ - pos_);
        pos_ = size_;
        return QByteArray(start, length);
    }
    // Everything that is left, as text.
    QString Rest() {
        const char* start = reinterpret_cast<const char*>(data_ + pos_);
        const auto length = static_cast<qsizetype>(size_ - pos_);
        pos_ = size_;
        return QString::fromUtf8(start, length);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A file's bytes, or "<missing>" when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes the file anew; false when any byte did not go.
inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Stops the run with the fuzzer's crash report when a property fails.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

}  // namespace kalvenrum::fuzz
