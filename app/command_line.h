// The command-line readout: kalvenrum --birth DATE [--date DATE].
#pragma once

#include "calendar/calendar.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace kalvenrum {

// Runs the program's command-line modes (--birth, --date, --help, --version).
// Returns the exit status: 0 readout printed, 1 input refused, 2 usage error.
int RunCommandLine(int argc, char** argv);
// The same for arguments already read (without the program name).
int RunCommandLine(const QStringList& args, const Clock& clock, const QString& programPath, QTextStream& out,
                   QTextStream& err);

// The readout of one day, answered through the window model's date
// questions. Messages go to err, one line per line of the message.
int RunReadout(const QString& birth, const std::optional<QString>& date, const Clock& clock,
               const QString& programPath, QTextStream& out, QTextStream& err);

}  // namespace kalvenrum
