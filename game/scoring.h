#pragma once

#include <array>

#include "runtime/bounded_array.h"

// Faces of Dice1..Dice5 in the order the dice are shown, each 1..6.
using Faces = std::array<int, 5>;

// The same five faces in ascending order, numbered as the game's Sorted array.
using SortedFaces = BoundedArray<int, 0, 4>;

// What the first Quintaro of a game is worth.
inline constexpr int firstQuintaroValue = 50;

// Ones..Sixes: face times the number of dice showing it.
int countScore(int face, const Faces &faces);

// Chance: the sum of the five faces.
int chanceScore(const Faces &faces);

// Two Pair: the sum of the faces once for each of the three pair layouts that holds.
int twoPairScore(const SortedFaces &sorted);

// Full House: the sum of the faces once for each of the two pair-and-triple layouts that holds.
int fullHouseScore(const SortedFaces &sorted);

// Four of a Kind: the sum of the faces once for each of the two runs of four that holds.
int fourOfAKindScore(const SortedFaces &sorted);

// Low Straight: 30 when the faces span exactly four pips and add up to 15.
int lowStraightScore(const SortedFaces &sorted);

// High Straight: 30 when the faces span exactly four pips and add up to 20.
int highStraightScore(const SortedFaces &sorted);

// True when every die shows the same face as the one before it.
bool isQuintaro(const Faces &faces);

// The Quintaro value that holds after one more Quintaro has been scored.
int nextQuintaroValue(int quintaroValue);
