// The one QApplication of the view tests, and the window's services for them.
#pragma once

#include "app/platform/qt_platform.h"
#include "shell/control.h"
#include "shell/persons/persons_form.h"
#include "shell/persons/stored_persons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QRect>
#include <QTimer>

#include <array>

#include <signal.h>

namespace kalvenrum::testing {

// A window that ends through its exit sequence makes every event loop of
// the process return at once from then on (QCoreApplication::exit). Each
// test starts with loops that run: an application exec, ended at once, takes
// that back.
class EventLoopsRunAgain : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr) return;
        QTimer::singleShot(0, app, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};
inline const bool kEventLoopsRunAgain = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EventLoopsRunAgain);
    return true;
}();

// A suite started with SIGINT or SIGHUP ignored (a background job of a
// shell, nohup) would pass that on to the window's handlers and to the
// programs the tests start, which keep an ignored one ignored as they
// should: the tests that send them find them at their defaults.
inline const bool kEndingSignalsAtDefaults = [] {
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    for (const int signal : {SIGINT, SIGHUP}) ::sigaction(signal, &byDefault, nullptr);
    return true;
}();

// Made once and kept to the end of the process: destroying it among the
// static objects at exit would outlive Qt's own globals.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// The program named program in folder, with its companion files and its lock
// there; any message box fails the test.
inline QtPlatform::Options WindowOptionsIn(const QString& folder, const char* program) {
    QtPlatform::Options options;
    options.programPath = QDir(folder).filePath(QString::fromUtf8(program));
    options.lockDirectory = folder;
    options.messageBox = [](const QString& text, const QString&, BoxIcon) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
    };
    return options;
}

// Twips as the view's pixels, rounded as the view rounds them.
inline int TwipsToPixels(int twips) { return qRound(twips / double(kTwipsPerPixel)); }
// Where the view puts a control placed at these twips.
inline QRect PixelRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}
inline QRect PixelRect(const Control& c) { return PixelRect(c.left, c.top, c.width, c.height); }

// Eight slots of the list of persons: two stored (slots 2 and 5), the
// others empty.
inline std::array<StoredPerson, kPersonSlots> SomePersons() {
    std::array<StoredPerson, kPersonSlots> persons;
    for (StoredPerson& p : persons) p.name = QStringLiteral("Pusty");
    persons[1] = {QStringLiteral("29-02-60"), QString::fromUtf8("Poniedziałek"), QStringLiteral("ANNA NOWAK")};
    persons[4] = {QStringLiteral("15-06-75"), QStringLiteral("Niedziela"), QString::fromUtf8("ŁUCJA ŻAK")};
    return persons;
}

}  // namespace kalvenrum::testing
