// A file's bytes in and out, for setting up and looking at what the program
// reads and writes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kalvenrum::testing {

// The file at path becomes bytes; false when it cannot be written whole.
[[nodiscard]] inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The bytes of the file at path; unreadable when it cannot be read.
inline QByteArray ReadFile(const QString& path, const QByteArray& unreadable = {}) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : unreadable;
}

}  // namespace kalvenrum::testing
