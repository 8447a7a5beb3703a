// The command line: the readout of a day, kalvenrum --birth DATE [--date DATE],
// the report (--report FILE [--days ANSWER] with its conversion), the readout
// and the critical days as text or JSON, the critical days as an iCalendar
// file, the best and the worst days, and the chart as a PNG or SVG file. It
// is a scripted user of the same window model as the window.
//
// Three steps around one options struct: ParseArguments reads the arguments,
// ValidateOptions checks them and decides the mode, RunOptions runs it.
#pragma once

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
    enum class Mode { Readout, Json, Critical, Ranked, Chart, Report, Sheet };

    // As given.
    bool help = false;
    bool version = false;
    bool json = false;
    bool critical = false;
    std::optional<QString> birth;
    std::optional<QString> person;
    std::optional<QString> date;
    std::optional<QString> report;    // the answer to the file-name question
    std::optional<QString> days;      // the answer to the day-count question, or a day count
    std::optional<QString> standard;  // the conversion dialog's option
    std::optional<QString> dest;      // the conversion dialog's destination
    std::optional<QString> chart;     // the file of the chart, "-" for standard output
    std::optional<QString> scale;
    std::optional<QString> ics;    // the iCalendar file of --critical, "-" for standard output
    std::optional<QString> best;   // how many of the best days
    std::optional<QString> worst;  // how many of the worst days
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
    std::optional<std::pair<int, int>> sheetMonth;  // year and month of --month
};

// Where the command line runs: today's date, the program's real path (the
// companion files are found from it), the two output streams and what draws
// the chart picture (the bytes of its file; empty when it cannot be made,
// once it has said why on the error stream).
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

// The readout of one day, answered through the window model's date
// questions (as --birth and --date). A refused date is one line on err.
ExitStatus RunReadout(const QString& birth, const std::optional<QString>& date, const CommandLineContext& context);

// The report, through the window model's report questions: fileName and days
// are the answers to the file-name and the day-count question. The closing
// message goes to out; every other message to err, and the status is then
// Refused. A report that failed (a full disk) prints no closing message; after
// a failed conversion it is printed, since it names the report's standard,
// Windows. standard: the dialog's option (latin2,
// mazovia, plain; windows or none: Escape), or utf8: Escape, and the report
// copied in UTF-8 with LF line ends (ConvertTextToUtf8); dest: the
// converted copy, the dialog's proposal when not given.
ExitStatus RunReport(const QString& birth, const std::optional<QString>& date, const QString& fileName,
                     const QString& days, const CommandLineContext& context,
                     const std::optional<QString>& standard = std::nullopt,
                     const std::optional<QString>& dest = std::nullopt);

}  // namespace kalvenrum
