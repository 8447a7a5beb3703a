// Ends the program at a point of its start: right after the window's first
// paint has been handed to the display, or, with KALVENRUM_START_END=mapped,
// as soon as the display has mapped the window (its first expose, before
// anything is painted). The start-up measurement times the whole process
// from outside. The program ends as it always does (the event loop returns,
// the window and its lock go), so every run starts as a user's start does.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace startup {

class EndAfterFirstPaint : public QObject {
public:
    explicit EndAfterFirstPaint(QWidget& window)
        : QObject(&window), atMapped_(qgetenv("KALVENRUM_START_END") == "mapped") {
        if (atMapped_ && window.windowHandle())
            window.windowHandle()->installEventFilter(this);
        else
            window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (done_) return atMapped_ && e->type() == QEvent::Expose;
        if (atMapped_ && e->type() == QEvent::Expose) {
            done_ = true;
            QCoreApplication::exit(0);
            return true;  // nothing painted
        }
        if (!atMapped_ && e->type() == QEvent::Paint) {
            done_ = true;
            // The backing store is flushed once the paint is done; the next
            // turn of the event loop has sent it to the display.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    const bool atMapped_;
    bool done_ = false;
};

}  // namespace startup
