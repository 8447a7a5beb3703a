// The conversion dialog on an offscreen display: its widgets at the layout's
// geometry, clicks, typing and keys reaching the dialog model, the modal run.
#include "app/view/standard_view.h"
#include "app/platform/qt_platform.h"
#include "app/view/form_view.h"
#include "app/view/label_text.h"
#include "app/view/main_window.h"
#include "core/export/conversion_file.h"
#include "shell/export/standard_dialog.h"
#include "tests/app/application.h"
#include "tests/support/window_model_access.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;
using testing::WindowOptionsIn;

// Drives a StandardDialog through its StandardView with Qt mouse and key events, then checks the
// widgets and the model's fields against each other. The fixture writes a small report into a
// temporary folder and builds the platform, then the dialog on it; a test calls Show() to add the
// view, and W() finds widgets from then on. Message boxes and questions land in one list instead
// of on the screen. The modal tests leave that view out and run the dialog through the platform or
// the main window. The literal is split after \xf3 because the hex escape would otherwise take in
// the d.
const QByteArray kReport =
    "  Biorytm dla osoby urodzonej w \x9cr\xf3"
    "d\xea.\r\n\x0c\r\n";

// The order of the members matters: they are destroyed in reverse, so the view goes before the
// dialog it was built on, the dialog before the platform, and the folder last. The platform's
// callbacks write to boxes_, which therefore stands before platform_.
class StandardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(dir_.isValid());
        report_ = dir_.filePath(QStringLiteral("RAPORT.PRN"));
        QFile f(report_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kReport);
        f.close();
        QtPlatform::Options options;
        options.programPath = dir_.filePath(QStringLiteral("kalvenrum"));
        // A message box is kept as its title, a colon and its text, a question as its text alone,
        // so the list shows which of the two came.
        options.messageBox = [this](const QString& text, const QString& title, BoxIcon) {
            boxes_ << title + QStringLiteral(": ") + text;
        };
        // The answer is yes at once, which is what lets the conversion onto the source go ahead.
        options.yesNo = [this](const QString& text, const QString&) {
            boxes_ << text;
            return true;
        };
        platform_ = std::make_unique<QtPlatform>(options);
        // QTemporaryDir::path() has no slash at its end, so one is added here. The 2 is the
        // standard that the conversion test later expects to have been used.
        dialog_ = std::make_unique<StandardDialog>(*platform_, report_, dir_.path() + QLatin1Char('/'), 2);
    }

    // The view takes the dialog as it is now, so a test that wants another dialog must replace
    // dialog_ before this call. Focus and key checks need an active window, hence the wait.
    void Show() {
        view_ = std::make_unique<StandardView>(*dialog_, nullptr);
        view_->view().show();
        view_->view().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view_->view()));
        // Held up on request, to be looked at on a display.
        if (const int ms = qEnvironmentVariableIntValue("KALVENRUM_HOLD_DIALOG_MS"); ms > 0) QTest::qWait(ms);
    }

    // Works after Show(); until then view_ is null.
    QWidget* W(const Control& c) { return view_->WidgetOf(c); }
    const Standard& form() { return dialog_->form(); }

    QTemporaryDir dir_;
    QString report_;
    QStringList boxes_;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<StandardDialog> dialog_;
    std::unique_ptr<StandardView> view_;
};

TEST_F(StandardViewTest, EveryControlHasItsWidgetAtItsGeometry) {
    Show();
    FormView& view = view_->view();
    EXPECT_EQ(view.windowTitle(), QString::fromUtf8("Standard polskich znaków"));
    EXPECT_EQ(view.size(), QSize(416, 185));
    for (const StandardEntry& entry : StandardControls()) {
        SCOPED_TRACE(entry.name);
        // The table holds pointers to members, so an entry picks its control out of this dialog's
        // own form.
        const Control& c = form().*(entry.member);
        QWidget* w = view.findChild<QWidget*>(QString::fromUtf8(entry.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w, W(c));
        // The container is a null pointer when the design names none, hence the test before the
        // conversion.
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf8(c.design->container ? c.design->container : ""));
        EXPECT_EQ(w->geometry(), testing::PixelRect(c));
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(qobject_cast<QLineEdit*>(W(form().Text2))->text(), dir_.path() + QStringLiteral("/KALVO.PRN"));
    EXPECT_TRUE(W(form().Text2)->hasFocus());
}

// WCAG's contrast ratio of two colours.
double Contrast(const QColor& a, const QColor& b) {
    // The channels are made linear from sRGB before weighting. The weights add up to 1, so white
    // has luminance 1 and black 0.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Under a dark desktop theme the dialog keeps its own colours: dark captions
// on the silver face, a light field.
TEST_F(StandardViewTest, TheDialogKeepsItsColoursUnderADarkTheme) {
    // The palette belongs to the whole application: without putting this one back at the end,
    // later tests in the same process would run dark.
    const QPalette desktop = QApplication::palette();
    QPalette dark(QColor(30, 30, 30), QColor(20, 20, 20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    // Set before Show(), so that the widgets are created under the dark theme.
    QApplication::setPalette(dark);
    Show();
    const QColor face = view_->view().palette().color(QPalette::Window);
    EXPECT_EQ(face, QColor(192, 192, 192));
    for (const Control* c : {&form().Option3D5, &form().Option3D6, &form().Option3D7, &form().Command3D1}) {
        SCOPED_TRACE(c->name().toStdString());
        // A white caption taken over from the theme would fail here: the silver face has a
        // luminance of about 0.53, so white on it reaches about 1.8, while black reaches about
        // 11.5.
        EXPECT_GE(Contrast(W(*c)->palette().color(QPalette::WindowText), face), 4.5);
        EXPECT_GE(Contrast(W(*c)->palette().color(QPalette::ButtonText), face), 4.5);
    }
    const QPalette field = W(form().Text2)->palette();
    EXPECT_GE(Contrast(field.color(QPalette::Text), field.color(QPalette::Base)), 4.5);
    QApplication::setPalette(desktop);
}

TEST_F(StandardViewTest, ClicksTypingAndKeysReachTheDialog) {
    Show();
    QTest::mouseClick(W(form().Option3D7), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(dialog_->SelectedStandard, 3);
    EXPECT_TRUE(form().Option3D7.pressed);
    EXPECT_FALSE(form().Option3D6.pressed);

    auto* box = qobject_cast<QLineEdit*>(W(form().Text2));
    box->setFocus();
    // With the proposed path selected, the typing replaces it instead of adding to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("INNY.PRN"));
    EXPECT_EQ(form().Text2.caption, QStringLiteral("INNY.PRN"));
    // Enter moves on to the button, and is not typed.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(W(form().Command3D1)->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("INNY.PRN"));
    // Return on the button moves the focus on to the first option and does not start the
    // conversion; the steps below still need the dialog open.
    QTest::keyClick(W(form().Command3D1), Qt::Key_Return);
    EXPECT_TRUE(W(form().Option3D5)->hasFocus());
    // The space bar sets the option that has the focus.
    QTest::keyClick(W(form().Option3D5), Qt::Key_Space);
    EXPECT_EQ(dialog_->SelectedStandard, 1);
    QTest::keyClick(W(form().Option3D5), Qt::Key_Escape);
    EXPECT_TRUE(dialog_->closed);
    // Option 1 was chosen just before, yet leaving with Escape reports 4.
    EXPECT_EQ(dialog_->SelectedStandard, 4);
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(StandardViewTest, KonwersjaOntoTheSourceAsksAndConverts) {
    Show();
    auto* box = qobject_cast<QLineEdit*>(W(form().Text2));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, report_);
    QTest::mouseClick(W(form().Command3D1), Qt::LeftButton);
    EXPECT_TRUE(dialog_->closed);
    // The whole list is compared, so a message box after the question would fail the test too.
    EXPECT_EQ(boxes_, QStringList{QString::fromUtf8("Chcesz nagrać plik docelowy na pliku źródłowym?")});
    QFile f(report_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expected text comes from the bytes in memory, since the file on disk has just been
    // overwritten.
    EXPECT_EQ(f.readAll(), ConvertText(kReport, 2));
}

TEST_F(StandardViewTest, ModalRunEndsWithEscapeOrTheCloseButton) {
    for (bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton);
        // A new dialog for each pass, because the last one is closed. It starts with 1, so the 4
        // found afterwards comes from the way it was left.
        StandardDialog dialog(*platform_, report_, dir_.path() + QLatin1Char('/'), 1);
        // RunStandardDialog() returns when the dialog is closed, so the timer is set beforehand
        // and fires inside the modal run.
        QTimer::singleShot(50, [closeButton] {
            QWidget* shown = QApplication::activeModalWidget();
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisible());
            // The key goes to the widget with the focus, or to the dialog itself if none has it.
            if (closeButton)
                shown->close();
            else
                QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_Escape);
        });
        platform_->RunStandardDialog(dialog);
        EXPECT_TRUE(dialog.closed);
        EXPECT_EQ(dialog.SelectedStandard, 4);
        // Left without converting, the dialog names the source as its destination.
        EXPECT_EQ(dialog.DestinationName, report_);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(StandardViewTest, ReportDialogIsCentredOnTheMainWindowAndModal) {
    QtPlatform::Options options = WindowOptionsIn(dir_.path(), "kalvenrum.exe");
    MainWindow window(options);
    ASSERT_TRUE(window.Load());
    window.view().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.view()));
    WindowModel& model = window.model();
    // The report's state is filled in by hand, so the dialog can be run without writing a table
    // first.
    kalvenrum::testing::WindowModelTestAccess::Report(model).filePath = report_;
    kalvenrum::testing::WindowModelTestAccess::Report(model).directory = dir_.path() + QLatin1Char('/');
    kalvenrum::testing::WindowModelTestAccess::Report(model).charStandard = 4;

    bool checked = false;
    QTimer::singleShot(50, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowTitle(), QString::fromUtf8("Standard polskich znaków"));
        EXPECT_TRUE(shown->isModal());
        const QPoint mainCentre = window.view().frameGeometry().center();
        const QPoint centre = shown->frameGeometry().center();
        // The sum of both offsets counts: 20 pixels across and 10 down would still pass.
        EXPECT_LE((mainCentre - centre).manhattanLength(), 30);
        EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
        if (const int ms = qEnvironmentVariableIntValue("KALVENRUM_HOLD_DIALOG_MS"); ms > 0) QTest::qWait(ms);
        // Shows, after the run, that the checks above were reached.
        checked = true;
        QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_Escape);
    });
    kalvenrum::testing::WindowModelTestAccess::RunConversionDialog(model);
    EXPECT_TRUE(checked);
    EXPECT_EQ(model.report().charStandard, 4);
    EXPECT_EQ(model.report().destinationName, report_);
}

// A long source path keeps its start and its file name around an ellipsis,
// drawn at the font's width; a screen reader gets the whole path.
TEST_F(StandardViewTest, ALongSourcePathIsShortenedInTheMiddle) {
    const QString folder = dir_.filePath(QStringLiteral("raporty-z-bardzo-dlugiego-folderu/jeszcze-jeden/i-ostatni"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/RAPORT.PRN");
    // Replaces the fixture's dialog before the view is built. The source file is not created, as
    // the test needs no more than its path.
    dialog_ = std::make_unique<StandardDialog>(*platform_, source, folder + QLatin1Char('/'), 2);
    Show();
    QWidget* label = W(form().Text1);
    const QFontMetrics fm(label->font());
    // Makes sure the path really is too long; otherwise there would be nothing to shorten.
    ASSERT_GT(fm.horizontalAdvance(source), label->width());
    const QString shown = fm.elidedText(source, Qt::ElideMiddle, label->width());
    EXPECT_TRUE(shown.startsWith(dir_.path().left(5)));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("RAPORT.PRN")));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));

    // Drawn as that text at the font's own width, not narrowed.
    Control plain = form().Text1;
    // The design is copied because plain still points at the one the dialog's control uses. With
    // elideMiddle off, the text already shortened is drawn as it stands.
    ControlDesign design = *plain.design;
    design.elideMiddle = false;
    plain.design = &design;
    plain.caption = shown;
    QImage expected(label->size(), QImage::Format_RGB32);
    expected.fill(QColor(192, 192, 192));
    {
        QPainter p(&expected);
        PaintLabel(p, plain, expected.rect(), label->font(), true);
    }
    QImage actual(label->size(), QImage::Format_RGB32);
    actual.fill(QColor(192, 192, 192));
    // DrawChildren without DrawWindowBackground leaves the silver fill in place, so both pictures
    // start from the same ground.
    label->render(&actual, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(actual, expected);

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()), source);
}

}  // namespace
}  // namespace kalvenrum
