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
    // Only the position goes back, not size or visibility. The control must have its design set,
    // as the pointer is used unchecked.
    c.left = c.design->left;
    c.top = c.design->top;
}

void ShowArrow(Okienko& form, const CycleControls& c, bool rising) {
    (form.*c.up).visible = rising;
    (form.*c.down).visible = !rising;
}

}  // namespace

// Values, ratings and directions of the last computation stay in readout_, so a reader must test
// computed before relying on them.
void WindowModel::SetNoDataReadout() {
    readout_.computed = false;
    form_.Wynik.caption = kNoData;
    for (const CycleControls& c : kCycleControls) {
        (form_.*c.znak).caption.clear();
        (form_.*c.procent).caption = kNoData;
        readout_.cycles[static_cast<std::size_t>(c.cycle)].text = kNoData;
    }
}

// Applies the result of ComputeReadout in a fixed order: corrected dates, the no-data readout, the
// message, then the figures. The corrections come before the early return, so they reach the form
// even when nothing could be computed.
void WindowModel::Recompute() {
    RecomputeResult r = ComputeReadout(form_.D1.caption, form_.D2.caption, screen_.view == ViewMode::Readout,
                                       [this] { return platform_.Today(); });

    if (r.birthCorrected) {
        form_.D1.caption = r.birthText;
        form_.DT1.caption = r.birthWeekday;
        if (r.birthDate) readout_.birthDate = *r.birthDate;
    }
    if (r.computationCorrected) {
        form_.D2.caption = r.computationText;
        form_.DT2.caption = r.computationWeekday;
        if (r.computationDate) readout_.computationDate = *r.computationDate;
    }
    // When the result neither asks for the no-data readout nor is computed, the previous figures
    // and the computed flag stay as they were.
    if (r.noDataReadout) SetNoDataReadout();
    if (!r.message.isEmpty())
        ShowMessage(r.message, r.datesOutOfOrder ? MessageKind::DatesOutOfOrder : MessageKind::Refusal);
    if (!r.computed) return;

    readout_.computed = true;
    readout_.dayOfLife = r.dayOfLife;
    form_.Wynik.caption = QString::number(r.dayOfLife);

    for (const CycleControls& controls : kCycleControls) {
        const std::size_t i = static_cast<std::size_t>(controls.cycle);
        CycleReading& reading = r.cycles[i];
        CycleReadout& cycle = readout_.cycles[i];
        cycle.value = reading.value;
        cycle.whole = reading.whole;
        // On the summary and chart screens the arrows stay as they are.
        if (r.tendenciesDecided) {
            cycle.rising = reading.rising;
            ShowArrow(form_, controls, cycle.rising);
        }
        // A reading may come without a rating; the cycle then keeps its earlier one, and that is
        // what the form shows.
        if (reading.rating) cycle.rating = *reading.rating;
        // The text is moved out of the local result, so the caption below must be taken from
        // cycle.text and no longer from reading.
        cycle.text = std::move(reading.percentText);
        (form_.*controls.procent).caption = cycle.text;
        (form_.*controls.znak).caption = cycle.rating;
    }
    // While a report is being written the form is filled without a repaint here.
    if (!report_.writing) platform_.Repaint();
}

// The average is not stored but worked out from the whole values at each call.
WindowModel::ReadoutView WindowModel::readoutView() const {
    return {form_.D1.caption,
            form_.DT1.caption,
            form_.D2.caption,
            form_.DT2.caption,
            form_.Wynik.caption,
            readout_,
            AverageText(readout_.wholes())};
}

void WindowModel::RestoreMainScreen() {
    form_.WykresBtn.visible = false;

    SetVisible(form_, kSummaryShown, false);
    form_.OKBtnKom.visible = false;
    PutBackInPlace(form_.OKBtnKom);

    for (const ScreenSwap& s : kScreenSwaps) {
        if (s.shownOnReturn) (form_.*s.member).visible = true;
    }
    SetVisible(form_, kCyclePartsShownOnReturn, true);
    // The direction comes from readout_, not from the form. A recomputation that decided no
    // tendencies left it alone, so the arrows show the last direction decided.
    for (const CycleControls& c : kCycleControls)
        ShowArrow(form_, c, readout_.cycles[static_cast<std::size_t>(c.cycle)].rising);
    PutBackInPlace(form_.PodsumujBtn);
}

}  // namespace kalvenrum
