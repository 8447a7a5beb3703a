// The person store: the texts of its signature label and its question.
#pragma once

#include <QString>

namespace kalvenrum {

// What a press on Tessware explains.
QString TesswareHelpText();
// The name question.
QString PersonNamePrompt();
// The birth date and weekday a profile without them gives.
QString DefaultBirthDateText();
QString DefaultBirthWeekday();
// The name a typed answer is stored under: upper case, blanks kept; "Imię
// Nazwisko" (any case) stands for no name, "PODSUMOWANIE".
QString StoredNameOf(const QString& typed);

}  // namespace kalvenrum
