#include "accessible_texts.h"

#include <array>

namespace kalvenrum {
namespace {

using Member = Control Okienko::*;

struct Named {
    Member member;
    const char* name;
};

// Controls that show one caption under a name of their own.
constexpr std::array<Named, 14> kReadouts{{
    {&Okienko::D1, "Data urodzenia"},
    {&Okienko::DT1, "Dzień tygodnia urodzenia"},
    {&Okienko::D2, "Data biorytmu"},
    {&Okienko::DT2, "Dzień tygodnia biorytmu"},
    {&Okienko::Wynik, "Dzień życia"},
    {&Okienko::PodsumujTytul, "Tytuł"},
    {&Okienko::PodsumujLabelL, "Podsumowanie"},
    {&Okienko::PodsumujLabelP, "Podsumowanie, ciąg dalszy"},
    {&Okienko::PodsumujLabelD, "Charakterystyka dnia"},
    {&Okienko::PytajLabel, "Pytanie"},
    {&Okienko::PytajText, "Odpowiedź"},
    {&Okienko::KomunikatLabel, "Komunikat"},
    {&Okienko::InneLabel, "Pomoc"},
    {&Okienko::Procenty, "Postęp nagrywania"},
}};

// The picture buttons, by the words their pictures show.
constexpr std::array<Named, 17> kButtons{{
    {&Okienko::D1Btn, "Data urodzenia"},
    {&Okienko::D2Btn, "Data biorytmu"},
    {&Okienko::DzisBtn, "Dzisiaj"},
    {&Okienko::PodsumujBtn, "Podsumuj"},
    {&Okienko::DoPlikuBtn, "Do pliku"},
    {&Okienko::PoprzedniBtn, "Dzień poprzedni"},
    {&Okienko::NastepnyBtn, "Dzień następny"},
    {&Okienko::PoprzMscBtn, "Miesiąc poprzedni"},
    {&Okienko::NastMscBtn, "Miesiąc następny"},
    {&Okienko::PomocBtn, "Pomoc"},
    {&Okienko::WyjscieBtn, "Wyjście"},
    {&Okienko::TakBtn, "Tak"},
    {&Okienko::NieBtn, "Nie"},
    {&Okienko::OKBtn, "OK"},
    {&Okienko::AnulujBtn, "Anuluj"},
    {&Okienko::OKBtnKom, "OK"},
    {&Okienko::WykresBtn, "Wykres"},
}};

struct CycleRow {
    Member label, percent, up, symbol;
};
constexpr std::array<CycleRow, 3> kCycleRows{{
    {&Okienko::FizLabel, &Okienko::FizProcent, &Okienko::FizUp, &Okienko::FizZnak},
    {&Okienko::EmoLabel, &Okienko::EmoProcent, &Okienko::EmoUp, &Okienko::EmoZnak},
    {&Okienko::IntLabel, &Okienko::IntProcent, &Okienko::IntUp, &Okienko::IntZnak},
}};

QString Spoken(const QString& caption) { return caption.simplified(); }

// "+73,1%, rośnie, ++"; without a readout only what the panels show.
QString CycleValue(const Okienko& f, const CycleRow& row) {
    const QString percent = (f.*row.percent).caption;
    const QString symbol = (f.*row.symbol).caption;
    if (symbol.isEmpty()) return percent;
    const QString tendency = (f.*row.up).visible ? QStringLiteral("rośnie") : QStringLiteral("maleje");
    return percent + QStringLiteral(", ") + tendency + QStringLiteral(", ") + symbol;
}

}  // namespace

AccessibleText AccessibleTextOf(const Okienko& f, const Control& c) {
    for (const CycleRow& row : kCycleRows) {
        if (&c == &(f.*row.label) || &c == &(f.*row.percent) || &c == &(f.*row.symbol)) {
            return {Spoken((f.*row.label).caption), CycleValue(f, row)};
        }
        if (&c == &(f.*row.up)) return {QStringLiteral("Tendencja"), QStringLiteral("rośnie")};
    }
    if (&c == &f.FizDown || &c == &f.EmoDown || &c == &f.IntDown) {
        return {QStringLiteral("Tendencja"), QStringLiteral("maleje")};
    }
    for (const Named& n : kReadouts) {
        if (&c == &(f.*n.member)) return {QString::fromUtf8(n.name), Spoken(c.caption)};
    }
    for (const Named& n : kButtons) {
        if (&c == &(f.*n.member)) return {QString::fromUtf8(n.name), QString()};
    }
    if (&c == &f.Wykres) {
        return {QStringLiteral("Wykres biorytmów"),
                QStringLiteral("linia ciągła: fizyczny, przerywana: emocjonalny, punktowa: intelektualny; "
                               "pionowa linia: ") + f.DataWyl.caption};
    }
    // The panels speak for the prompt and the message they hold.
    if (&c == &f.PytajPanel) return {QStringLiteral("Pytanie"), Spoken(f.PytajLabel.caption)};
    if (&c == &f.KomunikatPanel) return {QStringLiteral("Komunikat"), Spoken(f.KomunikatLabel.caption)};
    if (&c == &f.Tessware) return {QStringLiteral("Zapis i odczyt osoby"), Spoken(c.caption)};
    if (&c == &f.Freeware || &c == &f.WersjaLabel || &c == &f.NagrywamLabel) {
        return {Spoken(c.caption), QString()};
    }
    return {};
}

}  // namespace kalvenrum
