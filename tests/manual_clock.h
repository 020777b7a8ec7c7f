#pragma once

#include "runtime/clock.h"

#include <functional>
#include <vector>

// A clock that only moves when a test advances it, firing due timers in time order.
class ManualClock final : public Clock {
public:
    ~ManualClock() override;

    std::unique_ptr<ClockTimer> createTimer(std::function<void()> onTimeout) override;

    // Moves time forward, firing every timer that falls due on the way, on this thread.
    void advance(int ms);
    // From now on, refuses to start any timer whose interval matches.
    void refuseTimersOf(int intervalMs) { m_refusedInterval = intervalMs; }
    int activeTimerCount() const;
    long long now() const { return m_now; }

private:
    class Timer;
    friend class Timer;
    std::vector<Timer *> m_timers;
    long long m_now = 0;
    int m_refusedInterval = -1;
    long long m_sequence = 0;
};
