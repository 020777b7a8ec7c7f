#pragma once

#include "highscores/ranking.h"

// The ten best results as loaded at start-up and changed by each recording.
struct HighScoreState {
    HighScoreTable HighScore;
};

extern HighScoreState HighScores;
