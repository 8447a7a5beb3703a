#include "shell/accessible_texts.h"

#include <array>
#include <optional>
#include <utility>

namespace kalvenrum {
namespace {

// A control's accessible text from its parts; what is not given stays empty.
AccessibleText Named(QString name, QString text = {}, const Control* labelledBy = nullptr, QString description = {}) {
    AccessibleText t;
    t.name = std::move(name);
    t.text = std::move(text);
    t.description = std::move(description);
    t.labelledBy = labelledBy;
    return t;
}

using Member = Control Okienko::*;

QString Spoken(const QString& caption) { return caption.simplified(); }

// A control that shows its caption under a name of its own, read with the
// caption beside it when it has one.
struct Readout {
    Member member;
    const char* name;
    Member label = nullptr;
};
constexpr std::array<Readout, 14> kReadouts{{
    {&Okienko::D1, "Data urodzenia", &Okienko::D1Label},
    {&Okienko::DT1, "Dzień tygodnia urodzenia", &Okienko::DT1Label},
    {&Okienko::D2, "Data biorytmu", &Okienko::D2Label},
    {&Okienko::DT2, "Dzień tygodnia biorytmu", &Okienko::DT2Label},
    {&Okienko::Wynik, "Dzień życia", &Okienko::WynikLabel},
    {&Okienko::PodsumujTytul, "Tytuł"},
    {&Okienko::PodsumujLabelL, "Podsumowanie"},
    {&Okienko::PodsumujLabelP, "Podsumowanie, ciąg dalszy"},
    {&Okienko::PodsumujLabelD, "Charakterystyka dnia"},
    {&Okienko::DiagLabel, "Charakterystyka dnia"},
    {&Okienko::PytajLabel, "Pytanie"},
    {&Okienko::PytajText, "Odpowiedź", &Okienko::PytajLabel},
    {&Okienko::InneLabel, "Pomoc"},
    {&Okienko::Procenty, "Postęp nagrywania"},
}};

// Controls named by the text they show: the captions and the notices.
constexpr std::array<Member, 14> kNamedByText{
    &Okienko::D1Label,    &Okienko::D2Label,        &Okienko::DT1Label,      &Okienko::DT2Label,
    &Okienko::WynikLabel, &Okienko::FizLabel,       &Okienko::EmoLabel,      &Okienko::IntLabel,
    &Okienko::Freeware,   &Okienko::WersjaLabel,    &Okienko::NagrywamLabel, &Okienko::KomunikatINFO,
    &Okienko::DataWyl,    &Okienko::KomunikatLabel,
};

// The picture buttons, by the words their pictures show.
constexpr std::array<std::pair<Member, const char*>, 17> kButtons{{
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
    {&Okienko::OKBtnKom, "OK, powrót do ekranu głównego"},
    {&Okienko::WykresBtn, "Wykres"},
}};

struct CycleRow {
    Member label, percent, symbol, up, down;
};
constexpr std::array<CycleRow, 3> kCycleRows{{
    {&Okienko::FizLabel, &Okienko::FizProcent, &Okienko::FizZnak, &Okienko::FizUp, &Okienko::FizDown},
    {&Okienko::EmoLabel, &Okienko::EmoProcent, &Okienko::EmoZnak, &Okienko::EmoUp, &Okienko::EmoDown},
    {&Okienko::IntLabel, &Okienko::IntProcent, &Okienko::IntZnak, &Okienko::IntUp, &Okienko::IntDown},
}};

// A control of a cycle's row: "Fizyczny, procent" and so on; the percentage
// adds the tendency and the rating to what it shows, once there is a readout.
std::optional<AccessibleText> CycleText(const Okienko& f, const Control& c) {
    for (const CycleRow& row : kCycleRows) {
        const Control& label = f.*row.label;
        const QString cycle = Spoken(label.caption);
        const QString tendency = (f.*row.up).visible ? QStringLiteral("rośnie") : QStringLiteral("maleje");
        const QString symbol = (f.*row.symbol).caption;
        if (&c == &(f.*row.percent)) {
            const QString meaning = symbol.isEmpty() ? QString() : tendency + QStringLiteral(", ") + symbol;
            return AccessibleText{cycle + QStringLiteral(", procent"), c.caption, meaning, &label};
        }
        if (&c == &(f.*row.symbol)) return AccessibleText{cycle + QStringLiteral(", ocena"), c.caption, {}, &label};
        if (&c == &(f.*row.up))
            return AccessibleText{cycle + QStringLiteral(", tendencja"), QStringLiteral("rośnie"), {}, &label};
        if (&c == &(f.*row.down))
            return AccessibleText{cycle + QStringLiteral(", tendencja"), QStringLiteral("maleje"), {}, &label};
    }
    return std::nullopt;
}

QString Trimmed(const QString& caption) { return caption.trimmed(); }

}  // namespace

AccessibleText AccessibleTextOf(const Okienko& f, const Control& c) {
    if (auto cycle = CycleText(f, c)) return *cycle;
    for (const Readout& r : kReadouts) {
        if (&c == &(f.*r.member)) {
            return Named(QString::fromUtf8(r.name), Spoken(c.caption), r.label ? &(f.*r.label) : nullptr);
        }
    }
    for (Member m : kNamedByText) {
        if (&c == &(f.*m)) return Named(Spoken(c.caption), Spoken(c.caption));
    }
    for (const auto& [member, name] : kButtons) {
        if (&c == &(f.*member)) return Named(QString::fromUtf8(name));
    }
    if (&c == &f.Wykres) {
        return Named(QStringLiteral("Wykres biorytmów"), {}, nullptr,
                     QStringLiteral("linia ciągła: fizyczny, przerywana: emocjonalny, punktowa: intelektualny; "
                                    "pionowa linia: ") +
                         f.DataWyl.caption);
    }
    // The message panel holds the messages and the exit question: an alert.
    if (&c == &f.KomunikatPanel) {
        AccessibleText t = Named(QStringLiteral("Komunikat"), Spoken(f.KomunikatLabel.caption));
        t.alert = true;
        return t;
    }
    if (&c == &f.PytajPanel) return Named(QStringLiteral("Pytanie"), Spoken(f.PytajLabel.caption));
    if (&c == &f.Tessware) return Named(QStringLiteral("Zapis i odczyt osoby"), Spoken(c.caption));
    if (&c == &f.Logo) return Named(QStringLiteral("Kalvenrum"));
    return {};
}

AccessibleText AccessibleTextOf(const Standard& f, const Control& c) {
    if (&c == &f.Label1 || &c == &f.Label2 || &c == &f.Label3) return Named(Trimmed(c.caption), Trimmed(c.caption));
    if (&c == &f.Text1) return Named(Trimmed(f.Label1.caption), c.caption, &f.Label1);
    if (&c == &f.Text2) return Named(Trimmed(f.Label2.caption), c.caption, &f.Label2);
    if (&c == &f.Panel3D5) return Named(Trimmed(f.Label3.caption), {}, &f.Label3);
    if (c.design && (c.design->kind == ControlKind::OptionButton || c.design->kind == ControlKind::PushButton)) {
        return Named(c.caption);
    }
    return {};
}

AccessibleText AccessibleTextOf(const Uzytkownicy& f, const Control& c) {
    // The name field has no caption beside it: its name is the one the layout
    // proposes in it.
    if (&c == &f.Text1) return Named(QString::fromUtf8(c.design->caption), c.caption);
    if (c.design && (c.design->kind == ControlKind::OptionButton || c.design->kind == ControlKind::PushButton)) {
        return Named(c.caption);
    }
    return {};
}

}  // namespace kalvenrum
