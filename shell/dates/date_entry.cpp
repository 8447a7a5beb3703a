// Date entry: the birth-date and computation-date questions and the checks
// applied to their answers.
#include "shell/dates/date_entry.h"

#include "shell/window_model.h"

#include "core/calendar/calendar.h"
#include "core/text/text.h"

namespace kalvenrum {
namespace {

const QString kDateFormatHint = QString::fromUtf8("DZIEŃ - MIESIĄC - ROK") + LineBreak +
                                QStringLiteral("(Oddzielaj spacją, pauzą lub przecinkiem)");

QString BirthDatePrompt() {
    return LineBreak + QString::fromUtf8("PODAJ DATĘ URODZENIA") + LineBreak + kDateFormatHint;
}

QString ComputationDatePrompt() {
    return LineBreak + QString::fromUtf8("PODAJ DATĘ WYZNACZENIA BIORYTMU") + LineBreak + kDateFormatHint;
}

// The year was typed with three digits after a dash.
QString ThreeDigitYearMessage() {
    return LineBreak + QString::fromUtf8("Podano błędną datę !!!") + LineBreak + LineBreak +
           QStringLiteral("Zakres działania -> 1584-9999 n.e.");
}

bool BlanksOnly(const QString& text) {
    for (QChar c : text) {
        if (c != u' ') return false;
    }
    return true;
}

// A dash as the 4th character from the end: a year of three digits.
bool DashBeforeThreeDigits(const QString& text) { return text.size() >= 4 && text[text.size() - 4] == u'-'; }

}  // namespace

QString BadDateMessage() {
    return LineBreak + QString::fromUtf8("Podano błędną datę !!!") + LineBreak + LineBreak +
           QString::fromUtf8("Spróbuj jeszcze raz !");
}

void WindowModel::AskBirthDate() {
    DisableMainControls();
    EnterQuestionMode();
    const QString proposal = form_.D1.caption.isEmpty() ? FormatDate(platform_.Today()) : form_.D1.caption;
    AskQuestion(BirthDatePrompt(), proposal);
    question_ = Question::BirthDate;
}

void WindowModel::AskComputationDate() {
    DisableMainControls();
    EnterQuestionMode();
    AskQuestion(ComputationDatePrompt(), FormatDate(readout_.computationDate));
    question_ = Question::ComputationDate;
}

void WindowModel::AcceptBirthDate(const QString& answer) {
    if (BlanksOnly(answer)) return;
    if (!ParseDate(answer)) {
        ShowMessage(BadDateMessage());
        return;
    }

    // A three-digit year keeps the birth date shown (or takes today's date).
    QString a = answer;
    const auto shownOrToday = [this] {
        return form_.D1.caption.isEmpty() ? FormatDate(platform_.Today()) : form_.D1.caption;
    };
    if (a.size() == 9 && DashBeforeThreeDigits(a)) {
        a = shownOrToday();
        ShowMessage(ThreeDigitYearMessage());
    }
    if (DashBeforeThreeDigits(a)) {
        a = shownOrToday();
        ShowMessage(ThreeDigitYearMessage());
    }

    const DayNumber today = platform_.Today();
    readout_.birthDate = ParseDate(a).value_or(today);
    form_.D1.caption = FormatDate(readout_.birthDate);
    form_.DT1.caption = WeekdayName(readout_.birthDate);

    // A new birth date always starts the readout at today's date.
    readout_.computationDate = today;
    ShowComputationDate();

    Recompute();
    personName_.clear();
    personNamed_ = false;
}

void WindowModel::AcceptComputationDate(const QString& answer) {
    if (BlanksOnly(answer)) return;
    if (!ParseDate(answer)) {
        ShowMessage(BadDateMessage());
        return;
    }

    // A three-digit year: nine characters keep the date shown, any other
    // length takes today's date.
    QString a = answer;
    if (a.size() == 9 && DashBeforeThreeDigits(a)) {
        a = form_.D2.caption;
        ShowMessage(ThreeDigitYearMessage());
    }
    if (DashBeforeThreeDigits(a)) {
        a = FormatDate(platform_.Today());
        ShowMessage(ThreeDigitYearMessage());
    }

    readout_.computationDate = ParseDate(a).value_or(readout_.computationDate);
    ShowComputationDate();
    Recompute();
}

}  // namespace kalvenrum
