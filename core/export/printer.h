// Printing: a printer port named the way the program's users type it goes to
// the system's print spooler (CUPS, through its lp, lpstat and lpoptions).
// PRN prints a document the program typesets, unless its queue is a raw one;
// LPT1 to LPT3 and raw queues get the bytes as they are.
#pragma once

#include "core/export/file_error.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalvenrum {

// The port a destination names: 1 for "PRN" and "LPT1", 2 and 3 for "LPT2"
// and "LPT3", in any case and without a folder; 0 for anything else.
int PrinterPort(const QString& destination);
// "PRN" in any case: the default printer, which prints a document.
bool IsDefaultPrinterName(const QString& destination);

// A destination that is a device rather than a file: a path in /dev/ (but
// not in /dev/shm/, the memory folder for ordinary files), or an existing
// character device. It is written directly, never created.
bool IsDevicePath(const QString& destination);

// The spooler command for a port: "lp -o raw", with the printer
// "-d <name>" for LPT2 and LPT3 when KALVENRUM_LPT2 or KALVENRUM_LPT3 names
// one; PRN, LPT1 and a port without a name go to the default printer.
struct PrintCommand {
    QString program;
    QStringList arguments;
};
PrintCommand PrintCommandFor(int port, const QProcessEnvironment& environment);

// What the program does while it waits for a spooler command. waiting is
// called about ten times a second with the time waited so far (to show the
// wait); cancelled returning true ends the wait: the command is stopped and
// nothing is printed (DeviceIoError). Without them the wait ends after a
// minute.
struct SpoolerWait {
    std::function<void(int elapsedMs)> waiting;
    std::function<bool()> cancelled;
};

// How a report or a sheet goes to CUPS on this platform.
struct PrintSetup {
    // The queue of PRN; empty for the user's default printer.
    QString queue;
    // The report's text typeset as a PDF document (title: the file's name);
    // empty when it cannot be made. Without it PRN prints only on a raw queue.
    std::function<QByteArray(const QString& text, const QString& title)> typeset;
    SpoolerWait wait;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// A queue as CUPS describes it.
struct PrintQueue {
    QString name;
    bool raw = false;       // "Local Raw Printer": it takes the bytes as they are
    bool stopped = false;   // printer-state 5: it holds every job
    bool accepting = true;  // printer-is-accepting-jobs
};
// The attributes lpoptions -p prints (name=value, values quoted with ' or "
// or with backslashes) read into the queue's state.
PrintQueue PrintQueueFromOptions(const QString& name, const QByteArray& lpoptions);
// The queue named (empty: the default one) as CUPS knows it; nullopt when
// there is none, CUPS does not answer, or the wait was cancelled.
std::optional<PrintQueue> FindPrintQueue(const QString& name, const PrintSetup& setup);

// Hands bytes to the spooler for the port (the lp found on PATH, started
// with an argument list, the bytes on its standard input). No spooler, one
// that refuses the job or does not finish within a minute gives
// DeviceIoError; None once the job was taken.
FileErrorKind PrintRaw(const QByteArray& bytes, int port,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                       const SpoolerWait& wait = {});

// Hands a PDF document to the queue (lp -d queue -t title, the document on
// its standard input).
FileErrorKind PrintDocument(const QByteArray& pdf, const QString& queue, const QString& title, const PrintSetup& setup);

// A document for PRN's queue: refused (DeviceIoError) when there is no such
// queue or it is stopped or refuses jobs; the bytes of raw() raw on a raw
// queue, the document typeset by document() on any other.
FileErrorKind PrintOnPrn(const std::function<QByteArray()>& raw, const std::function<QByteArray()>& document,
                         const QString& title, const PrintSetup& setup);

// A converted report to the printer its destination names: PRN as above
// (the document typeset from the report's own text, text in Windows-1250),
// LPT1 to LPT3 raw.
FileErrorKind PrintConvertedReport(const QByteArray& text, const QByteArray& converted, const QString& destination,
                                   const QString& title, const PrintSetup& setup);

}  // namespace kalvenrum
