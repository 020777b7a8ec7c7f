#pragma once

#include "highscores/ranking.h"

#include <string>
#include <vector>

// The ten best results as last read or written, and the entries recorded but not yet written.
struct HighScoreState {
    HighScoreTable HighScore;
    std::vector<std::string> Unsaved;
    // A first run's default table, shown but not yet in the file.
    bool DefaultsUnwritten = false;
};

extern HighScoreState HighScores;
