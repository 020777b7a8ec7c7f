/*
 * Drives the real game form for benchmarks. The constructor points the configuration at a given
 * folder, installs scripted dialogs, shows the window and waits for its first frame. The driver
 * then calls the form's handlers and sends real clicks, running the event loop until the game
 * settles. BenchDialogs answers every question and stamps the times at which initials are asked
 * for and another game is offered; recordHighScore subtracts the two. PaintWatcher lets
 * clickToRepaintMs stop its clock at the first paint of any watched widget.
 */
#include "bench/game_driver.h"

#include "bench/measure.h"
#include "game/game_state.h"
#include "runtime/dialogs.h"
#include "controls/rx_dice.h"
#include "runtime/timer.h"
#include "controls/toolbar.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>

class BenchDialogs final : public Dialogs {
public:
    // Monotonic nanoseconds when initials were last asked for; zero means no asking happened,
    // which recordHighScore treats as the score missing the table.
    long long initialsTypedAt = 0;
    // Monotonic nanoseconds when the play-again question came, the end of one recording.
    long long playAgainAskedAt = 0;

    DialogAnswer messageDialog(const QString &, const QString &) override
    {
        playAgainAskedAt = monotonicNs();
        return DialogAnswer::No;
    }
    DialogAnswer messageBox(QWidget *, const QString &, const QString &) override
    {
        return DialogAnswer::Ok;
    }
    QString inputBox(const QString &, const QString &, const QString &) override
    {
        initialsTypedAt = monotonicNs();
        return QStringLiteral("BEN");
    }
    // A figure measured past an error would mean nothing.
    void errorBox(const QString &, const QString &text) override
    {
        std::fprintf(stderr, "the game reported an error: %s\n", qPrintable(text));
        std::exit(1);
    }
    void aboutBox(const QString &, const QString &) override { }
};

namespace {

// Notes when any watched widget receives a paint event.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(const std::vector<QWidget *> &watched)
    {
        for (QWidget *widget : watched)
            widget->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Stays true once set; returning false lets every event through, so the widget still
        // paints as usual.
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

void runEventsUntil(const std::function<bool()> &done)
{
    // WaitForMoreEvents blocks while the queue is empty, so the condition is checked after each
    // batch and must be made true by some event.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The watcher is installed before the click, so a paint during the click's own handling counts
// too.
double clickToRepaintMs(QWidget *target, const std::vector<QWidget *> &watched)
{
    PaintWatcher watcher(watched);
    const long long start = monotonicNs();
    QTest::mouseClick(target, Qt::LeftButton);
    // Processing the posted update paints and hands the frame on before it returns.
    while (!watcher.painted)
        QCoreApplication::processEvents();
    return static_cast<double>(monotonicNs() - start) / 1e6;
}

GameDriver::GameDriver(const QString &configDir)
    : m_dialogs(std::make_unique<BenchDialogs>())
{
    qputenv("XDG_CONFIG_HOME", configDir.toLocal8Bit());
    // Installed before the form exists, so every question the form asks from the start gets the
    // scripted answer.
    installDialogs(m_dialogs.get());
    m_form = std::make_unique<TForm1>();
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form.get())) {
        std::fprintf(stderr, "the game window was never shown\n");
        std::exit(1);
    }
    // A first run writes its table after the first frame, before anything is measured.
    runEventsUntil([this] { return m_form->hasShownFirstFrame(); });
}

GameDriver::~GameDriver()
{
    // The form goes first, while the scripted dialogs are still installed; the global dialogs
    // pointer is then cleared before m_dialogs itself is freed.
    m_form.reset();
    installDialogs(nullptr);
}

void GameDriver::newGame()
{
    m_form->NewGame1Click();
}

void GameDriver::spinAndSettle()
{
    QTest::mouseClick(m_form->spin, Qt::LeftButton);
    // Settled means the spin timer has stopped and no die is still ticking; either one still
    // running keeps the loop waiting.
    runEventsUntil([this] {
        if (m_form->Timer1->isEnabled())
            return false;
        for (const TRxDice *die :
            { m_form->Dice1, m_form->Dice2, m_form->Dice3, m_form->Dice4, m_form->Dice5 }) {
            if (die->isTicking())
                return false;
        }
        return true;
    });
}

double GameDriver::recordHighScore(int finalScore)
{
    newGame();
    // Every category below Quintaro is closed, so Quintaro is the only one left to take.
    for (int category = Ones; category < Quintaro; ++category)
        Game.Used[category] = true;
    Game.Score = finalScore;
    int face = 1;
    // A straight, so that Quintaro closes at 0 and ends the game.
    for (TRxDice *die :
        { m_form->Dice1, m_form->Dice2, m_form->Dice3, m_form->Dice4, m_form->Dice5 })
        die->setValue(face++);
    // Cleared so that a stamp from an earlier recording cannot pass for this one.
    m_dialogs->initialsTypedAt = 0;
    m_form->Quintaro1Click();
    // inputBox was never called, so no initials were asked for and there is no recording to time.
    if (m_dialogs->initialsTypedAt == 0) {
        std::fprintf(stderr, "a score of %d did not enter the high-score table\n", finalScore);
        std::exit(1);
    }
    // Both stamps come from this one Quintaro1Click: for example, initials at 1,000,000 ns and the
    // question at 3,500,000 ns give 2.5 ms.
    return static_cast<double>(m_dialogs->playAgainAskedAt - m_dialogs->initialsTypedAt) / 1e6;
}
