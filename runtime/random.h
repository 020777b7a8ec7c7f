#pragma once

#include <cstdint>

// The program's one pseudo-random generator, shared by every die.
void Randomize();
// Seeds the generator with a fixed value so a sequence can be repeated.
void RandSeed(std::uint32_t seed);
// A uniformly drawn integer in 0..range-1.
int Random(int range);
