#pragma once

#include "game/categories.h"
#include "game/optimal_play.h"

#include <array>
#include <vector>


// The value of every position under optimal play, as built into the game.
const PositionValues &builtValues();

// The position between turns that the game state is in.
Position currentPosition();

// The final score expected under optimal play after choosing the open category with these faces.
double expectedFinalScore(int category, const Faces &faces);

// Which dice the game holds now, die 1 first.
std::array<bool, 5> heldDice();

// The fewest decimals, one at least, at which values that differ are all written differently;
// values closer than a millionth of a point count as equal and are never told apart.
int digitsToTellApart(std::vector<double> values);

class GameReview;

// The decisions of the game in play, or of the one just ended, against optimal play.
const GameReview &currentReview();
