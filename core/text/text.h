// Small text helpers shared by every subsystem.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kalvenrum {

// Carriage return and line feed: every multi-line text joins its lines with it.
inline const QString LineBreak = QStringLiteral("\r\n");
// 35 characters "-".
inline const QString SeparatorLine = QString(35, QLatin1Char('-'));

// Joins lines with LineBreak.
QString JoinLines(const QStringList& lines);

// The number at the start of a text: an optional sign followed by digits,
// 0 when there is none ("-999" gives -999, "12ab" gives 12, "x" gives 0).
// Values beyond the range of an int saturate.
long long LeadingNumber(QStringView text);

}  // namespace kalvenrum
