// The chart screen: reached from the summary with WykresBtn, it puts the
// chart surface Wykres over the summary panel and draws the three curves on
// it once.
#include "shell/window_model.h"

#include "core/chart/chart.h"

namespace kalvenrum {

void WindowModel::ChartButtonClick() {
    screen_.view = ViewMode::Chart;
    ClearChartSurface();
    ShowChartScreen();
}

void WindowModel::ShowChartScreen() {
    form.PodsumujLabelL.visible = false;
    form.PodsumujLabelP.visible = false;
    form.PodsumujTytul.caption = QStringLiteral("------     WYKRES     ------");
    form.Wykres.visible = true;
    // The surface takes the keyboard while the chart is up.
    focus_ = &form.Wykres;
    ++focusRequest_;
    screen_.chartShown = true;
    DrawChart();
    form.WykresBtn.visible = false;
    // The summary button takes the chart button's place and leads back.
    form.PodsumujBtn.left = form.WykresBtn.left;
    form.PodsumujBtn.top = form.WykresBtn.top;
    form.PodsumujBtn.visible = true;
    screen_.forecastShown = false;
}

void WindowModel::DrawChart() {
    // The surface lies inside the summary panel's bevel.
    const Control& panel = form.PodsumujPanel;
    Control& surface = form.Wykres;
    surface.left = panel.left + kWykresInset;
    surface.top = panel.top + kWykresInset;
    surface.height = panel.height - kWykresShrink;
    surface.width = panel.width - kWykresShrink;

    // The date under the computation date's line.
    form.DataWyl.caption = form.D2.caption;

    const chart::StrokeList strokes = chart::DrawChart(readout_.dayOfLife, surface.width, surface.height);
    wykresDrawing_.insert(wykresDrawing_.end(), strokes.begin(), strokes.end());
    ++wykresDrawingRevision_;
}

void WindowModel::ClearChartSurface() {
    wykresDrawing_.clear();
    ++wykresDrawingRevision_;
}

}  // namespace kalvenrum
