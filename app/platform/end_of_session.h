// The desktop ending the program: SIGTERM (a logout, kill), SIGHUP (its
// terminal gone), SIGINT (Ctrl+C in a terminal) and the session manager's
// end of the session all end it without the exit question.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kalvenrum {

class EndOfSession : public QObject {
public:
    // end runs in the event loop, never inside a signal handler: at each of
    // the signals, and at a request to quit the application that did not
    // come from the program itself (the session manager's end of the
    // session). commit runs when the session manager asks the program to
    // keep its data (at a logout, and at a save of the session that goes on).
    // One object at a time; it takes the signals over until it is destroyed.
    // The signals are unblocked once taken: a program that blocks them from
    // its start gets one that came earlier here.
    EndOfSession(std::function<void()> end, std::function<void()> commit);
    ~EndOfSession() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SignalArrived();

    std::function<void()> end_;
    std::function<void()> commit_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kalvenrum
