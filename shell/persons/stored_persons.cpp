/*
 * Reads persons out of the profile file and searches them. Each value passes through Read, which
 * trims it, so a date made of blanks counts as no date, and HoldsPerson then decides whether an
 * entry is a person at all. Both the search and the full list go through the current person before
 * slots 1 to 8, so an earlier entry wins over a later one. Nothing is kept between calls: each one
 * reads the profile again.
 */
#include "shell/persons/stored_persons.h"

#include "core/persons/profile_file.h"
#include "shell/persons/profile_keys.h"

namespace kalvenrum {
namespace {

QString Read(const QString& path, const QString& key, const QString& defaultValue) {
    return ReadProfileString(path, profile::kSection, key, defaultValue).trimmed();
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// Slot 3 keeps its date under "Data3"; the same key without a number belongs to the current
// person.
QString profile::SlotBirthDateKey(int slot) { return kBirthDate + QString::number(slot); }
QString profile::SlotWeekdayKey(int slot) { return kBirthWeekday + QString::number(slot); }
QString profile::SlotNameKey(int slot) { return kName + QString::number(slot); }

std::array<StoredPerson, kPersonSlots> ReadPersonSlots(const QString& profilePath) {
    std::array<StoredPerson, kPersonSlots> persons;
    for (int n = 1; n <= kPersonSlots; ++n) {
        StoredPerson& p = persons[static_cast<std::size_t>(n - 1)];
        p.birth = Read(profilePath, profile::SlotBirthDateKey(n), QString());
        p.weekday = Read(profilePath, profile::SlotWeekdayKey(n), QString());
        p.name = Read(profilePath, profile::SlotNameKey(n), kEmptySlotName);
    }
    return persons;
}

QString SlotCaption(const StoredPerson& p) {
    if (!p.name.isEmpty()) return p.name;
    return HoldsPerson(p) ? p.birth : kEmptySlotName;
}

namespace {

StoredPerson CurrentPerson(const QString& profilePath) {
    return {Read(profilePath, profile::kBirthDate, QString()), Read(profilePath, profile::kBirthWeekday, QString()),
            Read(profilePath, profile::kName, QStringLiteral("PODSUMOWANIE"))};
}

}  // namespace

std::vector<StoredPerson> StoredPersons(const QString& profilePath) {
    std::vector<StoredPerson> persons;
    const auto add = [&](const StoredPerson& p) {
        if (!HoldsPerson(p)) return;
        for (const StoredPerson& known : persons) {
            // The weekday is not compared, and the entry added first stays with its own spelling
            // of the name.
            if (SameName(known.name, p.name) && known.birth == p.birth) return;
        }
        persons.push_back(p);
    };
    add(CurrentPerson(profilePath));
    for (const StoredPerson& p : ReadPersonSlots(profilePath)) add(p);
    return persons;
}

std::optional<StoredPerson> FindStoredPerson(const QString& profilePath, const QString& name) {
    const QString wanted = name.trimmed();
    // Without this a blank name would match a dated person whose stored name trims to nothing.
    if (wanted.isEmpty()) return std::nullopt;
    const StoredPerson current = CurrentPerson(profilePath);
    // A current person without a date is passed over even when the name fits, so a slot of that
    // name can still be found.
    if (HoldsPerson(current) && SameName(current.name, wanted)) return current;
    for (const StoredPerson& p : ReadPersonSlots(profilePath)) {
        if (HoldsPerson(p) && SameName(p.name, wanted)) return p;
    }
    return std::nullopt;
}

}  // namespace kalvenrum
