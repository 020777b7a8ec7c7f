#include "bench/game_driver.h"
#include "bench/measure.h"
#include "bench/modes.h"
#include "controls/rx_dice.h"
#include "game/built_position_values.h"
#include "game/game_state.h"
#include "game/optimal_play.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace {

constexpr int laterAdvice = 300;
// The levels of Quintaro up to which every value is held to within 0.01 points.
constexpr int exactLevels = 16;

struct Latency {
    double wallMs;
    double cpuMs;
};

// From the advice key to the tooltip standing by the dice, in wall time and in CPU time, which a
// busy machine does not inflate.
Latency adviceLatency(TForm1 &form)
{
    QToolTip::hideText();
    const double cpu = processCpuMs();
    const long long start = monotonicNs();
    QTest::keyClick(form.windowHandle(), Qt::Key_H);
    QCoreApplication::processEvents();
    const Latency latency { static_cast<double>(monotonicNs() - start) / 1e6,
        processCpuMs() - cpu };
    if (!QToolTip::isVisible())
        throw std::runtime_error("the advice key showed no tooltip");
    return latency;
}

// Lays out other faces, other closed categories and another spin of the turn behind the scenes,
// so that every advice is about a position of its own.
void shuffle(TForm1 &form, std::mt19937 &random)
{
    std::uniform_int_distribution<int> face(1, 6);
    for (TRxDice *die : { form.Dice1, form.Dice2, form.Dice3, form.Dice4, form.Dice5 })
        die->setValue(face(random));
    const unsigned closed = std::uniform_int_distribution<unsigned>(0, allOthersClosed - 1)(random);
    for (int category = Ones; category < Quintaro; ++category)
        Game.Used[category] = closed & (1u << (category - Ones));
    Game.Turn = std::uniform_int_distribution<int>(2, 4)(random);
}

} // namespace

int measureAdvice(const QString &configDir)
{
    GameDriver game(configDir);
    game.newGame();
    game.spinAndSettle();
    const Latency first = adviceLatency(game.form());
    std::printf("advice_first_ms %.4f\n", first.wallMs);
    std::printf("advice_first_cpu_ms %.4f\n", first.cpuMs);
    std::mt19937 random(20261217);
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int n = 0; n < laterAdvice; ++n) {
        shuffle(game.form(), random);
        const Latency later = adviceLatency(game.form());
        wall.push_back(later.wallMs);
        cpu.push_back(later.cpuMs);
    }
    std::printf("advice_p50_ms %.4f\n", percentile(wall, 0.5));
    std::printf("advice_p99_ms %.4f\n", percentile(wall, 0.99));
    std::printf("advice_cpu_p99_ms %.4f\n", percentile(cpu, 0.99));
    return 0;
}

int measureTable()
{
    const double cpu = processCpuMs();
    const long long wall = monotonicNs();
    const PositionValues solved = PositionValues::solve();
    std::printf("table_cpu_ms %.4f\n", processCpuMs() - cpu);
    std::printf("table_wall_ms %.4f\n", static_cast<double>(monotonicNs() - wall) / 1e6);
    std::printf("table_kib %.4f\n", static_cast<double>(solved.values().size_bytes()) / 1024);
    const PositionValues built(builtPositionValues(), quintaroLevels);
    // Against a bound half as high again, the largest difference at any level a game is held
    // to: every mask of closed categories at each of the first sixteen levels.
    const PositionValues deeper = PositionValues::solve(quintaroLevels + quintaroLevels / 2);
    double largest = 0;
    for (int level = 1; level <= exactLevels; ++level) {
        for (unsigned closed = 0; closed <= allOthersClosed; ++closed) {
            const Position position { closed, true, 50 * level };
            largest = std::max(largest, std::abs(deeper(position) - built(position)));
        }
    }
    std::printf("bound_effect_points %.9f\n", largest);
    std::printf("new_game_points %.6f\n", built(Position {}));
    return 0;
}
