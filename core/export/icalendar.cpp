#include "export/icalendar.h"

#include "calendar/iso_date.h"

namespace kalvenrum {
namespace {

constexpr qsizetype kMaxLineOctets = 75;

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

QString EventDescription(const CriticalDay& day) {
    QString text = QStringLiteral("Dzień życia %1").arg(day.dayOfLife);
    if (day.count() == 2) text += QStringLiteral(" (podwójny)");
    if (day.count() == 3) text += QStringLiteral(" (potrójny)");
    return text;
}

class CalendarWriter {
public:
    void Line(const char* name, const QString& value) {
        QByteArray line(name);
        line += ':';
        line += value.toUtf8();
        out_ += FoldContentLine(line);
    }
    QByteArray take() { return std::move(out_); }

private:
    QByteArray out_;
};

}  // namespace

QString CriticalDayUid(DayNumber birth, DayNumber day) {
    return QStringLiteral("kalvenrum-critical-%1-%2").arg(FormatIsoBasicDate(birth), FormatIsoBasicDate(day));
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

QByteArray CriticalDaysCalendar(DayNumber birth, const std::vector<CriticalDay>& days, const QDateTime& stamp) {
    const QString dtstamp = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    CalendarWriter w;
    w.Line("BEGIN", QStringLiteral("VCALENDAR"));
    w.Line("VERSION", QStringLiteral("2.0"));
    w.Line("PRODID", QStringLiteral("-//Kalvenrum//Dni krytyczne//PL"));
    w.Line("CALSCALE", QStringLiteral("GREGORIAN"));
    w.Line("X-WR-CALNAME", QStringLiteral("Dni krytyczne"));
    for (const CriticalDay& day : days) {
        w.Line("BEGIN", QStringLiteral("VEVENT"));
        w.Line("UID", CriticalDayUid(birth, day.date));
        w.Line("DTSTAMP", dtstamp);
        w.Line("DTSTART;VALUE=DATE", FormatIsoBasicDate(day.date));
        // The end is the day after, which a DATE cannot write beyond
        // 31-12-9999: without an end an all-day event lasts its one day.
        if (day.date < kLastSupportedDay) w.Line("DTEND;VALUE=DATE", FormatIsoBasicDate(day.date + 1));
        w.Line("SUMMARY", EscapeText(QStringLiteral("Dzień krytyczny: ") + CrossingsText(day)));
        w.Line("DESCRIPTION", EscapeText(EventDescription(day)));
        w.Line("TRANSP", QStringLiteral("TRANSPARENT"));
        w.Line("END", QStringLiteral("VEVENT"));
    }
    w.Line("END", QStringLiteral("VCALENDAR"));
    return w.take();
}

}  // namespace kalvenrum
