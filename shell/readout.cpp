// The main readout: filling it from a recomputation, the no-data readout and
// the return from the summary and chart screens.
#include "shell/window_model.h"

#include "core/biorhythm/cycles.h"

#include <array>

namespace kalvenrum {
namespace {

struct CycleControls {
    OkienkoMember procent;
    OkienkoMember znak;
    OkienkoMember up;
    OkienkoMember down;
};

constexpr std::array<CycleControls, 3> kCycleControls{{
    {&Okienko::FizProcent, &Okienko::FizZnak, &Okienko::FizUp, &Okienko::FizDown},
    {&Okienko::EmoProcent, &Okienko::EmoZnak, &Okienko::EmoUp, &Okienko::EmoDown},
    {&Okienko::IntProcent, &Okienko::IntZnak, &Okienko::IntUp, &Okienko::IntDown},
}};

// Where the layout puts the control; the summary and the chart move some.
void PutBackInPlace(Control& c) {
    c.left = c.design->left;
    c.top = c.design->top;
}

void ShowArrow(Okienko& form, const CycleControls& c, Flag trend) {
    (form.*c.up).visible = trend != 0;
    (form.*c.down).visible = trend == 0;
}

}  // namespace

void WindowModel::SetNoDataReadout() {
    form.Wynik.caption = kNoData;
    for (const CycleControls& c : kCycleControls) {
        (form.*c.znak).caption.clear();
        (form.*c.procent).caption = kNoData;
    }
}

void WindowModel::Recompute() {
    RecomputeResult r = ComputeReadout(form.D1.caption, form.D2.caption, ViewMode == view_mode::kReadout,
                                       [this] { return platform_.Today(); });

    if (r.birthCorrected) {
        form.D1.caption = r.birthText;
        form.DT1.caption = r.birthWeekday;
        if (r.birthDate) BirthDate = *r.birthDate;
    }
    if (r.computationCorrected) {
        form.D2.caption = r.computationText;
        form.DT2.caption = r.computationWeekday;
        if (r.computationDate) ComputationDate = *r.computationDate;
    }
    if (r.noDataReadout) SetNoDataReadout();
    if (!r.message.isEmpty())
        ShowMessage(r.message, r.datesOutOfOrder ? MessageKind::DatesOutOfOrder : MessageKind::Refusal);
    if (!r.computed) return;

    DayOfLife = r.dayOfLife;
    form.Wynik.caption = QString::number(r.dayOfLife);

    const std::array<double*, 3> values{&FizValue, &EmoValue, &IntValue};
    const std::array<QString*, 3> wholes{&FizWhole, &EmoWhole, &IntWhole};
    const std::array<Flag*, 3> trends{&FizTrend, &EmoTrend, &IntTrend};
    const std::array<QString*, 3> ratings{&FizRating, &EmoRating, &IntRating};
    for (std::size_t i = 0; i < 3; ++i) {
        const CycleReading& reading = r.cycles[i];
        *values[i] = reading.value;
        *wholes[i] = QString::number(reading.whole);
        // On the summary and chart screens the arrows stay as they are.
        if (r.tendenciesDecided) {
            *trends[i] = reading.rising ? 1 : 0;
            ShowArrow(form, kCycleControls[i], *trends[i]);
        }
        if (reading.rating) *ratings[i] = *reading.rating;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        (form.*kCycleControls[i].procent).caption = std::move(r.cycles[i].percentText);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        (form.*kCycleControls[i].znak).caption = *ratings[i];
    }
    if (!ReportWriting) platform_.Repaint();
}

void WindowModel::RestoreMainScreen() {
    form.WykresBtn.visible = false;

    form.FizPodklad.visible = true;
    form.EmoPodklad.visible = true;
    form.IntPodklad.visible = true;
    const std::array<Flag, 3> trends{FizTrend, EmoTrend, IntTrend};
    for (std::size_t i = 0; i < 3; ++i) ShowArrow(form, kCycleControls[i], trends[i]);

    for (Control* c : {&form.PodsumujTytul, &form.PodsumujPanel, &form.PodsumujLabelL, &form.PodsumujLabelP,
                       &form.PodsumujLabelD, &form.OKBtnKom}) {
        c->visible = false;
    }
    PutBackInPlace(form.OKBtnKom);

    for (Control* c : {&form.Freeware,
                       &form.D1,
                       &form.D1Btn,
                       &form.D1Label,
                       &form.D2,
                       &form.D2Btn,
                       &form.D2Label,
                       &form.DoPlikuBtn,
                       &form.DT1,
                       &form.DT1Label,
                       &form.DT2,
                       &form.DT2Label,
                       &form.DzisBtn,
                       &form.FizLabel,
                       &form.FizZnak,
                       &form.FizProcent,
                       &form.EmoLabel,
                       &form.EmoZnak,
                       &form.EmoProcent,
                       &form.IntLabel,
                       &form.IntZnak,
                       &form.IntProcent,
                       &form.Logo,
                       &form.PoprzedniBtn,
                       &form.NastepnyBtn,
                       &form.PoprzMscBtn,
                       &form.NastMscBtn,
                       &form.Tessware,
                       &form.PodsumujBtn,
                       &form.PomocBtn,
                       &form.WersjaLabel,
                       &form.WyjscieBtn,
                       &form.Wynik,
                       &form.WynikLabel,
                       &form.LiniaSzaraPozioma,
                       &form.LiniaBialaPozioma,
                       &form.LiniaSzaraPionowa,
                       &form.LiniaBialaPionowa}) {
        c->visible = true;
    }
    PutBackInPlace(form.PodsumujBtn);
}

}  // namespace kalvenrum
