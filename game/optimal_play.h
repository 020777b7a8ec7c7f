#pragma once

#include "game/categories.h"

#include <array>
#include <span>
#include <vector>

// A position between turns: which of the twelve categories other than Quintaro are closed (bit 0
// for Ones), and whether Quintaro is open and what the next one earns.
struct Position {
    unsigned closed = 0;
    bool quintaroOpen = true;
    int quintaroValue = firstQuintaroValue;
};

// Every category but Quintaro closed.
inline constexpr unsigned allOthersClosed = (1u << (Quintaro - Ones)) - 1;

// A Quintaro that keeps coming keeps the game going and its value growing, with no end. The
// values stop at this many levels (50, 100, ... up to the last, 50 points a level): a Quintaro
// scored at the last level, or above it, leads back to the last level, so that its value is the
// fixed point of a game in which every later Quintaro is worth the same. That undervalues only
// what the Quintaros after the last level would add by growing, which so few games reach that
// every level up to the sixteenth is within 0.01 points of an unbounded game's; the benchmark and
// the solver's tests measure it against a bound half as high again.
inline constexpr int quintaroLevels = 24;

// The expected points still to come under optimal play, for every position between turns.
class PositionValues {
public:
    // Works out every position from the end of the game back, with Quintaro bounded at levels.
    static PositionValues solve(int levels = quintaroLevels);
    // Values laid out as values() gives them; the caller keeps them alive.
    PositionValues(std::span<const double> values, int levels);

    PositionValues(PositionValues &&) = default;
    PositionValues &operator=(PositionValues &&) = default;
    PositionValues(const PositionValues &) = delete;
    PositionValues &operator=(const PositionValues &) = delete;

    double operator()(const Position &position) const;
    // Level 0 is a closed Quintaro, level L an open one worth the L-th Quintaro's value; each
    // level holds one value for every mask of closed categories.
    std::span<const double> values() const { return m_values; }
    int levels() const { return m_levels; }
    // The level that holds an open Quintaro of this value: values beyond the bound share the last.
    int levelOf(const Position &position) const;

private:
    PositionValues(std::vector<double> values, int levels);

    std::vector<double> m_owned;
    std::span<const double> m_values;
    int m_levels;
};

// One thing the player can do with the faces on the table.
struct Alternative {
    // Hold the dice marked in held and spin the others; otherwise choose category.
    bool spin = false;
    std::array<bool, 5> held {};
    int category = 0;
    int points = 0;
    // The points expected from here to the end of the game, this turn's included.
    double expected = 0;
};

// Everything the player can do with these faces and this many spins left (0..2), best first;
// on a tie choosing comes before spinning.
std::vector<Alternative> alternativesFor(
    const PositionValues &values, const Position &position, const Faces &faces, int spinsLeft);
