// The readout as JSON for other programs, and the critical days, for the
// command line. The JSON is streamed through a JsonWriter as it is made.
#pragma once

#include "biorhythm/critical_days.h"
#include "calendar/calendar.h"
#include "json_writer.h"

#include <QString>

#include <vector>

namespace kalvenrum {

class WindowModel;

// The readout the window shows now, as one object: dates in ISO 8601 with the
// texts of the date panels, the day of life, per cycle the percentage as a
// number and as the panel's text with its tendency and rating, the verdict,
// the average, the zodiac sign and the age.
void WriteReadoutJson(WindowModel& model, JsonWriter& json);

// The readouts of `days` days from the computation date on, as a list,
// stepping the window's next-day command. Returns the number of days written:
// fewer than asked when 31-12-9999 comes first.
int WriteDaysJson(WindowModel& model, int days, JsonWriter& json);

// The critical days, one line each:
// "21-06-1997 Sobota       dzień 8145: fizyczny ↓" with " (podwójny)" or
// " (potrójny)" when two or three cycles cross on the same day.
QString CriticalDaysText(const std::vector<CriticalDay>& days);
// The same as a list of objects: the date, the day of life, each crossing
// cycle with its direction and their count.
void WriteCriticalDaysJson(const std::vector<CriticalDay>& days, JsonWriter& json);

}  // namespace kalvenrum
