#include "core/biorhythm/cycles.h"

#include "core/text/text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace kalvenrum {
namespace {

const QString kBirthOutOfRange = LineBreak + QStringLiteral("Data urodzenia poza zakresem.") + LineBreak +
                                 QStringLiteral("Program przyjmuje lata 1584-9999 n.e.") + LineBreak + LineBreak +
                                 QStringLiteral("Popraw dane !");
const QString kComputationOutOfRange = LineBreak + QStringLiteral("Data biorytmu poza zakresem.") + LineBreak +
                                       QStringLiteral("Program przyjmuje lata 1584-9999 n.e.") + LineBreak + LineBreak +
                                       QStringLiteral("Popraw dane !");

// The character at a 1-based position from the start, or from the end when
// the position is negative; a null character when the text is too short.
QChar CharAt(const QString& text, qsizetype position) {
    const qsizetype index = position > 0 ? position - 1 : text.size() + position;
    return index >= 0 && index < text.size() ? text[index] : QChar();
}

long long NumberOfLast(const QString& text, qsizetype count) { return LeadingNumber(QStringView(text).right(count)); }

// Per cycle, per symbol in the order of kRatingSymbols: the whole-number
// percents rated with that symbol.
using RatingLists = std::array<std::vector<int>, 7>;
const std::array<RatingLists, kCycleCount> kRatingLists{{
    // physical
    {{{-88, -97, -99, -94},
      {-52, -73, -63, -81},
      {-27, -39},
      {0, 13, -13},
      {27, 39},
      {52, 73, 63, 81},
      {88, 97, 99, 94}}},
    // emotional
    {{{-90, -97, -100}, {-62, -78}, {-22, -43}, {0}, {22, 43}, {62, 78}, {90, 97, 100}}},
    // intellectual
    {{{-91, -97, -99, -94, -86},
      {-54, -69, -81, -75, -61},
      {-18, -37, -45, -28},
      {0, 9, -9},
      {18, 37, 45, 28},
      {54, 69, 81, 75, 61},
      {91, 97, 99, 94, 86}}},
}};

// A cycle's reading depends only on the day's position in the cycle: the
// readings of every position, worked out once, the tendency as the readout
// screen decides it from the whole percents of the position and of the next
// one.
const std::vector<CycleReading>& PositionReadings(Cycle cycle) {
    static const std::array<std::vector<CycleReading>, kCycleCount> tables = [] {
        std::array<std::vector<CycleReading>, kCycleCount> t;
        for (Cycle c : kCycles) {
            const int period = Period(c);
            std::vector<CycleReading>& table = t[static_cast<std::size_t>(c)];
            table.resize(static_cast<std::size_t>(period));
            for (int position = 0; position < period; ++position) {
                CycleReading& r = table[static_cast<std::size_t>(position)];
                r.value = CycleValue(c, position);
                r.percentText = PercentText(r.value);
                r.whole = WholePercent(r.percentText);
                r.rating = RateCycle(c, r.whole);
            }
            for (int position = 0; position < period; ++position) {
                CycleReading& r = table[static_cast<std::size_t>(position)];
                const int tomorrow = table[static_cast<std::size_t>((position + 1) % period)].whole;
                const bool falling = c == Cycle::Intellectual ? r.whole >= tomorrow : r.whole > tomorrow;
                r.rising = !falling;
            }
        }
        return t;
    }();
    return tables[static_cast<std::size_t>(cycle)];
}

void SetNoDataReadout(RecomputeResult& result, const QString& message) {
    result.noDataReadout = true;
    result.message = message;
}

}  // namespace

double CycleValue(Cycle cycle, long long dayOfLife) {
    const int period = Period(cycle);
    const double phase = static_cast<double>(CyclePosition(cycle, dayOfLife)) * (360.0 / period);
    return std::sin(std::numbers::pi * phase / 180);
}

QString PercentText(double value) {
    if (!(value > 0) && !(value < 0)) return QStringLiteral("0%");
    QString text(value > 0 ? u'+' : u'-');
    // Tenths of a percent, rounded half away from zero, in whole numbers
    // while they fit a long long. Beyond that (never a cycle's value) the
    // value is a whole number itself: its digits and "00" are the percent.
    const double tenths = std::round(std::fabs(value) * 100.0 * 10.0);
    if (tenths < 9.0e18) {
        const auto whole = static_cast<long long>(tenths);
        text += QString::number(whole / 10);
        text += u',';
        text += QChar(u'0' + static_cast<int>(whole % 10));
    } else if (std::isfinite(value)) {
        char digits[400];  // Qt would write such numbers with an exponent
        std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
        text += QLatin1String(digits) + QLatin1String("00,0");
    } else {
        text += QChar(0x221E);  // infinite
    }
    text += u'%';
    return text;
}

int WholePercent(const QString& percentText) {
    const qsizetype comma = percentText.indexOf(u',');
    const QStringView whole = comma < 0 ? QStringView(percentText) : QStringView(percentText).first(comma);
    // "-0" (a tiny negative value) reads as 0 like any other zero.
    return static_cast<int>(LeadingNumber(whole));
}

std::optional<QString> RateCycle(Cycle cycle, int wholePercent) {
    const RatingLists& lists = kRatingLists[static_cast<std::size_t>(cycle)];
    for (std::size_t symbol = 0; symbol < kRatingSymbols.size(); ++symbol) {
        const std::vector<int>& list = lists[symbol];
        if (std::find(list.begin(), list.end(), wholePercent) != list.end()) return kRatingSymbols[symbol];
    }
    return std::nullopt;
}

const std::optional<QString>& RatingOfDay(Cycle cycle, long long dayOfLife) {
    return PositionReadings(cycle)[CyclePosition(cycle, dayOfLife)].rating;
}

const CycleReading& ReadingAtPosition(Cycle cycle, std::size_t position) { return PositionReadings(cycle)[position]; }

const QString& RatingLegend() {
    static const QString legend = JoinLines({
        QStringLiteral("             CO OZNACZAJĄ TE ZNAKI ?      "),
        QString(),
        QStringLiteral("+++   maksimum sprawności lub wynik bardzo mu bliski"),
        QStringLiteral("++     dzień korzystny"),
        QStringLiteral("+       dzień umiarkowanie korzystny"),
        QStringLiteral("0       sprawność ma wartość neutralną albo jej bardzo bliską"),
        QStringLiteral("-        dzień umiarkowanie niekorzystny"),
        QStringLiteral("- -      niekorzystny dzień"),
        QStringLiteral("- - -    najgorszy dzień w cyklu lub bardzo mu bliski"),
    });
    return legend;
}

QString NoBirthDateMessage() {
    return LineBreak + QStringLiteral("Nie znam daty urodzenia !!!") + LineBreak + LineBreak +
           QStringLiteral("Naciśnij przycisk 'Data urodzenia'");
}

QString DatesOutOfOrderMessage(const QString& birthText) {
    return LineBreak + QStringLiteral("Pierwsza data jest późniejsza niż druga !") + LineBreak +
           QStringLiteral("Popraw dane !") + LineBreak + LineBreak + QStringLiteral("Ustalam datę biorytmu na ") +
           birthText;
}

RecomputeResult ComputeReadout(const QString& birthText, const QString& computationText, bool onReadoutScreen,
                               DayNumber today) {
    return ComputeReadout(birthText, computationText, onReadoutScreen, [today] { return today; });
}

namespace {

void CorrectBirth(RecomputeResult& result, DayNumber day) {
    result.birthText = FormatDate(day);
    result.birthWeekday = WeekdayName(day);
    result.birthDate = day;
    result.birthCorrected = true;
}

void CorrectComputation(RecomputeResult& result, DayNumber day, const QString& text) {
    result.computationText = text;
    result.computationWeekday = WeekdayName(day);
    result.computationDate = day;
    result.computationCorrected = true;
}

bool BirthTextOutOfRange(const QString& birthText) {
    return (CharAt(birthText, 6) == u'-' && birthText.size() != 8 &&
            (NumberOfLast(birthText, 4) < kFirstSupportedYear || NumberOfLast(birthText, 5) > kLastSupportedYear)) ||
           birthText.size() == 9;
}

// A lower bound only.
bool ComputationTextOutOfRange(const QString& computationText) {
    return CharAt(computationText, 6) == u'-' && computationText.size() != 8 &&
           NumberOfLast(computationText, 4) < kFirstSupportedYear;
}

// The ranges, judged from the texts as written, with their corrections. A
// correction of the birth date goes straight on to reading the dates. False
// when no readout is left (result then says so).
bool CheckTextRanges(RecomputeResult& result, const QString& birthText, const QString& computationText,
                     const std::function<DayNumber()>& today) {
    if (BirthTextOutOfRange(birthText)) {
        if (NumberOfLast(birthText, 4) < kFirstSupportedYear && CharAt(birthText, -5) == u'-') {
            CorrectBirth(result, today());
        } else if (CharAt(birthText, -4) == u'-') {
            CorrectBirth(result, kFirstSupportedDay);
        } else {
            SetNoDataReadout(result, kBirthOutOfRange);
            return false;
        }
        result.message = kBirthOutOfRange;
        return true;
    }
    if (!ComputationTextOutOfRange(computationText)) return true;
    if (CharAt(computationText, -5) == u'-' || CharAt(computationText, -4) == u'-') {
        CorrectComputation(result, kFirstSupportedDay, FormatDate(kFirstSupportedDay));
        result.message = kComputationOutOfRange;
        return true;
    }
    SetNoDataReadout(result, kComputationOutOfRange);
    return false;
}

void SetReadings(RecomputeResult& result, DayNumber dayOfLife, bool onReadoutScreen) {
    result.computed = true;
    result.dayOfLife = dayOfLife;
    result.tendenciesDecided = onReadoutScreen;
    for (Cycle cycle : kCycles) {
        CycleReading& reading = result.cycles[static_cast<std::size_t>(cycle)];
        reading = ReadingAtPosition(cycle, CyclePosition(cycle, dayOfLife));
        if (!result.tendenciesDecided) reading.rising = false;
    }
}

}  // namespace

RecomputeResult ComputeReadout(const QString& birthText, const QString& computationText, bool onReadoutScreen,
                               const std::function<DayNumber()>& today) {
    RecomputeResult result;
    result.birthText = birthText;
    result.computationText = computationText;

    // No birth date.
    if (birthText.isEmpty() && !computationText.isEmpty()) {
        result.message = NoBirthDateMessage();
        return result;
    }
    if (birthText.isEmpty() || computationText.isEmpty()) return result;
    if (!CheckTextRanges(result, birthText, computationText, today)) return result;

    // Day of life.
    const std::optional<DayNumber> birth = ParseDate(result.birthText);
    const std::optional<DayNumber> computation = ParseDate(result.computationText);
    if (!birth || !computation) {
        result.message = LineBreak + QStringLiteral("--- Błędny format daty ---") + LineBreak + LineBreak +
                         QStringLiteral("Wyjdź z programu i wejdź jeszcze raz !");
        return result;
    }
    // The text tests above do not catch every way of writing a year outside
    // the supported range (a short text such as "1-01-999", blanks for dashes,
    // or a birth date corrected to a today beyond the range): no readout then.
    if (*birth < kFirstSupportedDay || *birth > kLastSupportedDay) {
        SetNoDataReadout(result, kBirthOutOfRange);
        return result;
    }
    const DayNumber dayOfLife = DayOfLife(*birth, *computation);

    // Order of the dates. The computation date cannot lie beyond the range:
    // no date text reads as a year above 9999, and it is not before the birth.
    if (dayOfLife < 1) {
        CorrectComputation(result, *birth, result.birthText);
        SetNoDataReadout(result, DatesOutOfOrderMessage(result.birthText));
        result.datesOutOfOrder = true;
        return result;
    }
    SetReadings(result, dayOfLife, onReadoutScreen);
    return result;
}

}  // namespace kalvenrum
