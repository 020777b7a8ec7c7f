#pragma once

#include "highscores/high_score_file.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The table's file work, run off the window's thread one piece at a time, so that a slow disk or
// another game's lock never freezes the window: each piece is waited for at most lockWaitMs, the
// window painting but taking no input meanwhile. A piece still waiting for the lock when the time
// is up is called off and never writes; one past the lock runs to its end, and what it did is
// handed back as soon as it ends, always before the next piece starts, so nothing it wrote is
// written again.
class TableWork final : public QObject {
public:
    explicit TableWork(QObject *parent)
        : QObject(parent)
    {
    }

    // What one piece does, and what is then done on this thread with the table it read or wrote.
    struct Piece {
        // `claim` is asked once the lock is held: whether the piece may still write.
        std::function<std::optional<HighScoreTable>(const LockClaim &claim)> work;
        std::function<void(const std::optional<HighScoreTable> &)> handBack;
    };

    // Waits for the last piece to end and hands it back, then runs the piece `next` gives (an
    // empty one does nothing), all in one wait: `next` sees what was handed back. Throws what the
    // piece threw, or TableBusy when the time ran out first.
    void run(const std::function<Piece()> &next);

private:
    struct Running;
    void handBack(const std::shared_ptr<Running> &running);

    // The piece last started, until it has been handed back.
    std::shared_ptr<Running> m_last;
};
