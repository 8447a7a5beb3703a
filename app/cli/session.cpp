#include "app/cli/session.h"

#include "app/cli/one_line.h"

#include "core/biorhythm/cycles.h"
#include "core/calendar/iso_date.h"
#include "core/text/text.h"
#include "shell/dates/date_entry.h"
#include "shell/persons/user_folders.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace kalvenrum {
namespace {

// What a message says first, on one line: the lines of its first paragraph
// (the rest tells the window's user what to do next, or what the window does
// in its place: "Ustalam datę biorytmu na ...").
QString FirstParagraph(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(LineBreak)) {
        if (!line.trimmed().isEmpty()) {
            lines << line.trimmed();
        } else if (!lines.isEmpty()) {
            break;
        }
    }
    return lines.join(QLatin1Char(' '));
}

}  // namespace

Session::DateArgument Session::DateOption(const QString& option, const QString& value) {
    return {option, value, DayFirstFromIso(value).value_or(value)};
}

Session::Session(const Clock& clock, const QString& programPath, QTextStream& err)
    : platform_(clock, programPath,
                [this](const QString& text, const QString& title) {
                    // A box of the conversion dialog: it did not convert.
                    refused_ = true;
                    Print(text, title);
                }),
      model(platform_),
      err_(err) {
    // The files a user's window keeps: "~/" and the profile of an installed copy.
    const QString home = QDir::homePath();
    platform_.SetUserFolders(home, ConfigFolderFrom(qEnvironmentVariable("XDG_CONFIG_HOME"), home));
    model.SetMessageObserver([this](const QString& text) {
        switch (model.messageKind()) {
        case MessageKind::DatesOutOfOrder:
            // Judged again against the computation date that follows.
            if (answeringBirth_ && dateGiven_) return;
            break;
        case MessageKind::ReportWritten: closing_ = text; return;
        case MessageKind::Refusal: break;
        }
        refused_ = true;
        if (answering_) {
            err_ << answering_->option << ' ' << OnOneLine(answering_->given) << ": " << OnOneLine(FirstParagraph(text))
                 << '\n';
        } else {
            Print(text);
        }
    });
}

// Accepting a birth date resets the computation date to today, so a birth
// date after today is first out of order with it. When a computation date
// follows, its own recomputation judges the order of the two dates given.
void Session::AnswerDates(const DateArgument& birth, const std::optional<DateArgument>& date) {
    dateGiven_ = date.has_value();
    answeringBirth_ = true;
    answering_ = &birth;
    Answer(model.form().D1Btn, birth.answer);
    answeringBirth_ = false;
    if (date) answering_ = &*date;
    if (!refused_ && date) Answer(model.form().D2Btn, date->answer);
    if (!refused_) model.RecomputeReadout();
    answering_ = nullptr;
}

void Session::AnswerDates(const QString& birth, const std::optional<QString>& date) {
    std::optional<DateArgument> computation;
    if (date) computation = DateOption(QStringLiteral("--date"), *date);
    AnswerDates(DateOption(QStringLiteral("--birth"), birth), computation);
}

bool Session::HasReadout() const { return !refused_ && model.readout().computed; }

void Session::Type(const QString& answer) {
    model.TextChanged(model.form().PytajText, answer);
    model.PressButton(model.form().OKBtn);
}

void Session::Print(const QString& text, const QString& title) {
    QString line = file_.isEmpty() ? QString() : OnOneLine(file_) + QStringLiteral(": ");
    // "--- Zła ścieżka ---" as a title: without its dashes.
    const QString heading = QString(title).remove(QRegularExpression(QStringLiteral("^[-\\s]+|[-\\s]+$")));
    if (!heading.isEmpty()) line += OnOneLine(heading) + QStringLiteral(": ");
    err_ << line << FirstSentence(text) << '\n';
}

// A date question: the button opens it, the answer is typed and confirmed.
// A blank answer closes a question of the window without a word; here it is
// a date that was given and is no date.
void Session::Answer(const Control& button, const QString& text) {
    if (text.trimmed().isEmpty()) {
        model.Refuse(BadDateMessage());
        return;
    }
    model.PressButton(button);
    Type(text);
}

}  // namespace kalvenrum
