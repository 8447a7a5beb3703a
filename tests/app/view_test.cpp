// The window on an offscreen display: widgets at the layout's geometry, and
// mouse and keys reaching the window model.
#include "app/view/fonts.h"
#include "app/view/form_view.h"
#include "app/view/input_map.h"
#include "app/view/main_window.h"
#include "app/view/pictures.h"
#include "app/view/text_outlines.h"
#include "shell/keys.h"
#include "shell/okienko.h"
#include "tests/app/application.h"
#include "tests/support/window_model_access.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;
using testing::WindowOptionsIn;

// A window over the real platform, with its companion files and its lock in
// a folder of its own; any message box fails the test.
class WindowTest : public ::testing::Test {
protected:
    // Builds the window without loading or showing it. Tests that look at the widgets as first
    // laid out stop here; those that send input go on with Start().
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(dir_.isValid());
        QtPlatform::Options options = WindowOptionsIn(dir_.path(), "kalvenrum.exe");
        window_ = std::make_unique<MainWindow>(options);
    }

    // Loads the model before the window appears, then waits until it is active, since hasFocus()
    // and the keys sent to the focus widget depend on that.
    void Start() {
        ASSERT_TRUE(window_->Load());
        window_->view().show();
        window_->view().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_->view()));
    }

    const Okienko& form() { return window_->model().form(); }
    // Gives null for the answer box until a question has first been shown.
    QWidget* W(const Control& c) { return window_->WidgetOf(c); }
    // The cast passes a null widget through, so this too is null before the first question.
    QLineEdit* Answer() { return qobject_cast<QLineEdit*>(W(form().PytajText)); }
    // Can be asked at any time: a box that has not been made yet counts as not shown.
    bool AnswerShown() { return Answer() && Answer()->isVisible(); }

    // Declared before window_, so the window is destroyed first and its folder is still there
    // while it closes down.
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
};

// A hidden answer box is made only when first shown; the question, once
// answered, leaves it hidden.
void ShowAnswerBoxOnce(MainWindow& window) {
    // Holds on a window where no question has been opened yet, so the helper has to run before
    // anything else that asks one.
    EXPECT_EQ(window.WidgetOf(window.model().form().PytajText), nullptr);
    window.model().PressButton(window.model().form().D2Btn);
    // The button was pressed on the model directly, past the view's event handling, so the widgets
    // have to be brought up to date by hand.
    window.view().Sync();
    ASSERT_NE(window.WidgetOf(window.model().form().PytajText), nullptr);
    // isHidden() rather than isVisible(): the window itself has not been shown here, and a child
    // of an unshown window is not visible whatever its own state.
    EXPECT_FALSE(window.WidgetOf(window.model().form().PytajText)->isHidden());
    window.model().PressButton(window.model().form().AnulujBtn);
    window.view().Sync();
}

TEST_F(WindowTest, EveryControlHasItsWidgetAtItsGeometry) {
    // Without this the answer box would have no widget, and the loop below would stop at its
    // entry.
    ShowAnswerBoxOnce(*window_);
    FormView& view = window_->view();
    EXPECT_EQ(view.size(), QSize(545, 288));
    EXPECT_EQ(view.minimumSize(), view.maximumSize());
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Kalvenrum 1.6"));
    EXPECT_TRUE(view.windowIcon().availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(view.windowIcon().availableSizes().contains(QSize(32, 32)));

    for (const ControlEntry& entry : OkienkoControls()) {
        SCOPED_TRACE(entry.name);
        const Control& c = form().*(entry.member);
        const ControlDesign& design = *c.design;
        // A timer has no widget and no geometry; its interval is compared and the rest of the loop
        // left out.
        if (design.kind == ControlKind::Timer) {
            QTimer* timer = view.findChild<QTimer*>(QString::fromUtf8(entry.name));
            ASSERT_NE(timer, nullptr);
            EXPECT_EQ(timer->interval(), c.interval);
            continue;
        }
        QWidget* w = view.findChild<QWidget*>(QString::fromUtf8(entry.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w, W(c));
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf8(design.container ? design.container : ""));
        // isHidden() reads the widget's own state, not that of its parents, and so can be set
        // against the design's own flag although the window is not on screen.
        EXPECT_EQ(w->isHidden(), !design.visible);
        QRect expected;
        if (design.kind == ControlKind::Line) {
            const int x1 = testing::TwipsToPixels(design.left), y1 = testing::TwipsToPixels(design.top);
            // For a line the design's width and height hold the x and y of its second end, not a
            // size.
            const int x2 = testing::TwipsToPixels(design.width), y2 = testing::TwipsToPixels(design.height);
            // The ends are put in order, so a line may run either way. This QRect constructor
            // takes in both corners: from 4155, 40 to 4155, 4290 twips the ends are 277, 3 and
            // 277, 286, which makes a rectangle 1 wide and 284 high.
            expected = QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2)));
        } else {
            expected = testing::PixelRect(design.left, design.top, design.width, design.height);
        }
        EXPECT_EQ(w->geometry(), expected);
        // The answer box and the chart surface take the focus. The other widgets must refuse it,
        // or a click on a button would draw the keys away from the window. Controls are told apart
        // by address, as both sides belong to the same form.
        const bool focusable = &c == &form().PytajText || &c == &form().Wykres;
        EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, focusable);
    }
}

TEST_F(WindowTest, TimerTicksEveryTwoSecondsOnceStarted) {
    QTimer* timer = window_->view().findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    // The timer exists before the start, but must not yet be running at its two-second pace; being
    // stopped or having another interval are both accepted.
    EXPECT_FALSE(timer->isActive() && timer->interval() == 2000);
    Start();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2000);
}

// The rectangles are written out as numbers instead of being computed with PixelRect(), so a
// mistake in the conversion itself would show here.
TEST_F(WindowTest, TwipsBecomeLogicalPixels) {
    struct Case {
        const Control* control;
        QRect geometry;
    } cases[] = {
        {&form().D1Btn, {32, 16, 63, 39}},
        {&form().PoprzedniBtn, {136, 176, 31, 39}},
        {&form().Logo, {309, 173, 200, 42}},
        {&form().FizUp, {1, 1, 15, 15}},                // inside FizPodklad
        {&form().PytajText, {8, 7, 225, 19}},           // inside PytajPanel
        {&form().LiniaBialaPionowa, {277, 3, 1, 284}},  // 4155, 40 to 4155, 4290
        {&form().LiniaSzaraPozioma, {3, 160, 538, 1}},  // 40, 2400 to 8105, 2400
    };
    ShowAnswerBoxOnce(*window_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->name().toStdString());
        EXPECT_EQ(W(*c.control)->geometry(), c.geometry);
    }
}

TEST_F(WindowTest, EmptyProgressLabelsLetTheLogoBePressed) {
    Start();
    // The test stands on this: with a text in the label, the logo would rightly not be found below
    // it.
    ASSERT_TRUE(form().NagrywamLabel.caption.isEmpty());
    // The points below are in the coordinates of this panel, since childAt() counts from the
    // widget it is called on.
    QWidget* root = W(form().My_prawy);
    // A point of the logo under NagrywamLabel, and one under Procenty too.
    for (QPoint p : {QPoint(400, 180), QPoint(400, 210)}) {
        EXPECT_EQ(root->childAt(p), W(form().Logo)) << p.x() << "," << p.y();
    }
    // With a text the label is there for the mouse again.
    testing::WindowModelTestAccess::SetCaption(window_->model(), &Okienko::NagrywamLabel, QStringLiteral("Nagrywam ..."));
    // The caption was changed in the model behind the view's back; Sync() carries it to the
    // widget, which then takes the mouse again.
    window_->view().Sync();
    EXPECT_EQ(root->childAt(QPoint(400, 180)), W(form().NagrywamLabel));
}

TEST_F(WindowTest, ClickOnBirthDateButtonOpensTheQuestion) {
    Start();
    QTest::mouseClick(W(form().D1Btn), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    // No Sync() is called in this test: the view passes the click to the model and updates the
    // widgets itself before mouseClick() returns.
    EXPECT_EQ(window_->model().pendingQuestion(), Question::BirthDate);
    EXPECT_TRUE(W(form().PytajText)->isVisible());
    EXPECT_TRUE(W(form().PytajLabel)->isVisible());
    EXPECT_TRUE(W(form().OKBtn)->isVisible());
    // While the question is open its button cannot be pressed a second time.
    EXPECT_FALSE(W(form().D1Btn)->isEnabled());
    EXPECT_TRUE(W(form().PytajText)->hasFocus());
    EXPECT_EQ(Answer()->text(), form().PytajText.caption);
    // The proposal is selected, so typing replaces it.
    EXPECT_EQ(Answer()->selectedText(), Answer()->text());
}

TEST_F(WindowTest, HoldingTheMouseOnAReadoutShowsItsHelp) {
    Start();
    QWidget* d1 = W(form().D1);
    // The right button comes first, while no help is shown yet, so a panel opened by it could not
    // be mistaken for one left over from the left button.
    QTest::mousePress(d1, Qt::RightButton, Qt::NoModifier, QPoint(10, 8));
    EXPECT_FALSE(W(form().Inne)->isVisible());
    QTest::mouseRelease(d1, Qt::RightButton, Qt::NoModifier, QPoint(10, 8));

    // A press without its release keeps the button held, and the help stays up for the checks
    // until the release below.
    QTest::mousePress(d1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    EXPECT_TRUE(W(form().Inne)->isVisible());
    EXPECT_TRUE(W(form().InneLabel)->isVisible());
    EXPECT_TRUE(form().InneLabel.caption.startsWith(QStringLiteral("Tutaj pojawia się data urodzenia.")));
    // The panel is placed and sized as the model says, and lies on top.
    EXPECT_EQ(W(form().Inne)->geometry(), testing::PixelRect(form().Inne));
    const QPoint centre = W(form().Inne)->geometry().center();
    // The centre may fall on the panel itself or on the label inside it. Both names begin with
    // Inne, so four letters are enough to show that nothing else lies above.
    EXPECT_EQ(W(form().My_prawy)->childAt(centre)->objectName().left(4), QStringLiteral("Inne"));
    QTest::mouseRelease(d1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    EXPECT_FALSE(W(form().Inne)->isVisible());
    // The release clears the text as well as hiding the panel.
    EXPECT_TRUE(form().InneLabel.caption.isEmpty());
}

TEST_F(WindowTest, MovingOntoThePopUpHidesIt) {
    Start();
    // The button is not released in this test: a release would hide the panel by itself, and the
    // move would prove nothing.
    QTest::mousePress(W(form().DT1), Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    ASSERT_TRUE(W(form().Inne)->isVisible());
    // The pointer comes onto the panel with no button held.
    QWidget* inne = W(form().Inne);
    // The event is made by hand so that it states outright that no button is down, although the
    // press above was not followed by a release.
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), inne->mapToGlobal(QPointF(4, 4)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(inne, &move);
    EXPECT_FALSE(W(form().Inne)->isVisible());
}

TEST_F(WindowTest, RightButtonDoesNotPressAButton) {
    Start();
    QTest::mouseClick(W(form().D1Btn), Qt::RightButton, Qt::NoModifier, QPoint(30, 20));
    // Just the birth-date question is ruled out; what else the model may have pending after the
    // start is left open.
    EXPECT_NE(window_->model().pendingQuestion(), Question::BirthDate);
    EXPECT_FALSE(AnswerShown());
}

TEST_F(WindowTest, TypedDateAndEnterAnswerTheQuestion) {
    Start();
    QTest::keyClick(&window_->view(), Qt::Key_F2);  // the birth-date question
    ASSERT_EQ(window_->model().pendingQuestion(), Question::BirthDate);
    ASSERT_TRUE(Answer()->hasFocus());
    // The proposal is selected when the box opens, so these characters take its place.
    QTest::keyClicks(Answer(), QStringLiteral("15 6 1975"));
    // The model follows the typing and holds the text before Enter is pressed.
    EXPECT_EQ(form().PytajText.caption, QStringLiteral("15 6 1975"));
    QTest::keyClick(Answer(), Qt::Key_Return);
    EXPECT_NE(window_->model().pendingQuestion(), Question::BirthDate);
    // The answer is taken apart and written anew: 15 6 1975 comes back with a two-digit month and
    // year, joined by hyphens.
    EXPECT_EQ(form().D1.caption, QStringLiteral("15-06-75"));
    EXPECT_FALSE(AnswerShown());
    EXPECT_TRUE(W(form().D1Btn)->isEnabled());
    // The focus has to leave the box along with the question, or later keys would still go to a
    // hidden field.
    EXPECT_FALSE(W(form().PytajText)->hasFocus());
}

TEST_F(WindowTest, EscapeInTheAnswerCancelsAndLeavesTheBoxAlone) {
    Start();
    QTest::keyClick(&window_->view(), Qt::Key_F2);
    ASSERT_TRUE(Answer()->hasFocus());
    QTest::keyClicks(Answer(), QStringLiteral("1 1 2000"));
    QTest::keyClick(Answer(), Qt::Key_Escape);
    EXPECT_NE(window_->model().pendingQuestion(), Question::BirthDate);
    EXPECT_FALSE(AnswerShown());
    // The typed date was complete and valid, so an empty readout shows that Escape threw it away.
    EXPECT_TRUE(form().D1.caption.isEmpty());
    EXPECT_TRUE(W(form().WyjscieBtn)->isVisible());
}

TEST_F(WindowTest, CloseIsRefusedAndBecomesTheExitQuestion) {
    Start();
    // close() returns false when the window ignores the close event. The view turns the event into
    // the model's exit question instead, and the window stays.
    EXPECT_FALSE(window_->view().close());
    EXPECT_TRUE(window_->view().isVisible());
    EXPECT_TRUE(window_->model().exitQuestionOpen());
    EXPECT_TRUE(W(form().TakBtn)->isVisible());
    EXPECT_TRUE(W(form().NieBtn)->isVisible());
    // Esc answers Nie: the window stays and the question goes.
    QTest::keyClick(&window_->view(), Qt::Key_Escape);
    EXPECT_FALSE(window_->model().exitQuestionOpen());
    EXPECT_FALSE(W(form().TakBtn)->isVisible());
    EXPECT_TRUE(window_->view().isVisible());
}

// The exit question keeps the window above all others, where it is and as
// large as it is; Nie gives the stacking back.
TEST_F(WindowTest, TheExitQuestionKeepsTheWindowOnTopInItsPlace) {
    Start();
    QWidget& view = window_->view();
    // The frame's rectangle is kept, not just the client area, so a shift by the height of the
    // title bar would be noticed too.
    const QRect before = view.frameGeometry();
    window_->model().PressButton(form().WyjscieBtn);
    ASSERT_TRUE(window_->model().exitQuestionOpen());
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(view.windowHandle(), nullptr);
    // The native window is asked as well as the widget: the widget's flags alone could change
    // without the window on screen following.
    EXPECT_TRUE(view.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing flags through setWindowFlags() hides a shown widget, so being visible and in the
    // same place cannot be taken for granted at this point.
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.frameGeometry(), before);
    window_->model().PressButton(form().NieBtn);
    EXPECT_FALSE(window_->model().exitQuestionOpen());
    // The same checks on the way back, since taking the flag off is a change of flags like setting
    // it.
    EXPECT_FALSE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(view.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.frameGeometry(), before);
}

// A place in twips becomes the nearest pixel, not the one to its left or
// above: 5453 twips are 363.53 pixels.
TEST_F(WindowTest, ThePlaceIsRoundedToTheNearestPixel) {
    Start();
    // At 15 twips a pixel the step lies between 7 and 8: 7 gives 0 and 8 gives 1. In the same way
    // 1507 is still pixel 100 and 1508 already 101, while 1522 stays at 101 because 102 starts
    // from 1523.
    const struct {
        PointTwips twips;
        QPoint pixels;
    } cases[] = {
        {{5453, 4823}, {364, 322}}, {{22, 23}, {1, 2}},         {{7, 8}, {0, 1}},
        {{1500, 1507}, {100, 100}}, {{1508, 1522}, {101, 101}},
    };
    for (const auto& c : cases) {
        window_->platform().MoveWindow(c.twips);
        // The place is that of the outer frame, title bar included, hence frameGeometry() and not
        // geometry().
        EXPECT_EQ(window_->view().frameGeometry().topLeft(), c.pixels) << c.twips.x << "," << c.twips.y;
    }
}

TEST_F(WindowTest, KeysReachTheWindowAgainAfterTheChart) {
    Start();
    QTest::keyClick(&window_->view(), Qt::Key_F2);
    QTest::keyClicks(Answer(), QStringLiteral("15 6 1975"));
    QTest::keyClick(Answer(), Qt::Key_Return);
    // Alt+S and then Alt+K lead from the readouts to the chart, once the birth date has been
    // given.
    QTest::keyClick(&window_->view(), Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(&window_->view(), Qt::Key_K, Qt::AltModifier);
    ASSERT_EQ(window_->model().screen().view, ViewMode::Chart);
    ASSERT_TRUE(W(form().Wykres)->hasFocus());
    // Sent to the widget with the focus, which the line above has shown to be the chart surface.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // back to the main screen
    ASSERT_EQ(window_->model().screen().view, ViewMode::Readout);
    EXPECT_FALSE(W(form().Wykres)->hasFocus());

    // F10 is a key of the window, not of the chart surface.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window_->view();
    QTest::keyClick(target, Qt::Key_F10);
    EXPECT_TRUE(window_->model().exitQuestionOpen());
}

TEST_F(WindowTest, LastCharacterOfADateWiderThanItsLabelIsShown) {
    // The chart's date label was laid out for two-digit years.
    auto render = [&](const QString& text) {
        // Sets the date in the model, lets the view pass it on, and draws the label alone onto
        // white, so two results differ by nothing but the text.
        testing::WindowModelTestAccess::SetCaption(window_->model(), &Okienko::DataWyl, text);
        window_->view().Sync();
        QWidget* w = W(form().DataWyl);
        QImage image(w->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        w->render(&image);
        return image;
    };
    // Makes sure the date is wider than its label; if it fitted, its last character would show in
    // any case.
    ASSERT_GT(QFontMetrics(W(form().DataWyl)->font()).horizontalAdvance(QStringLiteral("22-12-2021")),
              W(form().DataWyl)->width());
    // The two dates differ in their last digit alone. If that digit were cut off, both pictures
    // would be the same.
    const QImage one = render(QStringLiteral("22-12-2021"));
    const QImage seven = render(QStringLiteral("22-12-2027"));
    int differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            // Small differences in shade, as smoothing leaves them, do not count; a pixel has to
            // differ by more than 64 of 255 grey levels.
            if (std::abs(qGray(one.pixel(x, y)) - qGray(seven.pixel(x, y))) > 64) ++differing;
        }
    }
    EXPECT_GE(differing, 6);
}

TEST_F(WindowTest, AltLetterReachesTheWindow) {
    Start();
    QTest::keyClick(&window_->view(), Qt::Key_W, Qt::AltModifier);  // exit question
    EXPECT_TRUE(window_->model().exitQuestionOpen());
    EXPECT_TRUE(W(form().NieBtn)->isVisible());
}

TEST(Labels, TextBreaksAtBlanksToFitTheWidth) {
    EnsureApplication();
    const QFontMetrics bold(MakeFont(FontSpec{FontFace::MsSansSerif, 8.25, true}));
    const QFontMetrics arial(MakeFont(FontSpec{FontFace::ArialCe, 9.75, true}));
    struct Case {
        const QFontMetrics* fm;
        const char* text;
        int width;
        QStringList lines;
    } cases[] = {
        // The signature box: its run of leading blanks takes the first line.
        {&bold, "                  Kalvenrum Team", 63, {"", "Kalvenrum", "Team"}},
        {&arial, " Program Freeware", 81, {" Program", "Freeware"}},
        {&bold, "Ala ma kota", 500, {"Ala ma kota"}},
        {&bold, "\nPodano błędną datę !!!", 500, {"", "Podano błędną datę !!!"}},
        {&bold, "Nieprzerwanesłowo", 10, {"Nieprzerwanesłowo"}},  // a word too wide stays whole
    };
    // A blank at a break is dropped, while one at the start stays if the word after it still fits,
    // as in " Program". A newline at the start gives an empty first line, and a text that fits
    // stays on one line.
    for (const Case& c : cases) EXPECT_EQ(WrapText(*c.fm, QString::fromUtf8(c.text), c.width), c.lines) << c.text;
}

TEST(InputMap, KeysButtonsAndShiftMasks) {
    // Pairs of a Qt key and the code the model expects. Letters and digits keep their upper-case
    // character code, so 87 is W. Return and the keypad's Enter become the same key, and F13,
    // which has no counterpart, gives 0.
    const std::pair<int, int> keyCases[] = {
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_W, 87},
        {Qt::Key_F1, keys::kF1},
        {Qt::Key_F10, 121},
        {Qt::Key_F12, 123},
        {Qt::Key_Left, keys::kLeft},
        {Qt::Key_Up, keys::kUp},
        {Qt::Key_Right, keys::kRight},
        {Qt::Key_Down, keys::kDown},
        {Qt::Key_Home, keys::kHome},
        {Qt::Key_Return, keys::kEnter},
        {Qt::Key_Enter, keys::kEnter},
        {Qt::Key_Escape, keys::kEscape},
        {Qt::Key_1, '1'},
        {Qt::Key_F13, 0},
    };
    for (const auto& [qt, vk] : keyCases) EXPECT_EQ(VirtualKey(qt), vk) << "Qt key " << qt;

    EXPECT_EQ(ShiftMask(Qt::NoModifier), 0);
    EXPECT_EQ(ShiftMask(Qt::ShiftModifier), keys::kShift);
    // Modifiers held together are joined bit by bit, so the model can test for one of them
    // whatever else is down.
    EXPECT_EQ(ShiftMask(Qt::AltModifier | Qt::ControlModifier), keys::kAlt | keys::kCtrl);
    // The keypad flag says where a key sits, not that a modifier is held, so it must leave the
    // mask at 0.
    EXPECT_EQ(ShiftMask(Qt::KeypadModifier), 0);
    EXPECT_EQ(ButtonMask(Qt::LeftButton), keys::kLeftButton);
    EXPECT_EQ(ButtonMask(Qt::RightButton), keys::kRightButton);
    EXPECT_EQ(ButtonMask(Qt::MiddleButton), keys::kMiddleButton);
    EXPECT_EQ(ButtonMask(Qt::LeftButton | Qt::RightButton), keys::kLeftButton | keys::kRightButton);
}

TEST(Fonts, PixelSizesFacesAndPolishLetters) {
    EnsureApplication();
    // Points become pixels at 96 to the inch, that is times 96 / 72: 8.25 points are 11 pixels and
    // 13.5 points are 18. The sizes listed all come out whole.
    const std::pair<double, int> sizes[] = {{8.25, 11}, {9.75, 13}, {10.5, 14}, {12, 16}, {13.5, 18}};
    for (const auto& [points, pixels] : sizes)
        EXPECT_EQ(MakeFont(FontSpec{FontFace::MsSansSerif, points}).pixelSize(), pixels) << points;

    const std::pair<FontFace, const char*> faces[] = {
        {FontFace::MsSansSerif, "Liberation Sans"},
        {FontFace::ArialCe, "Liberation Sans"},
        {FontFace::CourierNewCe, "Liberation Mono"},
        {FontFace::MsSerif, "Liberation Serif"},
    };
    const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    for (const auto& [face, family] : faces) {
        const QFont font = MakeFont(FontSpec{face, 8.25, true, false});
        // QFontInfo tells which font is really used; QFont would just repeat the name it was asked
        // for, even if another had been put in its place.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(family));
        EXPECT_TRUE(font.bold());
        const QFontMetrics fm(font);
        for (QChar ch : polish) EXPECT_TRUE(fm.inFont(ch)) << family << " lacks U+" << std::hex << int(ch.unicode());
    }
}

// Draws a picture onto magenta, a colour that stands out wherever the picture leaves a pixel
// unpainted. With a ratio of 2 the image has twice the pixels each way, while the painter keeps to
// the picture's own coordinates; the ratio is therefore set before the painter is opened.
QImage Render(Picture picture, bool pressed, qreal ratio = 1) {
    const QSize size = PictureSize(picture);
    QImage image(size * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    QPainter p(&image);
    PaintPicture(p, picture, QRectF(QPointF(0, 0), size), pressed);
    return image;
}

TEST(Pictures, PressedFaceIsTheUpFaceMovedOnePixel) {
    EnsureApplication();
    for (Picture picture : {Picture::D1Btn, Picture::DzisBtn, Picture::DoPlikuBtn, Picture::WyjscieBtn,
                            Picture::AnulujBtn, Picture::ArrowLeft, Picture::ArrowUp}) {
        SCOPED_TRACE(int(picture));
        const QImage up = Render(picture, false);
        const QImage down = Render(picture, true);
        ASSERT_EQ(up.size(),
                  picture == Picture::ArrowLeft || picture == Picture::ArrowUp ? QSize(31, 39) : QSize(63, 39));
        EXPECT_NE(up, down);
        // Inside the frames the drawing is the same, one pixel right and down.
        int differing = 0, drawn = 0;
        // The margins keep both frames out and leave room for the shift. On a face 63 wide, x runs
        // from 3 to 57 and is compared with 4 to 58 on the pressed one.
        for (int y = 3; y < up.height() - 5; ++y) {
            for (int x = 3; x < up.width() - 5; ++x) {
                differing += up.pixel(x, y) != down.pixel(x + 1, y + 1);
                // Counts what stands out from the ground colour at 3, 3. Two blank faces would
                // pass the comparison above, so the drawing has to be shown to exist.
                drawn += up.pixel(x, y) != up.pixel(3, 3);
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(drawn, 20);  // the face shows something
        // Raised: light top-left edge, dark bottom-right; sunken the reverse.
        EXPECT_GT(qGray(up.pixel(0, 0)), qGray(up.pixel(up.width() - 1, up.height() - 1)));
        // The same two corners as above with the order turned round, as the light seems to fall on
        // a sunken face.
        EXPECT_LT(qGray(down.pixel(0, 0)), qGray(down.pixel(down.width() - 1, down.height() - 1)));
    }
}

TEST(Pictures, CoverTheirWholeAreaAndStaySharpWhenScaled) {
    EnsureApplication();
    for (Picture picture : {Picture::Logo, Picture::TriangleUp, Picture::TriangleDown, Picture::PomocBtn}) {
        SCOPED_TRACE(int(picture));
        const QImage one = Render(picture, false);
        const QImage two = Render(picture, false, 2);
        // Nothing of the background shows through.
        for (const QImage* image : {&one, &two}) {
            // Both sizes are searched pixel by pixel, and the first magenta one ends the test with
            // its position.
            for (int y = 0; y < image->height(); ++y)
                for (int x = 0; x < image->width(); ++x)
                    ASSERT_NE(image->pixel(x, y), QColor(Qt::magenta).rgb()) << x << "," << y;
        }
        // Drawn anew at twice the pixels, not the small picture blown up.
        const QImage blownUp = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Both are brought to one format, so the comparison rests on the colours. Fast scaling
        // only repeats pixels, so a picture blown up from the small one would come out equal and
        // fail here.
        EXPECT_NE(two.convertToFormat(QImage::Format_RGB32), blownUp.convertToFormat(QImage::Format_RGB32));
    }
    // The two triangles point opposite ways: each is the other upside down.
    // (Edge pixels may shade a little differently.)
    auto clearlyDifferent = [](const QImage& a, const QImage& b) {
        // Counts the pixels whose grey differs by more than 64 of 255. Both images must have the
        // same size, since the first one's bounds are used for both.
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
        return n;
    };
    const QImage up = Render(Picture::TriangleUp, false);
    // The triangle must differ from its own mirror image first; a shape that looks the same either
    // way up would make the next check meaningless.
    EXPECT_GT(clearlyDifferent(up, up.mirrored(false, true)), 10);
    EXPECT_EQ(clearlyDifferent(up.mirrored(false, true), Render(Picture::TriangleDown, false)), 0);
}

// The icon's and the logo's lettering, traced at build time, is the outline
// the font gives now: the pictures are what they were when drawn live.
TEST(Pictures, TracedLetteringIsTheFontsOutline) {
    EnsureApplication();
    // The table of sources is read with the enum's value as its index, so its entries must stand
    // in the enum's order, with Count last.
    for (int i = 0; i < static_cast<int>(OutlineText::Count); ++i) {
        const OutlineSource& source = kOutlineSources[i];
        SCOPED_TRACE(source.text);
        QFont font(QString::fromUtf8(source.family));
        font.setPixelSize(source.pixelSize);
        font.setBold(source.bold);
        font.setItalic(source.italic);
        // If the family is absent, Qt quietly takes another font, and the outlines would differ
        // for a reason that has nothing to do with the tracing.
        ASSERT_EQ(QFontInfo(font).family(), QString::fromUtf8(source.family)) << "fonts-liberation2 is not installed";
        QPainterPath live;
        // The text starts at 0, 0 on its baseline, so the traced outline must have the same origin
        // to compare equal.
        live.addText(0, 0, font, QString::fromUtf8(source.text));
        const QPainterPath traced = TracedOutline(static_cast<OutlineText>(i));
        EXPECT_FALSE(traced.isEmpty());
        EXPECT_EQ(traced, live);
        // The fill rule decides how inner and overlapping contours are filled: the same points
        // under another rule could draw different letters.
        EXPECT_EQ(traced.fillRule(), live.fillRule());
    }
}

TEST(Pictures, WindowIconIsBlueOverRedOnGrey) {
    EnsureApplication();
    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        QImage icon(size, size, QImage::Format_RGB32);
        icon.fill(Qt::white);
        QPainter p(&icon);
        PaintWindowIcon(p, size);
        // The painter is closed before the pixels are read, so that its drawing is complete in the
        // image.
        p.end();
        int blueTop = 0, blueBottom = 0, redTop = 0, redBottom = 0, grey = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor c = icon.pixelColor(x, y);
                const bool top = y < size / 2;
                // Strong blue or red is counted, and mixed edge pixels fall through both
                // conditions. The halves split at size / 2, so at 16 pixels rows 0 to 7 are the
                // top.
                if (c.blue() > 150 && c.red() < 100 && c.green() < 100) (top ? blueTop : blueBottom)++;
                if (c.red() > 150 && c.blue() < 100 && c.green() < 100) (top ? redTop : redBottom)++;
                grey += c == QColor(192, 192, 192);
            }
        }
        EXPECT_GT(blueTop, size / 2);
        EXPECT_EQ(blueBottom, 0);
        EXPECT_GT(redBottom, size / 2);
        EXPECT_EQ(redTop, 0);
        // The limits grow with the icon: at 16 pixels more than 64 of the 256 must be the exact
        // grey, at 32 more than 256 of 1024.
        EXPECT_GT(grey, size * size / 4);
    }
}

TEST(Platform, TextSizeCountsLinesAndTheWidestLine) {
    EnsureApplication();
    QtPlatform platform;
    const FontSpec font{};
    const SizeTwips one = platform.TextSize(QStringLiteral("Biorytm fizyczny"), font);
    const SizeTwips wide = platform.TextSize(QStringLiteral("ma tendencję wzrostową."), font);
    const SizeTwips both = platform.TextSize(QStringLiteral("Biorytm fizyczny\r\nma tendencję wzrostową."), font);
    EXPECT_GT(one.height, 0);
    EXPECT_GT(wide.width, one.width);
    EXPECT_EQ(both.width, wide.width);
    // The carriage return and the line feed have to count as one break; counted singly they would
    // make three lines.
    EXPECT_EQ(both.height, 2 * one.height);
    // A bold text is wider.
    EXPECT_GT(platform.TextSize(QStringLiteral("Biorytm fizyczny"), FontSpec{FontFace::MsSansSerif, 8.25, true}).width,
              one.width);
}

TEST(Platform, OneInstancePerUserAndStaleLocksAreTakenOver) {
    EnsureApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPlatform::Options options;
    // A lock folder of its own keeps the test apart from a running program and from other tests.
    options.lockDirectory = dir.path();
    {
        QtPlatform first(options);
        EXPECT_EQ(first.AcquireSingleInstance(), SingleInstance::Only);
        // The first instance is still alive in this block, so its lock stands, even though both
        // belong to the same process.
        QtPlatform second(options);
        EXPECT_EQ(second.AcquireSingleInstance(), SingleInstance::AlreadyRunning);
    }
    // The first instance has ended: the next start runs.
    {
        // The block above has destroyed the first instance, and with it went its hold on the lock.
        QtPlatform third(options);
        EXPECT_EQ(third.AcquireSingleInstance(), SingleInstance::Only);
    }
    // A lock left behind by a process that has died.
    const pid_t pid = fork();
    // The child leaves through _exit(), which skips the exit handlers and buffers it inherited
    // from the test program.
    if (pid == 0) _exit(0);
    ASSERT_GT(pid, 0);
    // Until it is waited for, an ended child still holds its process number and would look alive
    // to a check by number. After this the number belongs to a process that is gone.
    waitpid(pid, nullptr, 0);
    QtPlatform fourth(options);
    QFile stale(QDir(dir.path()).filePath(InstanceLockFileName()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The file is written by hand with the dead child's number on its first line, as a crash would
    // leave it behind.
    stale.write(QByteArray::number(pid) + "\napp_tests\n\n");
    stale.close();
    EXPECT_EQ(fourth.AcquireSingleInstance(), SingleInstance::Only);
}

// A window larger than the screen's available area keeps its title bar and
// its close button on it; one that fits stays where it was asked for.
TEST(WindowPlace, ATooLargeWindowKeepsItsTitleBarAndCloseButtonReachable) {
    const QRect screen(0, 0, 1024, 768);
    const QRect panelled(0, 32, 1024, 736);  // a panel along the top
    // The two axes are settled separately. A width of 1090 on a screen of 1024 moves x to 1024 -
    // 1090 = -66, so the right edges meet, while y stays at 222. A height of 800 in an area 736
    // high moves y to its top, 32. On a second screen starting at 1024, x becomes 1024 + 1280 -
    // 2000 = 304.
    const struct {
        QPoint at;
        QSize outer;
        QRect area;
        QPoint placed;
    } cases[] = {
        {{239, 222}, {545, 324}, screen, {239, 222}},
        {{-33, 222}, {1090, 648}, screen, {-66, 222}},
        {{-33, 60}, {1100, 800}, panelled, {-76, 32}},
        {{10, -40}, {500, 900}, screen, {10, 0}},
        {{1200, 100}, {2000, 400}, QRect(1024, 0, 1280, 1024), {304, 100}},
    };
    for (const auto& c : cases) {
        const QPoint placed = ReachablePosition(c.at, c.outer, c.area);
        EXPECT_EQ(placed, c.placed) << c.outer.width() << "x" << c.outer.height();
        if (c.outer.width() > c.area.width()) {
            // QRect::right() is the last column inside the area, hence the - 1: 304 + 2000 - 1 =
            // 2303, the same as 1024 + 1280 - 1.
            EXPECT_EQ(placed.x() + c.outer.width() - 1, c.area.right());
        }
        if (c.outer.height() > c.area.height()) {
            EXPECT_EQ(placed.y(), c.area.top());
        }
    }
}

}  // namespace
}  // namespace kalvenrum
