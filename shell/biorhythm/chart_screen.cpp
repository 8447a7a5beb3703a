// The switch from the summary to the chart screen.
#include "window_model.h"

namespace kalvenrum {

void WindowModel::ChartButtonClick() {
    ViewMode = 2;
    ShowChartScreen();
}

void WindowModel::ShowChartScreen() {
    form.PodsumujLabelL.visible = false;
    form.PodsumujLabelP.visible = false;
    form.PodsumujTytul.caption = QStringLiteral("------     WYKRES     ------");
    form.Wykres.visible = true;
    focus = &form.Wykres;
    ++focusRequest;
    ChartShown = 1;
    // The chart surface itself is placed and drawn by the chart module; the
    // date label under the computation-date line shows the date.
    form.DataWyl.caption = form.D2.caption;
    form.WykresBtn.visible = false;
    // The summary button takes the chart button's place and leads back.
    form.PodsumujBtn.left = form.WykresBtn.left;
    form.PodsumujBtn.top = form.WykresBtn.top;
    form.PodsumujBtn.visible = true;
    ForecastShown = 0;
}

}  // namespace kalvenrum
