// The profile's section and keys, and the one way the window writes to it.
#pragma once

#include "core/persons/profile_file.h"

#include <QString>

namespace kalvenrum {

struct CompanionPaths;

namespace profile {

inline const QString kSection = QStringLiteral("Kalvo");
inline const QString kBirthDate = QStringLiteral("Data");
inline const QString kBirthWeekday = QString::fromUtf8("DzieńTygodnia");
inline const QString kName = QStringLiteral("Osoba");
inline const QString kLastListedName = QStringLiteral("Osoba8");
inline const QString kLeft = QStringLiteral("Left");
inline const QString kTop = QStringLiteral("Top");

// Writes the keys into the profile's section in one replacement of the file,
// creating the user's configuration folder first when the profile lives
// there. A failed write goes unnoticed; the file is then as it was.
void Store(const CompanionPaths& paths, const ProfileEntries& entries);

}  // namespace profile
}  // namespace kalvenrum
