// Ends the program right after the window's first paint has been handed to
// the display: the start-up measurement times the whole process from outside.
// The program ends as it always does (the event loop returns, the window and
// its lock go), so every run starts as a user's start does.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace startup {

class EndAfterFirstPaint : public QObject {
public:
    explicit EndAfterFirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // The backing store is flushed once the paint is done; the next
            // turn of the event loop has sent it to the display.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool painted_ = false;
};

}  // namespace startup
