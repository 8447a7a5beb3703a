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

// Copies an XML document element by element, names as written and the
// namespaces declared where they were, with the groups of each curve (one
// for its lines, one for its points) inside one group of the curve's own:
// its id and its <title>. The painter's groups stand inside the
// generator's one group, two levels down.
class CurveGrouping {
public:
    explicit CurveGrouping(QByteArray& out) : w_(&out) { w_.setAutoFormatting(true); }

    void Start(const QXmlStreamReader& in) {
        if (depth_ == 2) Enter(CurveOf(in.attributes()));
        w_.writeStartElement(in.qualifiedName().toString());
        for (const QXmlStreamNamespaceDeclaration& n : in.namespaceDeclarations()) {
            const QString prefix = n.prefix().toString();
            w_.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                              n.namespaceUri().toString());
        }
        for (const QXmlStreamAttribute& a : in.attributes())
            w_.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        ++depth_;
    }

    void End() {
        --depth_;
        if (depth_ == 1) Enter(nullptr);
        w_.writeEndElement();
    }

    QXmlStreamWriter& writer() { return w_; }

private:
    // Into the group of `curve` (none: out of any).
    void Enter(const Curve* curve) {
        if (curve == open_) return;
        if (open_) w_.writeEndElement();
        open_ = curve;
        if (!curve) return;
        w_.writeStartElement(QStringLiteral("g"));
        w_.writeAttribute(QStringLiteral("id"), QString::fromLatin1(curve->id));
        w_.writeTextElement(QStringLiteral("title"), QString::fromLatin1(curve->id));
    }

    QXmlStreamWriter w_;
    int depth_ = 0;
    const Curve* open_ = nullptr;
};

QByteArray GroupCurves(const QByteArray& svg) {
    QByteArray out;
    QXmlStreamReader in(svg);
    CurveGrouping grouping(out);
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartDocument: grouping.writer().writeStartDocument(); break;
        case QXmlStreamReader::EndDocument: grouping.writer().writeEndDocument(); break;
        case QXmlStreamReader::StartElement: grouping.Start(in); break;
        case QXmlStreamReader::EndElement: grouping.End(); break;
        case QXmlStreamReader::Characters:
            if (!in.isWhitespace()) grouping.writer().writeCharacters(in.text().toString());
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
