#pragma once

#include "game/categories.h"

#include <array>

// One hand and what each category gives for it, Ones first, worked out by hand with a first
// Quintaro's value of 50.
struct HandPoints {
    Faces faces;
    std::array<int, categoryCount> points;
};

inline constexpr HandPoints handWorkedPoints[] = {
    // Ones Twos Threes Fours Fives Sixes Chance TwoPair FullHouse Four Low High Quintaro
    { { 3, 5, 3, 5, 3 }, { 0, 0, 9, 0, 10, 0, 19, 38, 19, 0, 0, 0, 0 } },
    { { 4, 4, 4, 4, 4 }, { 0, 0, 0, 20, 0, 0, 20, 60, 40, 40, 0, 0, 50 } },
    { { 4, 6, 4, 2, 4 }, { 0, 2, 0, 12, 0, 6, 20, 0, 0, 0, 0, 30, 0 } },
    { { 5, 5, 1, 5, 5 }, { 1, 0, 0, 0, 20, 0, 21, 21, 0, 21, 0, 0, 0 } },
    { { 2, 1, 5, 3, 4 }, { 1, 2, 3, 4, 5, 0, 15, 0, 0, 0, 30, 0, 0 } },
    // A spread of five with the straights' totals: no straight.
    { { 6, 1, 1, 6, 1 }, { 3, 0, 0, 0, 0, 12, 15, 30, 15, 0, 0, 0, 0 } },
    { { 5, 1, 6, 3, 5 }, { 1, 0, 3, 0, 10, 6, 20, 0, 0, 0, 0, 0, 0 } },
};
