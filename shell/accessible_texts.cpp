/*
 * Turns the captions and visible flags of the window's and the dialogs' controls into Polish
 * phrases for a screen reader. There are two ways in: AccessibleTextOf describes one control,
 * recognised mostly by its address, while AnnouncementsOf builds the spoken texts from the state
 * of the whole window. Both reach SpokenValue, the first through CycleText and the second through
 * ReadoutAnnouncement and CycleSentence, so a percentage or a rating is worded alike in either.
 * Nothing here changes a form. The labelledBy pointers handed back point into the form passed in,
 * so the form must outlive the result.
 */
#include "shell/accessible_texts.h"

#include "core/biorhythm/cycle_labels.h"
#include "core/biorhythm/cycles.h"
#include "core/biorhythm/verdict.h"
#include "core/chart/chart.h"
#include "shell/cycle_table.h"
#include "shell/help_texts.h"

#include <QStringList>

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

// Line breaks and runs of blanks inside the caption become one blank and the ends are trimmed, so
// a caption broken over two lines is read as one phrase.
QString Spoken(const QString& caption) { return caption.simplified(); }

// A control that shows its caption under a name of its own, read with the
// caption beside it when it has one.
struct Readout {
    Member member;
    const char* name;
    // Null when no caption stands beside the control; AccessibleTextOf tests this before it
    // applies the pointer to the form.
    Member label = nullptr;
};
// The size must equal the number of entries. With fewer entries the array still compiles, but the
// rest hold null member pointers, which the search in AccessibleTextOf would then apply to the
// form. The same goes for the two tables below.
constexpr std::array<Readout, 11> kReadouts{{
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
    {&Okienko::InneLabel, "Pomoc"},
}};

// Controls named by the text they show: the captions and the notices.
// The cycles' names are so named too (CycleText).
constexpr std::array<Member, 11> kNamedByText{
    &Okienko::D1Label,       &Okienko::D2Label,  &Okienko::DT1Label,       &Okienko::DT2Label,
    &Okienko::WynikLabel,    &Okienko::Freeware, &Okienko::WersjaLabel,    &Okienko::NagrywamLabel,
    &Okienko::KomunikatINFO, &Okienko::DataWyl,  &Okienko::KomunikatLabel,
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

// A control of a cycle's row: "Fizyczny, procent" and so on; the percentage
// adds the tendency and the rating to what it shows, once there is a readout.
std::optional<AccessibleText> CycleText(const Okienko& f, const Control& c) {
    // The control is matched by address, so c has to be a member of f itself; a copy of it would
    // match no row.
    for (const CycleControls& row : kCycleControls) {
        const Control& label = f.*row.label;
        const QString cycle = Spoken(label.caption);
        if (&c == &label) return Named(cycle, cycle);
        // Anything but a visible up arrow counts as falling, even when neither arrow shows. The
        // percentage below therefore uses the tendency only when the row has a rating symbol.
        const QString tendency = (f.*row.up).visible ? QStringLiteral("rośnie") : QStringLiteral("maleje");
        const QString symbol = (f.*row.znak).caption;
        if (&c == &(f.*row.procent)) {
            // A rising cycle whose symbol has level 1 gives "rośnie, plus, dzień umiarkowanie
            // korzystny".
            const QString meaning =
                symbol.isEmpty() ? QString() : tendency + QStringLiteral(", ") + SpokenValue(symbol);
            return AccessibleText{cycle + QStringLiteral(", procent"), SpokenValue(c.caption), meaning, &label};
        }
        if (&c == &(f.*row.znak))
            return AccessibleText{cycle + QStringLiteral(", ocena"), SpokenValue(c.caption), {}, &label};
        // An arrow's text follows from which arrow it is, not from whether it is visible now.
        if (&c == &(f.*row.up))
            return AccessibleText{cycle + QStringLiteral(", tendencja"), QStringLiteral("rośnie"), {}, &label};
        if (&c == &(f.*row.down))
            return AccessibleText{cycle + QStringLiteral(", tendencja"), QStringLiteral("maleje"), {}, &label};
    }
    // No value means that the control belongs to no cycle's row, and AccessibleTextOf goes on to
    // its other tables.
    return std::nullopt;
}

// "linia ciągła: fizyczny, przerywana: emocjonalny, ...": each curve's line
// style and cycle.
QString CurvesSpoken() {
    QStringList curves;
    for (const chart::Curve& curve : chart::kCurves) {
        // Stays empty for a style the switch does not name; a new style needs its own case, or the
        // curve is read without one.
        QString style;
        switch (curve.style) {
        case chart::Style::Continuous: style = QStringLiteral("ciągła"); break;
        case chart::Style::Dashed: style = QStringLiteral("przerywana"); break;
        case chart::Style::Dotted: style = QStringLiteral("punktowa"); break;
        }
        curves << style + QStringLiteral(": ") + QString::fromUtf8(TraitsOf(curve.cycle).name);
    }
    return QStringLiteral("linia ") + curves.join(QStringLiteral(", "));
}

// Unlike Spoken, this leaves blanks and line breaks inside the caption as they are; the conversion
// dialog's captions go through it.
QString Trimmed(const QString& caption) { return caption.trimmed(); }

// The rating symbols in words, worst first, as the legend explains them.
constexpr std::array<const char*, 7> kRatingWords{
    "trzy minusy, najgorszy dzień w cyklu",   "dwa minusy, niekorzystny dzień",
    "minus, dzień umiarkowanie niekorzystny", "zero, wartość neutralna",
    "plus, dzień umiarkowanie korzystny",     "dwa plusy, dzień korzystny",
    "trzy plusy, maksimum sprawności",
};

// Tells the control's own flag and not that of any panel around it, which is why AnnouncementsOf
// asks for both Inne and InneLabel.
bool Shows(const Control& c) { return c.visible; }

// "Fizyczny minus 62,3%, maleje, ocena: ..." for one cycle's row.
QString CycleSentence(const Okienko& f, const CycleControls& row) {
    QString s = Spoken((f.*row.label).caption) + QLatin1Char(' ') + SpokenValue((f.*row.procent).caption);
    const QString& symbol = (f.*row.znak).caption;
    // Without a symbol the sentence ends after the percentage, since the arrows would otherwise be
    // read as "maleje" by default.
    if (!symbol.isEmpty()) {
        s += (f.*row.up).visible ? QStringLiteral(", rośnie") : QStringLiteral(", maleje");
        s += QStringLiteral(", ocena ") + SpokenValue(symbol);
    }
    return s;
}

}  // namespace

QString SpokenValue(const QString& shown) {
    const QString t = shown.trimmed();
    // Ratings are tried before signs. Levels run from -3 to 3 and are shifted by 3 into the table:
    // -3 takes entry 0, the worst day, 0 takes entry 3 and 3 takes entry 6.
    if (const std::optional<int> level = RatingLevel(t))
        return QString::fromUtf8(kRatingWords[std::size_t(*level + 3)]);
    // A sign counts only with a digit right after it: "+73,1%" becomes "plus 73,1%", while a lone
    // "-" or a sign before a letter is returned as it came. The size test also keeps at(1) within
    // the text.
    if (t.size() > 1 && t.at(1).isDigit()) {
        const QChar sign = t.at(0);
        // The minus may be a plain hyphen, an en dash (U+2013) or the minus sign (U+2212).
        if (sign == QLatin1Char('-') || sign == QChar(0x2013) || sign == QChar(0x2212))
            return QStringLiteral("minus ") + t.mid(1);
        if (sign == QLatin1Char('+')) return QStringLiteral("plus ") + t.mid(1);
    }
    // The untrimmed original goes back, so blanks around an unsigned value are kept.
    return shown;
}

QString KeyboardKeysText() {
    return QStringLiteral(
        "Bez myszy: Alt+H podpowiedź do kolejnego pola, Alt+J dni do spotkania cykli, Alt+T plik pomocy, "
        "Alt+F warunki programu, Alt+V dane twórców, Alt+G dedykacja, z Shift pozdrowienia, "
        "Alt+R powtarza ostatni komunikat.");
}

QString ReadoutAnnouncement(const WindowModel& model) {
    const Okienko& f = model.form();
    // The birth date comes first in the sentence; while it is hidden or empty there is nothing to
    // announce, not even a computation date.
    if (!Shows(f.D1) || f.D1.caption.isEmpty()) return {};
    QStringList parts;
    auto add = [&parts](const Control& label, const Control& value, const Control& weekday) {
        QString s = Spoken(label.caption) + QLatin1Char(' ') + Spoken(value.caption);
        // An empty weekday is left out together with the blank before it.
        if (!weekday.caption.isEmpty()) s += QLatin1Char(' ') + Spoken(weekday.caption);
        parts.push_back(s);
    };
    add(f.D1Label, f.D1, f.DT1);
    if (!f.D2.caption.isEmpty()) add(f.D2Label, f.D2, f.DT2);
    // The flag comes from the model, but the words are taken from the captions, so what is spoken
    // matches what the form holds.
    if (model.readout().computed) {
        parts.push_back(Spoken(f.WynikLabel.caption) + QLatin1Char(' ') + Spoken(f.Wynik.caption));
        for (const CycleControls& row : kCycleControls) parts.push_back(CycleSentence(f, row));
        const auto rating = [&f](Cycle c) { return (f.*ControlsOf(c).znak).caption; };
        // When the three symbols give no verdict, this part is left out and the sentence ends with
        // the last cycle.
        if (auto verdict = VerdictFor(rating(Cycle::Physical), rating(Cycle::Emotional), rating(Cycle::Intellectual)))
            parts.push_back(QStringLiteral("Charakterystyka dnia: ") + Spoken(*verdict));
    }
    return parts.join(QStringLiteral(". "));
}

std::vector<QString> AnnouncementsOf(const WindowModel& model) {
    const Okienko& f = model.form();
    const bool asking = Shows(f.PytajPanel);
    const bool message = Shows(f.KomunikatPanel);
    // The label being visible is not enough: with an empty caption nothing is being reported, and
    // the readout is not held back.
    const bool writing = Shows(f.NagrywamLabel) && !f.NagrywamLabel.caption.isEmpty();
    // A text's place tells its kind, so kinds with nothing to say keep an empty string instead of
    // being dropped. A new kind needs a larger size here.
    std::vector<QString> said(5);
    // The readout once nothing covers it: after every computation, after a
    // question or message is done with.
    if (!asking && !message && !writing && Shows(f.FizProcent)) said[0] = ReadoutAnnouncement(model);
    // The kinds are filled independently: a question and a message showing together are both
    // returned, and either one silences the readout.
    if (asking) said[1] = Spoken(f.PytajLabel.caption);
    if (message) said[2] = Spoken(f.KomunikatLabel.caption);
    if (writing) said[3] = Spoken(f.NagrywamLabel.caption);
    if (Shows(f.Inne) && Shows(f.InneLabel) && !f.InneLabel.caption.isEmpty()) {
        // The pop-up help does not hold back the readout, so both may be filled at once.
        said[4] = Spoken(f.InneLabel.caption);
        // The instructions name the keys the mouse's part needs.
        if (f.InneLabel.caption == InstructionText()) said[4] += QLatin1Char(' ') + KeyboardKeysText();
    }
    return said;
}

// The cycle rows are asked first, then the tables, then the single controls. A control that
// matches nothing gets an empty name, which marks it as decoration, so a new control with
// something to say must be added to one of these.
AccessibleText AccessibleTextOf(const Okienko& f, const Control& c) {
    if (auto cycle = CycleText(f, c)) return *cycle;
    if (&c == &f.Procenty) {
        AccessibleText t = Named(QStringLiteral("Postęp nagrywania"), Spoken(c.caption));
        t.progress = true;
        return t;
    }
    for (const Readout& r : kReadouts) {
        if (&c == &(f.*r.member)) {
            return Named(QString::fromUtf8(r.name), Spoken(c.caption), r.label ? &(f.*r.label) : nullptr);
        }
    }
    // Name and text are the same here, as these controls have no name apart from their caption.
    for (Member m : kNamedByText) {
        if (&c == &(f.*m)) return Named(Spoken(c.caption), Spoken(c.caption));
    }
    // The text stays empty: a picture button's words are in its picture, so the name carries them.
    for (const auto& [member, name] : kButtons) {
        if (&c == &(f.*member)) return Named(QString::fromUtf8(name));
    }
    if (&c == &f.Wykres) {
        return Named(QStringLiteral("Wykres biorytmów"), {}, nullptr,
                     CurvesSpoken() + QStringLiteral("; pionowa linia: ") + f.DataWyl.caption);
    }
    // The message panel holds the messages and the exit question: an alert.
    if (&c == &f.KomunikatPanel) {
        AccessibleText t = Named(QStringLiteral("Komunikat"), Spoken(f.KomunikatLabel.caption));
        t.alert = true;
        return t;
    }
    // The question's panel only holds it: the reader hears the question from
    // the answer box's name.
    if (&c == &f.PytajPanel) return {};
    // The answer box is named by its question, which is its label's name too.
    if (&c == &f.PytajText) return Named(Spoken(f.PytajLabel.caption), c.caption, &f.PytajLabel);
    // Gets the same name as the answer box, both built from this caption.
    if (&c == &f.PytajLabel) return Named(Spoken(c.caption), Spoken(c.caption));
    if (&c == &f.Tessware) return Named(QStringLiteral("Zapis i odczyt osoby"), Spoken(c.caption));
    if (&c == &f.Logo) return Named(QStringLiteral("Kalvenrum"));
    return {};
}

AccessibleText AccessibleTextOf(const Standard& f, const Control& c) {
    if (&c == &f.Label1 || &c == &f.Label2 || &c == &f.Label3) return Named(Trimmed(c.caption), Trimmed(c.caption));
    // The typed text is passed on untouched, blanks included; only the name taken from the label
    // is trimmed.
    if (&c == &f.Text1) return Named(Trimmed(f.Label1.caption), c.caption, &f.Label1);
    if (&c == &f.Text2) return Named(Trimmed(f.Label2.caption), c.caption, &f.Label2);
    if (&c == &f.Panel3D5) {
        AccessibleText t = Named(Trimmed(f.Label3.caption), {}, &f.Label3);
        t.group = true;
        return t;
    }
    // A control may come without a design, so that is tested before its kind is read.
    if (c.design && (c.design->kind == ControlKind::OptionButton || c.design->kind == ControlKind::PushButton)) {
        return Named(c.caption);
    }
    return {};
}

AccessibleText AccessibleTextOf(const Uzytkownicy& f, const Control& c) {
    // The name field has no caption beside it: its name is the one the layout
    // proposes in it.
    if (&c == &f.Text1) return Named(QString::fromUtf8(c.design->caption), c.caption);
    if (&c == &f.Panel3D2) {
        AccessibleText t = Named(QStringLiteral("Zapisane osoby"));
        t.group = true;
        return t;
    }
    // The order gives each option its spoken position, so it has to follow the order of the places
    // in the list.
    const std::array<const Control*, kPersonSlots> places{&f.Option3D1, &f.Option3D2, &f.Option3D3, &f.Option3D4,
                                                          &f.Option3D5, &f.Option3D6, &f.Option3D7, &f.Option3D8};
    // Must run before the general button test below, which would give an option button its caption
    // without the position. The third place, i = 2, is described as "3 z " followed by the number
    // of slots.
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (&c == places[i]) {
            return Named(c.caption, {}, nullptr,
                         QString::number(i + 1) + QStringLiteral(" z ") + QString::number(kPersonSlots));
        }
    }
    if (c.design && (c.design->kind == ControlKind::OptionButton || c.design->kind == ControlKind::PushButton)) {
        return Named(c.caption);
    }
    return {};
}

}  // namespace kalvenrum
