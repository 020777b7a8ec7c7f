#pragma once

#include <filesystem>

class QString;

// The path as Qt's file classes name it, byte for byte on systems whose paths are bytes.
QString pathToQString(const std::filesystem::path &path);
