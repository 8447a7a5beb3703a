/*
 * Sorts destinations by name or file type and runs lp as a child process for printer ports.
 * PrintRaw takes the arguments from PrintCommandFor, finds the program, feeds it the bytes and
 * waits for its exit code. The one environment passed in decides the printer, the search path and
 * the child's variables.
 */
#include "core/export/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace kalvenrum {

namespace {

// Applies to the start and to the finish separately, so the two waits can add up.
constexpr int kSpoolerTimeoutMs = 60000;

}  // namespace

int PrinterPort(const QString& destination) {
    // The whole name has to match: "lpt2" gives 2, but "LPT2:" gives 0.
    const QString name = destination.toUpper();
    if (name == QLatin1String("PRN") || name == QLatin1String("LPT1")) return 1;
    if (name == QLatin1String("LPT2")) return 2;
    if (name == QLatin1String("LPT3")) return 3;
    return 0;
}

bool IsDevicePath(const QString& destination) {
    // Cleaning resolves ".." first, so "/dev/../tmp/x" is tested as "/tmp/x" and fails the prefix
    // test.
    const QString path = QDir::cleanPath(destination);
    if (path.startsWith(QLatin1String("/dev/")) && !path.startsWith(QLatin1String("/dev/shm/"))) return true;
    struct stat st {};
    const QByteArray name = QFile::encodeName(destination);
    // stat follows links, so a link to a character device counts too.
    return !name.isEmpty() && ::stat(name.constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

PrintCommand PrintCommandFor(int port, const QProcessEnvironment& environment) {
    PrintCommand command{QStringLiteral("lp"), {QStringLiteral("-o"), QStringLiteral("raw")}};
    if (port == 2 || port == 3) {
        const QString printer = environment.value(QStringLiteral("KALVENRUM_LPT%1").arg(port)).trimmed();
        if (!printer.isEmpty()) command.arguments << QStringLiteral("-d") << printer;
    }
    return command;
}

FileErrorKind PrintRaw(const QByteArray& bytes, int port, const QProcessEnvironment& environment) {
    const PrintCommand command = PrintCommandFor(port, environment);
    // Looked up on the PATH the spooler is started with.
    const QStringList path = environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString program = QStandardPaths::findExecutable(command.program, path);
    if (program.isEmpty()) return FileErrorKind::DeviceIoError;
    QProcess lp;
    lp.setProcessEnvironment(environment);
    // What lp says about the job ("request id is ...") is not shown.
    lp.setStandardOutputFile(QProcess::nullDevice());
    lp.setStandardErrorFile(QProcess::nullDevice());
    lp.start(program, command.arguments);
    if (!lp.waitForStarted(kSpoolerTimeoutMs)) return FileErrorKind::DeviceIoError;
    lp.write(bytes);
    // lp reads its input to the end; with the channel left open it would wait for more until the
    // timeout.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(kSpoolerTimeoutMs)) {
        lp.kill();
        // Collects the killed child before the QProcess is destroyed.
        lp.waitForFinished();
        return FileErrorKind::DeviceIoError;
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) return FileErrorKind::DeviceIoError;
    return FileErrorKind::None;
}

}  // namespace kalvenrum
