#include "calendar/iso_date.h"

namespace kalvenrum {
namespace {

bool AllDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

QString Number(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

}  // namespace

QString FormatIsoDate(DayNumber day) {
    const CalendarDate d = DateOf(day);
    return Number(d.year, 4) + u'-' + Number(d.month, 2) + u'-' + Number(d.day, 2);
}

QString FormatIsoBasicDate(DayNumber day) {
    const CalendarDate d = DateOf(day);
    return Number(d.year, 4) + Number(d.month, 2) + Number(d.day, 2);
}

std::optional<QString> DayFirstFromIso(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-') return std::nullopt;
    const QStringView year = t.first(4), month = t.sliced(5, 2), day = t.sliced(8, 2);
    if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return std::nullopt;
    return day.toString() + u'-' + month.toString() + u'-' + year.toString();
}

}  // namespace kalvenrum
