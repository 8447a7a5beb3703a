// The command line: the readout of a day, kalvenrum --birth DATE [--date DATE],
// and the report, the same with --report FILE [--days ANSWER].
#pragma once

#include "calendar/calendar.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace kalvenrum {

// Runs the program's command-line modes (--birth, --date, --report, --days,
// --standard, --dest, --json, --critical, --chart, --scale, --help,
// --version). Returns the exit status: 0 readout printed or report
// written, 1 input refused, 2 usage error.
int RunCommandLine(int argc, char** argv);
// The same for arguments already read (without the program name).
int RunCommandLine(const QStringList& args, const Clock& clock, const QString& programPath, QTextStream& out,
                   QTextStream& err);

// The readout of one day, answered through the window model's date
// questions. Messages go to err, one line per line of the message.
int RunReadout(const QString& birth, const std::optional<QString>& date, const Clock& clock,
               const QString& programPath, QTextStream& out, QTextStream& err);

// The report, through the window model's report questions: fileName and days
// are the answers to the file-name and the day-count question. The closing
// message goes to out; every other message to err, and the status is then 1.
// standard: the dialog's option (latin2, mazovia, plain; windows or none:
// Escape); dest: its destination, the dialog's proposal when not given.
int RunReport(const QString& birth, const std::optional<QString>& date, const QString& fileName,
              const QString& days, const Clock& clock, const QString& programPath, QTextStream& out,
              QTextStream& err, const std::optional<QString>& standard = std::nullopt,
              const std::optional<QString>& dest = std::nullopt);

}  // namespace kalvenrum
