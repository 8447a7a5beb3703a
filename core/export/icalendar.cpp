#include "core/export/icalendar.h"

#include "core/calendar/iso_date.h"

#include <QUrl>

#include <array>

namespace kalvenrum {
namespace {

constexpr qsizetype kMaxLineOctets = 75;

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The UID's bytes: "kalvenrum-critical-", the two dates, and the person's
// name (upper case, as the names are matched, percent-encoded).
void AppendUid(QByteArray& out, DayNumber birth, DayNumber day, const QByteArray& person) {
    out += "kalvenrum-critical-";
    AppendIsoBasicDate(out, birth);
    out += '-';
    AppendIsoBasicDate(out, day);
    if (!person.isEmpty()) {
        out += '-';
        out += person;
    }
}

QByteArray UidName(const QString& person) { return QUrl::toPercentEncoding(person.trimmed().toUpper()); }

// "DESCRIPTION:Dzień życia 8145", and " (podwójny)" or " (potrójny)" for a
// double or triple day.
void AppendDescription(QByteArray& out, const CriticalDay& day) {
    static const QByteArray dayOfLife = "DESCRIPTION:" + QStringLiteral("Dzień życia ").toUtf8();
    static const QByteArray twice = QStringLiteral(" (podwójny)").toUtf8();
    static const QByteArray thrice = QStringLiteral(" (potrójny)").toUtf8();
    out += dayOfLife;
    out += QByteArray::number(day.dayOfLife);
    if (day.count() == 2) out += twice;
    if (day.count() == 3) out += thrice;
}

// The content lines of a calendar, each folded and ended with CR LF.
class CalendarWriter {
public:
    void Line(QByteArrayView nameAndValue) {
        if (nameAndValue.size() <= kMaxLineOctets) {
            out_ += nameAndValue;
            out_ += "\r\n";
        } else {
            out_ += FoldContentLine(nameAndValue);
        }
    }
    void DateLine(QByteArrayView name, DayNumber day) {
        line_ = name.toByteArray();
        line_ += ':';
        AppendIsoBasicDate(line_, day);
        Line(line_);
    }
    void Reserve(qsizetype bytes) { out_.reserve(bytes); }
    QByteArray take() { return std::move(out_); }

private:
    QByteArray out_;
    QByteArray line_;
};

// The summary line of a day by its crossings: the 27 combinations made once.
const QByteArray& SummaryLine(const CriticalDay& day) {
    static const std::array<QByteArray, 27> lines = [] {
        std::array<QByteArray, 27> t;
        for (int index = 0; index < 27; ++index) {
            CriticalDay combination;
            for (int c = 2, rest = index; c >= 0; --c, rest /= 3)
                combination.crossings[static_cast<std::size_t>(c)] = static_cast<Crossing>(rest % 3);
            t[static_cast<std::size_t>(index)] =
                "SUMMARY:" + EscapeText(QStringLiteral("Dzień krytyczny: ") + CrossingsText(combination)).toUtf8();
        }
        return t;
    }();
    int index = 0;
    for (const Crossing c : day.crossings) index = index * 3 + static_cast<int>(c);
    return lines[static_cast<std::size_t>(index)];
}

QByteArray IsoBasic(DayNumber day) {
    QByteArray out;
    AppendIsoBasicDate(out, day);
    return out;
}

}  // namespace

QString CriticalDayUid(DayNumber birth, DayNumber day, const QString& person) {
    QByteArray uid;
    AppendUid(uid, birth, day, UidName(person));
    return QString::fromLatin1(uid);
}

QString EscapeText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u';' || c == u',') {
            out += u'\\';
            out += c;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // CR LF is one line end.
        } else if (c == u'\n' || c == u'\r') {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray FoldContentLine(QByteArrayView line) {
    QByteArray out;
    out.reserve(line.size() + line.size() / (kMaxLineOctets - 1) * 3 + 2);
    qsizetype start = 0;
    qsizetype room = kMaxLineOctets;  // the blank of a further line counts
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        while (cut > start && ContinuationByte(line[cut])) --cut;
        if (cut == start) cut = start + room;  // no UTF-8 there: cut where it fits
        out += line.sliced(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = kMaxLineOctets - 1;
    }
    out += line.sliced(start);
    out += "\r\n";
    return out;
}

QByteArray CriticalDaysCalendar(DayNumber birth, const std::vector<CriticalDay>& days, const QDateTime& stamp,
                                const CalendarSpan& span) {
    const QByteArray person = UidName(span.person);
    const QByteArray ofPerson =
        span.person.isEmpty() ? QByteArray() : EscapeText(QStringLiteral(" (%1)").arg(span.person.trimmed())).toUtf8();
    const QByteArray dtstamp = "DTSTAMP:" + stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    QByteArray uid = "UID:", description;
    CalendarWriter w;
    w.Reserve(static_cast<qsizetype>(days.size()) * 256 + 256);  // an event is about 240 bytes
    w.Line("BEGIN:VCALENDAR");
    w.Line("VERSION:2.0");
    w.Line("PRODID:-//Kalvenrum//Dni krytyczne//PL");
    w.Line("CALSCALE:GREGORIAN");
    w.Line("X-WR-CALNAME:Dni krytyczne" + ofPerson);
    for (const CriticalDay& day : days) {
        w.Line("BEGIN:VEVENT");
        uid.truncate(4);
        AppendUid(uid, birth, day.date, person);
        w.Line(uid);
        w.Line(dtstamp);
        w.DateLine("DTSTART;VALUE=DATE", day.date);
        // The end is the day after, which a DATE cannot write beyond
        // 31-12-9999: without an end an all-day event lasts its one day.
        if (day.date < kLastSupportedDay) w.DateLine("DTEND;VALUE=DATE", day.date + 1);
        w.Line(SummaryLine(day) + ofPerson);
        description.clear();
        AppendDescription(description, day);
        w.Line(description);
        w.Line("TRANSP:TRANSPARENT");
        w.Line("END:VEVENT");
    }
    if (days.empty()) {
        w.Line("BEGIN:VFREEBUSY");
        uid.truncate(4);
        AppendUid(uid, birth, span.from, person);
        w.Line(uid + "-none");
        w.Line(dtstamp);
        if (span.days > 0) {
            // In UTC, as a VFREEBUSY's times are; no busy time: all free.
            const QByteArray start = "DTSTART:" + IsoBasic(span.from) + "T000000Z";
            const long long end = static_cast<long long>(span.from) + span.days;
            w.Line(start);
            w.Line(end <= kLastSupportedDay ? "DTEND:" + IsoBasic(static_cast<DayNumber>(end)) + "T000000Z"
                                            : "DTEND:" + IsoBasic(kLastSupportedDay) + "T235959Z");
        }
        w.Line("COMMENT:" + EscapeText(QStringLiteral("Brak dni krytycznych")).toUtf8() + ofPerson);
        w.Line("END:VFREEBUSY");
    }
    w.Line("END:VCALENDAR");
    return w.take();
}

}  // namespace kalvenrum
