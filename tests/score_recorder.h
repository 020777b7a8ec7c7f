#pragma once

#include "highscores/ranking.h"

#include <string>

// The k-th entry a recorder writes: initials and score both unique to k, never a default's score.
inline std::string RecorderEntry(int k)
{
    const std::string initials { char('A' + k / 676 % 26), char('A' + k / 26 % 26),
        char('A' + k % 26) };
    const int score = 111 + (k * 37 % 89) * 10 + k % 9;
    return formatEntry(initials, score);
}
