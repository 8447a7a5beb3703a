#include "app/platform/end_of_session.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace kalvenrum {
namespace {

// The signal handler only writes the signal's number into this pipe; the
// event loop reads it.
int gPipe[2] = {-1, -1};

struct Taken {
    int signal;
    bool keepIgnored;  // nohup and a shell's background jobs ignore it on purpose
    struct sigaction before;
    bool installed;
};
std::array<Taken, 3> gTaken = {{{SIGTERM, false, {}, false}, {SIGHUP, true, {}, false}, {SIGINT, true, {}, false}}};

void OnSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &byte, 1);  // a full pipe has one already
    errno = saved;
}

}  // namespace

EndOfSession::EndOfSession(std::function<void()> end, std::function<void()> commit)
    : end_(std::move(end)), commit_(std::move(commit)) {
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { SignalArrived(); });
        for (Taken& t : gTaken) {
            struct sigaction action = {};
            action.sa_handler = OnSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            t.installed = false;
            if (::sigaction(t.signal, nullptr, &t.before) != 0) continue;
            if (t.keepIgnored && t.before.sa_handler == SIG_IGN) continue;
            t.installed = ::sigaction(t.signal, &action, nullptr) == 0;
        }
    }
    // The program holds the signals back from its start until they are taken
    // here (main.cpp): one that came meanwhile arrives now, through the pipe.
    sigset_t held;
    sigemptyset(&held);
    for (const Taken& t : gTaken) sigaddset(&held, t.signal);
    ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Nothing is refused: the program keeps no unsaved work.
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (commit_) commit_();
        });
    }
}

EndOfSession::~EndOfSession() {
    for (Taken& t : gTaken) {
        if (t.installed) ::sigaction(t.signal, &t.before, nullptr);
        t.installed = false;
    }
    delete notifier_;
    notifier_ = nullptr;
    for (int& fd : gPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void EndOfSession::SignalArrived() {
    unsigned char bytes[16];
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) {}
    if (end_) end_();
}

bool EndOfSession::eventFilter(QObject* watched, QEvent* event) {
    // The session manager's end of the session reaches the program as a
    // request to quit; the program's own quit (after Tak) comes the same
    // way, and end does nothing more then.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && end_) end_();
    return false;
}

}  // namespace kalvenrum
