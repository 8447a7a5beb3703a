// The documents the program prints and writes as PDF (Qt's PDF writer): the
// report's pages typeset as a printer of fixed-width type would print them,
// and the month on one sheet. Both are A4, vector, with their fonts embedded
// and their text extractable. They need a QGuiApplication (the fonts); the
// offscreen platform will do.
#pragma once

#include "core/biorhythm/month_sheet.h"

#include <QByteArray>
#include <QString>

namespace kalvenrum {

// The report's lines, as many to a page as a printer of six lines to the
// inch puts on an A4 sheet (kReportLinesPerPage), 77 columns of Liberation
// Mono across it; a form feed starts a new page. text: the report's own text.
inline constexpr int kReportLinesPerPage = 63;
QByteArray ReportPdf(const QString& text, const QString& title);

// The month sheet: who and the month, the chart of the three curves over
// the month (the window's colours and line styles: physical continuous red,
// emotional dashed purple, intellectual dotted blue; weekends shaded,
// critical days marked on the zero line), the table of its days, the best
// and the worst day, a legend.
QByteArray MonthSheetPdf(const MonthSheet& sheet);

// Where the sheet's chart lies on the page, in points from the page's
// top-left corner (A4: 595.3 x 841.9 points): the zero line, the height of
// 100 %, and the x of a day of the month (1..31) at the middle of its column.
struct SheetChartGeometry {
    double left = 0, top = 0, width = 0, height = 0;
    double zeroY = 0, amplitude = 0;
    int days = 0;
    double DayX(int day) const { return left + (day - 0.5) * width / days; }
};
SheetChartGeometry SheetChart(const MonthSheet& sheet);

}  // namespace kalvenrum
