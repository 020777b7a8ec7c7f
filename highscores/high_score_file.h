#pragma once

#include "highscores/ranking.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown when another game held the table's lock for the whole wait; what() is the reason.
class TableBusy : public std::runtime_error {
public:
    TableBusy();
};

// Thrown when the file's encoding cannot hold the initials of a new entry; what() is the reason.
class UnencodableInitials : public std::runtime_error {
public:
    UnencodableInitials();
};

// The longest a game waits for another game's lock on the table.
constexpr int lockWaitMs = 2000;

// Waits while another game holds the table's lock, asking `taken` until it says the lock is had
// or the wait is over; gives whether it was had.
using LockWait = std::function<bool(const std::function<bool()> &taken)>;

// Tries for up to lockWaitMs, sleeping between tries: the wait of a process without a window.
bool waitBlocking(const std::function<bool()> &taken);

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
// wrote one first, and gives the table as stored. Throws "Unable to write to Quintaro.Ini", or
// why else it cannot be written.
HighScoreTable writeDefaultHighScoreFile(const std::filesystem::path &file,
    const LockWait &waitForLock = waitBlocking, const HighScoreTable &first = defaultHighScores());

// Places the unsaved entries into the table as the file holds it now, under the file's lock, and
// writes it back in one replacement; a file without a table takes `shown`, which already holds
// them. Gives the table written; throws, with the reason, when it cannot be, the file unchanged.
HighScoreTable recordInHighScoreFile(const std::filesystem::path &file, const HighScoreTable &shown,
    const std::vector<std::string> &unsaved, const LockWait &waitForLock = waitBlocking);
