/*
 * One Mersenne Twister, built on first use, serves every call; Randomize seeds it from clock
 * ticks.
 */
#include "runtime/random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937 &generator()
{
    static std::mt19937 engine;
    return engine;
}

} // namespace

void Randomize()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count()
        ^ std::chrono::system_clock::now().time_since_epoch().count();
    RandSeed(static_cast<std::uint32_t>(now));
}

void RandSeed(std::uint32_t seed)
{
    generator().seed(seed);
}

int Random(int range)
{
    // A range of 6 draws 0..5; range must be at least 1.
    return std::uniform_int_distribution<int>(0, range - 1)(generator());
}
