// The command line's JSON documents and the critical days as text. Every
// document is one object, {"meta": {...}, "days": [...]}: meta names the
// program, its version, the cycles' periods and the birth date; days holds
// what the document lists. It is streamed through a JsonWriter as it is made
// (the caller ends it with Finish()).
#pragma once

#include "app/cli/json_writer.h"
#include "core/biorhythm/best_days.h"
#include "core/biorhythm/critical_days.h"
#include "core/calendar/calendar.h"

#include <QString>

#include <vector>

namespace kalvenrum {

class WindowModel;

// The readouts of `days` days from the computation date the window shows on
// (its readout must stand), each as one object: dates in ISO 8601 with the
// texts of the date panels, the day of life, per cycle the sine ("value"),
// the percentage as a number and as the panel's text with its tendency, its
// rating and the rating's level (-3..+3), the cycles crossing zero that day,
// the verdict, the average, the zodiac sign and the age as texts and as
// numbers. Each day is what the window shows after as many presses of its
// next-day command. Returns the number of days written: fewer than asked
// when 31-12-9999 comes first.
int WriteDaysJson(const WindowModel& model, int days, JsonWriter& json);

// The critical days (CriticalDaysText's lines, core/export) as a
// document, the days as objects: the date, the day of life,
// each crossing cycle with its direction and their count. The birth date
// in meta is the one the window shows.
void WriteCriticalDaysJson(const WindowModel& model, const std::vector<CriticalDay>& days, JsonWriter& json);

// The best or the worst days (RankDays) as a document, in their order, each
// day the object WriteDaysJson writes for it.
void WriteRankedDaysJson(const WindowModel& model, const std::vector<RankedDay>& days, JsonWriter& json);

}  // namespace kalvenrum
