// Printing a converted report: a printer port named the way the program's
// users type it goes to the system's print spooler, handed over raw.
#pragma once

#include "core/export/file_error.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kalvenrum {

// The port a destination names: 1 for "PRN" and "LPT1", 2 and 3 for "LPT2"
// and "LPT3", in any case and without a folder; 0 for anything else.
int PrinterPort(const QString& destination);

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

// Hands bytes to the spooler for the port (the lp found on PATH, started
// with an argument list, the bytes on its standard input). No spooler, one
// that refuses the job or does not finish within a minute gives
// DeviceIoError; None once the job was taken.
FileErrorKind PrintRaw(const QByteArray& bytes, int port,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace kalvenrum
