#include "app/platform/qt_platform.h"

#include "app/view/fonts.h"
#include "app/view/print_documents.h"
#include "shell/okienko.h"
#include "shell/persons/user_folders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace kalvenrum {

namespace {

QStringList LinesOf(const QString& text) {
    // The pair comes first in the pattern, so "a\r\nb" splits into two lines, not three. Empty
    // text still gives one empty line, and TextSize then reports the height of one line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks);
}

}  // namespace

QtPlatform::QtPlatform() : QtPlatform(Options()) {}
QtPlatform::QtPlatform(Options options) : options_(std::move(options)) {
    helpEditor_.onFailed = [this] {
        if (onEditorFailed) onEditorFailed();
    };
}
QtPlatform::~QtPlatform() = default;

// The qualified name reaches the namespace's function; a plain Today() would call this method
// again without end.
DayNumber QtPlatform::Today() const { return options_.today ? *options_.today : kalvenrum::Today(); }

QString QtPlatform::ProgramPath() const {
    return options_.programPath.isEmpty() ? QCoreApplication::applicationFilePath() : options_.programPath;
}

SizeTwips QtPlatform::TextSize(const QString& text, const FontSpec& font) const {
    const QFontMetrics fm(MakeFont(font));
    const QStringList lines = LinesOf(text);
    int width = 0;
    for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
    // The widest line sets the width and each line, empty ones too, adds a full height: lines of
    // 40 and 55 pixels in a font 16 high give 55 by 32 pixels before the conversion.
    return {width * kTwipsPerPixel, int(lines.size()) * fm.height() * kTwipsPerPixel};
}

SizeTwips QtPlatform::WindowOuterSize() const {
    if (!window_) return {};
    const QSize s = window_->frameGeometry().size();
    return {s.width() * kTwipsPerPixel, s.height() * kTwipsPerPixel};
}

QPoint ReachablePosition(QPoint at, QSize outer, const QRect& available) {
    if (outer.width() > available.width()) at.setX(available.right() + 1 - outer.width());
    if (outer.height() > available.height()) at.setY(available.top());
    return at;
}

SizeTwips QtPlatform::ScreenSize() const {
    // Before there is a window the primary screen stands in for the one it is on.
    QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QSize s = screen->geometry().size();
    return {s.width() * kTwipsPerPixel, s.height() * kTwipsPerPixel};
}

PointTwips QtPlatform::WindowPosition() const {
    if (!window_) return {};
    const QPoint p = window_->frameGeometry().topLeft();
    return {p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel};
}

std::vector<RectTwips> QtPlatform::ScreenAreas() const {
    std::vector<RectTwips> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->geometry();
        areas.push_back(
            {r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel, r.height() * kTwipsPerPixel});
    }
    if (areas.empty()) return Platform::ScreenAreas();
    return areas;
}

bool QtPlatform::CanPlaceWindow() const {
    // The prefix test covers variants of the plugin name, such as wayland-egl.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void QtPlatform::MoveWindow(PointTwips topLeft) {
    if (!window_) return;
    // QWidget::move places a top-level window by its frame.
    const QPoint position(qRound(topLeft.x / double(kTwipsPerPixel)), qRound(topLeft.y / double(kTwipsPerPixel)));
    centredUnframed_.reset();
    // Before the window is shown the desktop has not framed it yet, and the
    // window's outer size is only its client area: a window centred now
    // would end up lower and further right by half its frame.
    QScreen* screen = window_->screen();
    if (!window_->isVisible() && screen) {
        const QSize outer = window_->frameGeometry().size();
        const QSize room = screen->geometry().size();
        const QPointF centre((room.width() - outer.width()) / 2.0, (room.height() - outer.height()) / 2.0);
        if (std::abs(position.x() - centre.x()) <= 1 && std::abs(position.y() - centre.y()) <= 1)
            centredUnframed_ = position;
    }
    window_->move(screen ? ReachablePosition(position, window_->frameGeometry().size(), screen->availableGeometry())
                         : position);
}

void QtPlatform::WindowMoved() {
    if (!window_) return;
    const QRect frame = window_->frameGeometry();
    if (frame.size() == window_->size()) return;  // no frame yet
    if (!framed_ && !centredUnframed_) {
        // The frame may have pushed a window that just fitted off the screen.
        framed_ = true;
        if (QScreen* screen = window_->screen()) {
            const QPoint reachable = ReachablePosition(frame.topLeft(), frame.size(), screen->availableGeometry());
            if (reachable != frame.topLeft()) window_->move(reachable);
        }
        return;
    }
    framed_ = true;
    if (!centredUnframed_) return;
    const QPoint asked = *centredUnframed_;
    centredUnframed_.reset();
    QScreen* screen = window_->screen();
    if (frame.topLeft() != asked || !screen) return;  // moved by someone else meanwhile
    const QSize room = screen->geometry().size();
    const QPoint centred(qRound((room.width() - frame.width()) / 2.0), qRound((room.height() - frame.height()) / 2.0));
    window_->move(ReachablePosition(centred, frame.size(), screen->availableGeometry()));
}

void QtPlatform::Repaint() {
    // The callback replaces the plain repaint, it does not come on top of it.
    if (onRepaint)
        onRepaint();
    else if (window_)
        window_->repaint();
}

void QtPlatform::RepaintProgress() {
    if (onProgress)
        onProgress();
    else
        Repaint();
}

void QtPlatform::MessageBox(const QString& text, const QString& title, BoxIcon icon) {
    // The program is ending (a signal during a wait): no more questions.
    if (quitRequested_) return;
    if (options_.messageBox) {
        options_.messageBox(text, title, icon);
        return;
    }
    QMessageBox::Icon qicon = QMessageBox::Information;
    switch (icon) {
    case BoxIcon::Stop: qicon = QMessageBox::Critical; break;
    case BoxIcon::Exclamation: qicon = QMessageBox::Warning; break;
    case BoxIcon::Question: qicon = QMessageBox::Question; break;
    }
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Over the dialog that is open, if any.
    QWidget* over = QApplication::activeModalWidget();
    QMessageBox box(qicon, title, shown, QMessageBox::Ok, over ? over : window_.data());
    box.exec();
}

SingleInstance QtPlatform::AcquireSingleInstance() {
    // Only a lock of a running process counts, however old it is. Without a
    // safe folder for it the program does not start: two windows would work
    // on one profile.
    const InstanceLockResult result =
        options_.lockDirectory.isEmpty()
            ? lock_.TryLockForUser(qEnvironmentVariable("XDG_RUNTIME_DIR"), {qEnvironmentVariable("TMPDIR"), QString()},
                                   {ConfigFolder(), HomeFolder()})
            : lock_.TryLock(options_.lockDirectory);
    switch (result) {
    case InstanceLockResult::Locked: return SingleInstance::Only;
    case InstanceLockResult::HeldByAnother: return SingleInstance::AlreadyRunning;
    case InstanceLockResult::NoSafePlace: break;
    }
    return SingleInstance::NoSafePlace;
}

bool QtPlatform::IsMinimized() const { return window_ && window_->isMinimized(); }

void QtPlatform::RestoreWindow() {
    if (!window_) return;
    window_->showNormal();
    window_->activateWindow();
}

void QtPlatform::SetTopmost(bool topmost) {
    if (!window_) return;
    const Qt::WindowFlags flags = window_->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == topmost) return;
    const Qt::WindowFlags wanted = topmost ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint;
    // QWidget::setWindowFlags would hide the window and make a new one (the
    // window manager then forgets it and the keyboard focus goes). The window
    // the desktop already has only changes its stacking.
    window_->overrideWindowFlags(wanted);
    // overrideWindowFlags changes only what the widget records, so the native window has to be
    // told separately. Without a handle there is none yet, and the recorded flags serve when it is
    // made.
    if (QWindow* handle = window_->windowHandle()) handle->setFlags(wanted);
}

void QtPlatform::Quit() {
    quitRequested_ = true;
    if (onQuit) onQuit();
    // The exit sequence has run: every event loop ends, the nested ones of a
    // dialog or a wait for the spooler too, whatever window is open (a
    // request to quit would be refused by the dialog that holds its close).
    QCoreApplication::exit(0);
}

// ===== Printing =============================================================

namespace {

// Shown after this long a wait for the spooler.
constexpr int kWaitShownAfterMs = 400;

}  // namespace

PrintSetup QtPlatform::Printing() {
    PrintSetup setup;
    setup.typeset = [](const QString& text, const QString& title) { return ReportPdf(text, title); };
    // The box lives as long as the wait's functions.
    auto box = std::make_shared<std::unique_ptr<QProgressDialog>>();
    setup.wait.waiting = [this, box](int elapsedMs) {
        if (!*box && elapsedMs >= kWaitShownAfterMs) {
            QWidget* over = QApplication::activeModalWidget();
            *box = std::make_unique<QProgressDialog>(QString::fromUtf8("Czekam na system drukowania…"),
                                                     QStringLiteral("Przerwij"), 0, 0, over ? over : window_.data());
            (*box)->setWindowTitle(QString::fromUtf8(kOkienkoCaption));
            (*box)->setObjectName(QStringLiteral("CzekamNaDrukarke"));
            (*box)->setWindowModality(Qt::ApplicationModal);
            (*box)->setMinimumDuration(0);
            (*box)->setAutoReset(false);
            (*box)->setAutoClose(false);
            // Its button, Escape and closing it all end the wait.
            QObject::connect(box->get(), &QDialog::rejected, box->get(), &QProgressDialog::cancel);
            (*box)->show();
            if (options_.printWaitShown) options_.printWaitShown(box->get());
        }
        // The box's keys, and a signal's end of the program, come in here.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    setup.wait.cancelled = [this, box] { return quitRequested_ || (*box && (*box)->wasCanceled()); };
    return setup;
}

// ===== The help file's editor ===============================================

Platform::EditorStart QtPlatform::StartEditor(const QString& filePath) { return helpEditor_.Start(filePath); }

void QtPlatform::CloseEditor() { helpEditor_.CloseAll(); }

// ===== The user's folders ===================================================

QString QtPlatform::HomeFolder() const {
    QString home = qEnvironmentVariable("HOME");
    // An unset and an empty HOME read the same here, and both lead to the password database.
    // Without an entry there the result stays empty.
    if (home.isEmpty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = QFile::decodeName(user->pw_dir);
    }
    return home;
}

QString QtPlatform::ConfigFolder() const {
    return ConfigFolderFrom(qEnvironmentVariable("XDG_CONFIG_HOME"), HomeFolder());
}

}  // namespace kalvenrum
