// The report writer: the two questions, then the table stepped through the
// window one day at a time, the conversion dialog and the closing message.
#include "window_model.h"

#include "biorhythm/cycles.h"
#include "calendar/calendar.h"
#include "export/report.h"

#include <QDir>

namespace kalvenrum {
namespace {

// Year and month of the computation date as D2 shows it.
CalendarDate ShownComputationDate(const WindowModel& m) {
    // The text in D2 wins, and ComputationDate is used only when that text does not parse as a
    // date.
    const auto day = ParseDate(m.form.D2.caption);
    return DateOf(day ? *day : m.ComputationDate);
}

// Sets captions and visibility on each call, so the first call opens the display and later ones
// only move it.
void ShowProgress(WindowModel& m, int percent) {
    Okienko& f = m.form;
    f.NagrywamLabel.caption = kReportProgressText;
    f.NagrywamLabel.visible = true;
    f.Procenty.caption = QString::number(percent) + QStringLiteral("%");
    f.Procenty.visible = true;
    f.BelkaDown.visible = true;
    f.BelkaUp.visible = true;
    f.BelkaUp.width = ProgressBarWidth(percent);
}

// Puts text and bar width back to zero so that the next report starts from an empty bar, and
// restores the Logo and WersjaLabel that the row loop hides.
void RemoveProgress(WindowModel& m) {
    Okienko& f = m.form;
    f.Procenty.visible = false;
    f.Procenty.caption = QStringLiteral("0%");
    f.NagrywamLabel.visible = false;
    f.BelkaUp.visible = false;
    f.BelkaDown.visible = false;
    f.BelkaUp.width = 0;
    f.Logo.visible = true;
    f.WersjaLabel.visible = true;
}

// Steps through the days from the computation date shown, builds the whole
// table in memory and appends it to the report file in one pass.
void WriteReportTable(WindowModel& m, double dayCount) {
    Okienko& f = m.form;
    const long long rows = ReportRows(dayCount);
    ReportTable table(m.ReportStartDate);
    table.Reserve(rows);
    QString lastDayOfLife;
    // No percentage equals -1, so the first row is certain to paint the display. After that a
    // repaint happens only when the whole percentage changes: with 365 rows, row 1 gives 0 and row
    // 4 is the next to paint, with 1.
    int shownPercent = -1;
    m.ReportWriting = true;
    for (long long i = 1; i <= rows; ++i) {
        f.Logo.visible = false;
        f.WersjaLabel.visible = false;
        const int percent = static_cast<int>(i * 100 / rows);
        if (percent != shownPercent) {
            shownPercent = percent;
            ShowProgress(m, percent);
            m.platform().Repaint();
        }
        // Each row is copied from the window's captions, so the lookup comes before AddDay and the
        // step to the next day after it.
        m.LookupDayVerdict();
        table.AddDay({f.Wynik.caption, f.D2.caption, f.DT2.caption, f.FizZnak.caption, f.EmoZnak.caption,
                      f.IntZnak.caption, f.DiagLabel.caption});
        // Kept before NextDay recomputes the readout, because the window ends one step beyond the
        // last row.
        lastDayOfLife = f.Wynik.caption;
        m.NextDay();
    }
    m.ReportWriting = false;
    table.AddClosing();

    if (AppendReportFile(m.ReportFilePath, table.bytes()) == FileErrorKind::DiskFull) {
        m.ShowMessage(ReportDiskFullWhileWritingMessage());
    }
    // Without rows the text is empty and would convert to 0, replacing the number kept from an
    // earlier report.
    if (rows > 0) m.LastReportDayOfLife = lastDayOfLife.toLongLong();
    RemoveProgress(m);
    m.RunConversionDialog();
    // The conversion dialog sets DestinationName and CharStandard, so this message has to come
    // after it.
    m.ShowMessage(ReportWrittenMessage(m.DestinationName, m.CharStandard));
}

}  // namespace

void WindowModel::StartReport() {
    HideHelpIfShowing();
    HideMessage();
    Recompute();
    if (form.Wynik.caption == kNoData || MessageShown == 1) return;
    // A day of life of 99999 still passes; 100000, roughly 273 years, is refused with the age in
    // the message.
    if (form.Wynik.caption.toLongLong() > 99999) {
        ComputeAge();
        ShowMessage(ReportTooOldMessage(AgeText));
        return;
    }
    DisableMainControls();
    // The header is taken from the captions now and written when the file is created, before the
    // day count is asked.
    ReportHeader = ReportHeaderLine(form.D1.caption, form.DT1.caption);
    ReportStartDate = form.D2.caption;
    AskQuestion(ReportFileNamePrompt(), paths.reportDefault);
    AskingReportFileName = 1;
}

void WindowModel::AcceptReportFileName(const QString& answer) {
    // "~/" is the user's home folder as the platform knows it.
    const QString home = platform_.HomeFolder().isEmpty() ? QDir::homePath() : platform_.HomeFolder();
    const std::optional<QString> name = ReportFileName(answer, home);
    if (!name) return;
    if (const FileErrorKind kind = CreateReportFile(*name, ReportHeader); kind != FileErrorKind::None) {
        ShowMessage(ReportCreateFailureMessage(kind));
        return;
    }
    // Set only once the file exists. AcceptReportDayCount deletes by this path when the count is
    // refused, and the conversion dialog receives both values.
    ReportFilePath = *name;
    ReportDirectory = ReportDirectoryOf(*name);
    AskReportDayCount();
}

void WindowModel::AskReportDayCount() {
    DisableMainControls();
    const CalendarDate shown = ShownComputationDate(*this);
    AskQuestion(ReportDayCountPrompt(form.D2.caption, shown.year, shown.month), kReportDayCountProposal);
    AskingReportDayCount = 1;
}

// Second answer of the report: a refused count removes the file, a plain number starts at the date
// shown, and a year or month first moves the computation date to the start of the next one.
void WindowModel::AcceptReportDayCount(const QString& answer) {
    const DayCountAnswer count = ReadDayCount(answer);
    double days = count.value;
    switch (count.kind) {
    case DayCountKind::Empty:
    case DayCountKind::Unknown:
    case DayCountKind::Zero:
    case DayCountKind::Negative:
    case DayCountKind::TooMany:
        // The file holds only its header line: it goes.
        DeleteReportFile(ReportFilePath);
        if (!count.message.isEmpty()) ShowMessage(count.message);
        return;
    case DayCountKind::Number: break;
    case DayCountKind::Year:
    case DayCountKind::Month: {
        const CalendarDate shown = ShownComputationDate(*this);
        // With 15-12-2023 shown, Year gives 01-01-2024 and 366 rows, while Month rolls over to the
        // same date with 31 rows.
        int year = shown.year + 1, month = 1;
        if (count.kind == DayCountKind::Month) {
            year = shown.month == 12 ? shown.year + 1 : shown.year;
            month = shown.month == 12 ? 1 : shown.month + 1;
        }
        // Beyond 31-12-9999 there is nothing to write; the file keeps its header.
        if (year > kLastSupportedYear) return;
        ComputationDate = DayNumberOf(year, month, 1);
        // The table reads its rows from the captions, so the new date must be shown and recomputed
        // before writing starts.
        ShowComputationDate();
        Recompute();
        if (MessageShown == 1) return;
        days = count.kind == DayCountKind::Year ? (LeapYear(year) ? 366 : 365) : MonthLength(month, year);
        break;
    }
    }
    WriteReportTable(*this, days);
}

}  // namespace kalvenrum
