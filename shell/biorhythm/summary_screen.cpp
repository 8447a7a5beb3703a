// The summary screen: built from the readout's captions, it replaces the
// readout controls by the summary panel.
#include "shell/window_model.h"

#include "core/biorhythm/summary.h"
#include "shell/screens.h"

namespace kalvenrum {

void WindowModel::SummaryButtonClick() {
    if (screen_.view == ViewMode::Chart) {
        // Back from the chart to the summary, whose texts stay as they were.
        screen_.view = ViewMode::Summary;
        SetSummaryHeader();
        form.Wykres.visible = false;
        screen_.chartShown = false;
        focus_ = nullptr;
        ++focusRequest_;
        form.PodsumujLabelL.visible = true;
        form.PodsumujLabelP.visible = true;
        form.PodsumujBtn.visible = false;
        form.WykresBtn.visible = true;
        return;
    }
    HideHelpIfShowing();
    HideMessage();
    Recompute();
    if (readout_.computed && !screen_.messageShown) BuildSummary();
}

void WindowModel::BuildSummary() {
    LookupDayVerdict();

    SummaryInput in;
    in.d1 = form.D1.caption;
    in.dt1 = form.DT1.caption;
    in.d2 = form.D2.caption;
    in.dt2 = form.DT2.caption;
    in.wynik = form.Wynik.caption;
    for (const CycleControls& c : kCycleControls) {
        const std::size_t i = static_cast<std::size_t>(c.cycle);
        in.cycles[i].procent = (form.*c.procent).caption;
        // Rebuilt on the summary screen: the arrows are hidden there, the
        // readout still tells the tendency.
        in.cycles[i].rising = screen_.view == ViewMode::Readout ? (form.*c.up).visible : readout_.cycles[i].rising;
    }
    in.verdict = form.DiagLabel.caption;
    const SummaryTexts texts = BuildSummaryTexts(in);

    ShowSummaryView();
    form.PodsumujLabelL.caption = texts.left;
    form.PodsumujLabelP.caption = texts.right;
    form.PodsumujLabelD.caption = texts.footer;
    screen_.view = ViewMode::Summary;
}

void WindowModel::ShowSummaryView() {
    form.OKBtnKom.left = kOKBtnKomSummaryLeft;
    form.OKBtnKom.visible = true;
    SetSummaryHeader();
    SetVisible(form, kSummaryShown, true);
    for (const ScreenSwap& s : kScreenSwaps) {
        if (s.hiddenBySummary) (form.*s.member).visible = false;
    }
    SetVisible(form, kCyclePartsHiddenBySummary, false);
    ComputeAge();
    form.WykresBtn.visible = readout_.chartAllowed;
}

void WindowModel::SetSummaryHeader() { form.PodsumujTytul.caption = SummaryHeader(form.D1.caption, personName_); }

}  // namespace kalvenrum
