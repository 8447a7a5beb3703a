#include "export/report.h"

#include "export/conversion.h"

#include "calendar/calendar.h"
#include "text/text.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvenrum {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const std::array<QString, 12> kCentredMonths{
    U("   Styczeń   "), U("    Luty     "), U("   Marzec    "), U("  Kwiecień   "),
    U("     Maj     "), U("  Czerwiec   "), U("   Lipiec    "), U("  Sierpień   "),
    U("  Wrzesień   "), U(" Październik "), U("  Listopad   "), U("  Grudzień   "),
};
const std::array<QString, 12> kGenitiveMonths{
    U(" Stycznia "), U(" Lutego "),   U(" Marca "),        U(" Kwietnia "),
    U(" Maja "),     U(" Czerwca "),  U(" Lipca "),        U(" Sierpnia "),
    U(" Września "), U(" Października "), U(" Listopada "), U(" Grudnia "),
};
const std::array<QString, 7> kLocativeWeekdays{
    U("w niedzielę"), U("w poniedziałek"), U("we wtorek"), U("w środę"),
    U("w czwartek"),  U("w piątek"),       U("w sobotę"),
};

const QString kFrameLine = QStringLiteral("+") + QString(75, u'-') + QStringLiteral("+");
const QString kColumnHeader =
    U("| DZIEŃ |    DATA    | DT | FIZ | EMO | INT |     CHARAKTERYSTYKA  DNIA     |");
const QString kClosingLine =
    QStringLiteral("+--------------------------------------------------------------- KALVENRUM -+");

// ----- Windows-1250 ---------------------------------------------------------

// The upper half of the code page, sorted by the character it stands for.
struct UpperHalf {
    std::vector<std::pair<char16_t, char>> byChar;
    std::array<char16_t, 128> byByte{};
};

const UpperHalf& Windows1250UpperHalf() {
    static const UpperHalf table = [] {
        UpperHalf t;
        QStringDecoder decoder("windows-1250");
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = static_cast<char>(b);
            const QString c = decoder.decode(QByteArrayView(&byte, 1));
            decoder.resetState();
            const char16_t unit = c.size() == 1 ? c[0].unicode() : u'\uFFFD';
            t.byByte[b - 0x80] = unit;
            if (unit != u'\uFFFD') t.byChar.emplace_back(unit, byte);
        }
        std::sort(t.byChar.begin(), t.byChar.end());
        return t;
    }();
    return table;
}

char Windows1250ByteSearched(char16_t c) {
    const auto& byChar = Windows1250UpperHalf().byChar;
    const auto it = std::lower_bound(byChar.begin(), byChar.end(), std::make_pair(c, char(0)),
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return it != byChar.end() && it->first == c ? it->second : '?';
}

// The characters below U+0180 (the Polish letters among them) by lookup.
const std::array<char, 0x180>& LowTable() {
    static const std::array<char, 0x180> table = [] {
        std::array<char, 0x180> t{};
        for (char16_t c = 0; c < 0x180; ++c) t[c] = c < 0x80 ? static_cast<char>(c) : Windows1250ByteSearched(c);
        return t;
    }();
    return table;
}

QString FromWindows1250(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        s += u < 0x80 ? QChar(u) : QChar(Windows1250UpperHalf().byByte[u - 0x80]);
    }
    return s;
}

// Writes the text at p in Windows-1250, padded with blanks on the right to
// width characters (never cut); returns the end.
char* PutPadded(char* p, QStringView text, qsizetype width) {
    const char16_t* c = text.utf16();
    const qsizetype n = text.size();
    // Digits, dashes and blanks mostly: one byte each as they are.
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i) any |= c[i];
    if (any < 0x80) {
        for (qsizetype i = 0; i < n; ++i) p[i] = static_cast<char>(c[i]);
    } else {
        const std::array<char, 0x180>& low = LowTable();
        for (qsizetype i = 0; i < n; ++i) p[i] = c[i] < 0x180 ? low[c[i]] : Windows1250ByteSearched(c[i]);
    }
    p += n;
    for (qsizetype i = n; i < width; ++i) *p++ = ' ';
    return p;
}

char* PutAscii(char* p, const char* text) {
    while (*text != 0) *p++ = *text++;
    return p;
}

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

void AppendDayRow(QByteArray& out, const ReportDay& day, QStringView date10,
                  const QByteArray* characteristic = nullptr) {
    const QStringView two = day.weekday.left(2);
    // Every field at its least width, and whatever is longer.
    const qsizetype most = 79 + day.dayOfLife.size() + date10.size() + two.size() + day.fiz.size() +
                           day.emo.size() + day.intl.size() + day.characteristic.size();
    char local[256];
    QByteArray large;
    char* const start = most <= qsizetype(sizeof local) ? local : (large.resize(most), large.data());
    char* p = PutAscii(start, "| ");
    for (qsizetype n = day.dayOfLife.size(); n < 5; ++n) *p++ = ' ';
    p = PutPadded(p, day.dayOfLife, 0);
    p = PutAscii(p, " | ");
    p = PutPadded(p, date10, 0);
    p = PutAscii(p, " | ");
    const bool pi = two.size() == 2 && two[0] == u'P' && two[1] == u'i';
    p = PutPadded(p, pi ? QStringView(u"Pt") : two, 2);
    for (QStringView symbol : {day.fiz, day.emo, day.intl}) {
        p = PutAscii(p, " | ");
        p = PutPadded(p, Symbol3(symbol), 3);
    }
    p = PutAscii(p, " | ");
    if (characteristic != nullptr) {
        std::copy(characteristic->begin(), characteristic->end(), p);
        p += characteristic->size();
    } else {
        p = PutPadded(p, day.characteristic, 30);
    }
    *p++ = '|';
    *p++ = '\r';
    *p++ = '\n';
    out.append(start, p - start);
}

// The date in its ten-character form: a two-digit year gets its "19".
QString TenCharacterDate(QStringView date) {
    if (date.size() == 8) return date.left(6).toString() + QStringLiteral("19") + date.mid(6).toString();
    return date.toString();
}

void AppendLine(QByteArray& out, const QString& line) {
    AppendWindows1250(out, line);
    out.append("\r\n");
}

// errno of the last call as a kind; EINTR never reaches here.
FileErrorKind LastErrorKind() { return FileErrorKindOf(errno); }

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace

// ===== File name ============================================================

std::optional<QString> ReportFileName(const QString& answer, const QString& homeFolder) {
    if (answer.trimmed().isEmpty()) return std::nullopt;
    QString name = answer;
    // "~/" is the home folder when there is one; otherwise the name stays as typed.
    if (name.startsWith(QLatin1String("~/")) && !homeFolder.isEmpty()) {
        QString home = homeFolder;
        if (!home.endsWith(u'/')) home += u'/';
        name = home + name.mid(2);
    }
    const qsizetype slash = name.lastIndexOf(u'/');
    const QString folder = name.left(slash + 1);
    QString file = name.mid(slash + 1).toUpper();
    if (file.size() <= 3 || file[file.size() - 4] != u'.') file += QStringLiteral(".PRN");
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
    if (mantissa == 0) return 0;
    // An exponent continues the number only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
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
    const bool letter = upper == QLatin1String("R") || upper == QLatin1String("M");
    if (a.value == 0 && answer != QLatin1String("0") && !letter) {
        a.kind = DayCountKind::Unknown;
        a.message = U("--- Nieznana liczba ---") + LineBreak + LineBreak + U("Podano nieznaną liczbę.") +
                    LineBreak + U("Nie potrafię tego zrobić!");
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
        a.kind = DayCountKind::Number;
    }
    return a;
}

long long ReportRows(double dayCount) { return dayCount < 1 ? 0 : static_cast<long long>(dayCount); }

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
        date = QString::number(d.day) + kGenitiveMonths[static_cast<std::size_t>(d.month - 1)] +
               QString::number(d.year);
    }
    return U("  Biorytm dla osoby urodzonej ") + locative + QStringLiteral(", ") + date + U(" roku.");
}

QString ReportFileNamePrompt() {
    return U("Podaj NAZWĘ PLIKU, do którego mam") + LineBreak + U("nagrać biorytm.") + LineBreak +
           U("UWAGA !!!     ") + U("Jeżeli pod podaną nazwą istnieje już plik - nagram dane na nim !!!");
}

QString ReportDayCountPrompt(const QString& computationText, int year, int month) {
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int nextMonthYear = month == 12 ? year + 1 : year;
    return JoinLines({
        U("Podaj na ile dni mam wydrukować biorytm."),
        QStringLiteral("M - na") + QStringLiteral(" ") +
            kCentredMonths[static_cast<std::size_t>(nextMonth - 1)].trimmed() + QStringLiteral(" ") +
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
    default:  // a bad name, a read-only file or folder, and any other reason
        title = U("Niepoprawna nazwa pliku");
        text = U("lub plik tylko do odczytu !");
        break;
    }
    return LineBreak + title + LineBreak + text;
}

QString ReportDiskFullWhileWritingMessage() {
    return LineBreak + U("--- Koniec nagrywania ---") + LineBreak + U("Pełny dysk !!!");
}

QString ReportWrittenMessage(const QString& destination, int charStandard) {
    // Only the file's own name is written in capitals: the folder is shown as
    // it is, since a folder in capitals would be another folder.
    const QString folder = ReportDirectoryOf(destination);
    const QString shown = folder + destination.mid(folder.size()).toUpper();
    return LineBreak + U("Biorytm nagrany do pliku  ") + LineBreak + shown + QStringLiteral(".") + LineBreak +
           LineBreak + StandardName(charStandard);
}

int ProgressBarWidth(int percent) { return static_cast<int>(std::nearbyint(percent * 3065 / 100.0)); }

// ===== The table ============================================================

QString ReportDayRow(const ReportDay& day) {
    QByteArray bytes;
    const QString date10 = TenCharacterDate(day.date);
    AppendDayRow(bytes, day, date10);
    bytes.chop(2);  // its CR LF
    return FromWindows1250(bytes);
}

QString ReportMonthHeader(int month) {
    const QString name = month >= 1 && month <= 12 ? kCentredMonths[static_cast<std::size_t>(month - 1)]
                                                   : QString(13, u' ');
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

void ReportTable::Reserve(long long rows) { bytes_.reserve(static_cast<qsizetype>(rows) * 80 + 4096); }

void ReportTable::AddDay(const ReportDay& day) {
    // Blocks whose lines do not change are encoded once.
    static const std::array<QByteArray, 12> monthHeaders = [] {
        std::array<QByteArray, 12> h;
        for (int m = 1; m <= 12; ++m) {
            h[static_cast<std::size_t>(m - 1)] = ToWindows1250(ReportMonthHeader(m)) + "\r\n";
        }
        return h;
    }();
    char16_t widened[10];
    QStringView date10 = day.date;
    if (day.date.size() == 8) {
        const char16_t* d = day.date.utf16();
        std::copy(d, d + 6, widened);
        widened[6] = u'1';
        widened[7] = u'9';
        std::copy(d + 6, d + 8, widened + 8);
        date10 = QStringView(widened, 10);
    }
    const char16_t* d = date10.utf16();
    const bool first = date10.size() >= 2 && d[0] == u'0' && d[1] == u'1';
    if (first && date10.size() >= 5 && d[2] == u'-' && d[3] == u'0' && d[4] == u'1') {
        AppendLine(bytes_, ReportYearBlock(date10.right(4).toInt()));
    }
    if (first || day.date == startDate_) {
        const int month = date10.mid(3, 2).toInt();
        if (month >= 1 && month <= 12) {
            bytes_.append(monthHeaders[static_cast<std::size_t>(month - 1)]);
        } else {
            AppendLine(bytes_, ReportMonthHeader(month));
        }
    }
    AppendDayRow(bytes_, day, date10, &EncodedCharacteristic(day.characteristic));
}

const QByteArray& ReportTable::EncodedCharacteristic(QStringView text) {
    for (const Encoded& e : encoded_) {
        if (e.text == text) return e.bytes;
    }
    if (encoded_.size() >= 64) encoded_.clear();  // not the verdicts: keep it small
    QByteArray bytes(std::max<qsizetype>(text.size(), 30), ' ');
    PutPadded(bytes.data(), text, 30);
    encoded_.push_back({text.toString(), bytes});
    return encoded_.back().bytes;
}

void ReportTable::AddClosing() {
    AppendLine(bytes_, kClosingLine + LineBreak + QChar(12));
}

QByteArray ToWindows1250(QStringView text) {
    QByteArray out;
    AppendWindows1250(out, text);
    return out;
}

void AppendWindows1250(QByteArray& out, QStringView text) {
    const qsizetype at = out.size();
    out.resize(at + text.size());
    PutPadded(out.data() + at, text, 0);
}

// ===== Files ================================================================

FileErrorKind CreateReportFile(const QString& path, const QString& headerLine) {
    // A name with a NUL in it would name another file to the system.
    if (path.contains(QChar(0))) return FileErrorKind::BadName;
    const QByteArray name = QFile::encodeName(path);
    // Not blocking on the opening: a named pipe without a reader is a device
    // that does not answer, not a reason to hang the window.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return LastErrorKind();
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const QByteArray line = ToWindows1250(headerLine) + "\r\n";
    (void)WriteAll(fd, line.constData(), line.size());  // a failure here is not reported
    ::close(fd);
    return FileErrorKind::None;
}

FileErrorKind AppendReportFile(const QString& path, const QByteArray& bytes) {
    if (path.contains(QChar(0))) return FileErrorKind::BadName;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return LastErrorKind();
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FileErrorKind kind = FileErrorKind::None;
    if (!WriteAll(fd, bytes.constData(), bytes.size())) kind = LastErrorKind();
    if (::close(fd) != 0 && kind == FileErrorKind::None && errno != EINTR) kind = LastErrorKind();
    return kind;
}

ReportAppend AppendReportTable(const QString& path, const QString& headerLine, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    QByteArray written = bytes;
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        // Gone since the header was written (a folder on the way may be gone
        // too: then the kind says so). Only a file of our own is made.
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd >= 0) written.prepend(ToWindows1250(headerLine) + "\r\n");
    }
    if (fd < 0) return {LastErrorKind(), false};
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    ReportAppend result;
    if (!WriteAll(fd, written.constData(), written.size())) result.kind = LastErrorKind();
    if (::close(fd) != 0 && result.kind == FileErrorKind::None && errno != EINTR) result.kind = LastErrorKind();
    return result;
}

void DeleteReportFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(name.constData());
}

}  // namespace kalvenrum
