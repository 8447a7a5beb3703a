// The tests' one way into the window model's private handlers: the steps of
// a question that a test takes one at a time, where the events would only
// take them all together or not at all.
#pragma once

#include "shell/window_model.h"

#include <QString>

namespace kalvenrum::testing {

struct WindowModelTestAccess {
    // Opening a question: the commands disabled, question mode, the prompt
    // with its proposal selected.
    static void DisableMainControls(WindowModel& m) { m.DisableMainControls(); }
    static void EnterQuestionMode(WindowModel& m) { m.EnterQuestionMode(); }
    static void AskQuestion(WindowModel& m, const QString& prompt, const QString& proposal) {
        m.AskQuestion(prompt, proposal);
    }
    // Closing the open question unanswered, as Anuluj does.
    static void CancelQuestion(WindowModel& m) { m.CancelQuestion(); }
};

}  // namespace kalvenrum::testing
