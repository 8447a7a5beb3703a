// The report's table as the core builds it, held byte for byte against the
// window's own day-by-day transcript: the way the window wrote it before,
// stepping its computation date with the next-day command and reading each
// row back from its captions. The transcript below is that path, kept as the
// reference. Both run the same answers in the same window; the file, the
// progress display at every repaint and the window's state at the end must
// agree, over random dates and day counts and over the edges of the range.
#include "tests/support/fake_platform.h"
#include "tests/support/window_model_access.h"

#include "core/calendar/calendar.h"
#include "core/export/report.h"
#include "shell/okienko.h"
#include "shell/window_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <random>
#include <string>
#include <utility>

namespace kalvenrum::testing {
namespace {

// ===== The reference: the window's day-by-day transcript ====================

void ShowProgress(WindowModel& m, int percent) {
    using A = WindowModelTestAccess;
    A::SetCaption(m, &Okienko::NagrywamLabel, kReportProgressText);
    A::SetVisible(m, &Okienko::NagrywamLabel, true);
    A::SetCaption(m, &Okienko::Procenty, QString::number(percent) + QStringLiteral("%"));
    A::SetVisible(m, &Okienko::Procenty, true);
    A::SetVisible(m, &Okienko::BelkaDown, true);
    A::SetVisible(m, &Okienko::BelkaUp, true);
    A::SetWidth(m, &Okienko::BelkaUp, ProgressBarWidth(percent));
}

void RemoveProgress(WindowModel& m) {
    using A = WindowModelTestAccess;
    A::SetVisible(m, &Okienko::Procenty, false);
    A::SetCaption(m, &Okienko::Procenty, QStringLiteral("0%"));
    A::SetVisible(m, &Okienko::NagrywamLabel, false);
    A::SetVisible(m, &Okienko::BelkaUp, false);
    A::SetVisible(m, &Okienko::BelkaDown, false);
    A::SetWidth(m, &Okienko::BelkaUp, 0);
    A::SetVisible(m, &Okienko::Logo, true);
    A::SetVisible(m, &Okienko::WersjaLabel, true);
}

// Steps through the days from the computation date shown, reading every row
// from the window, and appends the table to the report file in one pass.
void TranscriptTable(WindowModel& m, double dayCount, ReportFile& file) {
    const Okienko& f = m.form();
    const long long rows = ReportRows(dayCount);
    ReportTable table(m.report().startDate);
    QString lastDayOfLife;
    int shownPercent = -1;
    WindowModelTestAccess::Report(m).writing = true;
    for (long long i = 1; i <= rows; ++i) {
        WindowModelTestAccess::SetVisible(m, &Okienko::Logo, false);
        WindowModelTestAccess::SetVisible(m, &Okienko::WersjaLabel, false);
        const int percent = static_cast<int>(i * 100 / rows);
        if (percent != shownPercent) {
            shownPercent = percent;
            ShowProgress(m, percent);
            m.platform().Repaint();
        }
        WindowModelTestAccess::LookupDayVerdict(m);
        table.AddDay({f.Wynik.caption, f.D2.caption, f.DT2.caption, f.FizZnak.caption, f.EmoZnak.caption,
                      f.IntZnak.caption, f.DiagLabel.caption});
        lastDayOfLife = f.Wynik.caption;
        WindowModelTestAccess::NextDay(m);
    }
    WindowModelTestAccess::Report(m).writing = false;
    table.AddClosing();
    if (rows > 0) WindowModelTestAccess::Report(m).lastDayOfLife = lastDayOfLife.toLongLong();

    const FileErrorKind written = file.AppendTable(m.report().header, table.bytes());
    RemoveProgress(m);
    if (written != FileErrorKind::None) {
        WindowModelTestAccess::ShowMessage(m, written == FileErrorKind::DiskFull ? ReportDiskFullWhileWritingMessage()
                                                                                 : ReportCreateFailureMessage(written));
        return;
    }
    WindowModelTestAccess::RunConversionDialog(m);
    WindowModelTestAccess::ShowMessage(m, ReportWrittenMessage(m.report().destinationName, m.report().charStandard));
}

// The day-count answer, then the table stepped through the window.
void TranscriptDayCount(WindowModel& m, const QString& answer) {
    // The file the window holds since the file-name answer.
    ReportFile file = std::exchange(WindowModelTestAccess::Report(m).output, ReportFile{});
    const DayCountAnswer count = ReadDayCount(answer);
    double days = count.value;
    switch (count.kind) {
    case DayCountKind::Empty:
    case DayCountKind::Unknown:
    case DayCountKind::Zero:
    case DayCountKind::Negative:
    case DayCountKind::TooMany:
        file.Close();
        if (!count.message.isEmpty()) WindowModelTestAccess::ShowMessage(m, count.message);
        return;
    case DayCountKind::Number: break;
    case DayCountKind::Year:
    case DayCountKind::Month: {
        const auto shownDay = ParseDate(m.form().D2.caption);
        const CalendarDate shown = DateOf(shownDay ? *shownDay : m.readout().computationDate);
        int year = shown.year + 1, month = 1;
        if (count.kind == DayCountKind::Month) {
            year = shown.month == 12 ? shown.year + 1 : shown.year;
            month = shown.month == 12 ? 1 : shown.month + 1;
        }
        if (year > kLastSupportedYear) {
            WindowModelTestAccess::ShowMessage(m, ReportBeyondCalendarMessage());
            return;
        }
        WindowModelTestAccess::Readout(m).computationDate = DayNumberOf(year, month, 1);
        WindowModelTestAccess::ShowComputationDate(m);
        WindowModelTestAccess::Recompute(m);
        if (m.screen().messageShown) return;
        days = count.kind == DayCountKind::Year ? (LeapYear(year) ? 366 : 365) : MonthLength(month, year);
        break;
    }
    }
    TranscriptTable(m, days, file);
}

// ===== Running one report both ways =========================================

// How the window was asked: the two dates as typed (or a stored person's
// birth text taken as the profile holds it), and the day-count answer.
struct Request {
    QString birth;
    QString computation;  // empty: today
    QString dayCount;
    bool written = true;  // whether a report is written
    bool storedPerson = false;
    DayNumber today = 36526;  // 01-01-2000
};

struct Outcome {
    QByteArray file;
    bool written = false;
    std::vector<std::string> progress;  // the progress display at every repaint
    std::string window;                 // every control and the module state at the end
};

std::string WindowState(const WindowModel& m) {
    QStringList lines;
    for (const ControlEntry& e : OkienkoControls()) {
        const Control& c = m.form().*(e.member);
        lines << QStringLiteral("%1 '%2' v%3 e%4 %5,%6,%7,%8")
                     .arg(QString::fromUtf8(e.name), c.caption)
                     .arg(c.visible)
                     .arg(c.enabled)
                     .arg(c.left)
                     .arg(c.top)
                     .arg(c.width)
                     .arg(c.height);
    }
    lines << QStringLiteral("dates %1 %2 life %3 last %4")
                 .arg(m.readout().birthDate)
                 .arg(m.readout().computationDate)
                 .arg(m.readout().dayOfLife)
                 .arg(m.report().lastDayOfLife);
    lines << QStringLiteral("values %1 %2 %3 wholes %4 %5 %6 trends %7 %8 %9")
                 .arg(m.readout().cycles[0].value, 0, 'g', 17)
                 .arg(m.readout().cycles[1].value, 0, 'g', 17)
                 .arg(m.readout().cycles[2].value, 0, 'g', 17)
                 .arg(m.readout().cycles[0].whole)
                 .arg(m.readout().cycles[1].whole)
                 .arg(m.readout().cycles[2].whole)
                 .arg(int(m.readout().cycles[0].rising))
                 .arg(int(m.readout().cycles[1].rising))
                 .arg(int(m.readout().cycles[2].rising));
    lines << QStringLiteral("ratings '%1' '%2' '%3' verdict '%4'")
                 .arg(m.readout().cycles[0].rating, m.readout().cycles[1].rating, m.readout().cycles[2].rating,
                      m.readout().verdict);
    lines << QStringLiteral("message %1 writing %2 standard %3 destination %4 questions %5 %6")
                 .arg(int(m.screen().messageShown))
                 .arg(m.report().writing)
                 .arg(m.report().charStandard)
                 .arg(m.report().destinationName)
                 .arg(int(m.pendingQuestion() == Question::ReportFileName))
                 .arg(int(m.pendingQuestion() == Question::ReportDayCount));
    return lines.join(u'\n').toStdString();
}

Outcome RunReport(const Request& r, const QString& folder, bool transcript) {
    FakePlatform platform;
    platform.today = r.today;
    platform.programPath = QDir(folder).filePath(QStringLiteral("kalvenrum"));
    WindowModel m(platform);
    EXPECT_TRUE(m.Load());
    Outcome out;
    platform.onRepaint = [&] {
        const Okienko& f = m.form();
        if (!f.BelkaDown.visible) return;
        out.progress.push_back(QStringLiteral("%1 %2 %3 %4 %5")
                                   .arg(f.Procenty.caption)
                                   .arg(f.BelkaUp.width)
                                   .arg(f.NagrywamLabel.visible)
                                   .arg(f.Logo.visible)
                                   .arg(f.WersjaLabel.visible)
                                   .toStdString());
    };
    const auto answer = [&](const QString& text) {
        m.TextChanged(m.form().PytajText, text);
        m.PressButton(m.form().OKBtn);
    };
    if (r.storedPerson) {
        WindowModelTestAccess::TakeStoredPerson(m, r.birth, WeekdayName(ParseDate(r.birth).value_or(0)),
                                                QStringLiteral("OSOBA"));
    } else {
        m.PressButton(m.form().D1Btn);
        answer(r.birth);
    }
    if (!r.computation.isEmpty()) {
        m.PressButton(m.form().D2Btn);
        answer(r.computation);
    }
    const QString path = QDir(folder).filePath(QStringLiteral("RAPORT.PRN"));
    QFile::remove(path);
    m.PressButton(m.form().DoPlikuBtn);
    if (m.pendingQuestion() == Question::ReportFileName) answer(QDir(folder).filePath(QStringLiteral("raport")));
    if (m.pendingQuestion() == Question::ReportDayCount) {
        m.TextChanged(m.form().PytajText, r.dayCount);
        if (transcript) {
            // The panel's OK: the question closes, the window repaints, the
            // answer goes to the transcript instead of the window's handler.
            // The report file stays held, as the OK keeps it.
            ReportFile held = std::exchange(WindowModelTestAccess::Report(m).output, ReportFile{});
            WindowModelTestAccess::CancelQuestion(m);
            WindowModelTestAccess::Report(m).output = std::move(held);
            platform.Repaint();
            TranscriptDayCount(m, r.dayCount);
        } else {
            m.PressButton(m.form().OKBtn);
        }
    }
    QFile file(path);
    out.written = file.open(QIODevice::ReadOnly);
    if (out.written) out.file = file.readAll();
    out.window = WindowState(m);
    return out;
}

// Runs the request through the transcript and through the window, in the
// same folder (its name is in the closing message), and compares.
void ExpectSameAsTranscript(const Request& r, const QString& folder) {
    SCOPED_TRACE(
        QStringLiteral("birth %1, computation %2, answer %3").arg(r.birth, r.computation, r.dayCount).toStdString());
    const Outcome expected = RunReport(r, folder, true);
    const Outcome actual = RunReport(r, folder, false);
    EXPECT_EQ(expected.written, r.written);
    EXPECT_EQ(actual.written, r.written);
    EXPECT_EQ(actual.file.size(), expected.file.size());
    if (actual.file != expected.file) {
        // The first line that differs, rather than megabytes of bytes.
        const QList<QByteArray> a = actual.file.split('\n'), e = expected.file.split('\n');
        for (qsizetype i = 0; i < std::min(a.size(), e.size()); ++i) {
            if (a[i] != e[i]) {
                ADD_FAILURE() << "line " << i + 1 << ": " << a[i].toStdString()
                              << "\n  transcript: " << e[i].toStdString();
                break;
            }
        }
        ADD_FAILURE() << "the files differ";
    }
    EXPECT_EQ(actual.progress, expected.progress);
    EXPECT_EQ(actual.window, expected.window);
}

QString Date(int day, int month, int year) { return FormatDate(DayNumberOf(year, month, day)); }

// ===== Cases ================================================================

class ReportTranscript : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

TEST_F(ReportTranscript, EdgesOfTheRangeAndOfTheTable) {
    const Request requests[] = {
        // The first day of the range, a table of a hundred years: every
        // month header and a year block every 1 January.
        {Date(1, 1, 1584), Date(1, 1, 1584), QStringLiteral("36500")},
        // Up to the last day: the dates stay at 31-12-9999 and its row repeats.
        {Date(5, 3, 9800), Date(20, 12, 9999), QStringLiteral("30")},
        // Started on the last day: every repeated row is the start date's
        // and carries its month header.
        {Date(5, 3, 9800), Date(31, 12, 9999), QStringLiteral("5")},
        // The day of life crosses 99999 and the rows grow by a character.
        {Date(1, 1, 1700), FormatDate(DayNumberOf(1700, 1, 1) + 99990), QStringLiteral("40")},
        // The largest day of life a report may start from, for the longest table.
        {Date(1, 1, 1700), FormatDate(DayNumberOf(1700, 1, 1) + 99998), QStringLiteral("36500")},
        // Refused above 99999: no table.
        {Date(1, 1, 1700), FormatDate(DayNumberOf(1700, 1, 1) + 99999), QStringLiteral("10"), false},
        // Years written with two digits, into and out of the 1900s.
        {Date(5, 3, 1975), Date(21, 6, 1997), QStringLiteral("48")},
        {Date(5, 3, 1875), Date(15, 12, 1899), QStringLiteral("40")},
        {Date(5, 3, 1875), Date(20, 12, 1999), QStringLiteral("40")},
        // Fractions: whole rows only; below 1 no row at all.
        {Date(5, 3, 1975), Date(21, 6, 1997), QStringLiteral("2.5")},
        {Date(5, 3, 1975), Date(21, 6, 1997), QStringLiteral("0.4")},
        {Date(5, 3, 1975), Date(21, 6, 1997), QStringLiteral("1e3")},
        // The whole next year and month.
        {Date(5, 3, 1875), Date(21, 6, 1899), QStringLiteral("R")},
        {Date(5, 3, 1975), Date(21, 6, 1999), QStringLiteral("r")},
        {Date(5, 3, 1975), Date(3, 12, 2023), QStringLiteral("M")},
        {Date(5, 3, 1975), Date(31, 1, 2024), QStringLiteral("m")},
        {Date(5, 3, 1975), Date(31, 1, 2100), QStringLiteral("M")},
        {Date(5, 3, 9800), Date(1, 6, 9998), QStringLiteral("R")},
        // Past the range: said, and no file made.
        {Date(5, 3, 9800), Date(1, 6, 9999), QStringLiteral("R"), false},
        {Date(5, 3, 9800), Date(10, 12, 9999), QStringLiteral("M"), false},
        // Refused answers: no file made.
        {Date(5, 3, 1975), Date(21, 6, 1997), QStringLiteral("0"), false},
        {Date(5, 3, 1975), Date(21, 6, 1997), QStringLiteral("36501"), false},
        {Date(5, 3, 1975), Date(21, 6, 1997), QStringLiteral("abc"), false},
        // A stored birth date the profile wrote otherwise than the window
        // writes dates, later than today: the computation date panel takes
        // its text as it is, and the first row reads it from there.
        {QStringLiteral("5-3-2030"), QString(), QStringLiteral("40"), true, true, DayNumberOf(2029, 6, 1)},
        {QStringLiteral("01-02-1975"), QString(), QStringLiteral("40"), true, true, DayNumberOf(1970, 6, 1)},
    };
    for (const Request& r : requests) ExpectSameAsTranscript(r, dir.path());

    // The first case holds every month header and the year blocks.
    const Outcome hundredYears = RunReport(requests[0], dir.path(), false);
    const QString text = FromWindows1250(hundredYears.file);
    for (int month = 1; month <= 12; ++month) EXPECT_TRUE(text.contains(ReportMonthHeader(month))) << month;
    EXPECT_EQ(text.count(QStringLiteral("ROK  ")), 100);
}

TEST_F(ReportTranscript, RandomDatesAndDayCounts) {
    // A new seed every run; KALVENRUM_REPORT_SEED repeats one.
    bool given = false;
    const int fixed = qEnvironmentVariableIntValue("KALVENRUM_REPORT_SEED", &given);
    const unsigned seed = given ? static_cast<unsigned>(fixed) : std::random_device{}();
    SCOPED_TRACE("KALVENRUM_REPORT_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const auto between = [&](long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(random);
    };
    for (int i = 0; i < 120; ++i) {
        const auto birth = static_cast<DayNumber>(between(kFirstSupportedDay, kLastSupportedDay));
        const auto computation =
            static_cast<DayNumber>(std::min<long long>(birth + between(0, 99998), kLastSupportedDay));
        QString answer;
        switch (between(0, 9)) {
        case 0: answer = QStringLiteral("R"); break;
        case 1: answer = QStringLiteral("M"); break;
        case 2: answer = QString::number(between(1, 36500)); break;
        case 3: answer = QString::number(between(1, 3000)) + QStringLiteral(".7"); break;
        default: answer = QString::number(between(1, 1500)); break;
        }
        // A year or month after 31-12-9999 is refused, and nothing is written.
        const CalendarDate shown = DateOf(computation);
        const bool beyond = (answer == QStringLiteral("R") && shown.year == kLastSupportedYear) ||
                            (answer == QStringLiteral("M") && shown.year == kLastSupportedYear && shown.month == 12);
        ExpectSameAsTranscript({FormatDate(birth), FormatDate(computation), answer, !beyond}, dir.path());
        if (HasFailure()) break;  // the first case that differs is enough
    }
}

}  // namespace
}  // namespace kalvenrum::testing
