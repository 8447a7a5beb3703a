/*
 * Typesets two A4 documents into a PDF held in memory: plain text over as many pages as it needs,
 * and a month's chart and table on a single page. Both ways open a Writer, begin a QPainter on it,
 * draw, end the painter and only then take the bytes, because ending the painter completes the
 * PDF. Layout is reckoned in points from the page's top-left corner and passes through U() when
 * drawn, while font metrics made for the writer are already in device units. MonthSheetPdf takes
 * the chart's place from SheetChart, hands it to PaintChart and goes on downwards from the chart's
 * bottom edge.
 */
#include "app/view/print_documents.h"

#include "core/biorhythm/cycle_labels.h"
#include "core/biorhythm/cycles.h"
#include "core/biorhythm/forecast.h"
#include "core/chart/chart.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cmath>
#include <memory>
#include <numbers>

namespace kalvenrum {
namespace {

// The writer's resolution: device units per inch; the layout is in points.
constexpr int kResolution = 1200;
// 1200 / 72.0 = 16.67 units to a point; with a whole 72 the division would be cut to 16 and shrink
// the layout.
constexpr double kUnitsPerPoint = kResolution / 72.0;
constexpr double kPageWidth = 595.276;  // A4 in points
constexpr double kPageHeight = 841.890;

double U(double points) { return points * kUnitsPerPoint; }
QPointF U(double x, double y) { return {U(x), U(y)}; }
QRectF U(double x, double y, double w, double h) { return {U(x), U(y), U(w), U(h)}; }

// A family of the fonts the package depends on (fonts-liberation2), or the
// system's own of that kind where it is missing.
QFont DocumentFont(const char* family, QFontDatabase::SystemFont fallback, double points) {
    QFont font(QString::fromLatin1(family));
    // QFont accepts a missing family silently and substitutes one of its own choice, so the name
    // is looked up first. Size and kerning are set afterwards and so hold for either font.
    if (!QFontDatabase::families().contains(font.family())) font = QFontDatabase::systemFont(fallback);
    font.setPointSizeF(points);
    font.setKerning(false);
    return font;
}

// Owns the whole output chain: the writer writes to buffer, which writes to pdf. The order of the
// members matters, since they are destroyed in reverse: the writer goes while its buffer still
// exists, and the buffer before its bytes.
struct Writer {
    QByteArray pdf;
    QBuffer buffer{&pdf};
    std::unique_ptr<QPdfWriter> writer;

    explicit Writer(const QString& title) {
        buffer.open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(&buffer);
        writer->setPageSize(QPageSize(QPageSize::A4));
        // Without margins the painter's origin is the corner of the sheet, which the page
        // coordinates of both documents count from.
        writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        writer->setResolution(kResolution);
        writer->setTitle(title);
        writer->setCreator(QStringLiteral("Kalvenrum"));
    }
};

// ===== The report ===========================================================

constexpr int kReportColumns = 77;
constexpr double kReportFontPoints = 10.0;  // 6 points a column in a fixed-width font
constexpr double kReportLinePoints = 12.0;  // six lines to the inch

}  // namespace

// Splits the text into rows at line feeds and each row into parts at form feeds, then draws one
// line for each part that counts as one. Returns an empty array when painting cannot begin.
QByteArray ReportPdf(const QString& text, const QString& title) {
    Writer out(title);
    QPainter painter;
    if (!painter.begin(out.writer.get())) return {};
    const QFont font = DocumentFont("Liberation Mono", QFontDatabase::FixedFont, kReportFontPoints);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font, out.writer.get());
    // The metrics answer in device units, so the width is divided back into points. At 6 points a
    // column it is about 77 x 6 = 462, which leaves some 66.6 points on either side.
    const double textWidth = metrics.horizontalAdvance(QString(kReportColumns, QLatin1Char('-'))) / kUnitsPerPoint;
    const double left = (kPageWidth - textWidth) / 2;
    // 63 lines x 12 points = 756, so about 43 points stay free above and below.
    const double top = (kPageHeight - kReportLinesPerPage * kReportLinePoints) / 2;
    // A form feed, and a full page, end the page; the next one starts with
    // the next line drawn, so a form feed at the end leaves no empty page.
    int line = 0;
    // A break is only noted here and carried out when another line comes. Several form feeds in a
    // row therefore make one break, and one on a page without lines makes none.
    bool pageBreak = false;
    QString all = text;
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The last line feed ends a row and does not begin another. Left in, it would give a report of
    // exactly 63 lines an empty 64th row, and with it a blank second page.
    if (all.endsWith(QLatin1Char('\n'))) all.chop(1);
    for (const QString& row : all.split(QLatin1Char('\n'))) {
        const QStringList parts = row.split(QLatin1Char('\f'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Nothing before a form feed is no line.
            if (i == 0 && parts.size() > 1 && parts[0].isEmpty()) continue;
            if (i > 0) {
                if (line > 0) pageBreak = true;
                // Only the text after a form feed is a line of its own.
                if (parts[i].isEmpty()) continue;
            }
            // line counts the lines already on the page, so 63 means full: the 64th line goes to
            // the top of the next page.
            if (line == kReportLinesPerPage) pageBreak = true;
            if (pageBreak) {
                out.writer->newPage();
                line = 0;
                pageBreak = false;
            }
            QString shown = parts[i];
            shown.remove(QLatin1Char('\r'));
            // An empty row draws nothing but still takes up its line. drawText wants the baseline,
            // hence the ascent below the line's top; it comes from the metrics in device units and
            // must not go through U().
            if (!shown.isEmpty())
                painter.drawText(U(left, top + line * kReportLinePoints) + QPointF(0, metrics.ascent()), shown);
            ++line;
        }
    }
    painter.end();
    return out.pdf;
}

// ===== The month sheet ======================================================

namespace {

// Half an inch, on the left and the right of the month sheet.
constexpr double kMargin = 36;
// Indexed by month - 1, so the month must be 1 to 12.
const QString kMonthNames[] = {
    QStringLiteral("Styczeń"),  QStringLiteral("Luty"),        QStringLiteral("Marzec"),   QStringLiteral("Kwiecień"),
    QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),    QStringLiteral("Lipiec"),   QStringLiteral("Sierpień"),
    QStringLiteral("Wrzesień"), QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień"),
};

QColor ColourOf(chart::Colour c) { return {c.r, c.g, c.b}; }

// The window's curves, in their colours and line styles.
Qt::PenStyle PenStyleOf(chart::Style style) {
    switch (style) {
    case chart::Style::Continuous: return Qt::SolidLine;
    case chart::Style::Dashed: return Qt::DashLine;
    case chart::Style::Dotted: return Qt::DotLine;
    }
    return Qt::SolidLine;
}

QPen CurvePen(std::size_t cycle) {
    const chart::Curve& curve = chart::kCurves[cycle];
    QPen pen(ColourOf(curve.colour), U(1.2));
    pen.setStyle(PenStyleOf(curve.style));
    // The default square cap would lengthen every dash and dot by half the pen's width at both
    // ends and narrow the gaps between them.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Shared by the chart, the table and the legend's sample, so that the three match.
const QColor kWeekendShade(228, 228, 228);
const QColor kGridColour(170, 170, 170);

QString Average(const SheetDay& day) { return AverageText(day.whole); }

// Gives each crossing cycle as its capital first letter and an arrow, parted by spaces; an upward
// crossing gets ↑, any other ↓. A day without crossings gives an empty text.
QString Crossings(const SheetDay& day) {
    QStringList parts;
    for (std::size_t i = 0; i < 3; ++i) {
        if (day.critical.crossings[i] == Crossing::None) continue;
        parts << CycleName(kCycles[i]).left(1).toUpper() +
                     (day.critical.crossings[i] == Crossing::Up ? QStringLiteral("↑") : QStringLiteral("↓"));
    }
    return parts.join(QLatin1Char(' '));
}

// Paints from the back to the front: shading, grid and frame, scale, curves, rings. Each layer
// would hide parts of the later ones if the order were changed. g.days must not be zero, as the
// column width is divided by it.
void PaintChart(QPainter& p, const MonthSheet& sheet, const SheetChartGeometry& g, const QFont& small) {
    const double column = g.width / g.days;
    // Weekends.
    for (int d = 1; d <= g.days; ++d) {
        // Asked of the calendar and not of sheet.days, which has no entries for the days before a
        // birth within the month.
        const int weekday = WeekdayOf(DayNumberOf(sheet.year, sheet.month, d));
        if (weekday == 1 || weekday == 7)
            p.fillRect(U(g.left + (d - 1) * column, g.top, column, g.height), kWeekendShade);
    }
    // The day grid, the frame and the zero line.
    p.setPen(QPen(kGridColour, U(0.3)));
    for (int d = 1; d <= g.days; ++d) p.drawLine(U(g.DayX(d), g.top), U(g.DayX(d), g.top + g.height));
    p.setPen(QPen(Qt::black, U(0.5)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(U(g.left, g.top, g.width, g.height));
    p.setPen(QPen(Qt::black, U(0.8)));
    p.drawLine(U(g.left, g.zeroY), U(g.left + g.width, g.zeroY));
    // The scale and the days under the chart.
    p.setFont(small);
    p.setPen(Qt::black);
    const QFontMetricsF fm(small, p.device());
    for (const auto& [percent, y] :
         {std::pair{QStringLiteral("+100%"), g.zeroY - g.amplitude}, std::pair{QStringLiteral("0%"), g.zeroY},
          std::pair{QStringLiteral("-100%"), g.zeroY + g.amplitude}}) {
        // A box 10 points high centred on the line's y, ending 3 points left of the chart, so the
        // label lines up with its line.
        p.drawText(QRectF(U(0, y - 5), U(g.left - 3, y + 5)), Qt::AlignRight | Qt::AlignVCenter, percent);
        p.setPen(QPen(kGridColour, U(0.3), Qt::DotLine));
        p.drawLine(U(g.left, y), U(g.left + g.width, y));
        p.setPen(Qt::black);
    }
    for (int d = 1; d <= g.days; ++d) {
        QFont f = small;
        const int weekday = WeekdayOf(DayNumberOf(sheet.year, sheet.month, d));
        f.setBold(weekday == 1 || weekday == 7);
        p.setFont(f);
        p.drawText(QRectF(U(g.DayX(d) - column / 2, g.top + g.height + 1, column, 10)), Qt::AlignCenter,
                   QString::number(d));
    }
    p.setFont(small);
    // The curves start from the first entry. Without one, the empty chart with its scale is all
    // that is drawn.
    if (sheet.days.empty()) return;
    // The curves, from the first day shown (the birth date in the birth's
    // month) to the end of the month, at a tenth of a day.
    const int firstDay = DateOf(sheet.days.front().date).day;
    const long long firstLife = sheet.days.front().dayOfLife;
    p.setRenderHint(QPainter::Antialiasing, true);
    // The clip trims the curves at the chart's side edges and ends with restore(). Antialiasing
    // was switched on before the save, so it stays on for the rings.
    p.save();
    p.setClipRect(U(g.left, g.top, g.width, g.height));
    for (std::size_t c = 0; c < kCycleCount; ++c) {
        const int period = kCycleTraits[c].period;
        QPainterPath path;
        // Day d covers d - 0.5 to d + 0.5, so 0.5 is the chart's left edge and g.days + 0.5 its
        // right edge. A later first day starts at the middle of its own column.
        const double from = firstDay == 1 ? 0.5 : firstDay;  // days of the month, 1 at the first's middle
        const double to = g.days + 0.5;
        // Adding 0.1 again and again gathers rounding errors; the small allowance keeps the last
        // point at the right edge from being lost.
        for (double d = from; d <= to + 1e-9; d += 0.1) {
            const double life = static_cast<double>(firstLife) + (d - firstDay);
            // Only the remainder within the period matters: with a period of 28, day of life 35
            // leaves 7, a quarter of the cycle, and the sine is 1. The value is subtracted from
            // zeroY below because y grows downwards.
            const double value = std::sin(2 * std::numbers::pi * std::fmod(life, period) / period);
            const QPointF at = U(g.left + (d - 0.5) * column, g.zeroY - g.amplitude * value);
            if (path.elementCount() == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        p.setPen(CurvePen(c));
        p.drawPath(path);
    }
    p.restore();
    // The critical days: a ring on the zero line in the colour of each
    // cycle that crosses it.
    for (const SheetDay& day : sheet.days) {
        // Counts just the cycles that cross on this day. The radii grow 2.6, 4.2, 5.8 points, so
        // that several crossings show as rings around one another instead of covering each other.
        int ring = 0;
        for (std::size_t c = 0; c < kCycleCount; ++c) {
            if (day.critical.crossings[c] == Crossing::None) continue;
            const double r = 2.6 + 1.6 * ring++;
            p.setPen(QPen(ColourOf(chart::kCurves[c].colour), U(0.9)));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(U(g.DayX(DateOf(day.date).day), g.zeroY), U(r), U(r));
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

// The one source of the chart's place, in points. The 26 points beside the margin hold the scale's
// labels. The zero line lies at 92 + 84 = 176 and the amplitude is 84 - 8 = 76, so +100% is at 100
// and -100% at 252, clear of the frame.
SheetChartGeometry SheetChart(const MonthSheet& sheet) {
    SheetChartGeometry g;
    g.left = kMargin + 26;
    g.top = 92;
    g.width = kPageWidth - kMargin - g.left;
    g.height = 168;
    g.zeroY = g.top + g.height / 2;
    g.amplitude = g.height / 2 - 8;
    g.days = sheet.monthLength;
    return g;
}

// Draws down the page with y as the running position. sheet.month must be 1 to 12, and with any
// days present best and worst must be valid indices into them. Returns an empty array when
// painting cannot begin.
QByteArray MonthSheetPdf(const MonthSheet& sheet) {
    const QString monthTitle = kMonthNames[sheet.month - 1] + QLatin1Char(' ') + QString::number(sheet.year);
    // Both values go into one arg() call, which fills the markers in a single pass; a "%2" within
    // the name stays plain text.
    Writer out(QStringLiteral("Biorytm: %1, %2").arg(sheet.who, monthTitle));
    QPainter p;
    if (!p.begin(out.writer.get())) return {};
    const QFont title = DocumentFont("Liberation Sans", QFontDatabase::GeneralFont, 16);
    const QFont normal = DocumentFont("Liberation Sans", QFontDatabase::GeneralFont, 9);
    const QFont small = DocumentFont("Liberation Sans", QFontDatabase::GeneralFont, 6.5);
    const QFont table = DocumentFont("Liberation Sans", QFontDatabase::GeneralFont, 7.2);
    QFont tableBold = table;
    tableBold.setBold(true);
    const double right = kPageWidth - kMargin;
    const double width = right - kMargin;

    // Who and which month.
    p.setPen(Qt::black);
    p.setFont(title);
    p.drawText(QRectF(U(kMargin, 30, width, 22)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Biorytm: ") + monthTitle);
    p.setFont(normal);
    // A date of 8 characters is taken to end in a two-digit year: its first six characters stay
    // and the full year replaces the last two. Any other length is used as it is.
    const QString born = FormatDate(sheet.birth).size() == 8
                             ? FormatDate(sheet.birth).left(6) + QString::number(DateOf(sheet.birth).year)
                             : FormatDate(sheet.birth);
    const QString whoLine =
        sheet.who.isEmpty()
            ? QStringLiteral("Data urodzenia: %1, %2").arg(born, WeekdayName(sheet.birth))
            : QStringLiteral("Osoba: %1, data urodzenia: %2, %3").arg(sheet.who, born, WeekdayName(sheet.birth));
    p.drawText(QRectF(U(kMargin, 54, width, 14)), Qt::AlignLeft | Qt::AlignVCenter, whoLine);

    // The chart and its legend.
    const SheetChartGeometry g = SheetChart(sheet);
    PaintChart(p, sheet, g, small);
    double y = g.top + g.height + 14;
    p.setFont(small);
    double x = kMargin;
    for (std::size_t c = 0; c < kCycleCount; ++c) {
        // The chart's own pen, so the sample shows the same colour, width and dashes as the curve.
        p.setPen(CurvePen(c));
        p.drawLine(U(x, y + 5), U(x + 22, y + 5));
        p.setPen(Qt::black);
        const QString name = CycleName(kCycles[c]);
        const QString label =
            name.left(1).toUpper() + name.mid(1) + QStringLiteral(" (%1 dni)").arg(kCycleTraits[c].period);
        p.drawText(QRectF(U(x + 25, y, 90, 10)), Qt::AlignLeft | Qt::AlignVCenter, label);
        x += 110;
    }
    p.fillRect(U(x, y + 1, 12, 8), kWeekendShade);
    p.drawText(QRectF(U(x + 15, y, 70, 10)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("sobota i niedziela"));
    x += 78;
    p.setPen(QPen(Qt::black, U(0.9)));
    p.drawEllipse(U(x + 4, y + 5), U(2.6), U(2.6));
    p.setPen(Qt::black);
    p.drawText(QRectF(U(x + 10, y, 130, 10)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("dzień krytyczny (cykl przecina zero)"));

    // The table of the days.
    y += 16;
    struct Column {
        QString header;
        double width;
    };
    // The last width is not used for drawing; that column takes what the others leave, lastWidth.
    // The first six add up to 314 points, so it starts at 350 and is about 209 wide.
    const Column columns[] = {
        {QStringLiteral("Data"), 46},
        {QStringLiteral("Dzień tygodnia"), 58},
        {QStringLiteral("Fizyczny"), 56},
        {QStringLiteral("Emocjonalny"), 56},
        {QStringLiteral("Intelektualny"), 56},
        {QStringLiteral("Krytyczny"), 42},
        {QStringLiteral("Charakterystyka dnia"), 0},
    };
    // Small enough for the longest month: the header and 31 rows run from 290 to 290 + 32 x 13.4 =
    // 718.8 points, and the two lines below end near 751, above the footnote at about 812.
    const double rowHeight = 13.4;
    const auto cellX = [&](int index) {
        double at = kMargin;
        for (int i = 0; i < index; ++i) at += columns[i].width;
        return at;
    };
    const double lastWidth = right - cellX(6);
    p.setFont(tableBold);
    for (int i = 0; i < 7; ++i)
        p.drawText(QRectF(U(cellX(i) + 2, y, i == 6 ? lastWidth : columns[i].width, rowHeight)),
                   Qt::AlignLeft | Qt::AlignVCenter, columns[i].header);
    p.setPen(QPen(Qt::black, U(0.5)));
    p.drawLine(U(kMargin, y + rowHeight), U(right, y + rowHeight));
    y += rowHeight;
    // Made for the PDF device, so the verdict's width is in the same units as room.
    const QFontMetricsF tableMetrics(table, p.device());
    for (std::size_t i = 0; i < sheet.days.size(); ++i) {
        const SheetDay& day = sheet.days[i];
        // The shade goes first, or it would cover the row's text.
        if (day.weekend) p.fillRect(U(kMargin, y, width, rowHeight), kWeekendShade);
        const bool marked = i == sheet.best || i == sheet.worst;
        p.setFont(marked ? tableBold : table);
        p.setPen(Qt::black);
        const QString cells[] = {day.dateText,
                                 day.weekday,
                                 day.percent[0] + QLatin1Char(' ') + day.rating[0],
                                 day.percent[1] + QLatin1Char(' ') + day.rating[1],
                                 day.percent[2] + QLatin1Char(' ') + day.rating[2],
                                 Crossings(day),
                                 QString()};
        // The seventh cell is left empty here, as the verdict may need shortening and is drawn on
        // its own.
        for (int c = 0; c < 6; ++c)
            p.drawText(QRectF(U(cellX(c) + 2, y, columns[c].width - 2, rowHeight)), Qt::AlignLeft | Qt::AlignVCenter,
                       cells[c]);
        // The verdict whole where it fits, else cut at a word with "…".
        const double room = U(lastWidth - 4);
        QString verdict = day.verdict;
        if (tableMetrics.horizontalAdvance(verdict) > room)
            verdict = tableMetrics.elidedText(verdict, Qt::ElideRight, room);
        p.drawText(QRectF(U(cellX(6) + 2, y, lastWidth - 2, rowHeight)), Qt::AlignLeft | Qt::AlignVCenter, verdict);
        y += rowHeight;
    }
    p.setPen(QPen(Qt::black, U(0.5)));
    p.drawLine(U(kMargin, y), U(right, y));

    // The best and the worst day.
    y += 6;
    p.setFont(normal);
    p.setPen(Qt::black);
    // best and worst point into sheet.days, so they are read only when there is an entry.
    if (!sheet.days.empty()) {
        const SheetDay& best = sheet.days[sheet.best];
        const SheetDay& worst = sheet.days[sheet.worst];
        p.drawText(QRectF(U(kMargin, y, width, 13)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Najlepszy dzień miesiąca: %1, %2 (średnia biorytmów %3)")
                       .arg(best.dateText, best.weekday, Average(best)));
        p.drawText(QRectF(U(kMargin, y + 13, width, 13)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Najgorszy dzień miesiąca: %1, %2 (średnia biorytmów %3)")
                       .arg(worst.dateText, worst.weekday, Average(worst)));
    }
    // Placed from the bottom of the page, so it stays put whatever the number of rows.
    p.setFont(small);
    p.drawText(QRectF(U(kMargin, kPageHeight - 30, width, 10)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Oceny: od \"- - -\" (najniższa) do \"+++\" (najwyższa). "
                              "Średnia biorytmów: suma trzech procentów podzielona przez 3. Kalvenrum"));
    p.end();
    return out.pdf;
}

}  // namespace kalvenrum
