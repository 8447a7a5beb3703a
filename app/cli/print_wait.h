// The command line's wait for the print spooler: a hung spooler is shown on
// standard error after a second, and SIGINT, SIGTERM or SIGHUP end the wait
// (the spooler is stopped, nothing is printed). Outside a wait the signals
// keep their usual effect: one caught after the wait is raised again once
// the wait's owner is gone.
#pragma once

#include "core/export/printer.h"

#include <QTextStream>

#include <memory>

namespace kalvenrum {

class PrintWait {
public:
    explicit PrintWait(QTextStream& err);
    ~PrintWait();
    PrintWait(const PrintWait&) = delete;
    PrintWait& operator=(const PrintWait&) = delete;

    // The wait's functions for a PrintSetup; they stay valid while this lives.
    SpoolerWait Wait();
    // True once a signal ended a wait.
    bool interrupted() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace kalvenrum
