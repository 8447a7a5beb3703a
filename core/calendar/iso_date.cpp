/*
 * Writes day numbers as ISO dates and rearranges an ISO date typed by a user into day-first order.
 * Both written forms share one routine that appends to a byte array, and the QString versions wrap
 * it.
 */
#include "core/calendar/iso_date.h"

namespace kalvenrum {
namespace {

bool AllDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

// The digits of year, month and day: "19750305", or "1975-03-05" with the
// separator.
void AppendDate(QByteArray& out, DayNumber day, char separator) {
    const CalendarDate d = DateOf(day);
    // Eight digits and two separators fill this exactly. Just the last four digits of the year are
    // kept, so the day must lie in the supported range.
    char text[10];
    char* p = text;
    int year = d.year;
    for (int i = 3; i >= 0; --i, year /= 10) p[i] = static_cast<char>('0' + year % 10);
    p += 4;
    if (separator) *p++ = separator;
    *p++ = static_cast<char>('0' + d.month / 10);
    *p++ = static_cast<char>('0' + d.month % 10);
    if (separator) *p++ = separator;
    *p++ = static_cast<char>('0' + d.day / 10);
    *p++ = static_cast<char>('0' + d.day % 10);
    out.append(text, p - text);
}

}  // namespace

void AppendIsoDate(QByteArray& out, DayNumber day) { AppendDate(out, day, '-'); }

void AppendIsoBasicDate(QByteArray& out, DayNumber day) { AppendDate(out, day, 0); }

QString FormatIsoDate(DayNumber day) {
    QByteArray text;
    AppendIsoDate(text, day);
    return QString::fromLatin1(text);
}

QString FormatIsoBasicDate(DayNumber day) {
    QByteArray text;
    AppendIsoBasicDate(text, day);
    return QString::fromLatin1(text);
}

std::optional<QString> DayFirstFromIso(QStringView text) {
    const QStringView t = text.trimmed();
    // The size is tested first, which makes the fixed positions used from here on valid.
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-') return std::nullopt;
    const QStringView year = t.first(4), month = t.sliced(5, 2), day = t.sliced(8, 2);
    if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return std::nullopt;
    // The fields are only reordered, not checked against the calendar: "1975-13-40" gives
    // "40-13-1975", which ParseDate then refuses.
    return day.toString() + u'-' + month.toString() + u'-' + year.toString();
}

}  // namespace kalvenrum
