// The person store: the texts of its signature label and its question.
#pragma once

#include <QString>

#include <optional>

namespace kalvenrum {

// What a press on Tessware explains.
QString TesswareHelpText();
// The name question.
QString PersonNamePrompt();
// The birth date a profile without one gives.
QString DefaultBirthDateText();
// The name a typed answer gives: upper case, blanks kept; nullopt for the
// name field's own text "Imię Nazwisko" (any case), which stands for no name.
std::optional<QString> TypedName(const QString& typed);
// The name a typed answer is stored under: the typed name, or "PODSUMOWANIE"
// for none.
QString StoredNameOf(const QString& typed);
// Whether a name the profile holds is a name of its own: the profile keeps
// "PODSUMOWANIE" (or nothing) for a person without one.
bool NamedInProfile(const QString& stored);

}  // namespace kalvenrum
