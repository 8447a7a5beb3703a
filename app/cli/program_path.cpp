#include "app/cli/program_path.h"

#include <QDir>
#include <QFileInfo>

namespace kalvenrum {

QString RealProgramPath(const char* fallback) {
    QString real = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!real.isEmpty()) return real;
    const QString given = fallback ? QString::fromLocal8Bit(fallback) : QStringLiteral("kalvenrum");
    const QString canonical = QFileInfo(given).canonicalFilePath();
    return canonical.isEmpty() ? QDir::current().absoluteFilePath(given) : canonical;
}

}  // namespace kalvenrum
