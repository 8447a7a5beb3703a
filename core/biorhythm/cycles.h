// The three biorhythm cycles, their percentages and ratings, and the
// recomputation of the main readout from the two date texts.
#pragma once

#include "core/calendar/calendar.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace kalvenrum {

enum class Cycle { Physical = 0, Emotional = 1, Intellectual = 2 };

// What the calculation, the texts and the files know of a cycle. The
// window's controls of each cycle (shell/cycle_table.h) and the chart's
// curves (core/chart) follow this table's order.
struct CycleTraits {
    Cycle cycle;
    int period;        // days
    const char* key;   // as other programs and calendars name it: "physical"
    const char* name;  // in Polish, lower case: "fizyczny"
};
inline constexpr std::array<CycleTraits, 3> kCycleTraits{{
    {Cycle::Physical, 23, "physical", "fizyczny"},
    {Cycle::Emotional, 28, "emotional", "emocjonalny"},
    {Cycle::Intellectual, 33, "intellectual", "intelektualny"},
}};
inline constexpr std::size_t kCycleCount = kCycleTraits.size();
inline constexpr std::array<Cycle, kCycleCount> kCycles = [] {
    std::array<Cycle, kCycleCount> cycles{};
    for (std::size_t i = 0; i < kCycleCount; ++i) cycles[i] = kCycleTraits[i].cycle;
    return cycles;
}();
inline constexpr const CycleTraits& TraitsOf(Cycle c) { return kCycleTraits[static_cast<std::size_t>(c)]; }
inline constexpr int Period(Cycle c) { return TraitsOf(c).period; }
static_assert(
    [] {
        for (std::size_t i = 0; i < kCycleCount; ++i) {
            if (static_cast<std::size_t>(kCycleTraits[i].cycle) != i) return false;
        }
        return true;
    }(),
    "the cycle table lists the cycles in the order of Cycle");

inline const QString kNoData = QStringLiteral("???");

// The day's place in the cycle, 0 .. period - 1: a day of life's remainder
// by the period (the birth date, day of life 1, is at 1).
inline std::size_t CyclePosition(Cycle cycle, long long dayOfLife) {
    const int period = Period(cycle);
    long long position = dayOfLife % period;
    if (position < 0) position += period;
    return static_cast<std::size_t>(position);
}
// Sine of the cycle's phase on a day of life (1 on the birth date).
double CycleValue(Cycle cycle, long long dayOfLife);
// "+27,0%", "-88,8%", "0%": one decimal, decimal comma, sign of the exact value.
QString PercentText(double value);
// The percentage text cut at its decimal comma: "+88,8%" gives 88, "0%" 0.
int WholePercent(const QString& percentText);

// The seven rating symbols, worst first.
inline const std::array<QString, 7> kRatingSymbols{QStringLiteral("- - -"), QStringLiteral("- -"), QStringLiteral("-"),
                                                   QStringLiteral("0"),     QStringLiteral("+"),   QStringLiteral("++"),
                                                   QStringLiteral("+++")};
// The symbol whose list holds the whole-number percent, nullopt when no list
// holds it (the rating then keeps its previous value).
std::optional<QString> RateCycle(Cycle cycle, int wholePercent);
// The symbol of a day of life: that of its position in the cycle (nullopt
// when no list holds the position's whole percent; no position of the three
// cycles is such).
const std::optional<QString>& RatingOfDay(Cycle cycle, long long dayOfLife);
// The symbol legend shown on the symbol panels.
const QString& RatingLegend();

struct CycleReading {
    double value = 0;     // -1..1
    QString percentText;  // as the percentage panel shows it
    int whole = 0;        // whole-number percent
    bool rising = false;  // tendency from today's and tomorrow's whole percents
    std::optional<QString> rating;
};

// The reading of a cycle at a position in it (0 .. period - 1), as the
// readout screen shows it (its tendency decided); worked out once for every
// position.
const CycleReading& ReadingAtPosition(Cycle cycle, std::size_t position);

// Everything one recomputation decides, from the captions of D1 and D2.
struct RecomputeResult {
    // The date panels after the corrections (unchanged when not corrected).
    QString birthText, birthWeekday;
    QString computationText, computationWeekday;
    bool birthCorrected = false;
    bool computationCorrected = false;
    // Day numbers of the corrected dates, when a correction wrote one.
    std::optional<DayNumber> birthDate, computationDate;

    // The message to show (the last one when several were raised), or empty.
    QString message;
    // The message is the one of a computation date before the birth date.
    bool datesOutOfOrder = false;
    // The readout panels are to show the no-data readout.
    bool noDataReadout = false;
    // The readout was computed: dayOfLife and cycles are valid.
    bool computed = false;
    // Tendencies are decided only on the readout screen.
    bool tendenciesDecided = false;

    DayNumber dayOfLife = 0;
    std::array<CycleReading, kCycleCount> cycles{};
};

// The message of a command that needs a birth date when none is known.
QString NoBirthDateMessage();
// The message of a computation date before the birth date; the computation
// date is then set to the birth date, given as its panel text.
QString DatesOutOfOrderMessage(const QString& birthText);

// onReadoutScreen: the readout screen is up (the summary and the chart keep
// their tendencies). today: for the corrections that fall back on today's
// date.
RecomputeResult ComputeReadout(const QString& birthText, const QString& computationText, bool onReadoutScreen,
                               DayNumber today);
// The same, asking for today's date only when a correction needs it (reading
// the clock costs more than the rest of a day's recomputation).
RecomputeResult ComputeReadout(const QString& birthText, const QString& computationText, bool onReadoutScreen,
                               const std::function<DayNumber()>& today);

}  // namespace kalvenrum
