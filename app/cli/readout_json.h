// The readout as JSON for other programs, and the critical days, for the
// command line.
#pragma once

#include "calendar/calendar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kalvenrum {

class WindowModel;

// The readout the window shows now: dates in ISO 8601 with the texts of the
// date panels, the day of life, per cycle the percentage as a number and as
// the panel's text with its tendency and rating, the verdict, the average,
// the zodiac sign and the age.
QJsonObject ReadoutJson(WindowModel& model);

// The readouts of `days` days from the computation date on, stepping the
// window's next-day command (the last day is where the computation date stays).
QJsonArray DaysJson(WindowModel& model, int days);

// The critical days of `days` days from `from` on, one line each:
// "21-06-1997 Sb  dzień 8145  FIZYCZNY (w dół)" and "PODWÓJNY"/"POTRÓJNY"
// when two or three cycles cross on the same day.
QString CriticalDaysText(DayNumber birth, DayNumber from, int days);
QJsonArray CriticalDaysJson(DayNumber birth, DayNumber from, int days);

QString IsoDate(DayNumber day);

}  // namespace kalvenrum
