// The forecast pop-up and the cycle-end count of the day-of-life panel.
#pragma once

#include <QString>

namespace kalvenrum {

inline constexpr int kCycleDays = 21252;  // 23 x 28 x 33

// The average of the three whole-number percents: "+27,7%", "-12,3%", "0%".
QString AverageText(int fizWhole, int emoWhole, int intWhole);
// The ten-line forecast text (the age text may carry three lines itself).
QString ForecastText(const QString& verdict, const QString& average, const QString& zodiac, const QString& ageText);
// The text of a press on Wynik: the days left until the cycles meet again
// when shiftOnly and data are present, the explanation of the count otherwise.
QString CycleEndText(const QString& wynik, bool shiftOnly);
const QString& DayCountExplanation();

}  // namespace kalvenrum
