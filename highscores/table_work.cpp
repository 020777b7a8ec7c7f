#include "highscores/table_work.h"

#include "runtime/modal_wait.h"

#include <QFutureWatcher>

#include <atomic>
#include <exception>

struct TableWork::Running {
    enum State { Waiting, Claimed, CalledOff };
    // Who came first, the piece holding the lock or the window giving up on it.
    std::atomic<int> state { Waiting };
    Piece piece;
    // Set on the worker's thread before `ended` finishes, read here only after.
    std::optional<HighScoreTable> table;
    std::exception_ptr error;
    QFuture<void> ended;
    bool handedBack = false;
};

void TableWork::handBack(const std::shared_ptr<Running> &running)
{
    if (running->handedBack || !running->ended.isFinished())
        return;
    // Seen finished, its results are seen too only once the future's own lock has been taken.
    running->ended.waitForFinished();
    if (m_last == running)
        m_last.reset();
    running->handedBack = true;
    // A piece that failed after the window stopped waiting changed nothing: its entries stay kept.
    if (!running->error)
        running->piece.handBack(running->table);
}

void TableWork::run(const std::function<Piece()> &next)
{
    ModalWait bounded(lockWaitMs);
    if (const std::shared_ptr<Running> last = m_last) {
        if (!bounded.until(last->ended))
            throw TableBusy();
        handBack(last);
    }
    auto running = std::make_shared<Running>();
    running->piece = next();
    if (!running->piece.work)
        return;
    running->ended = runOffWindow([running] {
        const LockClaim claim = [&running] {
            int waiting = Running::Waiting;
            return running->state.compare_exchange_strong(waiting, Running::Claimed);
        };
        try {
            running->table = running->piece.work(claim);
        } catch (...) {
            running->error = std::current_exception();
        }
    });
    // Set before the wait, so a piece started while this one is waited for waits for it first.
    m_last = running;
    if (!bounded.until(running->ended)) {
        int waiting = Running::Waiting;
        running->state.compare_exchange_strong(waiting, Running::CalledOff);
        // A watcher of its own: one watcher moved on to the next piece may still deliver the
        // end of the last.
        auto *ends = new QFutureWatcher<void>(this);
        QObject::connect(ends, &QFutureWatcher<void>::finished, this, [this, running, ends] {
            handBack(running);
            ends->deleteLater();
        });
        ends->setFuture(running->ended);
        throw TableBusy();
    }
    const bool first = !running->handedBack;
    handBack(running);
    if (first && running->error)
        std::rethrow_exception(running->error);
}
