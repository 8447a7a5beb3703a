// The critical days as the command line lists them: a line a day in UTF-8,
// "16-03-1975 Niedziela    dzień 12: fizyczny ↓", the weekday padded to 12
// characters, " (podwójny)" or " (potrójny)" after a double or a triple
// day, each line ended with LF.
#pragma once

#include "core/biorhythm/critical_days.h"

#include <QByteArray>

#include <vector>

namespace kalvenrum {

// Written straight into bytes from parts encoded once (the 7 weekdays, the
// 26 combinations of crossings).
QByteArray CriticalDaysText(const std::vector<CriticalDay>& days);

}  // namespace kalvenrum
