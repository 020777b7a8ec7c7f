#pragma once

#include <filesystem>

// Where profile files named without a directory live: the per-user configuration directory.
std::filesystem::path WindowsDirectory();
