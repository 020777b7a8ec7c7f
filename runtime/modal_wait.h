#pragma once

#include <QFuture>

#include <chrono>
#include <functional>
#include <memory>

class ClockTimer;
class QEventLoop;

// A wait of at most timeoutMs of the clock that does not freeze the windows: they keep painting
// and timers keep firing, but input is refused, as under a modal dialog. Work off the window's
// thread is waited for within it, one piece after another, and wakes it as soon as it ends.
class ModalWait {
public:
    explicit ModalWait(int timeoutMs);
    ~ModalWait();
    ModalWait(const ModalWait &) = delete;
    ModalWait &operator=(const ModalWait &) = delete;

    // Waits until the work has ended or the time is up; gives whether it has ended.
    bool until(const QFuture<void> &work);

private:
    std::unique_ptr<ClockTimer> m_timeout;
    QEventLoop *m_loop = nullptr;
    bool m_expired = false;
    // The wall-clock end, for a wait without events.
    std::chrono::steady_clock::time_point m_deadline;
};

// Runs the work on a thread of its own. Leaving the program does not wait for it: a piece still
// waiting for another program's lock must not hold up the exit.
QFuture<void> runOffWindow(std::function<void()> work);

// Once the display has gone no event loop can run again: later waits poll by sleeping instead.
void waitWithoutEvents();
