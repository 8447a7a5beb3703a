#include "app/view/chart_painter.h"

#include "app/view/fonts.h"
#include "app/view/form_view.h"
#include "app/view/label_text.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace kalvenrum {

bool OnlyTouchesFromOutside(const QPointF& from, const QPointF& to, const QRectF& area) {
    const auto outside = [](qreal a, qreal b, qreal low, qreal high) {
        return (a <= low && b <= low && (a < low || b < low)) || (a >= high && b >= high && (a > high || b > high));
    };
    return outside(from.x(), to.x(), area.left(), area.right()) || outside(from.y(), to.y(), area.top(), area.bottom());
}

void PaintChartStrokes(QPainter& painter, const chart::StrokeList& strokes, qreal scale, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // One logical pixel wide: as many device pixels as the device has per
    // pixel (two on a 2x screen, K in a picture of scale K), so that the
    // dotted curve stays as strong as on a 96-dpi screen.
    QPen pen(QColor(0, 0, 0), 1.0);
    pen.setCosmetic(false);
    pen.setCapStyle(Qt::SquareCap);
    chart::Colour current = chart::kForeground;
    painter.setPen(pen);
    for (const chart::Stroke& s : strokes) {
        if (!(s.colour == current)) {
            current = s.colour;
            pen.setColor(Legible(QColor(current.r, current.g, current.b)));
            painter.setPen(pen);
        }
        const QPointF to(s.to.x * scale, s.to.y * scale);
        if (s.kind == chart::Stroke::Kind::Point) {
            painter.drawPoint(to);
        } else if (const QPointF from(s.from.x * scale, s.from.y * scale); !OnlyTouchesFromOutside(from, to, area)) {
            painter.drawLine(from, to);
        }
    }
    painter.restore();
}

namespace {

QColor ColourOf(chart::Colour c) { return Legible(QColor(c.r, c.g, c.b)); }

// The strokes run by run of one colour, each run as a path of its lines
// (joined where one starts at the end of the one before) and a path of its
// points (squares of one logical pixel).
void PaintStrokePaths(QPainter& painter, const chart::StrokeList& strokes, qreal scale, const QRectF& surface) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Lines one logical pixel wide, as the points are one logical pixel
    // square: a vector picture drawn larger keeps the chart's proportions.
    QPen pen(QColor(0, 0, 0), 1.0);
    pen.setCosmetic(false);
    pen.setCapStyle(Qt::SquareCap);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < strokes.size();) {
        const chart::Colour colour = strokes[i].colour;
        QPainterPath lines, points;
        for (; i < strokes.size() && strokes[i].colour == colour; ++i) {
            const chart::Stroke& s = strokes[i];
            const QPointF from(s.from.x * scale, s.from.y * scale), to(s.to.x * scale, s.to.y * scale);
            if (!surface.intersects(QRectF(from, to).normalized().adjusted(-1, -1, 1, 1))) continue;
            if (s.kind == chart::Stroke::Kind::Line && OnlyTouchesFromOutside(from, to, surface)) continue;
            if (s.kind == chart::Stroke::Kind::Point) {
                points.addRect(QRectF(to.x() - 0.5, to.y() - 0.5, 1, 1));
            } else {
                if (lines.elementCount() == 0 || lines.currentPosition() != from) lines.moveTo(from);
                lines.lineTo(to);
            }
        }
        pen.setColor(ColourOf(colour));
        painter.setPen(pen);
        if (!lines.isEmpty()) painter.drawPath(lines);
        if (!points.isEmpty()) painter.fillPath(points, ColourOf(colour));
    }
    painter.restore();
}

}  // namespace

void PaintChartSurface(QPainter& painter, const Okienko& form, const chart::StrokeList& strokes,
                       StrokeBatching batching) {
    const Control& surface = form.Wykres;
    const Control& label = form.DataWyl;
    const ControlDesign& design = *surface.design;
    const QRect area(0, 0, TwipsToPixels(surface.width), TwipsToPixels(surface.height));
    painter.fillRect(area, design.background ? QColor(design.background->r, design.background->g, design.background->b)
                                             : QColor(192, 192, 192));
    if (batching == StrokeBatching::PerColour)
        PaintStrokePaths(painter, strokes, 1.0 / kTwipsPerPixel, area);
    else
        PaintChartStrokes(painter, strokes, 1.0 / kTwipsPerPixel, area);
    // The date label as its widget paints it over the surface in the window.
    const QRect box(TwipsToPixels(label.left), TwipsToPixels(label.top), TwipsToPixels(label.width),
                    TwipsToPixels(label.height));
    painter.save();
    painter.translate(box.topLeft());
    PaintLabel(painter, label, QRect(QPoint(0, 0), box.size()), MakeFont(label.design->font), true);
    painter.restore();
}

}  // namespace kalvenrum
