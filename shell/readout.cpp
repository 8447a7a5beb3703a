// The main readout: filling it from a recomputation, the no-data readout and
// the return from the summary and chart screens.
#include "shell/window_model.h"

#include "core/biorhythm/cycles.h"
#include "shell/cycle_table.h"

#include <array>

namespace kalvenrum {
namespace {

// Where the layout puts the control; the summary and the chart move some.
void PutBackInPlace(Control& c) {
    c.left = c.design->left;
    c.top = c.design->top;
}

void ShowArrow(Okienko& form, const CycleControls& c, bool rising) {
    (form.*c.up).visible = rising;
    (form.*c.down).visible = !rising;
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
        if (r.birthDate) readout_.birthDate = *r.birthDate;
    }
    if (r.computationCorrected) {
        form.D2.caption = r.computationText;
        form.DT2.caption = r.computationWeekday;
        if (r.computationDate) readout_.computationDate = *r.computationDate;
    }
    if (r.noDataReadout) SetNoDataReadout();
    if (!r.message.isEmpty())
        ShowMessage(r.message, r.datesOutOfOrder ? MessageKind::DatesOutOfOrder : MessageKind::Refusal);
    if (!r.computed) return;

    readout_.dayOfLife = r.dayOfLife;
    form.Wynik.caption = QString::number(r.dayOfLife);

    for (const CycleControls& controls : kCycleControls) {
        const std::size_t i = static_cast<std::size_t>(controls.cycle);
        CycleReading& reading = r.cycles[i];
        CycleReadout& cycle = readout_.cycles[i];
        cycle.value = reading.value;
        cycle.whole = reading.whole;
        // On the summary and chart screens the arrows stay as they are.
        if (r.tendenciesDecided) {
            cycle.rising = reading.rising;
            ShowArrow(form, controls, cycle.rising);
        }
        if (reading.rating) cycle.rating = *reading.rating;
        (form.*controls.procent).caption = std::move(reading.percentText);
        (form.*controls.znak).caption = cycle.rating;
    }
    if (!ReportWriting) platform_.Repaint();
}

void WindowModel::RestoreMainScreen() {
    form.WykresBtn.visible = false;

    for (const CycleControls& c : kCycleControls) {
        (form.*c.podklad).visible = true;
        ShowArrow(form, c, readout_.cycles[static_cast<std::size_t>(c.cycle)].rising);
    }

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
    SetVisible(form, std::array<CyclePart, 3>{&CycleControls::label, &CycleControls::znak, &CycleControls::procent},
               true);
    PutBackInPlace(form.PodsumujBtn);
}

}  // namespace kalvenrum
