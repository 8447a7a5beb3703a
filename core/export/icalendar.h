// The critical days as an iCalendar file (RFC 5545) for calendar programs:
// one all-day event per critical day.
#pragma once

#include "core/biorhythm/critical_days.h"
#include "core/calendar/calendar.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <vector>

namespace kalvenrum {

// The calendar's bytes: UTF-8, CR LF after every line, lines longer than 75
// octets folded. Each event has
// - the day as an all-day date (DTSTART, and DTEND the day after, but on
//   31-12-9999, whose event has no end and so lasts its one day), shown
//   as free time (TRANSP);
// - the summary "Dzień krytyczny: " and the crossing cycles with their
//   directions ("Dzień krytyczny: fizyczny ↓, emocjonalny ↑");
// - the day of life in its description, with " (podwójny)" or
//   " (potrójny)" on a double or triple day;
// - a UID made of the birth date and the day (and the person's name, when
//   the calendar is a named person's), so that the same person's day has
//   the same UID in every file and a calendar that imports a file again
//   replaces its events instead of doubling them, while two persons born
//   on the same day keep their own;
// - DTSTAMP: `stamp`, the moment the file is made, in UTC.
// With a person, the calendar's name and every summary name the person:
// "Dzień krytyczny: fizyczny ↓ (ANNA NOWAK)". A span without a critical day
// is one VFREEBUSY component over the span, free time, since a calendar
// needs a component.
struct CalendarSpan {
    QString person;  // empty: the calendar of a birth date
    DayNumber from = 0;
    int days = 0;  // 0: the span is not told
};
QByteArray CriticalDaysCalendar(DayNumber birth, const std::vector<CriticalDay>& days, const QDateTime& stamp,
                                const CalendarSpan& span = {});

// The UID of the critical day `day` of a person born on `birth`, and of the
// person of that name.
QString CriticalDayUid(DayNumber birth, DayNumber day, const QString& person = QString());

// A TEXT value with its backslashes, semicolons, commas and line ends escaped.
QString EscapeText(QStringView text);

// A content line (UTF-8, without its CR LF) folded: at most 75 octets to a
// line, each further line starting with a blank, a UTF-8 sequence never cut.
// Every line ends with CR LF.
QByteArray FoldContentLine(QByteArrayView line);

}  // namespace kalvenrum
