// The pop-up texts of the main window's readouts.
#pragma once

#include "shell/okienko.h"

#include <QString>

namespace kalvenrum {

// The help text a press on the named readout shows (the dates, weekdays,
// cycle names, percentages and the six arrows); empty when it has none.
QString ReadoutHelpText(const Okienko& form, const Control& c);

// The footer line of the summary screen explains itself.
QString SummaryFooterHelpText();

// What the three curves of the chart are.
QString ChartLegendText();

// ===== Instructions and notices =============================================
// The short instructions PomocBtn shows.
QString InstructionText();
// The program's freeware terms: four numbered points.
QString FreewareNotice();
// Where the makers are reached (WersjaLabel).
QString AboutText();
// The logo's dedication, and with Shift its greeting.
QString DedicationText();
QString GreetingText();

}  // namespace kalvenrum
