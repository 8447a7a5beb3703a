// What a screen reader says for the controls of the window and its dialogs:
// a Polish name, the text the control shows, what it means, the caption that
// labels it, and whether it is an alert spoken as it appears.
#pragma once

#include "shell/export/standard.h"
#include "shell/okienko.h"
#include "shell/persons/persons_form.h"
#include "shell/window_model.h"

#include <QString>

#include <vector>

namespace kalvenrum {

struct AccessibleText {
    QString name;                         // empty: the control is decoration and says nothing
    QString text;                         // what it shows, as the eye reads it: "05-03-75", "+73,1%"
    QString description;                  // what that means, when the text alone does not say: "rośnie"
    const Control* labelledBy = nullptr;  // the caption it is read with
    bool alert = false;                   // a message or question the reader speaks when it shows
    bool group = false;                   // holds a group of options, named by its caption
    bool progress = false;                // a progress display whose text is a percentage
};

// A displayed value as a voice reads it: a leading sign ("-", "–", "+")
// said as "minus" or "plus", a rating symbol by its level in words. Other
// texts stay as they are.
QString SpokenValue(const QString& shown);

// What the window announces, one text per kind of announcement in a fixed
// order (the readout, the question, the message, the progress, the pop-up
// help); empty while there is nothing of that kind. A view announces a kind
// whenever its text changes to a new non-empty one.
std::vector<QString> AnnouncementsOf(const WindowModel& model);
// The keys for what only the mouse shows, in one sentence: spoken with the
// instructions.
QString KeyboardKeysText();

// The readout in one sentence: the dates, the day of life, each cycle with
// its sign, tendency and rating, and the day's verdict when it is known;
// without a readout only the dates.
QString ReadoutAnnouncement(const WindowModel& model);

// For a control of the window as the model holds it now. Line breaks in
// captions become blanks, and runs of blanks one blank.
AccessibleText AccessibleTextOf(const Okienko& form, const Control& c);

// For a control of the conversion dialog and of the list of persons: the
// option and push buttons by their captions, the text fields by the captions
// above them.
AccessibleText AccessibleTextOf(const Standard& form, const Control& c);
AccessibleText AccessibleTextOf(const Uzytkownicy& form, const Control& c);

}  // namespace kalvenrum
