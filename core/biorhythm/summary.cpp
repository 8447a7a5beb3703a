/*
 * Turns the captions of the readout into the strings of the summary screen, without computing a
 * date or a percentage anew. BuildSummaryTexts grows a label list and a value list side by side
 * and joins each into one multi-line string, so row n of one column belongs to row n of the other.
 * A row added to one list therefore needs its partner in the other. SummaryHeader works apart from
 * this, from the birth date text and the name alone.
 */
#include "core/biorhythm/summary.h"

#include "core/biorhythm/zodiac_age.h"
#include "core/text/text.h"

#include <algorithm>

namespace kalvenrum {
namespace {

const QString kLabelRuler = QString(56, QLatin1Char('-'));
const QString kValueRuler = QString(67, QLatin1Char('-'));
const QString kTitle = QStringLiteral("PODSUMOWANIE");

// Birth dates that get a dedication in place of the title.
struct Dedication {
    // Compared character for character with the date text passed in, so an entry must be spelled
    // exactly as that text is.
    const char* birthDate;
    const char* line;
};
constexpr Dedication kDedications[] = {
    {"01-01-1584", "------   WITAJ, PIONIERZE!   ------"},
    {"31-12-9999", "------   GOŚĆ Z PRZYSZŁOŚCI   ------"},
};

QString Framed(const QString& title) { return QStringLiteral("------     ") + title + QStringLiteral("     ------"); }

// The percentage as the summary shows it: a leading minus becomes an en dash.
QString SummaryPercent(const QString& percent) {
    QString p = percent;
    // The en dash is one UTF-16 unit like the minus it replaces, so the length stays the same and
    // PercentLine still picks the right case.
    if (p.startsWith(QLatin1Char('-'))) p[0] = QChar(0x2013);
    return p;
}

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The percentage padded so that "===" stands in one column for the lengths
// the readout produces; the emotional column is set one place further left
// at six characters.
QString PercentLine(const QString& percent, bool rising, Cycle cycle) {
    const QString p = SummaryPercent(percent);
    const QString bar = QStringLiteral("===");
    QString padded;
    switch (p.size()) {
    case 2: padded = Blanks(3) + p + Blanks(11) + bar + Blanks(3); break;
    case 5: padded = p + Blanks(8) + bar + Blanks(3); break;
    case 6:
        // The emotional row moves one blank from before the bar to after it, so the tendency text
        // starts at offset 19 either way.
        padded = cycle == Cycle::Emotional ? p + Blanks(6) + bar + Blanks(4) : p + Blanks(7) + bar + Blanks(3);
        break;
    case 7: padded = p + Blanks(5) + bar + Blanks(3); break;
    default:
        // Not a readout percentage: keep the bar near the usual column,
        // at least one blank after the text.
        padded = p + Blanks(std::max(1, 13 - static_cast<int>(p.size()))) + bar + Blanks(3);
        break;
    }
    return padded + (rising ? QStringLiteral("Tendencja zwyżkowa") : QStringLiteral("Tendencja spadkowa"));
}

}  // namespace

const QStringList& MonthGenitive() {
    static const QStringList names{
        QStringLiteral(" Stycznia "),     QStringLiteral(" Lutego "),    QStringLiteral(" Marca "),
        QStringLiteral(" Kwietnia "),     QStringLiteral(" Maja "),      QStringLiteral(" Czerwca "),
        QStringLiteral(" Lipca "),        QStringLiteral(" Sierpnia "),  QStringLiteral(" Września "),
        QStringLiteral(" Października "), QStringLiteral(" Listopada "), QStringLiteral(" Grudnia "),
    };
    return names;
}

QString SummaryDateLine(const QString& weekday, const QString& dateText) {
    const DateFields date = ReadDateFields(dateText);
    // A month outside 1 to 12 leaves a single blank between day and year, which also keeps the
    // index within the list. "05-03-75" gives "5 Marca 1975 roku".
    const QString month =
        date.month >= 1 && date.month <= 12 ? MonthGenitive().at(date.month - 1) : QStringLiteral(" ");
    return weekday + QStringLiteral(", ") + QString::number(date.day) + month + QString::number(date.year) +
           QStringLiteral(" roku");
}

SummaryTexts BuildSummaryTexts(const SummaryInput& in) {
    const QString dayOfLife =
        in.wynik == QStringLiteral("1") ? QStringLiteral("DZIEŃ URODZENIA") : in.wynik + QStringLiteral(" dni");

    SummaryTexts texts;
    QStringList labels{
        kLabelRuler, QStringLiteral("DATA URODZENIA:"),   kLabelRuler, QStringLiteral("DATA WYZNACZENIA BIORYTMU:"),
        kLabelRuler, QStringLiteral("LICZBA DNI ŻYCIA:"), kLabelRuler,
    };
    QStringList values{
        kValueRuler, SummaryDateLine(in.dt1, in.d1),
        kValueRuler, SummaryDateLine(in.dt2, in.d2) + QLatin1Char(' '),
        kValueRuler, dayOfLife,
        kValueRuler,
    };
    for (const CycleTraits& cycle : kCycleTraits) {
        // Rows follow the order of kCycleTraits, but the data is fetched by the enum's value, so
        // each entry of in.cycles must sit at its cycle's number.
        const SummaryInput::CycleLine& line = in.cycles[static_cast<std::size_t>(cycle.cycle)];
        labels << QStringLiteral("Biorytm ") + QString::fromUtf8(cycle.name).toUpper() + QLatin1Char(':');
        values << PercentLine(line.procent, line.rising, cycle.cycle);
    }
    labels << kLabelRuler;
    values << kValueRuler;
    texts.left = JoinLines(labels);
    texts.right = JoinLines(values);
    texts.footer =
        QStringLiteral("PROGNOZA:") + LineBreak + QChar(0x00BB) + Blanks(2) + in.verdict + Blanks(2) + QChar(0x00AB);
    return texts;
}

QString SummaryHeader(const QString& d1, const QString& personName) {
    // Dedications are tried first and win over a name; the plain title is left for an empty name.
    for (const auto& dedication : kDedications) {
        if (d1 == QLatin1String(dedication.birthDate)) return QString::fromUtf8(dedication.line);
    }
    if (!personName.isEmpty()) return Framed(personName);
    return Framed(kTitle);
}

}  // namespace kalvenrum
