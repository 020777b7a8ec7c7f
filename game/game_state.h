#pragma once

#include "runtime/bounded_array.h"

// The thirteen scoring categories, numbered as the Score menu lists them.
enum Category {
    Ones = 1,
    Twos,
    Threes,
    Fours,
    Fives,
    Sixes,
    Chance,
    TwoPair,
    FullHouse,
    FourofaKind,
    LowStraight,
    HighStraight,
    Quintaro,
};
constexpr int CategoryCount = Quintaro;

// Everything one game remembers; zero until the first new game sets it.
struct GameState {
    int Score = 0;
    int QuintaroValue = 0;
    int Turn = 0;
    BoundedArray<bool, 1, 5> Held;
    BoundedArray<bool, 1, CategoryCount> Used;
    BoundedArray<int, 0, 4> Sorted;
};

extern GameState Game;
