// One run of the window without a window: the command line answers the
// window's questions and presses its buttons as a user does. Every message
// goes to err, except the closing words the caller waits for.
#pragma once

#include "shell/headless_platform.h"
#include "shell/window_model.h"

#include <QString>
#include <QTextStream>

#include <optional>

namespace kalvenrum {

class Session {
    // The first member: the model is built on it and calls it to its end, so
    // the platform is built before the model and destroyed after it.
    HeadlessPlatform platform_;

public:
    Session(const Clock& clock, const QString& programPath, QTextStream& err);

    // The window the session drives, on platform_ above.
    WindowModel model;

    // The window's start-up (the profile read); false when it ends the program.
    bool Load() { return model.Load(); }

    // A date as the command line was given it: the option (or --person) and
    // its value, and the answer typed into the date question.
    struct DateArgument {
        QString option;  // "--birth", "--date", "--person"
        QString given;   // as given, for the messages
        QString answer;  // the day-first answer (an ISO 8601 date turned round)
    };
    // The date argument of an option: an ISO 8601 date (1975-03-05) is
    // answered as its day-first form, anything else as it is.
    static DateArgument DateOption(const QString& option, const QString& value);

    // Answers the birth date and, when given, the computation date; the
    // readout is then recomputed. A refusal is one line on err that names
    // the option and its value: "--birth 31-02-75: Podano błędną datę !!!".
    void AnswerDates(const DateArgument& birth, const std::optional<DateArgument>& date);
    // The same, given as --birth and --date.
    void AnswerDates(const QString& birth, const std::optional<QString>& date);

    // Types the answer into the open question and confirms it.
    void Type(const QString& answer);

    // A message on one line of err: the file it is about (NameFile), the
    // box's title, and the message's first sentence, control characters
    // escaped.
    void Print(const QString& text, const QString& title = QString());
    // The file the messages that follow are about, as its option names it:
    // "--report raport".
    void NameFile(const QString& option, const QString& file) { file_ = option + QLatin1Char(' ') + file; }

    // True after the program said anything but its closing words.
    bool refused() const { return refused_; }
    // Whether the readout stands (dates accepted and a day of life computed).
    bool HasReadout() const;
    // The closing words of a report, once shown.
    const std::optional<QString>& closingMessage() const { return closing_; }

    HeadlessPlatform& platform() { return platform_; }

private:
    void Answer(const Control& button, const QString& text);

    QTextStream& err_;
    // The date being answered: its refusal names it.
    const DateArgument* answering_ = nullptr;
    bool answeringBirth_ = false;
    bool dateGiven_ = false;
    bool refused_ = false;
    std::optional<QString> closing_;
    QString file_;
};

}  // namespace kalvenrum
