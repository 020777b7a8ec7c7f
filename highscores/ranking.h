#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/bounded_array.h"

// The ten high-score entries, 1st at index 1, each like "ABC - 163 pts".
using HighScoreTable = BoundedArray<std::string, 1, 10>;

// The score written in an entry, or nullopt when it cannot be read.
std::optional<int> rankValue(std::string_view entry);

// The place (1..10) a new score takes below every readable entry of at least its score, or 0
// when ten such entries leave it no room; unreadable entries are vacant places.
int findPlace(const HighScoreTable &table, int score);

// The readable entries, highest first and equal scores in their order, with the entry at its
// place; vacant places follow as empty entries.
HighScoreTable placeEntry(const HighScoreTable &table, std::string_view entry);

// The entry text for a score: initials, " - ", the score, " pts".
std::string formatEntry(std::string_view initials, int score);

// The table a fresh installation starts with.
const HighScoreTable &defaultHighScores();

// The settings key under which the entry of the given rank (1..10) is stored.
std::string_view highScoreKey(int rank);
