#pragma once

#include "game/categories.h"
#include "game/optimal_play.h"

// The value of every position under optimal play, as built into the game.
const PositionValues &builtValues();

// The position between turns that the game state is in.
Position currentPosition();

// The final score expected under optimal play after choosing the open category with these faces.
double expectedFinalScore(int category, const Faces &faces);
