#include "runtime/modal_wait.h"

#include "runtime/clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QInputEvent>
#include <QObject>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int pollMs = 50;
// Set by whichever thread sees the display go.
std::atomic<bool> withoutEvents = false;

// Swallows what the player does while the wait lasts, closing the window included.
class InputRefusal final : public QObject {
public:
    InputRefusal() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputRefusal() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return dynamic_cast<QInputEvent *>(event) != nullptr || event->type() == QEvent::Shortcut
            || event->type() == QEvent::ShortcutOverride || event->type() == QEvent::Close;
    }
};

bool waitBySleeping(const std::function<bool()> &done, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += pollMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
        if (done())
            return true;
    }
    return false;
}

} // namespace

void waitWithoutEvents()
{
    withoutEvents = true;
}

bool waitModally(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    if (withoutEvents)
        return waitBySleeping(done, timeoutMs);
    QEventLoop loop;
    int waited = 0;
    bool finished = false;
    bool had = false;
    const std::unique_ptr<ClockTimer> poll = currentClock().createTimer([&] {
        if (finished)
            return;
        waited += pollMs;
        had = done();
        finished = had || waited >= timeoutMs;
        if (finished)
            loop.quit();
    });
    if (!poll->start(pollMs))
        return false;
    const InputRefusal refusal;
    loop.exec();
    return had;
}
