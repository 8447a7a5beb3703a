#include "app/cli/print_wait.h"

#include <array>
#include <csignal>

#include <signal.h>

namespace kalvenrum {
namespace {

constexpr int kShownAfterMs = 1000;
constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t gCaught = 0;

void OnSignal(int signal) { gCaught = signal; }

}  // namespace

struct PrintWait::State {
    QTextStream& err;
    bool installed = false;
    bool shown = false;
    bool interrupted = false;
    std::array<struct sigaction, kSignals.size()> before{};

    explicit State(QTextStream& e) : err(e) {}

    void Install() {
        if (installed) return;
        gCaught = 0;
        struct sigaction action = {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &before[i]);
        installed = true;
    }
    void Restore() {
        if (!installed) return;
        for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &before[i], nullptr);
        installed = false;
    }
};

PrintWait::PrintWait(QTextStream& err) : state_(std::make_shared<State>(err)) {}

PrintWait::~PrintWait() {
    state_->Restore();
    // A signal that came after the wait, not ending one, has its usual effect.
    const int caught = gCaught;
    gCaught = 0;
    if (caught != 0 && !state_->interrupted) ::raise(caught);
}

SpoolerWait PrintWait::Wait() {
    SpoolerWait wait;
    const std::shared_ptr<State> state = state_;
    wait.waiting = [state](int elapsedMs) {
        state->Install();
        if (!state->shown && elapsedMs >= kShownAfterMs) {
            state->shown = true;
            state->err << QString::fromUtf8("Czekam na system drukowania… (Ctrl+C przerywa)\n");
            state->err.flush();
        }
    };
    wait.cancelled = [state] {
        if (gCaught == 0) return false;
        if (!state->interrupted) {
            state->interrupted = true;
            state->err << QString::fromUtf8("Drukowanie przerwane\n");
            state->err.flush();
        }
        return true;
    };
    return wait;
}

bool PrintWait::interrupted() const { return state_->interrupted; }

}  // namespace kalvenrum
