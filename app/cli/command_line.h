// The command line: the readout of a day, kalvenrum --birth DATE [--date DATE],
// the report (--report FILE [--days ANSWER] with its conversion), the readout
// and the critical days as text or JSON, the critical days as an iCalendar
// file, the best and the worst days, the chart as a PNG or SVG file, the
// compatibility of two persons and the desktop notification of critical
// days. It is a scripted user of the same window model as the window.
//
// Three steps around one options struct: ParseArguments reads the arguments,
// ValidateOptions decides the mode and checks the options with that mode's
// validator, RunOptions runs it.
#pragma once

#include "app/cli/desktop_notification.h"
#include "core/biorhythm/best_days.h"
#include "core/biorhythm/month_sheet.h"
#include "core/calendar/calendar.h"
#include "core/chart/chart.h"
#include "core/chart/chart_format.h"
#include "shell/okienko.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>
#include <variant>

namespace kalvenrum {

// The exit status.
enum class ExitStatus {
    Done = 0,     // readout printed, report written, picture drawn
    Refused = 1,  // input refused, or the report, conversion or picture failed
    Usage = 2,    // the arguments are not a command of the program
};

struct CommandLineOptions {
    enum class Mode { Readout, Json, Critical, Ranked, Chart, Report, Notify, Compare, Sheet };

    // As given.
    bool help = false;
    bool version = false;
    bool json = false;
    bool critical = false;
    bool jsonLines = false;  // the JSON document one compact object a line
    bool notify = false;
    std::optional<QString> birth;
    std::optional<QString> person;
    std::optional<QString> date;
    std::optional<QString> report;    // the answer to the file-name question
    std::optional<QString> days;      // the answer to the day-count question, or a day count
    std::optional<QString> standard;  // the conversion dialog's option
    std::optional<QString> dest;      // the conversion dialog's destination
    std::optional<QString> chart;     // the file of the chart, "-" for standard output
    std::optional<QString> scale;
    std::optional<QString> ics;      // the iCalendar file of --critical, "-" for standard output
    std::optional<QString> best;     // how many of the best days
    std::optional<QString> worst;    // how many of the worst days
    std::optional<QString> ahead;    // the days after the computation date --notify looks at
    std::optional<QString> compare;  // the other person of --compare: a stored name or a birth date
    std::optional<QString> sheet;    // the month sheet's PDF file, "-" for standard output
    std::optional<QString> month;    // the sheet's month, YYYY-MM
    std::optional<QString> printer;  // the CUPS queue of PRN and of --print
    bool print = false;              // the month sheet to the printer

    // Decided by ValidateOptions.
    Mode mode = Mode::Readout;
    std::optional<int> dayCount;  // --days of --json, --critical, --best and --worst
    int chartScale = 1;
    chart::FileFormat chartFormat = chart::FileFormat::Png;
    Ranking ranking = Ranking::Best;
    int rankedCount = 0;
    int aheadDays = 1;
    std::optional<std::pair<int, int>> sheetMonth;  // year and month of --month
};

// Where the command line runs: today's date, the program's real path (the
// companion files are found from it), the two output streams and what draws
// the chart picture (the bytes of its file; empty when it cannot be made,
// once it has said why on the error stream), and what sends a desktop
// notification (the session bus's service when not given).
struct CommandLineContext {
    using ChartPainter = std::function<QByteArray(const Okienko& form, const chart::StrokeList& strokes, int scale,
                                                  chart::FileFormat format)>;
    const Clock& clock;
    QString programPath;
    QTextStream& out;
    QTextStream& err;
    ChartPainter drawChart;
    // The report's text typeset as a PDF for PRN, and the month sheet as a
    // PDF (empty when it cannot be made).
    std::function<QByteArray(const QString& text, const QString& title)> typesetReport = {};
    std::function<QByteArray(const MonthSheet& sheet)> drawSheet = {};
    Notifier notify = {};
};

// Reads the arguments (without the program name) into options; returns the
// problem of a usage error.
std::optional<QString> ParseArguments(const QStringList& args, CommandLineOptions& options);
// Checks the options together and decides the mode, the day count and the
// scale; returns the problem of a usage error.
std::optional<QString> ValidateOptions(CommandLineOptions& options);
// Runs validated options: --help and --version, the person's lookup, then
// the mode.
ExitStatus RunOptions(const CommandLineOptions& options, const CommandLineContext& context);

// The three steps; a usage error prints its problem on one line of err, then
// "Spróbuj: kalvenrum --help".
ExitStatus RunCommandLine(const QStringList& args, const CommandLineContext& context);

// The arguments of main() as texts (without the program name), or the first
// one that is not valid UTF-8: a name that cannot be decoded whole must not
// become the name of another file.
std::variant<QStringList, QByteArray> DecodeArguments(int argc, char** argv);

// The program's command line from main(): decodes the arguments, runs them
// on today's date with the standard streams. programPath: the real path.
int RunCommandLine(int argc, char** argv, const QString& programPath, CommandLineContext::ChartPainter drawChart,
                   decltype(CommandLineContext::typesetReport) typesetReport = {},
                   decltype(CommandLineContext::drawSheet) drawSheet = {});

}  // namespace kalvenrum
