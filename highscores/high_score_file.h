#pragma once

#include "highscores/ranking.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Quintaro.Ini in the directory where profile files named without a directory live.
std::filesystem::path highScoreFilePath();

// The table as the file holds it, or nullopt when the file holds none of its ten keys.
std::optional<HighScoreTable> readHighScoreFile(const std::filesystem::path &file);

// Writes the ten defaults, unless another game did so first, and gives the table as stored.
// Throws "Unable to write to Quintaro.Ini" when they cannot be written.
HighScoreTable writeDefaultHighScoreFile(const std::filesystem::path &file);

// Places the unsaved entries into the table as the file holds it now, under the file's lock, and
// writes it back in one replacement; a file without a table takes `shown`, which already holds
// them. Gives the table written; throws "Unable to write to Quintaro.Ini" when it cannot be.
HighScoreTable recordInHighScoreFile(const std::filesystem::path &file, const HighScoreTable &shown,
    const std::vector<std::string> &unsaved);
