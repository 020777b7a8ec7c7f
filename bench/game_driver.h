#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class BenchDialogs;
class QWidget;
class TForm1;

// Runs the event loop until the condition holds.
void runEventsUntil(const std::function<bool()> &done);
// Milliseconds from a real click on the target until one of the watched widgets has been
// repainted and the frame handed on, as the event loop does it.
double clickToRepaintMs(QWidget *target, const std::vector<QWidget *> &watched);

// The real game window on the real clock, driven by its handlers and by real clicks, with
// dialogs that answer as a player who types "BEN", confirms and declines another game.
class GameDriver {
public:
    // Points the configuration directory at the folder before the window loads its table.
    explicit GameDriver(const QString &configDir);
    ~GameDriver();

    TForm1 &form() const { return *m_form; }
    void newGame();
    // Presses Spin Dice and runs the event loop until the spin timer has fired and every die rests.
    void spinAndSettle();
    // Ends a game with the score through the real end of a game; returns the milliseconds from
    // the initials being typed to the play-again question, which is the recording itself.
    double recordHighScore(int finalScore);

private:
    std::unique_ptr<BenchDialogs> m_dialogs;
    std::unique_ptr<TForm1> m_form;
};
