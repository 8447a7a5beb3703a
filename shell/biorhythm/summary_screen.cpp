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
        form_.Wykres.visible = false;
        screen_.chartShown = false;
        focus_ = nullptr;
        ++focusRequest_;
        form_.PodsumujLabelL.visible = true;
        form_.PodsumujLabelP.visible = true;
        form_.PodsumujBtn.visible = false;
        form_.WykresBtn.visible = true;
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
    in.d1 = form_.D1.caption;
    in.dt1 = form_.DT1.caption;
    in.d2 = form_.D2.caption;
    in.dt2 = form_.DT2.caption;
    in.wynik = form_.Wynik.caption;
    for (const CycleControls& c : kCycleControls) {
        const std::size_t i = static_cast<std::size_t>(c.cycle);
        in.cycles[i].procent = (form_.*c.procent).caption;
        // Rebuilt on the summary screen: the arrows are hidden there, the
        // readout still tells the tendency.
        in.cycles[i].rising = screen_.view == ViewMode::Readout ? (form_.*c.up).visible : readout_.cycles[i].rising;
    }
    in.verdict = form_.DiagLabel.caption;
    const SummaryTexts texts = BuildSummaryTexts(in);

    ShowSummaryView();
    form_.PodsumujLabelL.caption = texts.left;
    form_.PodsumujLabelP.caption = texts.right;
    form_.PodsumujLabelD.caption = texts.footer;
    screen_.view = ViewMode::Summary;
}

void WindowModel::ShowSummaryView() {
    form_.OKBtnKom.left = kOKBtnKomSummaryLeft;
    form_.OKBtnKom.visible = true;
    SetSummaryHeader();
    SetVisible(form_, kSummaryShown, true);
    for (const ScreenSwap& s : kScreenSwaps) {
        if (s.hiddenBySummary) (form_.*s.member).visible = false;
    }
    SetVisible(form_, kCyclePartsHiddenBySummary, false);
    ComputeAge();
    form_.WykresBtn.visible = readout_.chartAllowed;
}

void WindowModel::SetSummaryHeader() { form_.PodsumujTytul.caption = SummaryHeader(form_.D1.caption, personName_); }

}  // namespace kalvenrum
