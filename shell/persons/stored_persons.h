// The persons the profile keeps: the current one ("Data", "DzieńTygodnia",
// "Osoba") and the eight slots of the list Użytkownicy ("Data1".."Data8",
// "DzieńTygodnia1".."DzieńTygodnia8", "Osoba1".."Osoba8"), all in the
// section "Kalvo". A profile that has only the names of the slots (every one
// "Pusty", no dates) reads as a list of eight empty slots.
#pragma once

#include "shell/persons/persons_form.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kalvenrum {

struct StoredPerson {
    QString birth;    // the birth date text as D1 showed it; empty: none
    QString weekday;  // its weekday name as DT1 showed it
    QString name;     // upper case, as the name question stores it
};

namespace profile {
// The keys of slot 1..8.
QString SlotBirthDateKey(int slot);
QString SlotWeekdayKey(int slot);
QString SlotNameKey(int slot);
}  // namespace profile

// What an empty slot is called, and what its name reads when missing.
inline const QString kEmptySlotName = QStringLiteral("Pusty");

// The eight slots, values trimmed: the name "Pusty" and no birth date or
// weekday when a key is missing. Slot n is element n - 1.
std::array<StoredPerson, kPersonSlots> ReadPersonSlots(const QString& profilePath);

// A slot with a birth date holds a person; without one it is empty.
inline bool HoldsPerson(const StoredPerson& p) { return !p.birth.isEmpty(); }

// The caption of a slot's option button: its name; for a slot without a
// name, "Pusty" when it is empty and its birth date when it holds a person.
QString SlotCaption(const StoredPerson& p);

// The stored person of that name, matched without regard to case or to the
// blanks around it: the current person first, then the slots 1..8. Only a
// person with a birth date matches; a blank name matches none. The current
// person without a stored name is called "PODSUMOWANIE", as loading it
// names it.
std::optional<StoredPerson> FindStoredPerson(const QString& profilePath, const QString& name);

// Every stored person with a birth date, each once (the same name and birth
// date count once): the current person first, then the slots 1..8.
std::vector<StoredPerson> StoredPersons(const QString& profilePath);

}  // namespace kalvenrum
