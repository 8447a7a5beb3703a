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
    form_.PodsumujLabelL.visible = false;
    form_.PodsumujLabelP.visible = false;
    form_.PodsumujTytul.caption = QStringLiteral("------     WYKRES     ------");
    form_.Wykres.visible = true;
    // The surface takes the keyboard while the chart is up.
    focus_ = &form_.Wykres;
    ++focusRequest_;
    screen_.chartShown = true;
    DrawChart();
    form_.WykresBtn.visible = false;
    // The summary button takes the chart button's place and leads back.
    form_.PodsumujBtn.left = form_.WykresBtn.left;
    form_.PodsumujBtn.top = form_.WykresBtn.top;
    form_.PodsumujBtn.visible = true;
    screen_.forecastShown = false;
}

void WindowModel::DrawChart() {
    // The surface lies inside the summary panel's bevel.
    const Control& panel = form_.PodsumujPanel;
    Control& surface = form_.Wykres;
    surface.left = panel.left + kWykresInset;
    surface.top = panel.top + kWykresInset;
    surface.height = panel.height - kWykresShrink;
    surface.width = panel.width - kWykresShrink;

    // The date under the computation date's line.
    form_.DataWyl.caption = form_.D2.caption;

    const chart::StrokeList strokes = chart::DrawChart(readout_.dayOfLife, surface.width, surface.height);
    wykresDrawing_.insert(wykresDrawing_.end(), strokes.begin(), strokes.end());
    ++wykresDrawingRevision_;
}

void WindowModel::ClearChartSurface() {
    wykresDrawing_.clear();
    ++wykresDrawingRevision_;
}

}  // namespace kalvenrum
