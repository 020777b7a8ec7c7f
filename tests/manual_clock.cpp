/*
 * A test clock whose timers fire only when advance is called, in order of due time with ties
 * broken by start order. Each Timer adds itself to its clock's list when built and removes itself
 * when destroyed, so the list holds only live timers. advance repeatedly picks the earliest active
 * timer due by the end time, moves now to its due time, reschedules it one interval later and then
 * runs its callback. The scan is redone after every callback, so timers a callback starts, stops
 * or creates are seen on the next pick. An interval passed to refuseTimersOf makes start fail.
 */
#include "tests/manual_clock.h"

#include <algorithm>

class ManualClock::Timer final : public ClockTimer {
public:
    Timer(ManualClock &clock, std::function<void()> onTimeout)
        : m_clock(clock)
        , m_onTimeout(std::move(onTimeout))
    {
        m_clock.m_timers.push_back(this);
    }

    ~Timer() override { std::erase(m_clock.m_timers, this); }

    bool start(int intervalMs) override
    {
        // The refused interval starts at -1, so no interval is refused until a test calls
        // refuseTimersOf.
        if (intervalMs == m_clock.m_refusedInterval)
            return false;
        m_interval = intervalMs;
        m_due = m_clock.m_now + intervalMs;
        // The sequence number breaks ties: of two timers due at the same moment, the one started
        // earlier fires first.
        m_order = ++m_clock.m_sequence;
        m_active = true;
        return true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    ManualClock &m_clock;
    std::function<void()> m_onTimeout;
    long long m_due = 0;
    long long m_order = 0;
    int m_interval = 0;
    bool m_active = false;
};

ManualClock::~ManualClock() = default;

std::unique_ptr<ClockTimer> ManualClock::createTimer(std::function<void()> onTimeout)
{
    return std::make_unique<Timer>(*this, std::move(onTimeout));
}

void ManualClock::advance(int ms)
{
    const long long end = m_now + ms;
    for (;;) {
        Timer *next = nullptr;
        for (Timer *timer : m_timers) {
            if (!timer->m_active || timer->m_due > end)
                continue;
            if (!next || timer->m_due < next->m_due
                || (timer->m_due == next->m_due && timer->m_order < next->m_order))
                next = timer;
        }
        if (!next)
            break;
        // The interval used for rescheduling is at least 1 ms, so a zero interval still moves
        // forward and the loop ends. A 40 ms timer started at 0 fires 26 times during
        // advance(1040), at 40, 80, … 1040.
        m_now = next->m_due;
        // A repeating timer is due again one interval later, unless its callback stops it.
        next->m_due += std::max(1, next->m_interval);
        // A fresh sequence number puts the rescheduled timer after others already due at its new
        // time.
        next->m_order = ++m_sequence;
        next->m_onTimeout();
    }
    // Time reaches the end even when no timer fired.
    m_now = end;
}

int ManualClock::activeTimerCount() const
{
    return static_cast<int>(std::count_if(
        m_timers.begin(), m_timers.end(), [](const Timer *timer) { return timer->m_active; }));
}
