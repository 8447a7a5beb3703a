// The chart as SVG, read back as XML: its lines and points are the chart's
// strokes, in the window's colours.
#include "app/view/chart_svg.h"
#include "app/view/chart_painter.h"
#include "tests/app/application.h"

#include "core/chart/chart.h"
#include "shell/okienko.h"

#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace kalvenrum {
namespace {

struct Segment {
    QPointF from, to;
};

// What the SVG draws, by colour: the segments of its stroked paths, the
// centres of the squares of its filled paths, its texts.
struct Drawn {
    QString viewBox;
    std::map<QString, std::vector<Segment>> lines;
    std::map<QString, std::vector<QPointF>> points;
    QStringList texts;
};

// The points of a path's data ("M0,86.6 L509,86.6 M..."), each with whether
// it starts a subpath.
std::vector<std::pair<bool, QPointF>> PathPoints(const QString& d) {
    static const QRegularExpression step(QStringLiteral("([ML])\\s*(-?[0-9.e+-]+),(-?[0-9.e+-]+)"));
    std::vector<std::pair<bool, QPointF>> points;
    for (const QRegularExpressionMatch& m : step.globalMatch(d))
        points.emplace_back(m.captured(1) == u'M', QPointF(m.captured(2).toDouble(), m.captured(3).toDouble()));
    return points;
}

Drawn ReadSvg(const QByteArray& svg) {
    Drawn drawn;
    QXmlStreamReader xml(svg);
    // The stroke and fill in force, element by element (a group's hold for
    // what it holds).
    std::vector<std::pair<QString, QString>> paint{{QStringLiteral("none"), QStringLiteral("none")}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            paint.pop_back();
            continue;
        }
        if (!xml.isStartElement()) continue;
        const QXmlStreamAttributes a = xml.attributes();
        auto [stroke, fill] = paint.back();
        if (a.hasAttribute(QLatin1String("stroke"))) stroke = a.value(QLatin1String("stroke")).toString();
        if (a.hasAttribute(QLatin1String("fill"))) fill = a.value(QLatin1String("fill")).toString();
        paint.emplace_back(stroke, fill);
        if (xml.name() == u"svg") {
            drawn.viewBox = a.value(QLatin1String("viewBox")).toString().simplified();
        } else if (xml.name() == u"text") {
            paint.pop_back();  // readElementText reads past the end
            drawn.texts << xml.readElementText();
        } else if (xml.name() == u"path") {
            const auto points = PathPoints(a.value(QLatin1String("d")).toString());
            if (stroke != u"none") {
                for (std::size_t i = 1; i < points.size(); ++i) {
                    if (!points[i].first)
                        drawn.lines[stroke].push_back(Segment{points[i - 1].second, points[i].second});
                }
            } else if (fill != u"none") {
                // Squares of five points each: the first corner, three more, back to it.
                for (std::size_t i = 0; i + 4 < points.size(); i += 5)
                    drawn.points[fill].push_back((points[i].second + points[i + 2].second) / 2);
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return drawn;
}

bool Near(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01; }

QPointF Pixels(chart::Point p) { return QPointF(p.x / kTwipsPerPixel, p.y / kTwipsPerPixel); }

QString Hex(chart::Colour c) { return QColor(c.r, c.g, c.b).name(); }

TEST(ChartSvg, TheChartsStrokesInTheWindowsColours) {
    testing::EnsureApplication();
    Okienko form = MakeOkienko();
    // The surface as the chart screen places it.
    form.Wykres.width = 7640;
    form.Wykres.height = 2555;
    form.DataWyl.caption = QStringLiteral("21-06-97");
    const chart::StrokeList strokes = chart::DrawChart(8145, 7640, 2555);
    const QByteArray svg = ChartSvg(form, strokes);

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    const Drawn drawn = ReadSvg(svg);
    EXPECT_EQ(drawn.viewBox, QStringLiteral("0 0 509 170"));
    EXPECT_EQ(drawn.texts, QStringList{QStringLiteral("21-06-97")});

    // The curves in the window's colours, the zero line and the grid in black.
    EXPECT_EQ(Hex(chart::kPhysicalColour), QStringLiteral("#ff0000"));
    EXPECT_EQ(Hex(chart::kEmotionalColour), QStringLiteral("#800080"));
    EXPECT_EQ(Hex(chart::kIntellectualColour), QStringLiteral("#0000ff"));
    std::set<QString> colours;
    for (const auto& [colour, segments] : drawn.lines) colours.insert(colour);
    for (const auto& [colour, points] : drawn.points) colours.insert(colour);
    EXPECT_EQ(colours, (std::set<QString>{QStringLiteral("#000000"), QStringLiteral("#ff0000"),
                                          QStringLiteral("#800080"), QStringLiteral("#0000ff")}));

    // Every stroke on the surface is drawn in its colour, and nothing else is.
    const QRectF surface(0, 0, 7640.0 / kTwipsPerPixel, 2555.0 / kTwipsPerPixel);
    std::map<QString, int> onSurface;
    for (const chart::Stroke& s : strokes) {
        const QPointF from = Pixels(s.from), to = Pixels(s.to);
        if (!surface.contains(from) || !surface.contains(to)) continue;
        const QString colour = Hex(s.colour);
        ++onSurface[colour];
        if (s.kind == chart::Stroke::Kind::Point) {
            const auto& points = drawn.points.at(colour);
            EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](QPointF p) { return Near(p, to); }))
                << colour.toStdString() << " point at " << to.x() << "," << to.y();
        } else {
            const auto& lines = drawn.lines.at(colour);
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const Segment& l) { return Near(l.from, from) && Near(l.to, to); }))
                << colour.toStdString() << " line to " << to.x() << "," << to.y();
        }
    }
    const auto count = [&](const QString& colour) {
        const auto l = drawn.lines.find(colour);
        const auto p = drawn.points.find(colour);
        return (l == drawn.lines.end() ? 0 : int(l->second.size())) +
               (p == drawn.points.end() ? 0 : int(p->second.size()));
    };
    for (const auto& [colour, n] : onSurface) {
        // Besides the strokes wholly on the surface, at most the two at each
        // edge that cross into it.
        EXPECT_GE(count(colour), n) << colour.toStdString();
        EXPECT_LE(count(colour), n + 4) << colour.toStdString();
    }
    EXPECT_GT(onSurface[QStringLiteral("#ff0000")], 20);
    EXPECT_GT(onSurface[QStringLiteral("#800080")], 100);
    EXPECT_GT(onSurface[QStringLiteral("#0000ff")], 150);
}

// Each curve is one group with its id and title, the document names the
// birth date and the day, and no curve starts with a segment off the
// picture (it left one pixel on the left edge).
TEST(ChartSvg, CurvesAsNamedGroupsAndNothingOffThePicture) {
    testing::EnsureApplication();
    Okienko form = MakeOkienko();
    form.Wykres.width = 7640;
    form.Wykres.height = 2555;
    form.D1.caption = QStringLiteral("05-03-75");
    form.DataWyl.caption = QStringLiteral("21-06-97");
    const QByteArray svg = ChartSvg(form, chart::DrawChart(8145, 7640, 2555));
    ASSERT_TRUE(QSvgRenderer(svg).isValid());
    QXmlStreamReader xml(svg);
    QStringList groups, titles;
    QString documentTitle, description, group;
    int depth = 0, groupDepth = -1;
    const QRectF surface(0, 0, 7640.0 / kTwipsPerPixel, 2555.0 / kTwipsPerPixel);
    std::map<QString, int> offPicture;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (--depth == groupDepth) groupDepth = -1;
            continue;
        }
        if (!xml.isStartElement()) continue;
        ++depth;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"g" && a.hasAttribute(QLatin1String("id"))) {
            group = a.value(QLatin1String("id")).toString();
            groups << group;
            groupDepth = depth - 1;
        } else if (xml.name() == u"title") {
            const QString text = xml.readElementText();
            --depth;
            (depth == 1 ? documentTitle : titles.emplace_back()) = text;
        } else if (xml.name() == u"desc") {
            description = xml.readElementText();
            --depth;
        } else if (xml.name() == u"path" && groupDepth >= 0) {
            const auto points = PathPoints(a.value(QLatin1String("d")).toString());
            for (std::size_t i = 1; i < points.size(); ++i) {
                if (points[i].first) continue;
                const QPointF from = points[i - 1].second, to = points[i].second;
                if ((from.x() <= 0 && to.x() <= 0 && std::min(from.x(), to.x()) < -1) ||
                    (from.x() >= surface.right() && to.x() >= surface.right() &&
                     std::max(from.x(), to.x()) > surface.right() + 1))
                    ++offPicture[group];
            }
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QStringList curves{QStringLiteral("fizyczny"), QStringLiteral("emocjonalny"),
                             QStringLiteral("intelektualny")};
    EXPECT_EQ(groups, curves);
    EXPECT_EQ(titles, curves);
    EXPECT_EQ(documentTitle, QString::fromUtf8("Wykres biorytmu: ur. 05-03-75, dzień 21-06-97"));
    EXPECT_TRUE(description.contains(QStringLiteral("05-03-75")) && description.contains(QStringLiteral("21-06-97")))
        << description.toStdString();
    EXPECT_EQ(offPicture, (std::map<QString, int>{}));
    // The strokes hold such segments: the pictures leave them out.
    int touching = 0;
    for (const chart::Stroke& s : chart::DrawChart(8145, 7640, 2555))
        touching +=
            s.kind == chart::Stroke::Kind::Line && OnlyTouchesFromOutside(Pixels(s.from), Pixels(s.to), surface);
    EXPECT_GE(touching, 2);
}

// The SVG's physical size is the surface's size on a screen of 96 dots per
// inch, as the window shows it: a program that honours millimetres prints
// and places it at the window's size.
TEST(ChartSvg, ThePhysicalSizeIsTheWindowsAt96DotsPerInch) {
    testing::EnsureApplication();
    const struct {
        int width, height;  // twips
    } cases[] = {{7640, 2555}, {3000, 1500}, {15, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Okienko form = MakeOkienko();
        form.Wykres.width = c.width;
        form.Wykres.height = c.height;
        const QByteArray svg = ChartSvg(form, chart::DrawChart(8145, c.width, c.height));
        QXmlStreamReader xml(svg);
        while (!xml.atEnd() && !(xml.isStartElement() && xml.name() == QStringLiteral("svg"))) xml.readNext();
        ASSERT_TRUE(xml.isStartElement()) << xml.errorString().toStdString();
        const QXmlStreamAttributes a = xml.attributes();
        for (const auto& [attribute, twips] : {std::pair{"width", c.width}, std::pair{"height", c.height}}) {
            const QString value = a.value(QString::fromLatin1(attribute)).toString();
            ASSERT_TRUE(value.endsWith(QStringLiteral("mm"))) << attribute << "=" << value.toStdString();
            bool ok = false;
            const double mm = value.chopped(2).toDouble(&ok);
            ASSERT_TRUE(ok) << value.toStdString();
            EXPECT_NEAR(mm * 96 / 25.4, testing::TwipsToPixels(twips), 0.05) << attribute << "=" << value.toStdString();
        }
    }
}

}  // namespace
}  // namespace kalvenrum
