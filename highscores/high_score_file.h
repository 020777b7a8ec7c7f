#pragma once

#include "highscores/ranking.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown when another game held the table's lock for the whole wait, or the disk was too slow;
// what() is the reason.
class TableBusy : public std::runtime_error {
public:
    TableBusy();
};

// Thrown when the file's encoding cannot hold the initials of a new entry; what() is the reason.
class UnencodableInitials : public std::runtime_error {
public:
    UnencodableInitials();
};

// The longest a game waits for its file work, another game's lock or a slow disk.
constexpr int lockWaitMs = 2000;

// Asked once the table's lock is held, however long that took: whether the caller still wants to
// write. An empty one always does.
using LockClaim = std::function<bool()>;

// Quintaro.Ini in the directory where profile files named without a directory live.
std::filesystem::path highScoreFilePath();

// The table as the file holds it, or nullopt when the file holds none of its ten keys or cannot
// be read.
std::optional<HighScoreTable> readHighScoreFile(const std::filesystem::path &file);

// As start-up reads the table: what a game killed while writing left beside it is cleared first
// when no other game holds the lock, and a journal of older versions removed unread. Throws, with the reason, when the file is there but cannot be
// read, is too large or is in no encoding it can be written back in.
std::optional<HighScoreTable> loadHighScoreFile(const std::filesystem::path &file);

// The table an earlier version kept in one of EarlierWindowsDirectories(), the first found; its
// file is only read.
std::optional<HighScoreTable> earlierHighScores();

// Writes a first run's table, the ten defaults unless another is given, unless another game
// wrote one first, and gives the table as stored. Waits for the lock as long as another game
// holds it. Throws "Unable to write to Quintaro.Ini", or why else it cannot be written, and
// TableBusy when the claim is given up.
HighScoreTable writeDefaultHighScoreFile(const std::filesystem::path &file,
    const LockClaim &claim = {}, const HighScoreTable &first = defaultHighScores());

// Places the unsaved entries into the table as the file holds it now, under the file's lock, and
// writes it back in one replacement; a file without a table takes `shown`, which already holds
// them. Gives the table written; throws, with the reason, when it cannot be, the file unchanged,
// and TableBusy when the claim is given up.
HighScoreTable recordInHighScoreFile(const std::filesystem::path &file, const HighScoreTable &shown,
    const std::vector<std::string> &unsaved, const LockClaim &claim = {});
