// A clock that tells the date it was given, for the tests, the fuzz targets
// and the benchmarks.
#pragma once

#include "core/calendar/calendar.h"

namespace kalvenrum {

class FixedClock final : public Clock {
public:
    explicit FixedClock(DayNumber today) : today_(today) {}
    DayNumber Today() const override { return today_; }
    void Set(DayNumber today) { today_ = today; }

private:
    DayNumber today_;
};

}  // namespace kalvenrum
