// The texts of the summary screen, built from the readout captions.
#pragma once

#include "core/biorhythm/cycles.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kalvenrum {

struct SummaryInput {
    QString d1, dt1, d2, dt2;  // date panels and weekday panels
    QString wynik;             // day of life caption
    struct CycleLine {
        QString procent;      // the percentage panel's caption
        bool rising = false;  // the up arrow visible
    };
    std::array<CycleLine, kCycleCount> cycles{};  // in the order of the cycle table
    QString verdict;                              // the stored verdict
};

struct SummaryTexts {
    QString left;    // PodsumujLabelL: the label column
    QString right;   // PodsumujLabelP: the value column
    QString footer;  // PodsumujLabelD: the forecast line
};

SummaryTexts BuildSummaryTexts(const SummaryInput& in);

// Genitive month names with a blank on each side, index 0 = January.
const QStringList& MonthGenitive();
// "Środa, 5 Marca 1975 roku" from a weekday panel and a date panel text.
QString SummaryDateLine(const QString& weekday, const QString& dateText);

// The caption of PodsumujTytul: a dedication line for two fixed birth dates,
// the person's name framed by dashes, or "------     PODSUMOWANIE     ------".
QString SummaryHeader(const QString& d1, const QString& personName);

}  // namespace kalvenrum
