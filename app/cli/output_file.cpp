#include "output_file.h"

#include <QSaveFile>

namespace kalvenrum {

bool WriteToStandardOutput(QTextStream& out, QByteArrayView bytes) {
    out.flush();
    if (QIODevice* device = out.device()) return device->write(bytes.data(), bytes.size()) == bytes.size();
    out << QString::fromUtf8(bytes);
    return true;
}

bool WriteWholeFile(const QString& name, QByteArrayView bytes) {
    QSaveFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() &&
           file.commit();
}

bool WriteOutput(const QString& name, QByteArrayView bytes, QTextStream& out) {
    return name == QLatin1String("-") ? WriteToStandardOutput(out, bytes) : WriteWholeFile(name, bytes);
}

}  // namespace kalvenrum
