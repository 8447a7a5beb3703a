// The main readout: filling it from a recomputation, the no-data readout and
// the return from the summary and chart screens.
#include "shell/window_model.h"

#include "core/biorhythm/cycles.h"
#include "core/biorhythm/forecast.h"
#include "shell/cycle_table.h"
#include "shell/screens.h"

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
    readout_.computed = false;
    form.Wynik.caption = kNoData;
    for (const CycleControls& c : kCycleControls) {
        (form.*c.znak).caption.clear();
        (form.*c.procent).caption = kNoData;
        readout_.cycles[static_cast<std::size_t>(c.cycle)].text = kNoData;
    }
}

void WindowModel::Recompute() {
    RecomputeResult r = ComputeReadout(form.D1.caption, form.D2.caption, screen_.view == ViewMode::Readout,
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

    readout_.computed = true;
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
        cycle.text = std::move(reading.percentText);
        (form.*controls.procent).caption = cycle.text;
        (form.*controls.znak).caption = cycle.rating;
    }
    if (!report_.writing) platform_.Repaint();
}

WindowModel::ReadoutView WindowModel::readoutView() const {
    return {form.D1.caption,
            form.DT1.caption,
            form.D2.caption,
            form.DT2.caption,
            form.Wynik.caption,
            readout_,
            AverageText(readout_.wholes())};
}

void WindowModel::RestoreMainScreen() {
    form.WykresBtn.visible = false;

    SetVisible(form, kSummaryShown, false);
    form.OKBtnKom.visible = false;
    PutBackInPlace(form.OKBtnKom);

    for (const ScreenSwap& s : kScreenSwaps) {
        if (s.shownOnReturn) (form.*s.member).visible = true;
    }
    SetVisible(form, kCyclePartsShownOnReturn, true);
    for (const CycleControls& c : kCycleControls)
        ShowArrow(form, c, readout_.cycles[static_cast<std::size_t>(c.cycle)].rising);
    PutBackInPlace(form.PodsumujBtn);
}

}  // namespace kalvenrum
