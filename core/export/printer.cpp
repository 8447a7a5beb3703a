/*
 * Hands print jobs to CUPS by running its lp, lpstat and lpoptions as child processes, all through
 * RunSpooler. PrintConvertedReport chooses the route by the name typed: a port other than PRN goes
 * through PrintRaw with the converted bytes, PRN through PrintOnPrn. That one first asks
 * FindPrintQueue for the queue's state and then sends either raw bytes or a typeset document.
 * Nothing is kept between calls, and every command has its own time limit, so one PRN job may wait
 * for several commands in turn.
 */
#include "core/export/printer.h"

#include "core/text/windows1250.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace kalvenrum {

namespace {

constexpr int kSpoolerTimeoutMs = 60000;
// Also the longest a cancel waits to be noticed, since the callbacks run only between two steps.
constexpr int kWaitStepMs = 100;

// One run of a spooler command: its standard output when asked for.
struct SpoolerRun {
    // Starts as a failure, so each early return of RunSpooler reports DeviceIoError without
    // setting it; only the end of a successful run makes it None.
    FileErrorKind kind = FileErrorKind::DeviceIoError;
    QByteArray output;
};

// Runs a spooler command (found on the PATH it is started with) with an
// argument list, never a shell: input on its standard input, its standard
// output kept when wanted. The wait is shown and may be cancelled; a command
// that does not end within a minute is stopped.
SpoolerRun RunSpooler(const QString& name, const QStringList& arguments, const QByteArray& input,
                      const QProcessEnvironment& environment, const SpoolerWait& wait, bool keepOutput) {
    SpoolerRun run;
    // The search follows the PATH of the environment handed in, not the program's own. Empty
    // entries are dropped, so they do not stand for the current folder.
    const QStringList path = environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString program = QStandardPaths::findExecutable(name, path);
    if (program.isEmpty()) return run;
    QProcessEnvironment plain = environment;
    // What lpstat says is read in its untranslated words.
    plain.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    QProcess process;
    process.setProcessEnvironment(plain);
    // What the spooler says about the job ("request id is ...") is not shown.
    if (!keepOutput) process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer waited;
    waited.start();
    process.start(program, arguments);
    if (!process.waitForStarted(kSpoolerTimeoutMs)) return run;
    if (!input.isEmpty()) process.write(input);
    // lp reads its standard input to the end, so without this it would wait for more until the
    // time limit. QProcess closes the channel only after the buffered input has been written.
    process.closeWriteChannel();
    // waitForFinished returns false both when the step runs out and when the process has already
    // ended, hence the tests of the state around it. A command that ends within the first step
    // never calls the callbacks.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kWaitStepMs)) {
        if (process.state() == QProcess::NotRunning) break;
        const qint64 elapsed = waited.elapsed();
        if (wait.waiting) wait.waiting(static_cast<int>(elapsed));
        if ((wait.cancelled && wait.cancelled()) || elapsed >= kSpoolerTimeoutMs) {
            // The second wait collects the killed process before the QProcess is destroyed.
            process.kill();
            process.waitForFinished();
            return run;
        }
    }
    // After a crash the exit code means nothing, so the exit status is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return run;
    if (keepOutput) run.output = process.readAllStandardOutput();
    run.kind = FileErrorKind::None;
    return run;
}

// The words of an lpoptions line: blank-separated, quoted with ' or " or
// escaped with a backslash.
QStringList OptionWords(const QString& line) {
    // A null quote means outside quotes. inWord is kept apart from the word's text so that ''
    // still yields an empty word. Example: a='b c' d gives "a=b c" and "d", because the blank
    // inside the quotes is added to the word and the one after them ends it.
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Tested before the quotes, so an escaped quote neither opens nor closes anything, inside
        // quotes too. A backslash that ends the line has nothing to escape and is kept as a
        // character.
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            word += line[++i];
            inWord = true;
        } else if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to end it; the text of an unclosed quote is kept here as
    // well.
    if (inWord) words << word;
    return words;
}

}  // namespace

int PrinterPort(const QString& destination) {
    // The whole name is compared: "lpt2" gives 2, but "/tmp/LPT2" and "LPT2:" give 0.
    const QString name = destination.toUpper();
    if (name == QLatin1String("PRN") || name == QLatin1String("LPT1")) return 1;
    if (name == QLatin1String("LPT2")) return 2;
    if (name == QLatin1String("LPT3")) return 3;
    return 0;
}

bool IsDefaultPrinterName(const QString& destination) {
    return destination.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0;
}

bool IsDevicePath(const QString& destination) {
    // Cleaned first, so that "/dev/../tmp/x" counts as "/tmp/x". The name alone decides here; the
    // device need not exist.
    const QString path = QDir::cleanPath(destination);
    if (path.startsWith(QLatin1String("/dev/")) && !path.startsWith(QLatin1String("/dev/shm/"))) return true;
    struct stat st {};
    // stat follows symbolic links, so a link to a character device counts as one wherever it lies.
    const QByteArray name = QFile::encodeName(destination);
    return !name.isEmpty() && ::stat(name.constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

PrintCommand PrintCommandFor(int port, const QProcessEnvironment& environment) {
    PrintCommand command{QStringLiteral("lp"), {QStringLiteral("-o"), QStringLiteral("raw")}};
    if (port == 2 || port == 3) {
        // Example: port 2 with KALVENRUM_LPT2 set to " laser " gives lp -o raw -d laser; a value
        // of blanks alone adds no -d.
        const QString printer = environment.value(QStringLiteral("KALVENRUM_LPT%1").arg(port)).trimmed();
        if (!printer.isEmpty()) command.arguments << QStringLiteral("-d") << printer;
    }
    return command;
}

PrintQueue PrintQueueFromOptions(const QString& name, const QByteArray& lpoptions) {
    PrintQueue queue;
    queue.name = name;
    QHash<QString, QString> attributes;
    for (const QString& word : OptionWords(QString::fromUtf8(lpoptions))) {
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        // Cut at the first "=", so a value may contain more of them. Words without a name before
        // "=" are dropped, and a repeated name keeps its last value.
        if (equals > 0) attributes.insert(word.left(equals), word.mid(equals + 1));
    }
    // An attribute that is absent reads as an empty string, which leaves the queue not raw, not
    // stopped and accepting jobs.
    queue.raw = attributes.value(QStringLiteral("printer-make-and-model")) == QLatin1String("Local Raw Printer");
    queue.stopped = attributes.value(QStringLiteral("printer-state")) == QLatin1String("5");
    queue.accepting = attributes.value(QStringLiteral("printer-is-accepting-jobs")) != QLatin1String("false");
    return queue;
}

std::optional<PrintQueue> FindPrintQueue(const QString& name, const PrintSetup& setup) {
    QString queue = name.trimmed();
    if (queue.isEmpty()) {
        // "system default destination: NAME", or "no system default destination".
        const SpoolerRun lpstat =
            RunSpooler(QStringLiteral("lpstat"), {QStringLiteral("-d")}, {}, setup.environment, setup.wait, true);
        if (lpstat.kind != FileErrorKind::None) return std::nullopt;
        const QString said = QString::fromUtf8(lpstat.output).trimmed();
        // Only the ": " tells the two answers apart: "system default destination: laser" gives
        // "laser", while the answer without a default has none and ends in nullopt.
        const qsizetype colon = said.lastIndexOf(QLatin1String(": "));
        if (colon < 0) return std::nullopt;
        queue = said.mid(colon + 2).trimmed();
        if (queue.isEmpty()) return std::nullopt;
    }
    const SpoolerRun options =
        RunSpooler(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue}, {}, setup.environment, setup.wait, true);
    if (options.kind != FileErrorKind::None) return std::nullopt;
    return PrintQueueFromOptions(queue, options.output);
}

FileErrorKind PrintRaw(const QByteArray& bytes, int port, const QProcessEnvironment& environment,
                       const SpoolerWait& wait) {
    const PrintCommand command = PrintCommandFor(port, environment);
    return RunSpooler(command.program, command.arguments, bytes, environment, wait, false).kind;
}

FileErrorKind PrintDocument(const QByteArray& pdf, const QString& queue, const QString& title,
                            const PrintSetup& setup) {
    // Typesetting that failed arrives here as an empty document; lp is not started for it.
    if (pdf.isEmpty()) return FileErrorKind::DeviceIoError;
    QStringList arguments{QStringLiteral("-d"), queue};
    if (!title.isEmpty()) arguments << QStringLiteral("-t") << title;
    return RunSpooler(QStringLiteral("lp"), arguments, pdf, setup.environment, setup.wait, false).kind;
}

FileErrorKind PrintOnPrn(const std::function<QByteArray()>& raw, const std::function<QByteArray()>& document,
                         const QString& title, const PrintSetup& setup) {
    // A queue that would hold the job, or refuse it, prints nothing now:
    // the user hears so while the file is still at hand.
    const std::optional<PrintQueue> queue = FindPrintQueue(setup.queue, setup);
    if (!queue || queue->stopped || !queue->accepting) return FileErrorKind::DeviceIoError;
    // Only the function the queue needs is called, so a raw queue costs no typesetting, and a
    // refused job calls neither.
    if (queue->raw) {
        QStringList arguments{QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("-d"), queue->name};
        return RunSpooler(QStringLiteral("lp"), arguments, raw(), setup.environment, setup.wait, false).kind;
    }
    return PrintDocument(document(), queue->name, title, setup);
}

FileErrorKind PrintConvertedReport(const QByteArray& text, const QByteArray& converted, const QString& destination,
                                   const QString& title, const PrintSetup& setup) {
    const int port = PrinterPort(destination);
    if (port == 0) return FileErrorKind::BadName;
    // PRN and LPT1 share port 1, so the name has to be tested, not the port.
    if (!IsDefaultPrinterName(destination)) return PrintRaw(converted, port, setup.environment, setup.wait);
    // The lambdas hold references to the arguments; PrintOnPrn calls them before it returns and
    // must not keep them.
    return PrintOnPrn([&] { return converted; },
                      [&] { return setup.typeset ? setup.typeset(FromWindows1250(text), title) : QByteArray(); }, title,
                      setup);
}

}  // namespace kalvenrum
