/*
 * Builds the listing by copying ready-made UTF-8 pieces around each day's numbers. The first call
 * encodes the weekday and ending tables and works out an upper bound for a line. Every call then
 * sizes one buffer from that bound, fills it through a raw pointer and cuts off the rest. The
 * writes check no bounds, so a longer line format needs a larger bound.
 */
#include "core/export/critical_days_text.h"

#include "core/calendar/calendar.h"
#include "core/text/digits.h"

#include <QStringList>

#include <array>
#include <cstring>

namespace kalvenrum {
namespace {

using digits::PutNumber;

struct TextParts {
    // By WeekdayOf - 1: the name padded to 12 characters, then " dzień ".
    std::array<QByteArray, 7> weekdays;
    // By the crossings (base 3, physical first): ": " and the crossing
    // cycles, " (podwójny)" or " (potrójny)", and the line end.
    std::array<QByteArray, 27> endings;
    qsizetype longest = 0;

    TextParts() {
        // Padding comes before encoding, so 12 counts characters: a Polish letter is one, though
        // it takes two bytes.
        for (int w = 1; w <= 7; ++w)
            weekdays[static_cast<std::size_t>(w - 1)] =
                (WeekdayNames()[w - 1].leftJustified(12) + QStringLiteral(" dzień ")).toUtf8();
        for (int index = 0; index < 27; ++index) {
            CriticalDay day;
            // Digits come off from the last cycle back: index 11 gives crossings 1, 0, 2.
            // CriticalDaysText must number them the same way.
            for (int c = 2, rest = index; c >= 0; --c, rest /= 3)
                day.crossings[static_cast<std::size_t>(c)] = static_cast<Crossing>(rest % 3);
            QString ending = QStringLiteral(": ") + CrossingsText(day);
            if (day.count() == 2) ending += QStringLiteral(" (podwójny)");
            if (day.count() == 3) ending += QStringLiteral(" (potrójny)");
            endings[static_cast<std::size_t>(index)] = (ending + QLatin1Char('\n')).toUtf8();
        }
        for (const QByteArray& w : weekdays) longest = std::max(longest, w.size());
        qsizetype longestEnding = 0;
        for (const QByteArray& e : endings) longestEnding = std::max(longestEnding, e.size());
        // The date and its blank, the day of life (at most 20 characters).
        longest += 11 + 20 + longestEnding;
    }
};

const TextParts& Parts() {
    static const TextParts parts;
    return parts;
}

char* PutBytes(char* p, const QByteArray& bytes) {
    std::memcpy(p, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return p + bytes.size();
}

}  // namespace

QByteArray CriticalDaysText(const std::vector<CriticalDay>& days) {
    const TextParts& parts = Parts();
    QByteArray out;
    // Sized once, so p stays valid throughout the loop.
    out.resize(static_cast<qsizetype>(days.size()) * parts.longest);
    char* p = out.data();
    for (const CriticalDay& day : days) {
        const CalendarDate d = DateOf(day.date);
        p = digits::PutTwo(p, d.day);
        *p++ = '-';
        p = digits::PutTwo(p, d.month);
        *p++ = '-';
        p = d.year >= 0 && d.year <= 9999 ? digits::PutFour(p, d.year) : PutNumber(p, d.year);
        *p++ = ' ';
        p = PutBytes(p, parts.weekdays[static_cast<std::size_t>(WeekdayOf(day.date) - 1)]);
        p = PutNumber(p, day.dayOfLife);
        int index = 0;
        // The first cycle weighs 9: crossings 1, 0, 2 give 1*9 + 0*3 + 2 = 11.
        for (const Crossing c : day.crossings) index = index * 3 + static_cast<int>(c);
        p = PutBytes(p, parts.endings[static_cast<std::size_t>(index)]);
    }
    // Drops the unused tail; without days nothing remains.
    out.truncate(p - out.constData());
    return out;
}

}  // namespace kalvenrum
