#include "chart_painter.h"

#include <QColor>
#include <QPainter>
#include <QPen>

namespace kalvenrum {

void PaintChartStrokes(QPainter& painter, const chart::StrokeList& strokes, qreal scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(0, 0, 0));
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    chart::Colour current = chart::kForeground;
    painter.setPen(pen);
    for (const chart::Stroke& s : strokes) {
        if (!(s.colour == current)) {
            current = s.colour;
            pen.setColor(QColor(current.r, current.g, current.b));
            painter.setPen(pen);
        }
        const QPointF to(s.to.x * scale, s.to.y * scale);
        if (s.kind == chart::Stroke::Kind::Point)
            painter.drawPoint(to);
        else
            painter.drawLine(QPointF(s.from.x * scale, s.from.y * scale), to);
    }
    painter.restore();
}

}  // namespace kalvenrum
