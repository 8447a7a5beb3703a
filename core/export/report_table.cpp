#include "core/export/report_table.h"

#include "core/biorhythm/cycles.h"
#include "core/biorhythm/verdict.h"
#include "core/calendar/calendar.h"
#include "core/text/digits.h"
#include "core/text/text.h"
#include "core/text/windows1250.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace kalvenrum {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const std::array<QString, 12> kCentredMonths{
    U("   Styczeń   "), U("    Luty     "), U("   Marzec    "), U("  Kwiecień   "),
    U("     Maj     "), U("  Czerwiec   "), U("   Lipiec    "), U("  Sierpień   "),
    U("  Wrzesień   "), U(" Październik "), U("  Listopad   "), U("  Grudzień   "),
};
const std::array<QString, 12> kGenitiveMonths{
    U(" Stycznia "), U(" Lutego "),   U(" Marca "),    U(" Kwietnia "),     U(" Maja "),      U(" Czerwca "),
    U(" Lipca "),    U(" Sierpnia "), U(" Września "), U(" Października "), U(" Listopada "), U(" Grudnia "),
};
const std::array<QString, 7> kLocativeWeekdays{
    U("w niedzielę"), U("w poniedziałek"), U("we wtorek"), U("w środę"), U("w czwartek"), U("w piątek"), U("w sobotę"),
};

const QString kFrameLine = QStringLiteral("+") + QString(75, u'-') + QStringLiteral("+");
const QString kColumnHeader = U("| DZIEŃ |    DATA    | DT | FIZ | EMO | INT |     CHARAKTERYSTYKA  DNIA     |");
const QString kClosingLine =
    QStringLiteral("+--------------------------------------------------------------- KALVENRUM -+");

constexpr qsizetype kCharacteristicWidth = 30;

// ----- Pieces of a row ------------------------------------------------------

// Writes the text at p in Windows-1250, padded with blanks on the right to
// width characters (never cut); returns the end.
char* PutPadded(char* p, QStringView text, qsizetype width) {
    p = PutWindows1250(p, text);
    for (qsizetype i = text.size(); i < width; ++i) *p++ = ' ';
    return p;
}

char* PutAscii(char* p, const char* text) {
    while (*text != 0) *p++ = *text++;
    return p;
}

char* PutBytes(char* p, const QByteArray& bytes) { return std::copy(bytes.begin(), bytes.end(), p); }

using digits::PutNumber;
using digits::PutTwo;

// The last count digits of the number, with leading zeros.
char* PutDigits(char* p, int value, int count) {
    for (int i = count - 1; i >= 0; --i, value /= 10) p[i] = static_cast<char>('0' + value % 10);
    return p + count;
}

// A rating symbol in its three columns.
QStringView Symbol3(QStringView symbol) {
    const char16_t* c = symbol.utf16();
    switch (symbol.size()) {
    case 1:
        if (c[0] == u'0') return u"0  ";
        if (c[0] == u'-') return u"-  ";
        if (c[0] == u'+') return u"+  ";
        break;
    case 2:
        if (c[0] == u'+' && c[1] == u'+') return u"++ ";
        break;
    case 3:
        if (c[0] == u'-' && c[1] == u' ' && c[2] == u'-') return u"-- ";
        break;
    case 5:
        if (symbol == u"- - -") return u"---";
        break;
    default: break;
    }
    return symbol;  // "+++", and anything else padded to 3
}

// The weekday in its two columns: its first two letters, Piątek as "Pt".
QStringView Weekday2(QStringView weekday) {
    const QStringView two = weekday.left(2);
    return two == u"Pi" ? QStringView(u"Pt") : two;
}

// The date in its ten-character form: a two-digit year gets its "19".
QString TenCharacterDate(QStringView date) {
    if (date.size() == 8) return date.left(6).toString() + QStringLiteral("19") + date.mid(6).toString();
    return date.toString();
}

// A row from the fields as the window shows them.
void AppendDayRow(QByteArray& out, const ReportDay& day, QStringView date10) {
    const QStringView two = Weekday2(day.weekday);
    // Every field at its least width, and whatever is longer.
    const qsizetype most = 79 + day.dayOfLife.size() + date10.size() + two.size() + day.fiz.size() + day.emo.size() +
                           day.intl.size() + day.characteristic.size();
    char local[256];
    QByteArray large;
    char* const start = most <= qsizetype(sizeof local) ? local : (large.resize(most), large.data());
    char* p = PutAscii(start, "| ");
    for (qsizetype n = day.dayOfLife.size(); n < 5; ++n) *p++ = ' ';
    p = PutPadded(p, day.dayOfLife, 0);
    p = PutAscii(p, " | ");
    p = PutPadded(p, date10, 0);
    p = PutAscii(p, " | ");
    p = PutPadded(p, two, 2);
    for (QStringView symbol : {day.fiz, day.emo, day.intl}) {
        p = PutAscii(p, " | ");
        p = PutPadded(p, Symbol3(symbol), 3);
    }
    p = PutAscii(p, " | ");
    p = PutPadded(p, day.characteristic, kCharacteristicWidth);
    p = PutAscii(p, "|\r\n");
    out.append(start, p - start);
}

QByteArray Line(const QString& line) { return ToWindows1250(line) + "\r\n"; }

QByteArray PaddedCharacteristic(QStringView text) {
    QByteArray bytes(std::max(text.size(), kCharacteristicWidth), ' ');
    PutPadded(bytes.data(), text, kCharacteristicWidth);
    return bytes;
}

// ----- What a computed day shows ---------------------------------------------

constexpr std::size_t kSymbols = 7;  // kRatingSymbols, worst first

// Everything a row takes from fixed texts, encoded once.
struct RowParts {
    std::array<QByteArray, 12> monthHeaders;        // with their CR LF
    QByteArray yearBlockStart;                      // the year block up to its year
    QByteArray yearBlockEnd;                        // after the year, with CR LF
    std::array<std::array<char, 2>, 7> weekdays{};  // by WeekdayOf - 1
    // Per cycle and position in it, the index of its symbol. Every position
    // has one: the rating lists hold every whole percent a cycle takes.
    std::array<std::vector<std::size_t>, 3> symbolAt;
    // The most one day's blocks take: year block, month header and row.
    qsizetype mostPerDay = 0;

    RowParts() {
        for (int m = 1; m <= 12; ++m) monthHeaders[static_cast<std::size_t>(m - 1)] = Line(ReportMonthHeader(m));
        const QByteArray yearBlock = Line(ReportYearBlock(1000));
        const qsizetype year = yearBlock.indexOf("1000");
        yearBlockStart = yearBlock.left(year);
        yearBlockEnd = yearBlock.mid(year + 4);
        for (int w = 1; w <= 7; ++w) {
            PutPadded(weekdays[static_cast<std::size_t>(w - 1)].data(), Weekday2(WeekdayNames()[w - 1]), 2);
        }
        for (Cycle c : kCycles) {
            std::vector<std::size_t>& at = symbolAt[static_cast<std::size_t>(c)];
            for (int position = 0; position < Period(c); ++position) {
                const std::optional<QString>& rating = RatingOfDay(c, position);
                const auto found = std::find(kRatingSymbols.begin(), kRatingSymbols.end(), rating.value_or(QString()));
                Q_ASSERT(found != kRatingSymbols.end());
                at.push_back(static_cast<std::size_t>(found - kRatingSymbols.begin()));
            }
        }
        // A row's end: three symbols of at most 5 characters in their
        // columns, the characteristic padded to its width, the frame and
        // CR LF (one byte a character in Windows-1250).
        qsizetype longestCharacteristic = kCharacteristicWidth;
        for (const QString& verdict : VerdictTexts())
            longestCharacteristic = std::max(longestCharacteristic, verdict.size());
        const qsizetype longest = 3 * (3 + 5) + 3 + longestCharacteristic + 3;
        // A row: 25 characters up to the symbols, the day of life beyond 5
        // digits (at most 20), then its end.
        mostPerDay = yearBlock.size() + monthHeaders[0].size() + 25 + 15 + longest;
    }

    static std::array<std::size_t, 3> SymbolsOf(std::size_t characteristic) {
        return {characteristic / (kSymbols * kSymbols), characteristic / kSymbols % kSymbols,
                characteristic % kSymbols};
    }
    // The day's characteristic for three symbols (physical, emotional,
    // intellectual).
    static QString CharacteristicText(std::size_t characteristic) {
        const std::array<std::size_t, 3> symbols = SymbolsOf(characteristic);
        return VerdictFor(kRatingSymbols[symbols[0]], kRatingSymbols[symbols[1]], kRatingSymbols[symbols[2]])
            .value_or(QString());
    }
    // The row from the first symbol's column on, with its CR LF.
    static QByteArray RowEnd(std::size_t characteristic) {
        QByteArray end;
        for (std::size_t s : SymbolsOf(characteristic)) {
            char three[3];
            PutPadded(three, Symbol3(kRatingSymbols[s]), 3);
            end += " | " + QByteArray(three, 3);
        }
        end += " | " + PaddedCharacteristic(CharacteristicText(characteristic)) + "|\r\n";
        return end;
    }

    // The characteristic's index for the positions of the three cycles.
    std::size_t CharacteristicAt(const std::array<std::size_t, 3>& positions) const {
        return (symbolAt[0][positions[0]] * kSymbols + symbolAt[1][positions[1]]) * kSymbols +
               symbolAt[2][positions[2]];
    }
    static std::array<std::size_t, 3> PositionsOf(DayNumber dayOfLife) {
        return {CyclePosition(Cycle::Physical, dayOfLife), CyclePosition(Cycle::Emotional, dayOfLife),
                CyclePosition(Cycle::Intellectual, dayOfLife)};
    }
    static QStringView SymbolOf(Cycle c, std::size_t characteristic) {
        const std::size_t shift = c == Cycle::Physical ? kSymbols * kSymbols : c == Cycle::Emotional ? kSymbols : 1;
        return kRatingSymbols[characteristic / shift % kSymbols];
    }
};

const RowParts& Parts() {
    static const RowParts parts;
    return parts;
}

// The day whose date text, as the next-day command writes it, is text.
std::optional<DayNumber> DayWrittenAs(const QString& text) {
    const std::optional<DayNumber> day = ParseDate(text);
    if (!day || FormatDate(*day) != text) return std::nullopt;
    return day;
}

// Calls progress with row x 100 / rows before a row whenever that changes.
class RowProgress {
public:
    RowProgress(const ReportProgress& progress, long long rows)
        : progress_(progress), rows_(rows), nextPercentRow_(progress ? 0 : rows + 1) {}
    void BeforeRow(long long row) {
        if (row < nextPercentRow_) return;
        const int percent = static_cast<int>(row * 100 / rows_);
        nextPercentRow_ = ((percent + 1) * rows_ + 99) / 100;
        if (percent == shown_) return;
        shown_ = percent;
        progress_(percent);
    }

private:
    const ReportProgress& progress_;
    long long rows_;
    // The row from which on the percent is the next one: no division a row.
    long long nextPercentRow_;
    int shown_ = -1;
};

// The day a row is written for: its date, weekday, day of life and
// positions in the three cycles, counted on from day to day.
struct RowDay {
    DayNumber day;
    DayNumber dayOfLife;
    CalendarDate date;
    int weekday;
    std::array<std::size_t, 3> positions;

    RowDay(DayNumber first, DayNumber firstDayOfLife)
        : day(first),
          dayOfLife(firstDayOfLife),
          date(DateOf(first)),
          weekday(WeekdayOf(first)),
          positions(RowParts::PositionsOf(firstDayOfLife)) {}

    // On to the next supported day: the day after is counted on, a gap in
    // the calendar recomputed; past 31-12-9999 the day stays.
    void Advance() {
        const DayNumber next = NextSupportedDay(day);
        if (next == day + 1) {
            CountOneDay();
        } else if (next != day) {
            date = DateOf(next);
            weekday = WeekdayOf(next);
            positions = RowParts::PositionsOf(dayOfLife + (next - day));
        }
        dayOfLife += next - day;
        day = next;
    }

private:
    void CountOneDay() {
        weekday = weekday % 7 + 1;
        if (++date.day > 28 && date.day > MonthLength(date.month, date.year)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
        for (Cycle c : kCycles) {
            std::size_t& position = positions[static_cast<std::size_t>(c)];
            if (++position == static_cast<std::size_t>(Period(c))) position = 0;
        }
    }
};

// The day of life in its five columns, or whole when longer.
char* PutDayOfLife(char* p, DayNumber dayOfLife) {
    if (dayOfLife < 10000 || dayOfLife > 99999) return PutNumber(p, dayOfLife, 5);
    *p = static_cast<char>('0' + dayOfLife / 10000);
    PutTwo(p + 1, dayOfLife / 100 % 100);
    PutTwo(p + 3, dayOfLife % 100);
    return p + 5;
}

// The day's blocks at p: the year block on a 1 January, the month header on
// a first of a month and on the start day, then the row ending in rowEnd.
// Returns their end; they take at most RowParts::mostPerDay bytes.
char* PutDayBlocks(char* p, const RowParts& parts, const RowDay& d, bool startDay, const QByteArray& rowEnd) {
    if (d.date.day == 1 && d.date.month == 1) {
        p = PutBytes(p, parts.yearBlockStart);
        p = PutDigits(p, d.date.year, 4);
        p = PutBytes(p, parts.yearBlockEnd);
    }
    if (d.date.day == 1 || startDay) p = PutBytes(p, parts.monthHeaders[static_cast<std::size_t>(d.date.month - 1)]);
    *p++ = '|';
    *p++ = ' ';
    p = PutDayOfLife(p, d.dayOfLife);
    constexpr std::string_view kDateColumn = " | dd-mm-yyyy | ";
    std::copy(kDateColumn.begin(), kDateColumn.end(), p);
    PutTwo(p + 3, d.date.day);
    PutTwo(p + 6, d.date.month);
    PutTwo(p + 9, d.date.year / 100 % 100);
    PutTwo(p + 11, d.date.year % 100);
    p += kDateColumn.size();
    std::memcpy(p, parts.weekdays[static_cast<std::size_t>(d.weekday - 1)].data(), 2);
    return PutBytes(p + 2, rowEnd);
}

}  // namespace

// ===== Texts ================================================================

QString ReportHeaderLine(const QString& birthText, const QString& birthWeekday) {
    QString locative;
    const QStringList& names = WeekdayNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i] == birthWeekday) locative = kLocativeWeekdays[static_cast<std::size_t>(i)];
    }
    QString date;
    if (const auto day = ParseDate(birthText)) {
        const CalendarDate d = DateOf(*day);
        date =
            QString::number(d.day) + kGenitiveMonths[static_cast<std::size_t>(d.month - 1)] + QString::number(d.year);
    }
    return U("  Biorytm dla osoby urodzonej ") + locative + QStringLiteral(", ") + date + U(" roku.");
}

QString ReportDayRow(const ReportDay& day) {
    QByteArray bytes;
    const QString date10 = TenCharacterDate(day.date);
    AppendDayRow(bytes, day, date10);
    bytes.chop(2);  // its CR LF
    return FromWindows1250(bytes);
}

QString CentredMonthName(int month) {
    return month >= 1 && month <= 12 ? kCentredMonths[static_cast<std::size_t>(month - 1)] : QString(13, u' ');
}

QString ReportMonthHeader(int month) {
    const QString name = CentredMonthName(month);
    return JoinLines({kFrameLine,
                      QStringLiteral("|") + QString(25, u' ') + QStringLiteral("======") + name +
                          QStringLiteral("======") + QString(25, u' ') + QStringLiteral("|"),
                      kFrameLine, kColumnHeader, kFrameLine});
}

QString ReportYearBlock(int year) {
    return kFrameLine + LineBreak + QStringLiteral("|") + QString(33, u' ') + QStringLiteral("ROK  ") +
           QString::number(year).rightJustified(4, u'0') + QString(33, u' ') + QStringLiteral("|");
}

QString ReportClosingLine() { return kClosingLine; }

// ===== The table ============================================================

void ReportTable::Reserve(long long rows) {
    // A row a day, a month header about every 30 days, a year block a year.
    const long long bytes = rows * 79 + (rows / 28 + 2) * 5 * 79 + (rows / 365 + 2) * 2 * 79 + 256;
    bytes_.reserve(static_cast<qsizetype>(bytes));
}

void ReportTable::AddDay(const ReportDay& day) {
    const QString date10 = TenCharacterDate(day.date);
    const bool first = date10.startsWith(QLatin1String("01"));
    if (date10.startsWith(QLatin1String("01-01"))) bytes_.append(Line(ReportYearBlock(date10.right(4).toInt())));
    if (first || day.date == startDate_) {
        const int month = date10.mid(3, 2).toInt();
        bytes_.append(month >= 1 && month <= 12 ? Parts().monthHeaders[static_cast<std::size_t>(month - 1)]
                                                : Line(ReportMonthHeader(month)));
    }
    AppendDayRow(bytes_, day, date10);
}

ReportDaysEnd ReportTable::AddDays(const ReportDays& days, const ReportProgress& progress) {
    if (days.rows <= 0) return {days.first, 0, {}};
    const RowParts& parts = Parts();
    RowProgress rowProgress(progress, days.rows);

    // The first row as the window shows it: its date panel may hold the
    // date written otherwise than the next-day command writes it.
    RowDay d(days.first, days.dayOfLife);
    std::size_t characteristic = parts.CharacteristicAt(d.positions);
    rowProgress.BeforeRow(1);
    {
        const QString number = QString::number(d.dayOfLife);
        const QString weekday = WeekdayName(d.day);
        AddDay({number, days.firstText, weekday, RowParts::SymbolOf(Cycle::Physical, characteristic),
                RowParts::SymbolOf(Cycle::Emotional, characteristic),
                RowParts::SymbolOf(Cycle::Intellectual, characteristic), RowParts::CharacteristicText(characteristic)});
    }

    // The further rows straight into the buffer, which grows as it needs;
    // each combination's row end made when a row first takes it.
    std::array<QByteArray, kSymbols * kSymbols * kSymbols> rowEnds;
    const std::optional<DayNumber> startDay = DayWrittenAs(startDate_);
    qsizetype used = bytes_.size();
    bytes_.resize(std::max(bytes_.capacity(), used));
    char* out = bytes_.data() + used;
    const char* limit = bytes_.constData() + bytes_.size();
    for (long long row = 2; row <= days.rows; ++row) {
        rowProgress.BeforeRow(row);
        d.Advance();
        characteristic = parts.CharacteristicAt(d.positions);
        if (limit - out < parts.mostPerDay) {
            used = out - bytes_.constData();
            bytes_.resize(std::max(used + parts.mostPerDay, 2 * bytes_.size()));
            out = bytes_.data() + used;
            limit = bytes_.constData() + bytes_.size();
        }
        QByteArray& end = rowEnds[characteristic];
        if (end.isEmpty()) end = RowParts::RowEnd(characteristic);
        out = PutDayBlocks(out, parts, d, d.day == startDay, end);
    }
    bytes_.resize(out - bytes_.constData());
    return {NextSupportedDay(d.day), d.dayOfLife, RowParts::CharacteristicText(characteristic)};
}

void ReportTable::AddClosing() { bytes_.append(Line(kClosingLine + LineBreak + QChar(12))); }

}  // namespace kalvenrum
