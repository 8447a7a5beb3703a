// The report's two questions: the rules for its file name and for the answer
// to the day-count question, their prompts, and the writer's messages.
#pragma once

#include "core/export/file_error.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kalvenrum {

// ===== File name ============================================================

// The answer to the file-name question made a file name, nullopt when the
// answer is blanks alone. The folder part (up to and including the last "/")
// is kept as typed, except that a leading "~/" stands for homeFolder. The
// file's own name is upper-cased, gets ".PRN" unless it has a three-letter
// extension, and a name longer than 8 characters before its last four is cut
// to its first 8 and its last 4 characters.
std::optional<QString> ReportFileName(const QString& answer, const QString& homeFolder);
// The folder part of a path: up to and including its last "/", empty when none.
QString ReportDirectoryOf(const QString& path);

// ===== Day count ============================================================

// The leading number of a text: blanks skipped, an optional sign, digits,
// a "." with more digits and an exponent; 0 when there is none.
double LeadingValue(QStringView text);

enum class DayCountKind {
    Empty,    // blanks alone: the question is dropped without a word
    Unknown,  // no number, nor R or M
    Zero,     // exactly "0"
    Negative,
    TooMany,  // more than 36500
    Number,   // value days from the computation date
    Year,     // the whole next year
    Month,    // the whole next month
};

struct DayCountAnswer {
    DayCountKind kind = DayCountKind::Empty;
    double value = 0;  // the number read, fraction included
    QString message;   // the refusal's message, empty when none is shown
};
DayCountAnswer ReadDayCount(const QString& answer);

inline constexpr int kMaxReportDays = 36500;
// The day count as whole rows: the rows are the whole numbers 1..count.
long long ReportRows(double dayCount);

// ===== Texts ================================================================

QString ReportFileNamePrompt();
// The day-count prompt for the computation date's text and its year and month.
QString ReportDayCountPrompt(const QString& computationText, int year, int month);
inline const QString kReportDayCountProposal = QStringLiteral("48");
// The refusal for a day of life above 99999, with the age text.
QString ReportTooOldMessage(const QString& ageText);
// The message of a failure to create the file, by its kind.
QString ReportCreateFailureMessage(FileErrorKind kind);
QString ReportDiskFullWhileWritingMessage();
// The year or month asked for (R, M) begins after 31-12-9999.
QString ReportBeyondCalendarMessage();
// The closing message: the destination as it was created (the report itself
// after Escape) and the character standard (1..4).
QString ReportWrittenMessage(const QString& destination, int charStandard);
inline const QString kReportProgressText =
    QStringLiteral("               Nagrywam biorytm do pliku.                  Prosz\u0119 czeka\u0107...");
// Width of the progress bar at p percent (twips).
int ProgressBarWidth(int percent);

}  // namespace kalvenrum
