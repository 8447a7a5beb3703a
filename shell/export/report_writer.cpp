// The report writer: the two questions, then the table of the days from the
// computation date, the conversion dialog and the closing message.
#include "shell/window_model.h"

#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"
#include "core/export/report.h"

#include <QDir>

#include <utility>

namespace kalvenrum {
namespace {

// Year and month of the computation date as D2 shows it.
CalendarDate ShownComputationDate(const WindowModel& m) {
    const auto day = ParseDate(m.form().D2.caption);
    return DateOf(day ? *day : m.readout().computationDate);
}

}  // namespace

// The steps of the table's writing, which reach the model's state.
struct WindowModel::ReportSteps {
    static void ShowProgress(WindowModel& m, int percent);
    static void RemoveProgress(WindowModel& m);
    static void WriteReportTable(WindowModel& m, double dayCount, ReportFile& file);
};

void WindowModel::ReportSteps::ShowProgress(WindowModel& m, int percent) {
    Okienko& f = m.form_;
    f.NagrywamLabel.caption = kReportProgressText;
    f.NagrywamLabel.visible = true;
    f.Procenty.caption = QString::number(percent) + QStringLiteral("%");
    f.Procenty.visible = true;
    f.BelkaDown.visible = true;
    f.BelkaUp.visible = true;
    f.BelkaUp.width = ProgressBarWidth(percent);
}

void WindowModel::ReportSteps::RemoveProgress(WindowModel& m) {
    Okienko& f = m.form_;
    f.Procenty.visible = false;
    f.Procenty.caption = QStringLiteral("0%");
    f.NagrywamLabel.visible = false;
    f.BelkaUp.visible = false;
    f.BelkaDown.visible = false;
    f.BelkaUp.width = 0;
    f.Logo.visible = true;
    f.WersjaLabel.visible = true;
}

// The table from the computation date shown, built by the core in memory
// with the progress display moving as it goes, and written with the header
// line in one pass. The window is then left as its next-day command would
// leave it after the last row: on the day after it, with the readout of that
// day and the last row's characteristic.
void WindowModel::ReportSteps::WriteReportTable(WindowModel& m, double dayCount, ReportFile& file) {
    Okienko& f = m.form_;
    const long long rows = ReportRows(dayCount);
    ReportTable table(m.report_.startDate);
    table.Reserve(rows);
    m.report_.writing = true;
    const ReportDaysEnd end =
        table.AddDays({m.readout().computationDate, f.D2.caption, m.readout().dayOfLife, rows}, [&](int percent) {
            f.Logo.visible = false;
            f.WersjaLabel.visible = false;
            ShowProgress(m, percent);
            m.platform().RepaintProgress();
        });
    if (rows > 0) {
        m.readout_.computationDate = end.next;
        m.ShowComputationDate();
        m.Recompute();
        m.readout_.verdict = end.lastCharacteristic;
        f.DiagLabel.caption = m.readout().verdict;
        m.report_.lastDayOfLife = end.lastDayOfLife;
    }
    m.report_.writing = false;
    table.AddClosing();

    const FileErrorKind written = file.AppendTable(m.report_.header, table.bytes());
    RemoveProgress(m);
    if (written != FileErrorKind::None) {
        // No conversion of a report that is not whole, and no word of a
        // report written: a regular file is as it was before.
        m.ShowMessage(written == FileErrorKind::DiskFull ? ReportDiskFullWhileWritingMessage()
                                                         : ReportCreateFailureMessage(written));
        return;
    }
    m.RunConversionDialog();
    m.ShowMessage(ReportWrittenMessage(m.report_.destinationName, m.report_.charStandard), MessageKind::ReportWritten);
}

void WindowModel::StartReport() {
    HideHelpIfShowing();
    HideMessage();
    Recompute();
    if (!readout_.computed || screen_.messageShown) return;
    if (readout_.dayOfLife > 99999) {
        ComputeAge();
        ShowMessage(ReportTooOldMessage(readout_.age));
        return;
    }
    DisableMainControls();
    report_.header = ReportHeaderLine(form_.D1.caption, form_.DT1.caption);
    report_.startDate = form_.D2.caption;
    AskQuestion(ReportFileNamePrompt(), paths_.reportDefault);
    question_ = Question::ReportFileName;
}

void WindowModel::AcceptReportFileName(const QString& answer) {
    const std::optional<QString> name = ReportFileName(answer, platform_.HomeFolder());
    if (!name) return;
    if (const FileErrorKind kind = report_.output.Create(*name, report_.header); kind != FileErrorKind::None) {
        ShowMessage(ReportCreateFailureMessage(kind));
        return;
    }
    report_.filePath = *name;
    report_.directory = ReportDirectoryOf(*name);
    AskReportDayCount();
}

void WindowModel::AskReportDayCount() {
    DisableMainControls();
    const CalendarDate shown = ShownComputationDate(*this);
    AskQuestion(ReportDayCountPrompt(form_.D2.caption, shown.year, shown.month), kReportDayCountProposal);
    question_ = Question::ReportDayCount;
}

void WindowModel::AcceptReportDayCount(const QString& answer) {
    // The file is closed, its lock let go, on every way out of here.
    ReportFile file = std::exchange(report_.output, ReportFile{});
    const DayCountAnswer count = ReadDayCount(answer);
    double days = count.value;
    switch (count.kind) {
    case DayCountKind::Empty:
    case DayCountKind::Unknown:
    case DayCountKind::Zero:
    case DayCountKind::Negative:
    case DayCountKind::TooMany:
        // Nothing of a file that was there has changed.
        file.Close();
        if (!count.message.isEmpty()) ShowMessage(count.message);
        return;
    case DayCountKind::Number: break;
    case DayCountKind::Year:
    case DayCountKind::Month: {
        const CalendarDate shown = ShownComputationDate(*this);
        int year = shown.year + 1, month = 1;
        if (count.kind == DayCountKind::Month) {
            year = shown.month == 12 ? shown.year + 1 : shown.year;
            month = shown.month == 12 ? 1 : shown.month + 1;
        }
        // Beyond 31-12-9999 there is nothing to write: said, and a file that
        // was there stays as it was.
        if (year > kLastSupportedYear) {
            ShowMessage(ReportBeyondCalendarMessage());
            return;
        }
        readout_.computationDate = DayNumberOf(year, month, 1);
        ShowComputationDate();
        Recompute();
        if (screen_.messageShown) return;
        days = count.kind == DayCountKind::Year ? (LeapYear(year) ? 366 : 365) : MonthLength(month, year);
        break;
    }
    }
    ReportSteps::WriteReportTable(*this, days, file);
}

}  // namespace kalvenrum
