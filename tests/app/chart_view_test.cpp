// The chart surface on an offscreen display, and the picture buttons held
// down by the mouse.
#include "app/view/chart_painter.h"
#include "app/view/chart_png.h"
#include "app/view/label_text.h"
#include "app/view/main_window.h"
#include "app/view/pictures.h"
#include "shell/keys.h"
#include "shell/okienko.h"
#include "tests/app/application.h"

#include "core/chart/chart.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;
using testing::WindowOptionsIn;

const QColor kFace(192, 192, 192);

int CountColour(const QImage& image, const QColor& colour, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

QImage PaintAt(const chart::StrokeList& strokes, qreal ratio) {
    QImage image(QSize(510, 171) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kFace);
    QPainter p(&image);
    PaintChartStrokes(p, strokes, 1.0 / kTwipsPerPixel, QRectF(0, 0, 510, 171));
    p.end();
    return image;
}

// Lines and points one logical pixel wide: r device pixels at a device
// pixel ratio of r (a 2x screen, a picture of scale K).
TEST(ChartPainter, LinesOneLogicalPixelWideAtEveryScale) {
    EnsureApplication();
    const chart::StrokeList strokes = chart::DrawChart(9337, 7640, 2555);
    const QImage one = PaintAt(strokes, 1);
    for (int r : {1, 2, 3}) {
        SCOPED_TRACE(r);
        const QImage image = PaintAt(strokes, r);
        // The line of the computation date: r columns of device pixels, full
        // height but where the curves cross it.
        int fullColumns = 0;
        for (int x = 250 * r; x < 262 * r; ++x)
            fullColumns += CountColour(image, Qt::black, QRect(x, 0, 1, image.height())) > image.height() * 9 / 10;
        EXPECT_EQ(fullColumns, r);
        // The zero line (y 1300 twips, 86.7 pixels) across the whole width
        // on r rows of device pixels.
        int zeroRows = 0;
        for (int y = 80 * r; y < 94 * r; ++y)
            zeroRows += CountColour(image, Qt::black, QRect(0, y, image.width(), 1)) > image.width() * 9 / 10;
        EXPECT_EQ(zeroRows, r);
        // Drawn anew in finer pixels: the curves as long again r times and r
        // pixels thick, about r * r times the pixels; the points of the
        // intellectual curve r x r squares.
        for (const QColor& colour : {QColor(255, 0, 0), QColor(128, 0, 128), QColor(0, 0, 255)}) {
            SCOPED_TRACE(colour.name().toStdString());
            const int a = CountColour(one, colour), b = CountColour(image, colour);
            EXPECT_GT(a, 100);
            EXPECT_GE(b, a * r * r * 0.8);
            EXPECT_LE(b, a * r * r * 1.3);
        }
    }
}

// A window over the real platform in a folder of its own; any message box
// fails the test.
class ChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(dir_.isValid());
        QtPlatform::Options options = WindowOptionsIn(dir_.path(), "kalvenrum.exe");
        window_ = std::make_unique<MainWindow>(options);
        ASSERT_TRUE(window_->Load());
        window_->view().show();
        window_->view().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_->view()));
    }

    const Okienko& form() { return window_->model().form(); }
    QWidget* W(const Control& c) { return window_->WidgetOf(c); }
    QLineEdit* Answer() { return qobject_cast<QLineEdit*>(W(form().PytajText)); }

    void EnterBirthDate(const QString& text) {
        QTest::keyClick(&window_->view(), Qt::Key_F2);
        QTest::keyClicks(Answer(), text);
        QTest::keyClick(Answer(), Qt::Key_Return);
    }

    // The button's picture as it paints it now, and its up and pressed faces.
    QImage Shown(const Control& button) { return W(button)->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage Face(const Control& button, bool pressed, bool enabled = true) {
        QImage image(W(button)->size(), QImage::Format_RGB32);
        image.fill(kFace);
        QPainter p(&image);
        PaintPicture(p, button.design->picture, QRectF(image.rect()), pressed, enabled);
        return image;
    }

    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
};

// A click whose command opens a question disables the button before the
// mouse is released; the button must not stay drawn pressed.
TEST_F(ChartWindowTest, AButtonWhoseClickOpensAQuestionIsDrawnUpAfterIt) {
    for (const Control* button : {&form().D2Btn, &form().D1Btn, &form().WyjscieBtn}) {
        SCOPED_TRACE(button->name().toStdString());
        ASSERT_NE(Face(*button, false), Face(*button, true));
        QTest::mouseClick(W(*button), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
        ASSERT_FALSE(W(*button)->isEnabled());
        EXPECT_EQ(Shown(*button), Face(*button, false, false));
        // Esc cancels the question or says Nie to the exit question.
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &window_->view();
        QTest::keyClick(keys, Qt::Key_Escape);
        ASSERT_TRUE(W(*button)->isEnabled());
        EXPECT_EQ(Shown(*button), Face(*button, false));
    }
}

TEST_F(ChartWindowTest, AButtonIsDrawnPressedWhileTheMouseHoldsItDownOnIt) {
    const Control& today = form().DzisBtn;
    QTest::mousePress(W(today), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(Shown(today), Face(today, true));
    QTest::mouseRelease(W(today), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(Shown(today), Face(today, false));
}

// The surface paints the model's drawing every time it is painted: what the
// view shows is the strokes and nothing else, also after it was hidden.
TEST_F(ChartWindowTest, TheChartSurfaceShowsTheStrokesOfTheModel) {
    EnterBirthDate(QStringLiteral("15 6 1975"));
    QTest::keyClick(&window_->view(), Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(&window_->view(), Qt::Key_K, Qt::AltModifier);
    ASSERT_EQ(window_->model().screen().view, ViewMode::Chart);
    QWidget* surface = W(form().Wykres);
    ASSERT_TRUE(surface->isVisible());
    EXPECT_EQ(surface->geometry(), QRect(18, 53, 509, 170));  // 265, 790, 7640 x 2555 twips

    QImage expected(surface->size(), QImage::Format_RGB32);
    expected.fill(kFace);
    QPainter p(&expected);
    PaintChartStrokes(p, window_->model().wykresDrawing(), 1.0 / kTwipsPerPixel, QRectF(expected.rect()));
    // The surface has the keyboard and shows the focus mark.
    ASSERT_TRUE(surface->hasFocus());
    PaintFocusMark(p, expected.rect());
    p.end();
    const QRect label = W(form().DataWyl)->geometry();
    auto differing = [&](const QImage& shown) {
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                n += !label.contains(x, y) && shown.pixel(x, y) != expected.pixel(x, y);
        return n;
    };
    const QImage first = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(CountColour(first, QColor(255, 0, 0)), 100);
    EXPECT_EQ(differing(first), 0);

    // Back to the summary and into the chart again: the same single chart.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    ASSERT_FALSE(surface->isVisible());
    QTest::keyClick(&window_->view(), Qt::Key_K, Qt::AltModifier);
    ASSERT_TRUE(surface->isVisible());
    EXPECT_EQ(differing(surface->grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);
}

// The picture of --chart and the window draw the same chart alike, the date
// label with its four-digit year included, at 1x and at 2x.
TEST_F(ChartWindowTest, ThePictureIsTheWindowsDrawingPixelForPixel) {
    EnterBirthDate(QStringLiteral("15 6 1975"));
    QTest::keyClick(&window_->view(), Qt::Key_F5);
    QTest::keyClick(&window_->view(), Qt::Key_F6);
    ASSERT_EQ(window_->model().screen().view, ViewMode::Chart);
    ASSERT_EQ(form().DataWyl.caption.size(), 10) << form().DataWyl.caption.toStdString();
    QWidget* surface = W(form().Wykres);
    // The focus mark is the window's, not the chart's.
    surface->clearFocus();
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        QImage shown(surface->size() * scale, QImage::Format_RGB32);
        shown.setDevicePixelRatio(scale);
        shown.fill(Qt::white);
        surface->render(&shown);
        const QImage picture = ChartImage(form(), window_->model().wykresDrawing(), scale);
        ASSERT_EQ(picture.size(), shown.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != picture.pixel(x, y);
        EXPECT_EQ(differing, 0);
        // The label's last digit is drawn: its box has ink at its right end.
        const QRect label = W(form().DataWyl)->geometry();
        int ink = 0;
        for (int y = label.top() * scale; y <= label.bottom() * scale; ++y)
            for (int x = (label.right() - 4) * scale; x <= label.right() * scale; ++x)
                ink += qGray(picture.pixel(x, y)) < 96;
        EXPECT_GT(ink, 2 * scale);
    }
}

}  // namespace
}  // namespace kalvenrum
