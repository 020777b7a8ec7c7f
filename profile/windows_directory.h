#pragma once

#include <filesystem>

class QString;

// Where profile files named without a directory live: the per-user configuration directory.
std::filesystem::path WindowsDirectory();

// The path as Qt's file classes name it, byte for byte on systems whose paths are bytes.
QString PathToQString(const std::filesystem::path &path);
