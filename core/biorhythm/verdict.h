// The day verdict: one of 34 sentences chosen by the three rating symbols.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kalvenrum {

inline const QString kBrakDanych = QStringLiteral("BRAK DANYCH");

// The 34 sentences, index 0 = sentence 1 (the worst).
const QStringList& VerdictTexts();
// The sentence number (1..34) for the ratings of the three cycles, the three
// exceptions first; nullopt when a rating is not one of the seven symbols.
std::optional<int> VerdictNumber(const QString& fiz, const QString& emo, const QString& intl);
std::optional<QString> VerdictFor(const QString& fiz, const QString& emo, const QString& intl);

}  // namespace kalvenrum
