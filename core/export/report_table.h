// The report's table: 77-character lines in Windows-1250 with CR LF line
// ends, a row a day under month headers and year blocks, the file's header
// line above them and the closing line below.
#pragma once

#include "core/calendar/calendar.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

namespace kalvenrum {

// The first line of the file, from the birth date text and its weekday name.
QString ReportHeaderLine(const QString& birthText, const QString& birthWeekday);

// What the window shows for one day, as a row reads it.
struct ReportDay {
    QStringView dayOfLife;       // Wynik
    QStringView date;            // D2
    QStringView weekday;         // DT2
    QStringView fiz, emo, intl;  // FizZnak, EmoZnak, IntZnak
    QStringView characteristic;  // DiagLabel
};

// The day row, 77 characters (longer when the day of life has 6 digits or more).
QString ReportDayRow(const ReportDay& day);
// The month's name (1..12) centred in 13 characters, as its header shows it.
QString CentredMonthName(int month);
// The five lines in front of the first row and of every first of a month.
QString ReportMonthHeader(int month);
// The two lines in front of every 1 January.
QString ReportYearBlock(int year);
QString ReportClosingLine();

// The days of a table, one a row, as the window steps through them with its
// next-day command from the computation date shown.
struct ReportDays {
    DayNumber first = 0;      // the computation date: the first row's day
    QString firstText;        // that date as its panel shows it
    DayNumber dayOfLife = 1;  // the first row's day of life
    long long rows = 0;
};

// Where the window is left after the rows of ReportDays.
struct ReportDaysEnd {
    DayNumber next = 0;           // the day after the last row (31-12-9999 stays)
    DayNumber lastDayOfLife = 0;  // on the last row
    QString lastCharacteristic;   // the last row's day characteristic
};

// Called before row i with p = i x 100 / rows whenever p changes.
using ReportProgress = std::function<void(int percent)>;

// Builds the table in memory, already in Windows-1250: blocks added in order,
// each followed by CR LF.
class ReportTable {
public:
    // startDate: the computation date's text when the report was asked for;
    // a row of that date carries a month header.
    explicit ReportTable(QString startDate) : startDate_(std::move(startDate)) {}
    void Reserve(long long rows);
    // The day's block from what the window shows: the year block on a
    // 1 January, the month header on the first row, on a first of a month and
    // on the start date, then the row.
    void AddDay(const ReportDay& day);
    // The blocks of every day, each computed from its date, its day of life
    // and its positions in the three cycles: what the window would show on
    // that day. Past 31-12-9999 the dates stay there and its row repeats.
    ReportDaysEnd AddDays(const ReportDays& days, const ReportProgress& progress = {});
    // The closing line with its form feed, each ended with CR LF.
    void AddClosing();
    const QByteArray& bytes() const { return bytes_; }

private:
    QString startDate_;
    QByteArray bytes_;
};

}  // namespace kalvenrum
