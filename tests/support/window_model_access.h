// The tests' one way into the window model's private handlers and state: the
// steps that a test takes one at a time, where the events would only take
// them together with others or not at all, and the state a test puts where
// no event would. Tests read outcomes through the model's own accessors.
#pragma once

#include "shell/persons/person_store.h"
#include "shell/window_model.h"

#include <QString>

#include <optional>

namespace kalvenrum::testing {

struct WindowModelTestAccess {
    // The readout's state, for a test that puts it where no event would.
    static WindowModel::ReadoutState& Readout(WindowModel& m) { return m.readout_; }
    // The screen's state: which screen, which pop-up, which panel.
    static WindowModel::ScreenState& Screen(WindowModel& m) { return m.screen_; }
    // The report's and the conversion's state, the companion files' paths and
    // the person's name, for a test that puts them where no event would.
    static WindowModel::ReportState& Report(WindowModel& m) { return m.report_; }
    static CompanionPaths& Paths(WindowModel& m) { return m.paths_; }
    // A name set here is one of the person's own unless it is empty or the
    // text the profile keeps for none.
    static void SetPersonName(WindowModel& m, const QString& name) {
        m.personName_ = name;
        m.personNamed_ = NamedInProfile(name);
    }
    // A control's caption, visibility, enabling or width put where no event
    // would put it: a text no command writes there, a control left up by
    // mistake, a reference's own progress display.
    static void SetCaption(WindowModel& m, OkienkoMember control, const QString& text) {
        (m.form_.*control).caption = text;
    }
    static void SetVisible(WindowModel& m, OkienkoMember control, bool visible) {
        (m.form_.*control).visible = visible;
    }
    static void SetEnabled(WindowModel& m, OkienkoMember control, bool enabled) {
        (m.form_.*control).enabled = enabled;
    }
    static void SetWidth(WindowModel& m, OkienkoMember control, int width) { (m.form_.*control).width = width; }
    // The question marked pending, as its command marks it after asking.
    static void SetPendingQuestion(WindowModel& m, std::optional<Question> q) { m.question_ = q; }
    // Opening a question: the commands disabled, question mode, the prompt
    // with its proposal selected.
    static void DisableMainControls(WindowModel& m) { m.DisableMainControls(); }
    static void EnterQuestionMode(WindowModel& m) { m.EnterQuestionMode(); }
    static void AskQuestion(WindowModel& m, const QString& prompt, const QString& proposal) {
        m.AskQuestion(prompt, proposal);
    }
    // Closing the open question unanswered, as Anuluj does.
    static void CancelQuestion(WindowModel& m) { m.CancelQuestion(); }
    // The pop-up taken down, whatever holds it up.
    static void HideHelp(WindowModel& m) { m.HideHelp(); }
    // The handlers the events reach only with others: the pop-up, the
    // message panel, the exit question, the readout recomputed, the dates,
    // the verdict, the zodiac sign, the age and the conversion dialog.
    static void ShowHelp(WindowModel& m, const QString& text) { m.ShowHelp(text); }
    static void ShowMessage(WindowModel& m, const QString& text, MessageKind kind = MessageKind::Refusal) {
        m.ShowMessage(text, kind);
    }
    static void HideMessage(WindowModel& m) { m.HideMessage(); }
    static void AskExit(WindowModel& m) { m.AskExit(); }
    static void Recompute(WindowModel& m) { m.Recompute(); }
    static void AcceptBirthDate(WindowModel& m, const QString& answer) { m.AcceptBirthDate(answer); }
    static void ShowComputationDate(WindowModel& m) { m.ShowComputationDate(); }
    static void NextDay(WindowModel& m) { m.NextDay(); }
    static void LookupDayVerdict(WindowModel& m) { m.LookupDayVerdict(); }
    static void ComputeZodiacSign(WindowModel& m) { m.ComputeZodiacSign(); }
    static void ComputeAge(WindowModel& m) { m.ComputeAge(); }
    static void RunConversionDialog(WindowModel& m) { m.RunConversionDialog(); }
    // The readout emptied, as Alt+C and F9 do on the readout screen.
    static void ClearReadout(WindowModel& m) { m.ClearReadout(); }
    // The answer to the name question taken without the question's panel.
    static void AcceptPersonName(WindowModel& m, const QString& answer) { m.AcceptPersonName(answer); }
    // A stored person made the current one, as the list's Otwórz does.
    static void TakeStoredPerson(WindowModel& m, const QString& birth, const QString& weekday, const QString& name) {
        m.TakeStoredPerson(birth, weekday, name);
    }
};

}  // namespace kalvenrum::testing
