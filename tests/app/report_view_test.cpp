// The report's progress display in the real window: the widgets follow the
// model at each repaint while the table is written.
#include "app/view/main_window.h"
#include "tests/app/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;
using testing::WindowOptionsIn;

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST(ReportView, ProgressBarGrowsOnScreenWhileTheTableIsWritten) {
    EnsureApplication();
    QTemporaryDir dir;
    QtPlatform::Options options = WindowOptionsIn(dir.path(), "kalvenrum");
    // The conversion dialog after the table is left as it opens (Escape).
    int dialogs = 0;
    options.standardDialog = [&](StandardDialog&) { ++dialogs; };
    MainWindow window(options);
    ASSERT_TRUE(window.Load());
    window.view().show();
    WindowModel& model = window.model();
    QWidget* bar = window.WidgetOf(model.form.BelkaUp);
    QWidget* frame = window.WidgetOf(model.form.BelkaDown);
    ASSERT_NE(bar, nullptr);

    // What is painted while the table is written: the bar at every repaint,
    // and the birth date, which does not change, at most as the report
    // starts and ends.
    PaintCounter barPaints, birthPaints;
    bar->installEventFilter(&barPaints);
    window.WidgetOf(model.form.D1)->installEventFilter(&birthPaints);

    // Every repaint the model asks for, as the screen then shows it.
    std::vector<int> widths;
    const auto paint = window.platform().onRepaint;
    const QString shot = qEnvironmentVariable("KALVENRUM_REPORT_SHOT");
    window.platform().onRepaint = [&] {
        paint();
        if (!frame->isVisible()) return;
        widths.push_back(bar->width());
        if (!shot.isEmpty() && model.form.Procenty.caption == QStringLiteral("40%") && bar->isVisible()) {
            window.view().grab().save(shot);
        }
    };
    const auto answer = [&](const QString& text) {
        model.TextChanged(model.form.PytajText, text);
        model.PressButton(model.form.OKBtn);
    };
    model.PressButton(model.form.D1Btn);
    answer(QStringLiteral("05-03-1975"));
    model.PressButton(model.form.DoPlikuBtn);
    answer(dir.filePath(QStringLiteral("okno")));
    QCoreApplication::processEvents();  // what the questions left to paint
    barPaints.paints = birthPaints.paints = 0;
    answer(QStringLiteral("3650"));
    window.platform().onRepaint = paint;
    EXPECT_GE(barPaints.paints, 100);
    EXPECT_LE(birthPaints.paints, 2);

    // 0 % to 100 %, once each: the bar on screen is p x 3065 / 100 twips
    // wide, 15 twips a pixel.
    ASSERT_EQ(widths.size(), 101u);
    EXPECT_EQ(widths.front(), 0);
    EXPECT_NEAR(widths[50], 1532 / kTwipsPerPixel, 1);
    EXPECT_EQ(widths.back(), 3065 / kTwipsPerPixel);
    for (std::size_t i = 1; i < widths.size(); ++i) EXPECT_GE(widths[i], widths[i - 1]);
    EXPECT_GT(widths[50], widths[10]);
    EXPECT_EQ(dialogs, 1);
    window.view().Sync();  // as after any event the view forwards
    EXPECT_FALSE(frame->isVisible());
}

}  // namespace
}  // namespace kalvenrum
