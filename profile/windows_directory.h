#pragma once

#include <filesystem>
#include <vector>

// Where profile files named without a directory live: the per-user configuration directory.
std::filesystem::path WindowsDirectory();

// Where earlier versions kept their profile files, most recent first: read on a first run, never
// written. None outside Windows.
std::vector<std::filesystem::path> EarlierWindowsDirectories();

// Lets a test put both elsewhere, as no environment variable moves them on Windows; nullptr gives
// back the system's own.
void installWindowsDirectory(
    const std::filesystem::path *directory, const std::vector<std::filesystem::path> &earlier = {});

// Creates the folder and any missing above it, each new one private to the user (mode 0700, as
// the XDG base-directory rules ask); false when the folder is not there afterwards.
bool createPrivateDirectories(const std::filesystem::path &directory);
