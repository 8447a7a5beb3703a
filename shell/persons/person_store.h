// The person store: the texts of its signature label and its question.
#pragma once

#include <QString>

namespace kalvenrum {

// What a press on Tessware explains.
QString TesswareHelpText();
// The name question.
QString PersonNamePrompt();
// The birth date a profile without one gives.
QString DefaultBirthDateText();
// The name a typed answer is stored under: upper case, blanks kept; "Imię
// Nazwisko" (any case) stands for no name, "PODSUMOWANIE".
QString StoredNameOf(const QString& typed);

}  // namespace kalvenrum
