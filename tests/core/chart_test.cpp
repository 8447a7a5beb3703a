// The chart as strokes: the zero line, the day grid and the three curves.
#include "core/chart/chart.h"
#include "core/biorhythm/cycles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kalvenrum::chart {
namespace {

constexpr int kWidth = 7640, kHeight = 2555;  // the surface over the summary panel
const double kPi = 4 * std::atan(1.0);

std::vector<Stroke> Only(const StrokeList& strokes, Part part) {
    std::vector<Stroke> out;
    for (const Stroke& s : strokes) {
        if (s.part == part) out.push_back(s);
    }
    return out;
}

// Where the curve's samples lie: the end of each of its strokes.
std::vector<Point> Samples(const StrokeList& strokes, Part part) {
    std::vector<Point> out;
    for (const Stroke& s : Only(strokes, part)) out.push_back(s.to);
    return out;
}

// The x of every upward zero crossing among the samples (y grows downwards).
std::vector<double> UpwardCrossings(const std::vector<Point>& samples) {
    std::vector<double> xs;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        if (std::abs(samples[i].y - kZeroY) < 1e-9 && samples[i + 1].y < kZeroY) xs.push_back(samples[i].x);
    }
    return xs;
}

struct CurveCase {
    Part part;
    Cycle cycle;
    int samples;  // 1440 degrees / step + 1
    Colour colour;
};
constexpr CurveCase kCurveCases[] = {
    {Part::Physical, Cycle::Physical, 97, kPhysicalColour},
    {Part::Emotional, Cycle::Emotional, 361, kEmotionalColour},
    {Part::Intellectual, Cycle::Intellectual, 721, kIntellectualColour},
};

TEST(ChartGrid, ZeroLineTicksAndTheLineOfTheComputationDate) {
    const StrokeList strokes = DrawChart(10000, kWidth, kHeight);
    ASSERT_FALSE(strokes.empty());
    // The zero line is drawn first, then the grid from left to right.
    const Stroke& zero = strokes.front();
    EXPECT_EQ(zero.part, Part::ZeroLine);
    EXPECT_EQ(zero.kind, Stroke::Kind::Line);
    EXPECT_EQ(zero.from, (Point{0, 1300}));
    EXPECT_EQ(zero.to, (Point{7640, 1300}));
    EXPECT_EQ(zero.colour, kForeground);
    EXPECT_EQ(Only(strokes, Part::ZeroLine).size(), 1u);

    const std::vector<Stroke> ticks = Only(strokes, Part::Tick);
    ASSERT_EQ(ticks.size(), 31u);
    double x = 0;
    for (const Stroke& t : ticks) {
        if (x == 3840) x += 240;
        EXPECT_EQ(t.kind, Stroke::Kind::Line);
        EXPECT_EQ(t.from, (Point{x, 1200}));
        EXPECT_EQ(t.to, (Point{x, 1400}));
        EXPECT_EQ(t.colour, kForeground);
        x += 240;
    }
    EXPECT_EQ(ticks.back().from.x, 7440);

    const std::vector<Stroke> date = Only(strokes, Part::DateLine);
    ASSERT_EQ(date.size(), 1u);
    EXPECT_EQ(date[0].from, (Point{3840, 0}));
    EXPECT_EQ(date[0].to, (Point{3840, 2555}));
    // The grid comes before the curves, the curves in their order.
    std::vector<Part> order;
    for (const Stroke& s : strokes) {
        if (order.empty() || order.back() != s.part) order.push_back(s.part);
    }
    std::vector<Part> grid(order.begin(), order.end() - 3);
    for (Part p : grid) EXPECT_TRUE(p == Part::ZeroLine || p == Part::Tick || p == Part::DateLine);
    EXPECT_EQ(std::vector<Part>(order.end() - 3, order.end()),
              (std::vector<Part>{Part::Physical, Part::Emotional, Part::Intellectual}));
}

TEST(ChartGrid, TicksFollowTheSurfaceWidth) {
    // A tick stands on every 240 twips up to the width itself.
    const struct {
        int width;
        std::size_t ticks;
        std::size_t dateLines;
    } cases[] = {{7680, 32, 1}, {3839, 16, 0}, {3840, 16, 1}, {0, 1, 0}};
    for (const auto& c : cases) {
        const StrokeList strokes = DrawChart(500, c.width, 100);
        EXPECT_EQ(Only(strokes, Part::Tick).size(), c.ticks) << c.width;
        EXPECT_EQ(Only(strokes, Part::DateLine).size(), c.dateLines) << c.width;
    }
}

TEST(ChartCurves, PensStylesAndColours) {
    const StrokeList strokes = DrawChart(12345, kWidth, kHeight);
    for (const CurveCase& c : kCurveCases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        const std::vector<Stroke> curve = Only(strokes, c.part);
        ASSERT_EQ(curve.size(), static_cast<std::size_t>(c.samples));
        Point pen{0, 1300};
        for (std::size_t i = 0; i < curve.size(); ++i) {
            const Stroke& s = curve[i];
            EXPECT_EQ(s.colour, c.colour);
            Stroke::Kind kind = Stroke::Kind::Line;
            if (c.part == Part::Intellectual) kind = Stroke::Kind::Point;
            // Emotional: the first sample joined to the pen, the second only
            // set, the third joined to the second, and so on.
            if (c.part == Part::Emotional && i % 2 == 1) kind = Stroke::Kind::Point;
            ASSERT_EQ(s.kind, kind) << i;
            if (kind == Stroke::Kind::Line) {
                EXPECT_EQ(s.from, pen) << i;
            } else {
                EXPECT_EQ(s.from, s.to) << i;
            }
            pen = s.to;
        }
        // Every curve starts and ends on the zero line, left and right of the
        // surface, so it covers the whole width.
        EXPECT_NEAR(curve.front().to.y, 1300, 1e-9);
        EXPECT_NEAR(curve.back().to.y, 1300, 1e-9);
        EXPECT_LE(curve.front().to.x, 0);
        EXPECT_GE(curve.back().to.x, kWidth);
    }
    // The dashes: lines between samples 2-3, 4-5, ..., gaps between 3-4, 5-6.
    const std::vector<Stroke> emo = Only(strokes, Part::Emotional);
    EXPECT_EQ(emo[0].from, (Point{0, 1300}));
    EXPECT_EQ(emo[2].from, emo[1].to);
    EXPECT_EQ(emo[3].kind, Stroke::Kind::Point);
    EXPECT_EQ(emo[4].from, emo[3].to);
}

TEST(ChartCurves, ZeroCrossingsArePeriodsApart) {
    for (long long day : {1LL, 23LL, 28LL, 33LL, 100LL, 9999LL, 2958465LL}) {
        const StrokeList strokes = DrawChart(day, kWidth, kHeight);
        for (const CurveCase& c : kCurveCases) {
            SCOPED_TRACE("day " + std::to_string(day) + " period " + std::to_string(Period(c.cycle)));
            const std::vector<double> xs = UpwardCrossings(Samples(strokes, c.part));
            ASSERT_EQ(xs.size(), 4u);  // -720, -360, 0 and 360 degrees
            for (std::size_t i = 1; i < xs.size(); ++i) {
                EXPECT_NEAR(xs[i] - xs[i - 1], Period(c.cycle) * 240, 1e-9);
            }
        }
    }
    const StrokeList strokes = DrawChart(777, kWidth, kHeight);
    const std::vector<double> fiz = UpwardCrossings(Samples(strokes, Part::Physical));
    const std::vector<double> emo = UpwardCrossings(Samples(strokes, Part::Emotional));
    const std::vector<double> in = UpwardCrossings(Samples(strokes, Part::Intellectual));
    EXPECT_NEAR(fiz[1] - fiz[0], 5520, 1e-9);
    EXPECT_NEAR(emo[1] - emo[0], 6720, 1e-9);
    EXPECT_NEAR(in[1] - in[0], 7920, 1e-9);
}

// Taken as the sine through its samples, each curve meets the vertical line
// of the computation date at the height of the cycle's unrounded percentage.
TEST(ChartCurves, EachCurveMeetsTheDateLineAtItsPercentage) {
    for (long long day : {1LL, 2LL, 22LL, 23LL, 27LL, 28LL, 33LL, 924LL, 9130LL, 12345LL, 2958465LL}) {
        const StrokeList strokes = DrawChart(day, kWidth, kHeight);
        for (const CurveCase& c : kCurveCases) {
            const int p = Period(c.cycle);
            SCOPED_TRACE("day " + std::to_string(day) + " period " + std::to_string(p));
            const std::vector<Point> samples = Samples(strokes, c.part);
            const double zero = UpwardCrossings(samples).at(2);  // phase 0
            const auto sine = [&](double x) { return 1300 - 1200 * std::sin(2 * kPi * (x - zero) / (p * 240.0)); };
            for (const Point& s : samples) ASSERT_NEAR(s.y, sine(s.x), 1e-6) << s.x;
            const double v = 100 * CycleValue(c.cycle, day);
            EXPECT_NEAR(sine(3840), 1300 - 12 * v, 1e-6);
        }
    }
}

TEST(ChartCurves, CrossingOnTheDateLineWhenTheDayIsAMultipleAndOneDayLeftOnTheBirthDate) {
    for (const CurveCase& c : kCurveCases) {
        const int p = Period(c.cycle);
        SCOPED_TRACE(p);
        for (long long day : {static_cast<long long>(p), 7LL * p, 1000LL * p}) {
            const auto xs = UpwardCrossings(Samples(DrawChart(day, kWidth, kHeight), c.part));
            EXPECT_EQ(xs.at(2), 3840) << day;
        }
        const auto birth = UpwardCrossings(Samples(DrawChart(1, kWidth, kHeight), c.part));
        EXPECT_EQ(birth.at(2), 3600);
    }
}

}  // namespace
}  // namespace kalvenrum::chart
