#include "core/export/icalendar.h"

#include "core/calendar/iso_date.h"
#include "core/text/digits.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <cstring>

namespace kalvenrum {
namespace {

using digits::PutNumber;

constexpr qsizetype kMaxLineOctets = 75;

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The UID's bytes: "kalvenrum-critical-" and the two dates.
void AppendUid(QByteArray& out, DayNumber birth, DayNumber day) {
    out += "kalvenrum-critical-";
    AppendIsoBasicDate(out, birth);
    out += '-';
    AppendIsoBasicDate(out, day);
}

// What follows the dates in a named person's UIDs: "-" and the name (upper
// case, as the names are matched, percent-encoded); nothing without a name.
QByteArray UidTail(const QString& person) {
    const QString name = person.trimmed().toUpper();
    return name.isEmpty() ? QByteArray() : '-' + QUrl::toPercentEncoding(name);
}

QByteArray IsoBasic(DayNumber day) {
    QByteArray out;
    AppendIsoBasicDate(out, day);
    return out;
}

char* Put(char* p, QByteArrayView bytes) {
    if (bytes.isEmpty()) return p;  // an empty array may have no data at all
    std::memcpy(p, bytes.data(), static_cast<std::size_t>(bytes.size()));
    return p + bytes.size();
}

// A date as YYYYMMDD.
char* PutBasicDate(char* p, const CalendarDate& d) {
    return digits::PutTwo(digits::PutTwo(digits::PutFour(p, d.year), d.month), d.day);
}

// The day after the date.
CalendarDate NextDate(CalendarDate d) {
    if (++d.day > 28 && d.day > MonthLength(d.month, d.year)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

// "DESCRIPTION:Dzień życia 8145", and " (podwójny)" or " (potrójny)" for a
// double or triple day (at most 58 octets: never folded).
char* PutDescription(char* p, const CriticalDay& day) {
    static const QByteArray dayOfLife = "DESCRIPTION:" + QStringLiteral("Dzień życia ").toUtf8();
    static const QByteArray twice = QStringLiteral(" (podwójny)").toUtf8();
    static const QByteArray thrice = QStringLiteral(" (potrójny)").toUtf8();
    p = Put(p, dayOfLife);
    p = PutNumber(p, day.dayOfLife);
    if (day.count() == 2) p = Put(p, twice);
    if (day.count() == 3) p = Put(p, thrice);
    return p;
}

// The content lines of a calendar, each folded and ended with CR LF, written
// straight into one buffer that grows as it needs.
class CalendarWriter {
public:
    void Line(QByteArrayView nameAndValue) {
        if (nameAndValue.size() <= kMaxLineOctets) {
            char* p = Room(nameAndValue.size() + 2);
            p = Put(p, nameAndValue);
            Done(Put(p, "\r\n"));
        } else {
            const QByteArray folded = FoldContentLine(nameAndValue);
            Done(Put(Room(folded.size()), folded));
        }
    }
    // Where the next `bytes` octets go; Done with the end of what was put.
    char* Room(qsizetype bytes) {
        if (out_.size() - used_ < bytes) out_.resize(std::max(used_ + bytes, 2 * out_.size()));
        return out_.data() + used_;
    }
    void Done(const char* end) { used_ = end - out_.constData(); }
    void Reserve(qsizetype bytes) { out_.resize(std::max(bytes, used_)); }
    QByteArray take() {
        out_.truncate(used_);
        return std::move(out_);
    }

private:
    QByteArray out_;
    qsizetype used_ = 0;
};

// The combinations of the cycles' crossings, by a base-3 number.
int CrossingsIndex(const CriticalDay& day) {
    int index = 0;
    for (const Crossing c : day.crossings) index = index * 3 + static_cast<int>(c);
    return index;
}

// The summary lines of the days by their crossings, folded and ended with
// CR LF, each with `after` (a named person's " (NAME)", escaped) at its end:
// every combination made once.
std::array<QByteArray, kCrossingCombinations> SummaryLines(const QByteArray& after) {
    std::array<QByteArray, kCrossingCombinations> t;
    for (int index = 0; index < static_cast<int>(kCrossingCombinations); ++index) {
        CriticalDay combination;
        for (int c = static_cast<int>(kCycleCount) - 1, rest = index; c >= 0; --c, rest /= 3)
            combination.crossings[static_cast<std::size_t>(c)] = static_cast<Crossing>(rest % 3);
        t[static_cast<std::size_t>(index)] = FoldContentLine(
            "SUMMARY:" + EscapeText(QStringLiteral("Dzień krytyczny: ") + CrossingsText(combination)).toUtf8() + after);
    }
    return t;
}

const QByteArray& SummaryLine(const CriticalDay& day) {
    static const std::array<QByteArray, kCrossingCombinations> lines = SummaryLines(QByteArray());
    return lines[static_cast<std::size_t>(CrossingsIndex(day))];
}

// A span without a critical day: free time over it, since a calendar needs
// a component (RFC 5545's icalbody holds one at least).
void WriteFreeSpan(CalendarWriter& w, const QByteArray& uid, const QByteArray& dtstamp, const CalendarSpan& span,
                   const QByteArray& ofPerson) {
    w.Line("BEGIN:VFREEBUSY");
    w.Line(uid);
    w.Line(dtstamp);
    if (span.days > 0) {
        // In UTC, as a VFREEBUSY's times are; no busy time: all free.
        const long long end = static_cast<long long>(span.from) + span.days;
        w.Line("DTSTART:" + IsoBasic(span.from) + "T000000Z");
        w.Line(end <= kLastSupportedDay ? "DTEND:" + IsoBasic(static_cast<DayNumber>(end)) + "T000000Z"
                                        : "DTEND:" + IsoBasic(kLastSupportedDay) + "T235959Z");
    }
    w.Line("COMMENT:" + EscapeText(QStringLiteral("Brak dni krytycznych")).toUtf8() + ofPerson);
    w.Line("END:VFREEBUSY");
}

}  // namespace

QString CriticalDayUid(DayNumber birth, DayNumber day, const QString& person) {
    QByteArray uid;
    AppendUid(uid, birth, day);
    return QString::fromLatin1(uid + UidTail(person));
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
    const QByteArray dtstamp = "DTSTAMP:" + stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    const QByteArray uidTail = UidTail(span.person);
    const QByteArray ofPerson = span.person.trimmed().isEmpty()
                                    ? QByteArray()
                                    : EscapeText(QStringLiteral(" (%1)").arg(span.person.trimmed())).toUtf8();
    QByteArray uidStart = "UID:";
    AppendUid(uidStart, birth, birth);
    uidStart.chop(8);  // the day's date
    CalendarWriter w;
    w.Reserve(static_cast<qsizetype>(days.size()) * 256 + 1024);  // an event is about 240 bytes
    w.Line("BEGIN:VCALENDAR");
    w.Line("VERSION:2.0");
    w.Line("PRODID:-//Kalvenrum//Dni krytyczne//PL");
    w.Line("CALSCALE:GREGORIAN");
    w.Line("X-WR-CALNAME:Dni krytyczne" + ofPerson);
    // A named person's summaries, made once for every combination.
    const std::array<QByteArray, kCrossingCombinations> named =
        ofPerson.isEmpty() ? std::array<QByteArray, kCrossingCombinations>{} : SummaryLines(ofPerson);
    // Every line of an event but the summary (and a long name's UID) is
    // shorter than 75 octets.
    const bool uidFits = uidStart.size() + 8 + uidTail.size() <= kMaxLineOctets;
    Q_ASSERT(dtstamp.size() <= kMaxLineOctets);
    const qsizetype mostPerEvent = 256 + 2 * (uidStart.size() + uidTail.size()) + dtstamp.size();
    for (const CriticalDay& day : days) {
        const QByteArray& summary =
            ofPerson.isEmpty() ? SummaryLine(day) : named[static_cast<std::size_t>(CrossingsIndex(day))];
        char* const start = w.Room(mostPerEvent + summary.size());
        char* p = Put(start, "BEGIN:VEVENT\r\n");
        const CalendarDate date = DateOf(day.date);
        if (uidFits) {
            p = Put(Put(PutBasicDate(Put(p, uidStart), date), uidTail), "\r\n");
        } else {
            QByteArray uid = uidStart + IsoBasic(day.date) + uidTail;
            p = Put(p, FoldContentLine(uid));
        }
        p = Put(Put(p, dtstamp), "\r\n");
        p = Put(PutBasicDate(Put(p, "DTSTART;VALUE=DATE:"), date), "\r\n");
        // The end is the day after, which a DATE cannot write beyond
        // 31-12-9999: without an end an all-day event lasts its one day.
        if (day.date < kLastSupportedDay) p = Put(PutBasicDate(Put(p, "DTEND;VALUE=DATE:"), NextDate(date)), "\r\n");
        p = Put(p, summary);
        p = Put(PutDescription(p, day), "\r\n");
        p = Put(p, "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n");
        w.Done(p);
    }
    if (days.empty()) WriteFreeSpan(w, uidStart + IsoBasic(span.from) + uidTail + "-none", dtstamp, span, ofPerson);
    w.Line("END:VCALENDAR");
    return w.take();
}

}  // namespace kalvenrum
