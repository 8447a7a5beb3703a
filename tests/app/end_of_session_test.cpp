// The desktop ending the program: a signal, or a request to quit from
// outside, reaches the window's end through the event loop.
#include "app/platform/end_of_session.h"
#include "tests/app/application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <csignal>

#include <pthread.h>
#include <signal.h>

namespace kalvenrum::testing {
namespace {

class EndOfSessionTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
    // Runs the event loop until end has run or a second has passed.
    void WaitForEnd() {
        QElapsedTimer clock;
        clock.start();
        while (ends == 0 && clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    int ends = 0;
    int commits = 0;
};

TEST_F(EndOfSessionTest, EverySignalOfTheDesktopEndsTheProgramInTheEventLoop) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ends = 0;
        EndOfSession ending([this] { ++ends; }, [this] { ++commits; });
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(ends, 0) << "not inside the signal handler";
        WaitForEnd();
        EXPECT_EQ(ends, 1) << signal;
    }
    EXPECT_EQ(commits, 0);
}

TEST_F(EndOfSessionTest, SignalsAreGivenBackAfterwards) {
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &before), 0);
    {
        EndOfSession ending([this] { ++ends; }, {});
        struct sigaction during = {};
        ASSERT_EQ(sigaction(SIGTERM, nullptr, &during), 0);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// The program holds the signals back from its start: one that came before
// the handlers were in place ends it once they are, in the event loop.
TEST_F(EndOfSessionTest, ASignalHeldBackFromTheStartEndsTheProgramOnceTaken) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ends = 0;
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, signal);
        ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &held, nullptr), 0);
        ASSERT_EQ(std::raise(signal), 0);  // pending: nothing happens yet
        {
            EndOfSession ending([this] { ++ends; }, {});
            sigset_t now;
            ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &now), 0);
            EXPECT_FALSE(sigismember(&now, signal)) << "still held back: " << signal;
            EXPECT_EQ(ends, 0) << "not inside the signal handler";
            WaitForEnd();
            EXPECT_EQ(ends, 1) << signal;
        }
    }
}

// nohup's ignored SIGHUP stays ignored.
TEST_F(EndOfSessionTest, AnIgnoredHangUpStaysIgnored) {
    struct sigaction ignore = {}, before = {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    {
        EndOfSession ending([this] { ++ends; }, {});
        struct sigaction during = {};
        ASSERT_EQ(sigaction(SIGHUP, nullptr, &during), 0);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
    }
    sigaction(SIGHUP, &before, nullptr);
}

// The session manager's end reaches the application as a request to quit.
// The application itself never takes the request here: once it has quit,
// every later event loop of the process returns at once, and the tests that
// run after this one in the same process would see no event at all.
class QuitStopper : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Quit; }
};

TEST_F(EndOfSessionTest, RequestToQuitEndsTheProgram) {
    // Filters run newest first: the stopper, installed before the object
    // under test, sees the request after it.
    QuitStopper stopper;
    QCoreApplication::instance()->installEventFilter(&stopper);
    {
        EndOfSession ending([this] { ++ends; }, {});
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        EXPECT_EQ(ends, 1);
    }
    QCoreApplication::instance()->removeEventFilter(&stopper);
    // The process's event loops still run.
    bool ran = false;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        ran = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace kalvenrum::testing
