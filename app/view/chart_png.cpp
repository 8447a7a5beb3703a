#include "chart_png.h"

#include "chart_painter.h"
#include "fonts.h"
#include "form_view.h"
#include "label_text.h"

#include <QPainter>

namespace kalvenrum {

QImage ChartImage(const Okienko& form, const chart::StrokeList& strokes, int scale)
{
    const Control& surface = form.Wykres;
    const Control& label = form.DataWyl;
    QImage image(TwipsToPixels(surface.width) * scale, TwipsToPixels(surface.height) * scale,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    const ControlDesign& design = *surface.design;
    image.fill(design.background ? QColor(design.background->r, design.background->g, design.background->b)
                                 : QColor(192, 192, 192));
    QPainter p(&image);
    PaintChartStrokes(p, strokes, 1.0 / 15);
    // The date label as its widget paints it over the surface in the window.
    const QRect box(TwipsToPixels(label.left), TwipsToPixels(label.top), TwipsToPixels(label.width),
                    TwipsToPixels(label.height));
    p.translate(box.topLeft());
    PaintLabel(p, label, QRect(QPoint(0, 0), box.size()), MakeFont(label.design->font), true);
    return image;
}

bool WriteChartPng(const Okienko& form, const chart::StrokeList& strokes, int scale, const QString& path)
{
    return ChartImage(form, strokes, scale).save(path, "PNG");
}

}  // namespace kalvenrum
