// The screens of the window drawn offscreen and held against approved
// pictures in tests/app/reference/, pixel for pixel with a small tolerance.
// A layout slip (a control's width or left edge, a font size, a caption's
// colour, the grey of a disabled caption) shows here even though the view
// draws from the same layout data the model uses.
//
// The same screens at 2x (tests/app/reference/*@2x.png) hold the lines one
// logical pixel wide on a high-DPI screen.
//
// When a change of the picture is meant:
//     scripts/update-reference-images
// redraws every reference; look at each one before committing it.
#include "app/view/fonts.h"
#include "app/view/main_window.h"
#include "app/view/persons_view.h"
#include "app/view/standard_view.h"
#include "shell/okienko.h"
#include "tests/app/application.h"

#include "core/calendar/calendar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLockFile>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;
using testing::WindowOptionsIn;

// A pixel counts as changed when a colour channel is off by more than this.
constexpr int kChannelTolerance = 2;
// A picture passes with at most this many changed pixels.
constexpr int kChangedPixelsAllowed = 4;

bool Updating() { return qEnvironmentVariableIntValue("KALVENRUM_UPDATE_REFERENCES") != 0; }

// The window on a fixed day, driven through its own mouse and keys.
class Screen {
public:
    Screen(const QString& folder) {
        QtPlatform::Options options = WindowOptionsIn(folder, "kalvenrum.exe");
        options.today = DayNumberOf(2026, 12, 22);
        // The conversion dialog is drawn over the window as it opens, its
        // picture taken, and left with Escape.
        options.standardDialog = [this](StandardDialog& dialog) {
            StandardView view(dialog, window());
            view.view().show();
            if (QTest::qWaitForWindowExposed(&view.view()))
                dialogPicture_ = view.view().grab().toImage().convertToFormat(QImage::Format_RGB32);
            dialog.Escape();
        };
        options.personsDialog = [this](PersonsDialog& dialog) {
            PersonsView view(dialog, window());
            view.view().show();
            if (QTest::qWaitForWindowExposed(&view.view()))
                dialogPicture_ = view.view().grab().toImage().convertToFormat(QImage::Format_RGB32);
            dialog.Anuluj();
        };
        window_ = std::make_unique<MainWindow>(options);
    }

    bool Start() {
        if (!window_->Load()) return false;
        window_->view().show();
        window_->view().activateWindow();
        return QTest::qWaitForWindowActive(&window_->view());
    }

    const Okienko& form() { return window_->model().form(); }
    QWidget* W(const Control& c) { return window_->WidgetOf(c); }
    QWidget* window() { return &window_->view(); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window(), key, modifiers);
    }
    // Held down until the picture is taken.
    void HoldKey(Qt::Key key) { QTest::keyPress(window(), key); }
    void Click(const Control& button) { QTest::mouseClick(W(button), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20)); }
    // Held down until the picture is taken.
    void Hold(const Control& readout) { QTest::mousePress(W(readout), Qt::LeftButton, Qt::NoModifier, QPoint(10, 8)); }
    // The birth-date question answered with text.
    void BirthDate(const QString& text) {
        Key(Qt::Key_F2);
        QWidget* answer = W(form().PytajText);
        QTest::keyClicks(answer, text);
        QTest::keyClick(answer, Qt::Key_Return);
    }
    void Readout() { BirthDate(QStringLiteral("15 6 1975")); }
    // A report of a few days into a folder of a fixed name (the dialog and
    // the final message show it), one for each screen: they run side by side.
    // The screens of one scale and of the other (reference_images_2x) may
    // run at once in two processes: the folder is theirs one at a time.
    void Report(const QString& folder) {
        QLockFile exclusive(folder + QStringLiteral(".lock"));
        exclusive.setStaleLockTime(0);
        ASSERT_TRUE(exclusive.lock());
        QDir().mkpath(folder);
        Key(Qt::Key_F7);
        QWidget* answer = W(form().PytajText);
        QTest::keySequence(answer, QKeySequence::SelectAll);
        QTest::keyClicks(answer, folder + QStringLiteral("/raport"));
        QTest::keyClick(answer, Qt::Key_Return);
        QTest::keyClicks(answer, QStringLiteral("3"));
        QTest::keyClick(answer, Qt::Key_Return);
        QDir(folder).removeRecursively();
    }
    // The picture is the dialog's (the conversion dialog or the list of
    // persons) as it opened.
    void TakeDialog() { dialogWanted_ = true; }
    QImage Picture() {
        if (dialogWanted_) return dialogPicture_;
        return window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    std::unique_ptr<MainWindow> window_;
    QImage dialogPicture_;
    bool dialogWanted_ = false;
};

// One screen: its picture's name and how the window gets there from its start.
struct ScreenCase {
    const char* name;
    std::function<void(Screen&)> reach;
};
void PrintTo(const ScreenCase& screen, std::ostream* os) { *os << screen.name; }

// To show another screen, add a line.
const ScreenCase kScreens[] = {
    {"start", [](Screen&) {}},
    {"readout", [](Screen& s) { s.Readout(); }},
    {"question",
     [](Screen& s) {
         s.Readout();
         s.Click(s.form().D1Btn);
     }},
    {"message", [](Screen& s) { s.BirthDate(QStringLiteral("31 2 1975")); }},
    {"exit-question",
     [](Screen& s) {
         s.Readout();
         s.Key(Qt::Key_F10);
     }},
    {"pop-up-help",
     [](Screen& s) {
         s.Readout();
         s.Hold(s.form().D1);
     }},
    {"forecast",
     [](Screen& s) {
         s.Readout();
         s.HoldKey(Qt::Key_F8);
     }},
    {"summary",
     [](Screen& s) {
         s.Readout();
         s.Key(Qt::Key_F5);
     }},
    {"chart",
     [](Screen& s) {
         s.Readout();
         s.Key(Qt::Key_F5);
         s.Key(Qt::Key_F6);
     }},
    {"report-written",
     [](Screen& s) {
         s.Readout();
         s.Report(QStringLiteral("/tmp/kalvenrum-report"));
     }},
    {"conversion-dialog",
     [](Screen& s) {
         s.Readout();
         s.Report(QStringLiteral("/tmp/kalvenrum-dialog"));
         s.TakeDialog();
     }},
    {"persons-dialog",
     [](Screen& s) {
         s.Readout();
         s.Key(Qt::Key_O, Qt::AltModifier);
         s.TakeDialog();
     }},
};

// A screen's picture name: "chart", and "chart@2x" on a screen of two device
// pixels per pixel (the test run again with QT_SCALE_FACTOR=2).
QString PictureName(const char* name) {
    const qreal ratio = qApp->devicePixelRatio();
    QString picture = QString::fromUtf8(name);
    if (ratio != 1) picture += QStringLiteral("@%1x").arg(ratio);
    return picture;
}

QString ReferencePath(const char* name) {
    return QDir(QStringLiteral(KALVENRUM_REFERENCE_DIR)).filePath(PictureName(name) + QStringLiteral(".png"));
}

QString OutputPath(const char* name, const char* what) {
    QDir out(QStringLiteral(KALVENRUM_REFERENCE_OUT));
    out.mkpath(QStringLiteral("."));
    return out.filePath(QStringLiteral("%1.%2.png").arg(PictureName(name), QString::fromUtf8(what)));
}

struct Difference {
    int changed = 0;  // pixels off by more than the tolerance
    int largest = 0;  // the largest channel difference
    QImage picture;   // the changed pixels in red over a faded copy
};

Difference Compare(const QImage& expected, const QImage& actual) {
    Difference d;
    d.picture = QImage(actual.size(), QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const QRgb* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(d.picture.scanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int delta = std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                                        std::abs(qBlue(a[x]) - qBlue(e[x]))});
            d.largest = std::max(d.largest, delta);
            if (delta > kChannelTolerance) {
                ++d.changed;
                out[x] = qRgb(255, 0, 0);
            } else {
                const int grey = 192 + qGray(a[x]) / 4;
                out[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return d;
}

class ReferenceImages : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        EnsureApplication();
        // The text cursor stays lit: a blinking one would be in one picture
        // and not in the next.
        flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override { QApplication::setCursorFlashTime(flashTime_); }

    QTemporaryDir dir_;
    int flashTime_ = 0;
};

TEST_P(ReferenceImages, ScreenLooksAsApproved) {
    // The pictures are drawn with the fonts that stand in for the layout's.
    for (FontFace face : {FontFace::MsSansSerif, FontFace::CourierNewCe, FontFace::MsSerif}) {
        const QFontInfo info(MakeFont({face, 8.25, false, false}));
        ASSERT_EQ(info.family(), FontFamily(face)) << "fonts-liberation2 is not installed";
    }

    const ScreenCase& screen = GetParam();
    Screen s(dir_.path());
    ASSERT_TRUE(s.Start());
    screen.reach(s);
    const QImage actual = s.Picture();

    const QString reference = ReferencePath(screen.name);
    if (Updating()) {
        ASSERT_TRUE(actual.save(reference)) << reference.toStdString();
        std::printf("wrote %s\n", qPrintable(reference));
        return;
    }
    const QString actualPath = OutputPath(screen.name, "actual");
    const QString diffPath = OutputPath(screen.name, "difference");
    // What an earlier failing run left is no longer this run's.
    QFile::remove(actualPath);
    QFile::remove(diffPath);
    QImage expected(reference);
    if (expected.isNull()) {
        actual.save(actualPath);
        FAIL() << "no reference picture " << reference.toStdString() << "; this run's picture is "
               << actualPath.toStdString() << ". Look at it, then run scripts/update-reference-images.";
    }
    expected = expected.convertToFormat(QImage::Format_RGB32);
    if (expected.size() != actual.size()) {
        actual.save(actualPath);
        FAIL() << "the window is " << actual.width() << " x " << actual.height() << ", the reference "
               << expected.width() << " x " << expected.height() << "; this run's picture is "
               << actualPath.toStdString();
    }
    const Difference d = Compare(expected, actual);
    if (d.changed > kChangedPixelsAllowed) {
        actual.save(actualPath);
        d.picture.save(diffPath);
        ADD_FAILURE() << d.changed << " pixels differ from " << reference.toStdString() << " (by up to " << d.largest
                      << " in a channel).\n  this run: " << actualPath.toStdString()
                      << "\n  difference (red): " << diffPath.toStdString()
                      << "\nIf the change is meant, run scripts/update-reference-images.";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceImages, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace kalvenrum
