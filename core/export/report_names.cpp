/*
 * Turns the typed answers to the report's two questions into a file name and a day count, and
 * composes the Polish texts shown around them. ReadDayCount takes its number from LeadingValue and
 * sorts the answer into a kind, with a message when it is refused; ReportRows then makes whole
 * rows of an accepted number. The functions keep no state between calls and hand their texts back
 * to the caller to show.
 */
#include "core/export/report_names.h"

#include "core/export/conversion.h"
#include "core/export/home_folder.h"
#include "core/export/report_table.h"
#include "core/text/text.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>

namespace kalvenrum {
namespace {

// The literals hold Polish letters in UTF-8; read as Latin-1, each of their bytes would become a
// character of its own.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// ===== File name ============================================================

std::optional<QString> ReportFileName(const QString& answer, const QString& homeFolder) {
    if (answer.trimmed().isEmpty()) return std::nullopt;
    const QString name = ExpandHomeFolder(answer, homeFolder);
    // Without a slash this is -1, so slash + 1 is 0: the folder is empty and the whole answer is
    // the file's name.
    const qsizetype slash = name.lastIndexOf(u'/');
    const QString folder = name.left(slash + 1);
    QString file = name.mid(slash + 1).toUpper();
    // The length test comes first because the index size - 4 needs at least four characters.
    // "raport" becomes "RAPORT.PRN", and "x.html" becomes "X.HTML.PRN", since its fourth character
    // from the end is no dot.
    if (file.size() <= 3 || file[file.size() - 4] != u'.') file += QStringLiteral(".PRN");
    // Here the last four characters are a dot and the extension, whatever was typed.
    // "BIORYTMANNY.TXT" has 11 characters before them and becomes "BIORYTMA.TXT".
    if (file.size() - 4 > 8) file = file.left(8) + file.right(4);
    return folder + file;
}

QString ReportDirectoryOf(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

// ===== Day count ============================================================

double LeadingValue(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    QByteArray number;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) number += static_cast<char>(text[i++].unicode());
    // Takes a run of digits into number and moves i past it. The count lets the caller see whether
    // the mantissa had any digit, before or after the dot.
    const auto digits = [&] {
        qsizetype count = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            number += static_cast<char>(text[i++].unicode());
            ++count;
        }
        return count;
    };
    qsizetype mantissa = digits();
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        mantissa += digits();
    }
    // A lone sign or dot is no number: "-" and "." end here with 0.
    if (mantissa == 0) return 0;
    // An exponent continues the number only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        // j looks ahead while i stays put, so "5e" and "5e+" are read as 5. In "12e+3x" the sign
        // is copied with the "e", the digits follow, and the value is 12000.
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
        if (j < n && text[j] >= u'0' && text[j] <= u'9') {
            number += 'e';
            number += text.mid(i + 1, j - i - 1).toLatin1();
            i = j;
            digits();
        }
    }
    const double value = std::strtod(number.constData(), nullptr);
    return std::isfinite(value) ? value : (value > 0 ? 1e308 : -1e308);
}

DayCountAnswer ReadDayCount(const QString& answer) {
    DayCountAnswer a;
    if (answer.trimmed().isEmpty()) return a;
    a.value = LeadingValue(answer);
    const QString upper = answer.toUpper();
    // The whole answer must be the letter, in either case; " R" with a blank is not accepted.
    const bool letter = upper == QLatin1String("R") || upper == QLatin1String("M");
    // The order of the branches matters. LeadingValue gives 0 for text without a number, so "0"
    // and the two letters are excepted here and get their own branches below. A zero written
    // otherwise, such as "0.0", is Unknown.
    if (a.value == 0 && answer != QLatin1String("0") && !letter) {
        a.kind = DayCountKind::Unknown;
        a.message = U("--- Nieznana liczba ---") + LineBreak + LineBreak + U("Podano nieznaną liczbę.") + LineBreak +
                    U("Nie potrafię tego zrobić!");
    } else if (answer == QLatin1String("0")) {
        a.kind = DayCountKind::Zero;
        a.message = LineBreak + U("Ilość dni równa ZERO?") + LineBreak + U("Nie potrafię tego zrobić !");
    } else if (a.value < 0) {
        a.kind = DayCountKind::Negative;
        a.message = U("--- Mniej niż zero ---") + LineBreak + U("Podano liczbę mniejszę od zera.") + LineBreak +
                    LineBreak + U("Nie potrafię tego zrobić !");
    } else if (a.value > kMaxReportDays) {
        a.kind = DayCountKind::TooMany;
        a.message = U("--- Ponad sto lat ---") + LineBreak + U("Podano liczbę przewyższającą") + LineBreak +
                    U(" wiek stulatka.") + LineBreak + U("Za długo to by trwało!");
    } else if (upper == QLatin1String("R")) {
        a.kind = DayCountKind::Year;
    } else if (upper == QLatin1String("M")) {
        a.kind = DayCountKind::Month;
    } else {
        // Trailing text is ignored and fractions stay: "12 dni" is 12, and "0.5" is a Number for
        // which ReportRows gives no rows.
        a.kind = DayCountKind::Number;
    }
    return a;
}

// The fraction is cut off, not rounded: 48.9 gives 48. The cast needs a value within long long's
// range, which the limit in ReadDayCount ensures for its Number answers.
long long ReportRows(double dayCount) { return dayCount < 1 ? 0 : static_cast<long long>(dayCount); }

// ===== Texts ================================================================

QString ReportFileNamePrompt() {
    return U("Podaj NAZWĘ PLIKU, do którego mam") + LineBreak + U("nagrać biorytm.") + LineBreak + U("UWAGA !!!     ") +
           U("Jeżeli pod podaną nazwą istnieje już plik - nagram dane na nim !!!");
}

QString ReportDayCountPrompt(const QString& computationText, int year, int month) {
    // December leads into January of the next year: month 12 of 2024 offers month 1 of 2025. The R
    // line names year + 1 in any month.
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int nextMonthYear = month == 12 ? year + 1 : year;
    return JoinLines({
        U("Podaj na ile dni mam wydrukować biorytm."),
        QStringLiteral("M - na") + QStringLiteral(" ") + CentredMonthName(nextMonth).trimmed() + QStringLiteral(" ") +
            QString::number(nextMonthYear) + QStringLiteral(" roku"),
        U("R - na cały rok ") + QString::number(year + 1),
        U("Liczba - nagram tyle dni od ") + computationText,
    });
}

QString ReportTooOldMessage(const QString& ageText) {
    return U("Czy naprawde masz") + LineBreak + ageText + LineBreak + QStringLiteral("???") + LineBreak +
           U("NIE ZROBIĘ TEGO !!!");
}

QString ReportCreateFailureMessage(FileErrorKind kind) {
    QString title, text;
    // The default takes the remaining kinds, so a kind added to FileErrorKind gets the bad-name
    // text until it has a case here.
    switch (kind) {
    case FileErrorKind::PathNotFound:
        title = U("--- Zła ścieżka ---");
        text = U("Nie ma takiej ścieżki dostępu !");
        break;
    case FileErrorKind::DeviceUnavailable:
        title = U("--- Błędna ścieżka ---");
        text = U("Urządzenie niedostępne.");
        break;
    case FileErrorKind::DiskFull:
        title = U("--- Przepełnienie ---");
        text = U("Pełny dysk !!!");
        break;
    case FileErrorKind::Busy:
        title = U("--- Plik zajęty ---");
        text = U("Inny program właśnie zapisuje ten plik.");
        break;
    default:  // a bad name, a read-only file or folder, and any other reason
        title = U("Niepoprawna nazwa pliku");
        text = U("lub plik tylko do odczytu !");
        break;
    }
    return LineBreak + title + LineBreak + text;
}

QString ReportBeyondCalendarMessage() {
    return LineBreak + U("--- Koniec kalendarza ---") + LineBreak + U("Po 31-12-9999 nie ma już dni do nagrania.");
}

QString ReportDiskFullWhileWritingMessage() {
    return LineBreak + U("--- Koniec nagrywania ---") + LineBreak + U("Pełny dysk !!!");
}

QString ReportWrittenMessage(const QString& destination, int charStandard) {
    // The destination as the file was created: a report's own name is in
    // capitals already, and a copy's name in other letters would be another
    // file.
    return LineBreak + U("Biorytm nagrany do pliku  ") + LineBreak + destination + QStringLiteral(".") + LineBreak +
           LineBreak + StandardName(charStandard);
}

// Dividing by 100.0 keeps the fraction for the rounding, which by default takes halves to the even
// number: 50 percent is 1532.5 and gives 1532. The percent is not clamped, so above 100 the bar
// grows past 3065.
int ProgressBarWidth(int percent) { return static_cast<int>(std::nearbyint(percent * 3065 / 100.0)); }

}  // namespace kalvenrum
