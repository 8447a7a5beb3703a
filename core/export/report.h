// The report: a day-by-day biorhythm table of 77-character lines in
// Windows-1250 with CR LF line ends, the rules for its file name and for the
// answer to the day-count question.
#pragma once

#include "export/file_error.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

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
    Empty,     // blanks alone: the question is dropped without a word
    Unknown,   // no number, nor R or M
    Zero,      // exactly "0"
    Negative,
    TooMany,   // more than 36500
    Number,    // value days from the computation date
    Year,      // the whole next year
    Month,     // the whole next month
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

// The first line of the file, from the birth date text and its weekday name.
QString ReportHeaderLine(const QString& birthText, const QString& birthWeekday);
QString ReportFileNamePrompt();
// The day-count prompt for the computation date's text and its year and month.
QString ReportDayCountPrompt(const QString& computationText, int year, int month);
inline const QString kReportDayCountProposal = QStringLiteral("48");
// The refusal for a day of life above 99999, with the age text.
QString ReportTooOldMessage(const QString& ageText);
// The message of a failure to create the file, by its kind.
QString ReportCreateFailureMessage(FileErrorKind kind);
QString ReportDiskFullWhileWritingMessage();
// The closing message: the destination and the character standard (1..4).
QString ReportWrittenMessage(const QString& destination, int charStandard);
inline const QString kReportProgressText = QStringLiteral(
    "               Nagrywam biorytm do pliku.                  Prosz\u0119 czeka\u0107...");
// Width of the progress bar at p percent (twips).
int ProgressBarWidth(int percent);

// ===== The table ============================================================

// What the window shows for one day, as the report reads it.
struct ReportDay {
    QStringView dayOfLife;  // Wynik
    QStringView date;       // D2
    QStringView weekday;    // DT2
    QStringView fiz, emo, intl;  // FizZnak, EmoZnak, IntZnak
    QStringView characteristic;  // DiagLabel
};

// The day row, 77 characters (longer when the day of life has 6 digits or more).
QString ReportDayRow(const ReportDay& day);
// The five lines in front of the first row and of every first of a month.
QString ReportMonthHeader(int month);
// The two lines in front of every 1 January.
QString ReportYearBlock(int year);
QString ReportClosingLine();

// Builds the table in memory, already in Windows-1250: blocks added in order,
// each followed by CR LF.
class ReportTable {
public:
    explicit ReportTable(QString startDate) : startDate_(std::move(startDate)) {}
    void Reserve(long long rows);
    // The day's block: the year block on a 1 January, the month header on the
    // first row and on a first of a month, then the row.
    void AddDay(const ReportDay& day);
    // The closing line with its form feed, each ended with CR LF.
    void AddClosing();
    const QByteArray& bytes() const { return bytes_; }

private:
    QString startDate_;
    QByteArray bytes_;
    // The characteristics already encoded: a handful of texts repeat.
    struct Encoded {
        QString text;
        QByteArray bytes;  // padded to 30
    };
    std::vector<Encoded> encoded_;
    const QByteArray& EncodedCharacteristic(QStringView text);
};

// The text in Windows-1250, one byte per character ("?" for a character the
// code page lacks).
QByteArray ToWindows1250(QStringView text);
void AppendWindows1250(QByteArray& out, QStringView text);

// ===== Files ================================================================

// Creates (or empties) the file and writes the header line with CR LF. Only
// the opening can fail; a failure of the writing is ignored.
FileErrorKind CreateReportFile(const QString& path, const QString& headerLine);
// Appends the bytes; the kind of the first failure, None when all went well.
FileErrorKind AppendReportFile(const QString& path, const QByteArray& bytes);
// Removes the report file of a refused question, only when it is a regular
// file (a device such as /dev/full named as the report stays).
void DeleteReportFile(const QString& path);

}  // namespace kalvenrum
