#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/bounded_array.h"

// The ten high-score entries, 1st at index 1, each like "ABC - 163 pts".
using HighScoreTable = BoundedArray<std::string, 1, 10>;

// The score written at the end of an entry, " - " the number " pts", or nullopt when it cannot be
// read; initials typed by hand may hold " - " themselves.
std::optional<std::int64_t> rankValue(std::string_view entry);

// The place (1..10) a new score takes below every readable entry of at least its score, or 0
// when ten such entries leave it no room; unreadable entries are vacant places.
int findPlace(const HighScoreTable &table, std::int64_t score);

// The readable entries, highest first and equal scores in their order, with the entry at its
// place; vacant places follow as empty entries.
HighScoreTable placeEntry(const HighScoreTable &table, std::string_view entry);

// The stored table with the entries recorded since it was read each placed in it, in order.
HighScoreTable mergeEntries(HighScoreTable stored, const std::vector<std::string> &entries);

// The entry text for a score: initials, " - ", the score, " pts".
std::string formatEntry(std::string_view initials, int score);

// The table a fresh installation starts with.
const HighScoreTable &defaultHighScores();

// The settings key under which the entry of the given rank (1..10) is stored.
std::string_view highScoreKey(int rank);
