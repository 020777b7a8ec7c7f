#pragma once

#include <span>

// The values of PositionValues::solve() with Quintaro's default bound, worked out when the game
// is built, so that the first advice of a session costs no more than any later one.
std::span<const double> builtPositionValues();
