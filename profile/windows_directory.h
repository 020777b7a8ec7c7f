#pragma once

#include <filesystem>

// Where profile files named without a directory live: the per-user configuration directory.
std::filesystem::path WindowsDirectory();

// Creates the folder and any missing above it, each new one private to the user (mode 0700, as
// the XDG base-directory rules ask); false when the folder is not there afterwards.
bool createPrivateDirectories(const std::filesystem::path &directory);
