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

#include <string>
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

// How often the progress may be painted: at every repaint point, or once
// (the first point) in the whole table.
struct PaintRate {
    const char* name;
    double perSecond;
    bool everyPoint;
};

class ReportView : public ::testing::TestWithParam<PaintRate> {};

TEST_P(ReportView, ProgressBarGrowsOnScreenWhileTheTableIsWritten) {
    EnsureApplication();
    QTemporaryDir dir;
    QtPlatform::Options options = WindowOptionsIn(dir.path(), "kalvenrum");
    // The conversion dialog after the table is left as it opens (Escape).
    int dialogs = 0;
    options.standardDialog = [&](StandardDialog&) { ++dialogs; };
    MainWindow window(options);
    ASSERT_TRUE(window.Load());
    window.view().show();
    window.view().progressRefreshRate = GetParam().perSecond;
    WindowModel& model = window.model();
    QWidget* bar = window.WidgetOf(model.form().BelkaUp);
    QWidget* frame = window.WidgetOf(model.form().BelkaDown);
    QWidget* percent = window.WidgetOf(model.form().Procenty);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(percent, nullptr);

    // What is painted while the table is written: the bar and the
    // percentage at the repaint points, and the birth date, which does not
    // change, at most as the report starts and ends.
    PaintCounter barPaints, percentPaints, birthPaints;
    bar->installEventFilter(&barPaints);
    percent->installEventFilter(&percentPaints);
    window.WidgetOf(model.form().D1)->installEventFilter(&birthPaints);

    // Every progress point the model shows, as the widgets then are.
    std::vector<int> widths;
    const auto progress = window.platform().onProgress;
    const QString shot = qEnvironmentVariable("KALVENRUM_REPORT_SHOT");
    window.platform().onProgress = [&] {
        progress();
        if (!frame->isVisible()) return;
        widths.push_back(bar->width());
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(percent->isVisible());
        EXPECT_EQ(model.form().Procenty.caption, QString::number(widths.size() - 1) + QStringLiteral("%"));
        if (!shot.isEmpty() && model.form().Procenty.caption == QStringLiteral("40%")) window.view().grab().save(shot);
    };
    const auto answer = [&](const QString& text) {
        model.TextChanged(model.form().PytajText, text);
        model.PressButton(model.form().OKBtn);
    };
    model.PressButton(model.form().D1Btn);
    answer(QStringLiteral("05-03-1975"));
    model.PressButton(model.form().DoPlikuBtn);
    answer(dir.filePath(QStringLiteral("okno")));
    QCoreApplication::processEvents();  // what the questions left to paint
    barPaints.paints = percentPaints.paints = birthPaints.paints = 0;
    answer(QStringLiteral("3650"));
    window.platform().onProgress = progress;
    if (GetParam().everyPoint) {
        EXPECT_GE(barPaints.paints, 100);
        EXPECT_GE(percentPaints.paints, 101);
    } else {
        // "0%" with a bar of no width yet.
        EXPECT_EQ(barPaints.paints, 0);
        EXPECT_EQ(percentPaints.paints, 1);
    }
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

INSTANTIATE_TEST_SUITE_P(Rates, ReportView,
                         ::testing::Values(PaintRate{"EveryPoint", 1e12, true},
                                           PaintRate{"FirstPointOnly", 1e-9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvenrum
