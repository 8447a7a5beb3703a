// Date navigation: previous and next day and month, today, and the clear
// command. Every move ends with a recomputation of the readout.
#include "shell/window_model.h"

#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"

#include <algorithm>

namespace kalvenrum {
namespace {

// The day kept when the month changes: 30 for the short months and 28 for
// February, in leap years too.
int LimitedDay(int day, int month) {
    if (month == 4 || month == 6 || month == 9 || month == 11) return std::min(day, 30);
    if (month == 2) return std::min(day, 28);
    return day;
}

// The other steps of the arrow commands (the next day is the core's
// NextSupportedDay), which stop at 01-01-1584 and 31-12-9999.
DayNumber DayBefore(DayNumber day) {
    if (day <= kFirstSupportedDay) return kFirstSupportedDay;  // stays at 01-01-1584
    return day - 1;
}

DayNumber MonthAfter(DayNumber day) {
    const CalendarDate date = DateOf(day);
    int month = date.month + 1;
    int year = date.year;
    if (date.month == 12) {
        month = 1;
        ++year;
    }
    if (year > kLastSupportedYear) return kLastSupportedDay;
    if (year < kFirstSupportedYear) return kFirstSupportedDay;
    return DayNumberOf(year, month, LimitedDay(date.day, month));
}

DayNumber MonthBefore(DayNumber day) {
    const CalendarDate date = DateOf(day);
    if (date.month == 1 && date.year - 1 < kFirstSupportedYear) return kFirstSupportedDay;
    const int month = date.month == 1 ? 12 : date.month - 1;
    const int year = date.month == 1 ? date.year - 1 : date.year;
    return DayNumberOf(year, month, LimitedDay(date.day, month));
}

}  // namespace

void WindowModel::StepComputationDate(DayNumber (*step)(DayNumber)) {
    // The arrow commands need a birth date; without one they only say so.
    if (form_.D1.caption.isEmpty()) {
        ShowMessage(NoBirthDateMessage());
        return;
    }
    readout_.computationDate = step(readout_.computationDate);
    ShowComputationDate();
    Recompute();
}

void WindowModel::ShowComputationDate() {
    form_.D2.caption = FormatDate(readout_.computationDate);
    form_.DT2.caption = WeekdayName(readout_.computationDate);
}

void WindowModel::NextDay() { StepComputationDate(NextSupportedDay); }

void WindowModel::PreviousDay() { StepComputationDate(DayBefore); }

void WindowModel::NextMonth() { StepComputationDate(MonthAfter); }

void WindowModel::PreviousMonth() { StepComputationDate(MonthBefore); }

void WindowModel::GoToToday() {
    readout_.computationDate = platform_.Today();
    ShowComputationDate();
    if (form_.D1.caption.isEmpty()) return;
    Recompute();
}

void WindowModel::ClearReadout() {
    const DayNumber today = platform_.Today();
    form_.D1.caption.clear();
    form_.DT1.caption.clear();
    form_.D2.caption = FormatDate(today);
    form_.DT2.caption = WeekdayName(today);
    SetNoDataReadout();
    form_.DataWyl.caption.clear();
    readout_.birthDate = today;
    readout_.computationDate = today;
    readout_.verdict.clear();
    HideMessage();
}

}  // namespace kalvenrum
