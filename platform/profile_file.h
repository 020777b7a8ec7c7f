#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Players hand-edit these files or bring them from Windows, so a read forgives rather than fails.
std::string GetPrivateProfileStringA(std::string_view section, std::string_view key,
    std::string_view fallback, const std::filesystem::path &file);

// Replaces the file atomically so a crash never loses settings; false means nothing was changed.
bool WritePrivateProfileStringA(std::string_view section, std::string_view key,
    std::string_view value, const std::filesystem::path &file);
