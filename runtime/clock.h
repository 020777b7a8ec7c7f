#pragma once

#include <functional>
#include <memory>

// One repeating timer handed out by a Clock; it fires its callback every interval while started.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    // Returns false when the system refuses another timer.
    virtual bool start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Every timer of the program runs on a Clock so that tests can replace wall-clock time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<ClockTimer> createTimer(std::function<void()> onTimeout) = 0;
};

// The clock timers are created on; Qt's event loop unless a test installed another.
Clock &currentClock();
// Installs a clock for timers created from now on; nullptr restores the event-loop clock.
void installClock(Clock *clock);
