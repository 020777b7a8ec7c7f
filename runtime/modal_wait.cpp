#include "runtime/modal_wait.h"

#include "runtime/clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QInputEvent>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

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

// Without a display the clock's timers never fire: the wall clock bounds the wait.
bool waitBySleeping(const QFuture<void> &work, std::chrono::steady_clock::time_point deadline)
{
    constexpr auto poll = std::chrono::milliseconds(20);
    while (!work.isFinished()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(poll);
    }
    return true;
}

} // namespace

ModalWait::ModalWait(int timeoutMs)
    : m_timeout(currentClock().createTimer([this] {
        m_timeout->stop();
        m_expired = true;
        if (m_loop)
            m_loop->quit();
    }))
    , m_deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs))
{
    // A clock that refuses the timer ends the wait at once, as a wait that has run out.
    m_expired = !m_timeout->start(timeoutMs);
}

ModalWait::~ModalWait() = default;

bool ModalWait::until(const QFuture<void> &work)
{
    if (work.isFinished())
        return true;
    if (withoutEvents) {
        return waitBySleeping(work, m_deadline);
    }
    if (m_expired)
        return false;
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(work);
    const InputRefusal refusal;
    m_loop = &loop;
    // The work may have ended before the watcher was watching it.
    if (!work.isFinished())
        loop.exec();
    m_loop = nullptr;
    return work.isFinished();
}

QFuture<void> runOffWindow(std::function<void()> work)
{
    // Never destroyed, so that leaving waits for none of its threads.
    static QThreadPool *const threads = new QThreadPool;
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    threads->start([promise, work = std::move(work)] {
        work();
        promise->finish();
    });
    return future;
}

void waitWithoutEvents()
{
    withoutEvents = true;
}
