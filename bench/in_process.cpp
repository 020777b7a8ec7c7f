/*
 * Runs the in-process benchmarks and prints each figure as a name and a value on its own line.
 * measureInProcess opens the driven game and a bare window of the same size side by side. It then
 * times clicks to repaint, new-game slides and whole spins, each against a matching baseline.
 * measureRecording times high scores entering one table, and idleBetweenSpins leaves a settled
 * game running for what is measured from outside.
 */
#include "bench/bare_window.h"
#include "bench/game_driver.h"
#include "bench/measure.h"
#include "bench/modes.h"
#include "bench/spin_floor.h"
#include "game/game_state.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace {

constexpr int spins = 15;
constexpr int slides = 15;
constexpr int clicks = 200;
// Repaints of the bare area timed as one slide, set against one new game of the game.
constexpr int bannerMoves = 85;

void print(const char *name, double value)
{
    std::printf("%s %.4f\n", name, value);
}

struct Cost {
    double cpuMs;
    double wallMs;
};

// Reads both clocks before and after the work; the wall difference is turned from nanoseconds into
// milliseconds.
Cost costOf(const std::function<void()> &work)
{
    const double cpu = processCpuMs();
    const long long wall = monotonicNs();
    work();
    return { processCpuMs() - cpu, static_cast<double>(monotonicNs() - wall) / 1e6 };
}

void printMedians(const char *cpuName, const char *wallName, const std::vector<Cost> &costs)
{
    std::vector<double> cpu;
    std::vector<double> wall;
    for (const Cost &cost : costs) {
        cpu.push_back(cost.cpuMs);
        wall.push_back(cost.wallMs);
    }
    print(cpuName, percentile(cpu, 0.5));
    print(wallName, percentile(wall, 0.5));
}

// The game's spins and the floor's in turns, each pair compared on its own, so that a change in
// the machine's load between the two falls on both sides of a ratio alike.
void measureSpinsAgainstFloor(GameDriver &game)
{
    SpinFloor floor(game.form().size());
    floor.show();
    if (!QTest::qWaitForWindowExposed(&floor))
        return;
    std::vector<Cost> gameCosts;
    std::vector<Cost> floorCosts;
    std::vector<double> ratios;
    for (int spin = 0; spin < spins; ++spin) {
        // A Game.Turn of 4 or more starts a new game first; that cost stays outside the timed
        // spin.
        if (Game.Turn >= 4)
            game.newGame();
        gameCosts.push_back(costOf([&] { game.spinAndSettle(); }));
        floorCosts.push_back(costOf([&] { floor.spin(); }));
        // CPU time of the pair's game spin over its floor spin: for example, 12 ms against 4 ms
        // gives 3. The median over all pairs is printed.
        ratios.push_back(gameCosts.back().cpuMs / floorCosts.back().cpuMs);
    }
    printMedians("spin_cpu_ms", "spin_wall_ms", gameCosts);
    printMedians("floor_spin_cpu_ms", "floor_spin_wall_ms", floorCosts);
    print("spin_floor_ratio", percentile(ratios, 0.5));
}

void measureSlides(GameDriver &game, BareWindow &bare)
{
    std::vector<Cost> costs;
    for (int slide = 0; slide < slides; ++slide) {
        // Panel7 is put back at a top of 1 and pending events are run outside the timing, so each
        // timed newGame starts from the same place.
        game.form().Panel7->setTop(1);
        QCoreApplication::processEvents();
        costs.push_back(costOf([&] { game.newGame(); }));
    }
    printMedians("slide_cpu_ms", "slide_wall_ms", costs);

    costs.clear();
    for (int slide = 0; slide < slides; ++slide) {
        // The bare window's counterpart: bannerMoves immediate repaints of its area, timed
        // together as one slide.
        costs.push_back(costOf([&] {
            for (int move = 0; move < bannerMoves; ++move)
                bare.area()->repaint();
        }));
    }
    printMedians("bare_slide_cpu_ms", "bare_slide_wall_ms", costs);
}

void measureClicks(GameDriver &game, BareWindow &bare)
{
    game.newGame();
    game.spinAndSettle();
    TForm1 &form = game.form();
    std::vector<double> die;
    std::vector<double> button;
    for (int click = 0; click < clicks; ++click) {
        // A die click counts once the die or Panel2 repaints. It is paired with the bare window's
        // checkable button, which repaints on every click because each click toggles it.
        die.push_back(clickToRepaintMs(form.Dice1, { form.Dice1, form.Panel2 }));
        button.push_back(clickToRepaintMs(bare.spinButton(), { bare.spinButton() }));
    }
    print("click_p50_ms", percentile(die, 0.5));
    print("click_p99_ms", percentile(die, 0.99));
    print("bare_click_p50_ms", percentile(button, 0.5));
    print("bare_click_p99_ms", percentile(button, 0.99));
}

} // namespace

int measureInProcess(const QString &workDir)
{
    // A fresh, empty folder under the work directory is removed when config leaves scope. The game
    // finds no table there, so it writes its defaults after the first frame, which GameDriver
    // waits for.
    QTemporaryDir config(workDir + QStringLiteral("/config-XXXXXX"));
    GameDriver game(config.path());
    BareWindow bare(game.form().size());
    bare.show();
    // A bare window that is never exposed ends the run with 1 and no figures.
    if (!QTest::qWaitForWindowExposed(&bare))
        return 1;
    print("window_width", game.form().width());
    print("window_height", game.form().height());
    measureClicks(game, bare);
    measureSlides(game, bare);
    measureSpinsAgainstFloor(game);
    return 0;
}

int measureRecording(int count, int firstScore, const QString &configDir)
{
    GameDriver game(configDir);
    std::vector<double> recordings;
    // Rising scores, so that every one enters the table.
    for (int n = 0; n < count; ++n)
        recordings.push_back(game.recordHighScore(firstScore + n));
    // Median and 90th percentile of the times from initials typed to the play-again question.
    print("record_p50_ms", percentile(recordings, 0.5));
    print("record_p90_ms", percentile(recordings, 0.9));
    return 0;
}

int idleBetweenSpins(const QString &configDir)
{
    GameDriver game(configDir);
    game.newGame();
    game.spinAndSettle();
    // Tells an outside watcher that the dice rest; the flush sends it at once even when stdout is
    // a pipe.
    std::printf("settled\n");
    std::fflush(stdout);
    // Runs until the application quits, leaving the game idle between spins for whatever observes
    // it.
    return QCoreApplication::exec();
}
