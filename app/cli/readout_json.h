// The command line's JSON documents and the critical days as text. Every
// document is one object, {"meta": {...}, "days": [...]}: meta names the
// program, its version, the computation date, the person and the birth
// date, the days asked, covered (fewer when 31-12-9999 cuts them) and
// written, the cycles' periods and the day of life's convention; days holds
// what the document lists, each day the same object in every mode. In JSON
// lines the meta object is the first line and each day a line. It is
// streamed through a JsonWriter as it is made (the caller ends it with
// Finish()).
#pragma once

#include "app/cli/json_writer.h"
#include "core/biorhythm/best_days.h"
#include "core/biorhythm/compatibility.h"
#include "core/biorhythm/critical_days.h"
#include "core/calendar/calendar.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalvenrum {

class WindowModel;

// What a document's meta says beyond the window's dates: the stored
// person's name (null with a birth date), the days asked, and of them the
// days the calendar holds (covered) and the days listed (written); the
// writers fill in what they find.
struct DocumentInfo {
    std::optional<QString> person;
    int asked = 1;
    int covered = 1;
    int written = 0;
};

// The readouts of `info.asked` days from the computation date the window
// shows on (its readout must stand), each as one day object: the day (ISO
// 8601 date, the date panel's text, the weekday), the day of life, per cycle
// the percentage as a number and as the panel's text, the sine ("value"),
// the tendency, the rating and the rating's level (-3..+3), the average, the
// verdict, the cycles crossing zero that day ("critical"), the age as texts
// and as numbers, the zodiac sign and the birth date. Each day is what the
// window shows after as many presses of its next-day command. Returns the
// number of days written: fewer than asked when 31-12-9999 comes first.
int WriteDaysJson(const WindowModel& model, DocumentInfo info, JsonWriter& json);

// A date as DD-MM-YYYY.
QString LongDate(DayNumber day);

// " (podwójny)", " (potrójny)" or nothing, by the day's crossings.
QString DoubleOrTriple(const CriticalDay& day);
// The critical days (CriticalDaysText's lines, core/export) as a document,
// each critical day the day object.
void WriteCriticalDaysJson(const WindowModel& model, DocumentInfo info, const std::vector<CriticalDay>& days,
                           JsonWriter& json);

// The best or the worst days (RankDays) as a document, in their order.
void WriteRankedDaysJson(const WindowModel& model, DocumentInfo info, const std::vector<RankedDay>& days,
                         JsonWriter& json);

// The compatibility of the persons of two windows: {"meta": {...},
// "compatibility": {...}}, meta naming both persons; in JSON lines the two
// objects on two lines.
void WriteCompatibilityJson(const WindowModel& model, const std::optional<QString>& person, const WindowModel& other,
                            const std::optional<QString>& otherPerson, const Compatibility& compatibility,
                            JsonWriter& json);
// A percentage of the compatibility with one decimal: "85,3%".
QString CompatibilityPercentText(double percent);

}  // namespace kalvenrum
