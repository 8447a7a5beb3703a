// The biorhythm chart as geometry: the strokes that draw the zero line, the
// day grid and the three curves on a surface, in twips with the origin at the
// surface's top-left corner and y growing downwards.
//
// The strokes are the drawing itself, in the order it is drawn: the view
// paints them whenever the surface is shown, at any scale.
#pragma once

#include "core/biorhythm/cycles.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kalvenrum::chart {

// The surface's drawing colour.
struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kForeground{0, 0, 0};  // zero line and grid
inline constexpr Colour kPhysicalColour{255, 0, 0};
inline constexpr Colour kEmotionalColour{128, 0, 128};
inline constexpr Colour kIntellectualColour{0, 0, 255};

struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// What a stroke belongs to.
enum class Part { ZeroLine, Tick, DateLine, Physical, Emotional, Intellectual };

// How each cycle's curve is drawn, in the order of the cycle table; its
// period is the cycle's own.
enum class Style { Continuous, Dashed, Dotted };
struct Curve {
    Cycle cycle;
    Style style;
    Part part;
    Colour colour;
};
inline constexpr std::array<Curve, kCycleCount> kCurves{{
    {Cycle::Physical, Style::Continuous, Part::Physical, kPhysicalColour},
    {Cycle::Emotional, Style::Dashed, Part::Emotional, kEmotionalColour},
    {Cycle::Intellectual, Style::Dotted, Part::Intellectual, kIntellectualColour},
}};
inline constexpr const Curve& CurveOf(Cycle c) { return kCurves[static_cast<std::size_t>(c)]; }

// A line from `from` to `to`, or a single point at `to` (from == to then).
struct Stroke {
    enum class Kind { Line, Point };
    Kind kind = Kind::Line;
    Part part = Part::ZeroLine;
    Colour colour = kForeground;
    Point from, to;
};

using StrokeList = std::vector<Stroke>;

// Scale of the chart.
inline constexpr int kDayWidth = 240;                  // twips per day
inline constexpr int kDateIndex = 16;                  // days shown before the computation date
inline constexpr int kDateX = kDayWidth * kDateIndex;  // 3840
inline constexpr int kZeroY = 1300;
inline constexpr int kAmplitude = 1200;  // +100 % at y 100, -100 % at y 2500
inline constexpr int kTickTop = 1200, kTickBottom = 1400;
inline constexpr int kPhaseRange = 720;  // samples from -720 to +720 degrees

// Phase step of each cycle's samples in degrees: 15 physical, 4 emotional,
// 2 intellectual.
int PhaseStep(int period);

// The whole chart for the day of life D of the computation date on a surface
// of the given size: the zero line, the day grid with the full-height line of
// the computation date, then the physical, emotional and intellectual curves.
// The phase is turned into radians with the same pi, 4 x arctangent(1), as
// the cycle values of the readout.
StrokeList DrawChart(long long dayOfLife, int surfaceWidth, int surfaceHeight);

}  // namespace kalvenrum::chart
