#include "app/view/chart_svg.h"

#include "app/view/chart_painter.h"
#include "app/view/form_view.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>

namespace kalvenrum {
namespace {

// The curves, by their colour: the id and the title of their group.
struct Curve {
    chart::Colour colour;
    const char* id;
};
constexpr std::array<Curve, 3> kCurves{{
    {chart::kPhysicalColour, "fizyczny"},
    {chart::kEmotionalColour, "emocjonalny"},
    {chart::kIntellectualColour, "intelektualny"},
}};

// The curve an element paints, by its stroke or fill; nullptr for none.
const Curve* CurveOf(const QXmlStreamAttributes& a) {
    for (const Curve& c : kCurves) {
        const QString name = QColor(c.colour.r, c.colour.g, c.colour.b).name();
        if (a.value(QLatin1String("stroke")) == name || a.value(QLatin1String("fill")) == name) return &c;
    }
    return nullptr;
}

// The document as QSvgGenerator wrote it, with the groups of each curve
// (one for its lines, one for its points) inside one group of the curve's
// own: its id and its <title>.
QByteArray GroupCurves(const QByteArray& svg) {
    QByteArray out;
    QXmlStreamReader in(svg);
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    int depth = 0;
    const Curve* open = nullptr;  // the curve whose group is open
    const auto close = [&] {
        if (open) w.writeEndElement();
        open = nullptr;
    };
    while (!in.atEnd()) {
        in.readNext();
        switch (in.tokenType()) {
        case QXmlStreamReader::StartDocument: w.writeStartDocument(); break;
        case QXmlStreamReader::EndDocument: w.writeEndDocument(); break;
        case QXmlStreamReader::StartElement: {
            // The painter's groups stand inside the generator's one group.
            if (depth == 2) {
                const Curve* curve = CurveOf(in.attributes());
                if (curve != open) {
                    close();
                    if (curve) {
                        w.writeStartElement(QStringLiteral("g"));
                        w.writeAttribute(QStringLiteral("id"), QString::fromLatin1(curve->id));
                        w.writeTextElement(QStringLiteral("title"), QString::fromLatin1(curve->id));
                        open = curve;
                    }
                }
            }
            // Names as written, the namespaces declared where they were.
            w.writeStartElement(in.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& n : in.namespaceDeclarations()) {
                if (n.prefix().isEmpty()) {
                    w.writeAttribute(QStringLiteral("xmlns"), n.namespaceUri().toString());
                } else {
                    w.writeAttribute(QStringLiteral("xmlns:") + n.prefix().toString(), n.namespaceUri().toString());
                }
            }
            for (const QXmlStreamAttribute& a : in.attributes())
                w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            if (depth == 1) close();
            w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (!in.isWhitespace()) w.writeCharacters(in.text().toString());
            break;
        default: break;
        }
    }
    return in.hasError() ? svg : out;
}

}  // namespace

QByteArray ChartSvg(const Okienko& form, const chart::StrokeList& strokes) {
    const QSize size(TwipsToPixels(form.Wykres.width), TwipsToPixels(form.Wykres.height));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("Wykres biorytmu: ur. %1, dzień %2").arg(form.D1.caption, form.DataWyl.caption));
    generator.setDescription(QString::fromUtf8("Biorytm FIZYCZNY, EMOCJONALNY i INTELEKTUALNY osoby urodzonej %1 "
                                               "wokół dnia %2")
                                 .arg(form.D1.caption, form.DataWyl.caption));
    QPainter painter(&generator);
    PaintChartSurface(painter, form, strokes, StrokeBatching::PerColour);
    painter.end();
    return GroupCurves(bytes);
}

}  // namespace kalvenrum
