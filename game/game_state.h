#pragma once

#include "game/categories.h"
#include "runtime/bounded_array.h"

// Everything one game remembers; zero until the first new game sets it.
struct GameState {
    int Score = 0;
    int QuintaroValue = 0;
    int Turn = 0;
    BoundedArray<bool, 1, 5> Held;
    // The dice of the last spin that have not yet come to rest.
    BoundedArray<bool, 1, 5> Turning;
    BoundedArray<bool, 1, categoryCount> Used;
    BoundedArray<int, 0, 4> Sorted;
};

extern GameState Game;
