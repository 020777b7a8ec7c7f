// Plays seeded games through the pure rules, once taking the best advice every time and once as
// a simple player who spins three times and takes the best-paying open category, and holds the
// first to the solver's value for a new game: within three standard errors, and above the second.
#include "game/built_position_values.h"
#include "game/optimal_play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

// What a player does with the faces on the table: spins the dice not held, or chooses.
using Player = std::function<Alternative(const Position &, const Faces &, int spinsLeft)>;

// Plays one game to its end: it stops once every category but Quintaro is closed and Quintaro is
// no longer open. Each turn rolls all five faces, then asks the player with 2, 1 and 0 spins left;
// a spin rerolls the dice not held, and a choice scores and ends the turn.
int playGame(const Player &player, std::mt19937_64 &random)
{
    std::uniform_int_distribution<int> die(1, 6);
    Position position;
    int score = 0;
    while (position.closed != allOthersClosed || position.quintaroOpen) {
        Faces faces {};
        for (int &face : faces)
            face = die(random);
        for (int spinsLeft = 2;; --spinsLeft) {
            const Alternative move = player(position, faces, spinsLeft);
            if (!move.spin) {
                const int category = move.category;
                score += pointsFor(category, faces, position.quintaroValue);
                // Another category sets its own bit, so Ones sets bit 0. A Quintaro hand keeps
                // Quintaro open and raises its value; any other hand closes Quintaro.
                if (category != Quintaro)
                    position.closed |= 1u << (category - Ones);
                else if (isQuintaro(faces))
                    position.quintaroValue = nextQuintaroValue(position.quintaroValue);
                else
                    position.quintaroOpen = false;
                break;
            }
            // A player that asks to spin with no spin left stops the whole program.
            if (spinsLeft == 0)
                std::abort();
            for (std::size_t n = 0; n < faces.size(); ++n) {
                if (!move.held[n])
                    faces[n] = die(random);
            }
        }
    }
    return score;
}

struct Mean {
    double mean;
    double standardError;
};

Mean playGames(const Player &player, int games)
{
    double sum = 0;
    double squares = 0;
    for (int game = 0; game < games; ++game) {
        // Game n is seeded with n + 1 for both players, so every run repeats the same games.
        std::mt19937_64 random(std::uint64_t(game) + 1);
        const double score = playGame(player, random);
        sum += score;
        squares += score * score;
    }
    const double mean = sum / games;
    // The variance divides by games - 1, and the standard error is its square root over the game
    // count: a variance of 2500 over 100 games gives 5.
    const double variance = (squares - games * mean * mean) / (games - 1);
    return { mean, std::sqrt(variance / games) };
}

// Spins while any spin is left, then takes the open category paying the most. Points start at -1,
// so an open category paying 0 can still be chosen; on a tie the lower category stays, since only
// a strictly larger payout replaces it.
Alternative simpleMove(const Position &position, const Faces &faces, int spinsLeft)
{
    Alternative move;
    if (spinsLeft > 0) {
        move.spin = true;
        return move;
    }
    move.points = -1;
    for (int category = Ones; category <= Quintaro; ++category) {
        const bool open = category == Quintaro ? position.quintaroOpen
                                               : !(position.closed & (1u << (category - Ones)));
        const int points = pointsFor(category, faces, position.quintaroValue);
        if (open && points > move.points) {
            move.category = category;
            move.points = points;
        }
    }
    return move;
}

} // namespace

int main(int argc, char *argv[])
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 100000;
    const PositionValues values(builtPositionValues(), quintaroLevels);
    const double solved = values(Position {});
    const Mean advised = playGames(
        [&](const Position &position, const Faces &faces, int spinsLeft) {
            // The alternatives come sorted best first, so the front one is the advice.
            return alternativesFor(values, position, faces, spinsLeft).front();
        },
        games);
    const Mean simple = playGames(simpleMove, games);
    // Counts how many standard errors the advised mean lies from the solved value: a mean of 250.3
    // against 250.0 with a standard error of 0.1 gives +3.00.
    const double off = (advised.mean - solved) / advised.standardError;
    std::printf("solver's value of a new game      %.4f\n", solved);
    std::printf("advised bot, %d games          %.4f +- %.4f (%+.2f standard errors)\n", games,
        advised.mean, advised.standardError, off);
    std::printf(
        "simple bot, %d games           %.4f +- %.4f\n", games, simple.mean, simple.standardError);
    // The run passes, with exit code 0, only within three standard errors and with the simple
    // player below the advised one.
    const bool met = std::abs(off) <= 3 && simple.mean < advised.mean;
    std::printf("%s\n", met ? "ok" : "MISSED");
    return met ? 0 : 1;
}
