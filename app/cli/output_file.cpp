#include "app/cli/output_file.h"

#include "core/io/posix_file.h"

#include <QIODevice>

namespace kalvenrum {

bool WriteToStandardOutput(QTextStream& out, QByteArrayView bytes) {
    // Text still held in the stream goes out first, as the bytes written straight to the device
    // would overtake it.
    out.flush();
    if (QIODevice* device = out.device()) return device->write(bytes.data(), bytes.size()) == bytes.size();
    out << QString::fromUtf8(bytes);
    return true;
}

bool WriteWholeFile(const QString& name, QByteArrayView bytes) {
    return posix::WriteWholeFile(name, bytes) == FileErrorKind::None;
}

bool WriteOutput(const QString& name, QByteArrayView bytes, QTextStream& out) {
    if (name == QLatin1String("-")) return WriteToStandardOutput(out, bytes);
    out.flush();
    return WriteWholeFile(name, bytes);
}

}  // namespace kalvenrum
