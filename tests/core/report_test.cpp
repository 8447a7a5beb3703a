// The report's pure parts: file names, day-count answers, rows and blocks,
// the code page, file errors by kind.
#include "core/export/report.h"
#include "core/export/file_error.h"

#include "tests/support/fifo.h"
#include "tests/support/full_device.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cerrno>

namespace kalvenrum {
namespace {

// Feeds the pure functions behind the report fixed answers, dates and texts, compares their
// results with literal strings, then drives ReportFile against real files in a temporary folder.
// The path under test runs from a typed answer to a file name or day count, from day values to a
// row or block, and from there to Windows-1250 bytes. Writing takes two steps: Create takes the
// name and the header, and AppendTable takes the header again with the table. Regular files keep
// their old content until the second step, while devices are written in place. Some disk tests
// swap the posix call table to force an error number, because a full disk or a refused lock is
// hard to produce on demand.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// ===== File names ===========================================================

TEST(ReportFileName, Rules) {
    // An extension counts when the dot is the fourth character from the end; otherwise ".PRN" is
    // added, and the part before the last four characters is cut to 8. "raport.txt " ends in "txt
    // ", so it grows to "RAPORT.TXT .PRN" and is cut to "RAPORT.T.PRN".
    const struct {
        const char* answer;
        const char* name;  // nullptr: no name, nothing is created
    } cases[] = {
        {"RAPORT", "RAPORT.PRN"},
        {"raport.txt", "RAPORT.TXT"},
        {"RAP.TX", "RAP.TX.PRN"},
        // The added ".PRN" makes 9 characters before the last four: cut to 8.
        {"RAPORT.TX", "RAPORT.T.PRN"},
        {"abc", "ABC.PRN"},
        {"a.b", "A.B.PRN"},  // at most 3 characters: always .PRN
        {".PR", ".PR.PRN"},
        {"BARDZODLUGANAZWA.PRN", "BARDZODL.PRN"},
        {"bardzodluganazwa", "BARDZODL.PRN"},  // .PRN first, then the cut
        {"OSIEMZNK.PRN", "OSIEMZNK.PRN"},
        {"DZIEWIECZ.PRN", "DZIEWIEC.PRN"},
        {"zażółć", "ZAŻÓŁĆ.PRN"},
        // Only the file's own name: the folder is kept as typed.
        {"/tmp/Dane/raport", "/tmp/Dane/RAPORT.PRN"},
        {"/tmp/Dane.old/raport", "/tmp/Dane.old/RAPORT.PRN"},
        {"dane/bardzodluganazwa.txt", "dane/BARDZODL.TXT"},
        {"/tmp/", "/tmp/.PRN"},
        {"~/raport", "/home/ktos/RAPORT.PRN"},
        {"~raport", "~RAPORT.PRN"},
        {"a/~/raport", "a/~/RAPORT.PRN"},
        // Blanks are part of the name; blanks alone are no name.
        {" raport ", " RAPORT .PRN"},
        {"raport.txt ", "RAPORT.T.PRN"},
        {"", nullptr},
        {"   ", nullptr},
        {"\t", nullptr},
        // A drive letter means nothing here: the colon is part of the name.
        {"C:ABC", "C:ABC.PRN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The home folder is an argument, so the tilde rows give the same result whichever user
        // runs the test.
        const auto name = ReportFileName(U(c.answer), QStringLiteral("/home/ktos"));
        if (c.name == nullptr) {
            EXPECT_FALSE(name.has_value());
        } else {
            // An ASSERT here stops the test before an empty optional could be dereferenced, which
            // would be undefined behaviour.
            ASSERT_TRUE(name.has_value());
            EXPECT_EQ(*name, U(c.name));
        }
    }
}

// With an empty home the tilde stays as an ordinary folder name. A home that already ends in a
// slash must not give a double slash in the result.
TEST(ReportFileName, WithoutAHomeFolderTheTildeIsAName) {
    EXPECT_EQ(ReportFileName(QStringLiteral("~/raport"), QString()), QStringLiteral("~/RAPORT.PRN"));
    EXPECT_EQ(ReportFileName(QStringLiteral("~/raport"), QStringLiteral("/home/ktos/")),
              QStringLiteral("/home/ktos/RAPORT.PRN"));
}

// The folder keeps its closing slash, so folder plus file name gives the path back. A bare name
// has an empty folder, which stays distinct from the root "/".
TEST(ReportFileName, Directory) {
    EXPECT_EQ(ReportDirectoryOf(QStringLiteral("/tmp/a/X.PRN")), QStringLiteral("/tmp/a/"));
    EXPECT_EQ(ReportDirectoryOf(QStringLiteral("X.PRN")), QString());
    EXPECT_EQ(ReportDirectoryOf(QStringLiteral("/X.PRN")), QStringLiteral("/"));
}

// ===== Day-count answers ====================================================

TEST(ReportDayCount, Answers) {
    using K = DayCountKind;
    // A number is read from the front of the text and the rest ignored: "2,5" stops at the comma
    // and gives 2, "3e" gives 3. A zero is accepted as Zero when typed exactly as "0"; " 0", "00"
    // and "0.0" are Unknown. R and M must stand alone, without blanks. The limit of 36500 is
    // itself allowed, and 36500.5 is already too many.
    const struct {
        const char* answer;
        K kind;
        double value;
    } cases[] = {
        {"", K::Empty, 0},
        {"  ", K::Empty, 0},
        {"abc", K::Unknown, 0},
        {" 0", K::Unknown, 0},
        {"0 ", K::Unknown, 0},
        {"00", K::Unknown, 0},
        {"0.0", K::Unknown, 0},
        {"R ", K::Unknown, 0},
        {" M", K::Unknown, 0},
        {"RR", K::Unknown, 0},
        {"0", K::Zero, 0},
        {"-5", K::Negative, -5},
        {"-0.5", K::Negative, -0.5},
        {"36501", K::TooMany, 36501},
        {"36500.5", K::TooMany, 36500.5},
        {"1e9", K::TooMany, 1e9},
        {"36500", K::Number, 36500},
        {"48", K::Number, 48},
        {"2.5", K::Number, 2.5},
        {"0.4", K::Number, 0.4},
        {".5", K::Number, 0.5},
        {"  12abc", K::Number, 12},
        {"+7", K::Number, 7},
        {"2,5", K::Number, 2},
        {"1e2", K::Number, 100},
        {"3e", K::Number, 3},
        {"3e+", K::Number, 3},
        {"r", K::Year, 0},
        {"R", K::Year, 0},
        {"m", K::Month, 0},
        {"M", K::Month, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.answer + "\"");
        const DayCountAnswer a = ReadDayCount(U(c.answer));
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_DOUBLE_EQ(a.value, c.value);
        // Comparing both ways also catches a message that appears where none belongs: Empty,
        // Number, Year and Month must leave it blank.
        const bool refusedWithMessage =
            c.kind == K::Unknown || c.kind == K::Zero || c.kind == K::Negative || c.kind == K::TooMany;
        EXPECT_EQ(!a.message.isEmpty(), refusedWithMessage);
    }
}

// Fractions are cut off, not rounded. 2.5 alone would not show this, since rounding half to even
// also gives 2; 3.5 giving 3 rules that out. An answer of 0.4 is a valid Number and still yields
// no rows.
TEST(ReportDayCount, WholeRows) {
    EXPECT_EQ(ReportRows(2.5), 2);
    EXPECT_EQ(ReportRows(3.5), 3);
    EXPECT_EQ(ReportRows(0.4), 0);
    EXPECT_EQ(ReportRows(1), 1);
    EXPECT_EQ(ReportRows(36500), 36500);
}

// The prompt offers the month after the given one and the year after the given one, so month 6 of
// 1997 gives Lipiec 1997 and 1998. The date is repeated as passed, with two or four digits in its
// year.
TEST(ReportDayCount, Prompt) {
    EXPECT_EQ(ReportDayCountPrompt(QStringLiteral("21-06-97"), 1997, 6),
              U("Podaj na ile dni mam wydrukować biorytm.\r\nM - na Lipiec 1997 roku\r\nR - na cały rok 1998\r\n"
                "Liczba - nagram tyle dni od 21-06-97"));
    // December rolls over: the next month is Styczeń of the next year, so both offers name 2000.
    EXPECT_EQ(ReportDayCountPrompt(QStringLiteral("15-12-1999"), 1999, 12),
              U("Podaj na ile dni mam wydrukować biorytm.\r\nM - na Styczeń 2000 roku\r\nR - na cały rok 2000\r\n"
                "Liczba - nagram tyle dni od 15-12-1999"));
    EXPECT_EQ(ReportDayCountPrompt(QStringLiteral("15-09-2003"), 2003, 9).split(QStringLiteral("\r\n"))[1],
              U("M - na Październik 2003 roku"));
}

// ===== Rows and blocks ======================================================

TEST(ReportRow, FieldMappings) {
    const struct {
        const char* weekday;
        const char* two;
    } weekdays[] = {{"Poniedziałek", "Po"}, {"Wtorek", "Wt"}, {"Środa", "Śr"},    {"Czwartek", "Cz"},
                    {"Piątek", "Pt"},       {"Sobota", "So"}, {"Niedziela", "Ni"}};
    for (const auto& w : weekdays) {
        const QString weekday = U(w.weekday);
        const QString row = ReportDayRow({u"8145", u"21-06-1997", weekday, u"0", u"0", u"0", u"x"});
        // Offset 23 is where the weekday starts: the day number and its frame take positions 0 to
        // 8, the date 10 to 19, and the next bar stands at 21. "Ś" is one QChar, so two characters
        // are enough for "Śr".
        EXPECT_EQ(row.mid(23, 2), U(w.two)) << w.weekday;
    }
    // Blanks inside the symbol are dropped and the result is filled to three characters, so "- -"
    // becomes "-- " and an empty symbol becomes three blanks.
    const struct {
        const char* symbol;
        const char* three;
    } symbols[] = {{"- - -", "---"}, {"- -", "-- "}, {"-", "-  "},   {"0", "0  "},
                   {"+", "+  "},     {"++", "++ "},  {"+++", "+++"}, {"", "   "}};
    for (const auto& s : symbols) {
        const QString symbol = U(s.symbol);
        const QString row = ReportDayRow({u"1", u"21-06-97", u"Sobota", symbol, symbol, symbol, u""});
        ASSERT_EQ(row.size(), 77) << s.symbol;
        // A single arg call fills all three %1 places. The expected date also shows that the
        // two-digit year 97 is written out as 1997.
        EXPECT_EQ(row, QStringLiteral("|     1 | 21-06-1997 | So | %1 | %1 | %1 |                               |")
                           .arg(U(s.three)));
    }
    // A six-digit day of life makes the row one character wider.
    const QString wide = ReportDayRow({u"100000", u"16-10-1973", u"Wtorek", u"+", u"-", u"0", u"Dobry dzień"});
    EXPECT_EQ(wide, U("| 100000 | 16-10-1973 | Wt | +   | -   | 0   | Dobry dzień                   |"));
}

// The lines share one width so that the frame characters of headers, rows and closing line stand
// under one another. A change to one column width has to be carried through to the other blocks.
TEST(ReportBlocks, EveryLineIs77Characters) {
    for (int month = 1; month <= 12; ++month) {
        const QStringList lines = ReportMonthHeader(month).split(QStringLiteral("\r\n"));
        // Five pieces also mean that the header has no line end of its own; a trailing one would
        // add an empty sixth piece.
        ASSERT_EQ(lines.size(), 5);
        for (const QString& line : lines) EXPECT_EQ(line.size(), 77) << month;
        // The title starts after 25 blanks whatever the month, and the padding on the right takes
        // up the difference in name length. Październik fills its line evenly: 25 blanks, 25
        // characters of title, 25 blanks.
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("|") + QString(25, u' ') + QStringLiteral("======")));
    }
    EXPECT_EQ(ReportMonthHeader(10).split(QStringLiteral("\r\n"))[1],
              U("|                         ====== Październik ======                         |"));
    // The block is one rule and one title line, with no rule below it, because a month header
    // opening with its own rule follows in the table. The width adds up as 33 + 9 + 33 plus two
    // bars, 77.
    EXPECT_EQ(ReportYearBlock(1900), QStringLiteral("+") + QString(75, u'-') + QStringLiteral("+\r\n|") +
                                         QString(33, u' ') + QStringLiteral("ROK  1900") + QString(33, u' ') +
                                         QStringLiteral("|"));
    EXPECT_EQ(ReportClosingLine().size(), 77);
}

// The weekday is put in lower case and declined, and "w" turns into "we" before wtorek. The day
// loses its leading zero, a two-digit year gets its century, and the month stands in the genitive.
TEST(ReportHeader, WeekdayAndMonthForms) {
    EXPECT_EQ(ReportHeaderLine(QStringLiteral("05-03-75"), U("Środa")),
              U("  Biorytm dla osoby urodzonej w środę, 5 Marca 1975 roku."));
    EXPECT_EQ(ReportHeaderLine(QStringLiteral("30-09-2003"), U("Wtorek")),
              U("  Biorytm dla osoby urodzonej we wtorek, 30 Września 2003 roku."));
    EXPECT_EQ(ReportHeaderLine(QStringLiteral("01-10-1584"), U("Poniedziałek")),
              U("  Biorytm dla osoby urodzonej w poniedziałek, 1 Października 1584 roku."));
}

// The first row carries a month header, later rows only on the first of a
// month, and a 1 January gets the year block first.
TEST(ReportTable, BlocksInOrder) {
    ReportTable table(QStringLiteral("31-12-99"));
    // The dates cross from December to January and then move on one day, so the three rows cover a
    // first row in mid-month, a 1 January and a plain day.
    table.AddDay({u"10", u"31-12-99", u"Piątek", u"+", u"+", u"+", u"A"});
    table.AddDay({u"11", u"01-01-2000", u"Sobota", u"+", u"+", u"+", u"B"});
    table.AddDay({u"12", u"02-01-2000", u"Niedziela", u"+", u"+", u"+", U("Ć")});
    table.AddClosing();
    // The table holds encoded bytes, so they are decoded before Polish names such as Grudzień can
    // be compared as text.
    QStringDecoder decoder("windows-1250");
    const QStringList lines = QString(decoder.decode(table.bytes())).split(QStringLiteral("\r\n"));
    // In order: month header 5, row 1, year block 2, month header 5, two rows, closing line, form
    // feed, and the empty piece after the last line end, 18 in all. The indexes below rest on this
    // count, hence the ASSERT.
    ASSERT_EQ(lines.size(), 5 + 1 + 2 + 5 + 1 + 1 + 1 + 1 + 1);
    EXPECT_TRUE(lines[1].contains(U("Grudzień")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("|    10 | 31-12-1999 | Pt |")));
    EXPECT_TRUE(lines[7].contains(QStringLiteral("ROK  2000")));
    EXPECT_TRUE(lines[9].contains(U("Styczeń")));
    EXPECT_TRUE(lines[13].startsWith(QStringLiteral("|    11 | 01-01-2000 | So |")));
    EXPECT_TRUE(lines[14].startsWith(QStringLiteral("|    12 | 02-01-2000 | Ni |")));
    EXPECT_EQ(lines[15], ReportClosingLine());
    EXPECT_EQ(lines[16], QStringLiteral("\f"));
    EXPECT_EQ(lines[17], QString());
}

// ===== Windows-1250 =========================================================

TEST(ReportText, Windows1250AsTheCodecWritesIt) {
    // Qt's encoder serves as the reference for the Polish letters and the frame characters. The
    // two literal checks after it do not depend on that encoder.
    const QString polish = U("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ abc +-|=\f");
    QStringEncoder encoder("windows-1250");
    const QByteArray expected = encoder.encode(polish);
    EXPECT_EQ(ToWindows1250(polish), expected);
    EXPECT_EQ(ToWindows1250(u"ś"), QByteArray("\x9c"));
    // A character outside the code page becomes one question mark, so a text keeps its length in
    // the file.
    EXPECT_EQ(ToWindows1250(u"日"), QByteArray("?"));
}

TEST(ReportText, Messages) {
    // The destination as it was created: on Linux "kalvo.prn" and "KALVO.PRN"
    // are two files.
    EXPECT_EQ(ReportWrittenMessage(QStringLiteral("/tmp/Dane/kalvo.prn"), 2),
              U("\r\nBiorytm nagrany do pliku  \r\n/tmp/Dane/kalvo.prn.\r\n\r\nStandard Mazovia"));
    // The second argument chooses the name of the standard: 1 gives Latin2, where 2 gave Mazovia.
    // A relative path is shown as it is, without being made absolute.
    EXPECT_EQ(ReportWrittenMessage(QStringLiteral("sub/Kopia.txt"), 1),
              U("\r\nBiorytm nagrany do pliku  \r\nsub/Kopia.txt.\r\n\r\nStandard Latin2"));
    // The age text is set in unchanged, with its own line breaks, between the fixed opening and
    // closing lines.
    EXPECT_EQ(ReportTooOldMessage(U("300 LAT\r\n0 MIESIĘCY\r\n0 DNI")),
              U("Czy naprawde masz\r\n300 LAT\r\n0 MIESIĘCY\r\n0 DNI\r\n???\r\nNIE ZROBIĘ TEGO !!!"));
    EXPECT_EQ(kReportProgressText, U("               Nagrywam biorytm do pliku.                  Proszę czekać..."));
}

// ===== Failures by kind =====================================================

TEST(FileErrorKind, FromErrno) {
    using K = FileErrorKind;
    // BadName, DeviceIoError and Other share one message, so a mistake in sorting between them
    // shows up in the kind and not in the text. Busy has no row here; its message is checked in
    // SecondWriter.
    const struct {
        int error;
        K kind;
        const char* message;  // the report's message when creating fails
    } cases[] = {
        {0, K::None, nullptr},
        {ENOENT, K::PathNotFound, "\r\n--- Zła ścieżka ---\r\nNie ma takiej ścieżki dostępu !"},
        {ENOTDIR, K::PathNotFound, "\r\n--- Zła ścieżka ---\r\nNie ma takiej ścieżki dostępu !"},
        {ENXIO, K::DeviceUnavailable, "\r\n--- Błędna ścieżka ---\r\nUrządzenie niedostępne."},
        {ENODEV, K::DeviceUnavailable, "\r\n--- Błędna ścieżka ---\r\nUrządzenie niedostępne."},
        {ENOSPC, K::DiskFull, "\r\n--- Przepełnienie ---\r\nPełny dysk !!!"},
        {EDQUOT, K::DiskFull, "\r\n--- Przepełnienie ---\r\nPełny dysk !!!"},
        {EINVAL, K::BadName, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {ENAMETOOLONG, K::BadName, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {EISDIR, K::BadName, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {EACCES, K::BadName, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {EPERM, K::BadName, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {EROFS, K::BadName, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {ELOOP, K::BadName, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {EIO, K::DeviceIoError, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {EPIPE, K::DeviceIoError, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {EMFILE, K::Other, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
        {ETXTBSY, K::Other, "\r\nNiepoprawna nazwa pliku\r\nlub plik tylko do odczytu !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(FileErrorKindOf(c.error), c.kind);
        // None has no failure message to compare, so the row for 0 checks the kind alone.
        if (c.message != nullptr) {
            EXPECT_EQ(ReportCreateFailureMessage(c.kind), U(c.message));
        }
    }
}

// Gives each test a fresh temporary folder, so a listing shows just what that test and the code
// under test left there. The folder and its content go away with the fixture.
class ReportFileOnDisk : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with an
    // unusable folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // An unopened file yields a marker instead of empty bytes, so a missing file cannot pass for
    // an empty one.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden and System are included on purpose: the first reveals leftover working files whose
    // names begin with a dot, the second is needed for a FIFO to be listed. Sorting by name keeps
    // the comparison stable.
    QStringList Entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir dir;
};

// A missing folder, a folder and a disk that is always full (a device: it
// takes the header at the name, the table fails).
TEST_F(ReportFileOnDisk, CreateAndAppendByKind) {
    // The same object goes through two failures and then a success, so a failed Create has to
    // leave it usable for the next name.
    ReportFile file;
    EXPECT_EQ(file.Create(Path("nonexistent-folder/X.PRN"), QStringLiteral("x")), FileErrorKind::PathNotFound);
    EXPECT_EQ(file.Create(dir.path(), QStringLiteral("x")), FileErrorKind::BadName);
    const QString full = testing::FullDevice(dir);
    ASSERT_EQ(file.Create(full, QStringLiteral("x")), FileErrorKind::None);
    EXPECT_TRUE(file.InPlace());
    EXPECT_EQ(file.AppendTable(QStringLiteral("x"), "abc"), FileErrorKind::DiskFull);
}

// The name question checks without touching: a file that is there keeps its
// bytes and mode until the table is written, and a refusal leaves it whole.
TEST_F(ReportFileOnDisk, NothingOfTheOldFileChangesBeforeTheTable) {
    const QString path = Path("RAPORT.PRN");
    // Both endings run over the same starting state: Close without a table, as after a refusal,
    // and AppendTable, which completes the report.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("precious");
        old.close();
        // The mode is set by chmod, which the umask does not touch, so the later comparison with
        // 0640 holds on any machine.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        ReportFile file;
        ASSERT_EQ(file.Create(path, QStringLiteral("naglowek")), FileErrorKind::None);
        EXPECT_FALSE(file.InPlace());
        EXPECT_EQ(Read(path), "precious");
        // Checking the folder between the two steps shows that Create leaves no working file lying
        // next to the report while the question is open.
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("RAPORT.PRN")});
        if (refused) {
            file.Close();
            EXPECT_EQ(Read(path), "precious");
        } else {
            EXPECT_EQ(file.AppendTable(QStringLiteral("naglowek"), "tabela\r\n"), FileErrorKind::None);
            // The line end after the header comes from ReportFile; the table brings its own.
            EXPECT_EQ(Read(path), "naglowek\r\ntabela\r\n");
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            // The mask drops the file type bits and keeps the permission bits along with setuid,
            // setgid and sticky. A replacement file created with default permissions would be
            // noticed here.
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
        // Holds on both paths: AppendTable closes the file itself, so no separate Close is needed
        // after it.
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("RAPORT.PRN")});
    }
}

// A disk that fills at the name question (the header does not fit) refuses
// the name; one that fills at the table leaves the old file as it was.
TEST_F(ReportFileOnDisk, FullDiskLeavesTheOldFile) {
    // Static, because the lambda below captures nothing and can still reach it. It holds the
    // number of writes still let through and has to be set again before each step.
    static int g_writesBeforeFull = 0;
    posix::FileCalls calls = posix::SystemFileCalls();
    calls.write = [](int fd, const void* data, size_t size) -> ssize_t {
        // The counter drops on each call: with 1 the first write passes and the next fails; with 0
        // the first one already fails, and so do those after it, since the value goes on below
        // zero.
        if (g_writesBeforeFull-- <= 0) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    };
    const QString path = Path("RAPORT.PRN");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("precious");
    old.close();
    // Put in place after the old file is written and closed, so the limit applies to the report
    // alone.
    const posix::ScopedFileCalls full(calls);
    ReportFile file;
    g_writesBeforeFull = 0;
    EXPECT_EQ(file.Create(path, QStringLiteral("naglowek")), FileErrorKind::DiskFull);
    // One write is enough for Create to succeed, while with none it reported a full disk. This
    // separates a failure at the name from one at the table.
    g_writesBeforeFull = 1;
    ASSERT_EQ(file.Create(path, QStringLiteral("naglowek")), FileErrorKind::None);
    g_writesBeforeFull = 0;
    EXPECT_EQ(file.AppendTable(QStringLiteral("naglowek"), "tabela\r\n"), FileErrorKind::DiskFull);
    EXPECT_EQ(Read(path), "precious");
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("RAPORT.PRN")});
}

// A FIFO with a reader stands for a device: written in place, and a refused
// question leaves it.
TEST_F(ReportFileOnDisk, DeviceIsWrittenInPlaceAndStays) {
    const QString fifo = Path("FIFO.PRN");
    ASSERT_TRUE(testing::MakeFifo(fifo));
    // The reader has to be open first: opening a FIFO for writing without one either blocks or
    // fails with ENXIO.
    testing::FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    ReportFile device;
    ASSERT_EQ(device.Create(fifo, QStringLiteral("x")), FileErrorKind::None);
    EXPECT_TRUE(device.InPlace());
    // Closing without a table must not remove the name, since the FIFO was there before the
    // report.
    device.Close();
    EXPECT_TRUE(QFileInfo(fifo).exists());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("FIFO.PRN")});
}

// Two reports over one regular file: each is whole, the last one stays.
// A device is held from the name to the table: a second writer is Busy.
TEST_F(ReportFileOnDisk, SecondWriter) {
    const QString path = Path("RAPORT.PRN");
    ReportFile first, second;
    ASSERT_EQ(first.Create(path, QStringLiteral("pierwszy")), FileErrorKind::None);
    // A regular file is not locked between the two steps, so a second Create on the same path
    // succeeds while the first is open.
    ASSERT_EQ(second.Create(path, QStringLiteral("drugi")), FileErrorKind::None);
    EXPECT_EQ(second.AppendTable(QStringLiteral("drugi"), "tabela 2\r\n"), FileErrorKind::None);
    EXPECT_EQ(Read(path), "drugi\r\ntabela 2\r\n");
    // The report finished last replaces the other one completely. A mixture, or a tail of "tabela
    // 2", would show that both had written into one file.
    EXPECT_EQ(first.AppendTable(QStringLiteral("pierwszy"), "tabela 1\r\n"), FileErrorKind::None);
    EXPECT_EQ(Read(path), "pierwszy\r\ntabela 1\r\n");

    const QString fifo = Path("FIFO.PRN");
    ASSERT_TRUE(testing::MakeFifo(fifo));
    testing::FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    ASSERT_EQ(first.Create(fifo, QStringLiteral("pierwszy")), FileErrorKind::None);
    // Both objects live in one process, yet they still conflict: flock locks belong to the open
    // file description, not to the process.
    EXPECT_EQ(second.Create(fifo, QStringLiteral("drugi")), FileErrorKind::Busy);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(first.AppendTable(QStringLiteral("pierwszy"), "tabela\r\n"), FileErrorKind::None);
    // Writing the table ends the first report's hold on the device, so the same object that was
    // refused can now take it.
    EXPECT_EQ(second.Create(fifo, QStringLiteral("drugi")), FileErrorKind::None);
    EXPECT_EQ(ReportCreateFailureMessage(FileErrorKind::Busy),
              U("\r\n--- Plik zajęty ---\r\nInny program właśnie zapisuje ten plik."));
}

// A lock held elsewhere refuses a device; a file system that keeps no locks writes.
TEST_F(ReportFileOnDisk, LockFailuresByKind) {
    static int lockError = 0;
    // EWOULDBLOCK means that another holder has the lock. ENOLCK and EOPNOTSUPP mean that locking
    // is not to be had, and the report goes on without it. Any other error, here EBADF, refuses
    // the name.
    const struct {
        int error;
        FileErrorKind kind;
    } cases[] = {{EWOULDBLOCK, FileErrorKind::Busy},
                 {ENOLCK, FileErrorKind::None},
                 {EOPNOTSUPP, FileErrorKind::None},
                 {EBADF, FileErrorKind::Other}};
    const QString fifo = Path("FIFO.PRN");
    ASSERT_TRUE(testing::MakeFifo(fifo));
    testing::FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    posix::FileCalls calls = posix::SystemFileCalls();
    calls.flock = [](int, int) {
        errno = lockError;
        return -1;
    };
    const posix::ScopedFileCalls failing(calls);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        lockError = c.error;
        // Created inside the loop, so a file opened for one error is gone before the next error is
        // tried.
        ReportFile file;
        EXPECT_EQ(file.Create(fifo, QStringLiteral("naglowek")), c.kind);
        EXPECT_EQ(file.IsOpen(), c.kind == FileErrorKind::None);
    }
}

// The file gone, or another in its place, since the name: the report is
// written whole all the same.
TEST_F(ReportFileOnDisk, FileChangedSinceTheNameGetsTheWholeReport) {
    const QString path = Path("RAPORT.PRN");
    for (const bool gone : {true, false}) {
        ReportFile file;
        ASSERT_EQ(file.Create(path, QStringLiteral("naglowek")), FileErrorKind::None);
        // Removed in both rounds; the second then puts a new file under the same name, so it is a
        // different file and not merely the old one with new content.
        QFile::remove(path);
        if (!gone) {
            // The inner block matters: leaving it closes the file and flushes "inny" to disk
            // before AppendTable runs.
            QFile other(path);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("inny");
        }
        EXPECT_EQ(file.AppendTable(QStringLiteral("naglowek"), "tabela\r\n"), FileErrorKind::None);
        EXPECT_EQ(Read(path), "naglowek\r\ntabela\r\n");
    }
}

}  // namespace
}  // namespace kalvenrum
