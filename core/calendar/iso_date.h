// Dates in ISO 8601 (1975-03-05) for other programs: written for their
// outputs, and read as the answer a user gives the date questions.
#pragma once

#include "core/calendar/calendar.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace kalvenrum {

// "1975-03-05": four-digit year, two-digit month and day (a day of the
// supported range).
QString FormatIsoDate(DayNumber day);
// "19750305": the basic form, as iCalendar writes a date.
QString FormatIsoBasicDate(DayNumber day);
// The same appended to bytes, for outputs written as they go.
void AppendIsoDate(QByteArray& out, DayNumber day);
void AppendIsoBasicDate(QByteArray& out, DayNumber day);

// An ISO 8601 calendar date (YYYY-MM-DD, blanks at both ends allowed) as the
// day-first answer with the same fields, as typed: "1975-03-05" gives
// "05-03-1975", "0999-01-01" gives "01-01-0999", "1975-02-31" gives
// "31-02-1975". Answered to a date question it is judged as the day-first
// text is, with the same range rules and messages. nullopt for any other
// text, which is then a day-first answer itself.
std::optional<QString> DayFirstFromIso(QStringView text);

}  // namespace kalvenrum
