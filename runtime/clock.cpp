/*
 * Gives the program its default clock, whose timers are QTimers run by Qt's event loop. Both
 * public functions share one seam built on first use around that clock, so an installed clock
 * takes its place and nullptr falls back to it.
 */
#include "runtime/clock.h"

#include "runtime/seam.h"

#include <QTimer>

namespace {

class EventLoopTimer final : public ClockTimer {
public:
    explicit EventLoopTimer(std::function<void()> onTimeout)
    {
        QObject::connect(&m_timer, &QTimer::timeout, std::move(onTimeout));
    }

    bool start(int intervalMs) override
    {
        m_timer.start(intervalMs);
        // Reads back whether Qt got a timer; that result is start's false on refusal.
        return m_timer.isActive();
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class EventLoopClock final : public Clock {
public:
    std::unique_ptr<ClockTimer> createTimer(std::function<void()> onTimeout) override
    {
        return std::make_unique<EventLoopTimer>(std::move(onTimeout));
    }
};

Seam<Clock> &clockSeam()
{
    static EventLoopClock eventLoopClock;
    static Seam<Clock> seam(eventLoopClock);
    return seam;
}

} // namespace

Clock &currentClock()
{
    return clockSeam().current();
}

void installClock(Clock *clock)
{
    clockSeam().install(clock);
}
