#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Missing: no file at the path; Failed: something there that cannot be read as a file.
enum class ProfileRead { Missing, Read, Failed };

struct ProfileValues {
    ProfileRead status = ProfileRead::Missing;
    // One per key asked for, nullopt where the file has no such key in the section.
    std::vector<std::optional<std::string>> values;
};

// Reads the file once for all the keys; players hand-edit these files or bring them from Windows,
// so a read forgives rather than fails.
ProfileValues GetPrivateProfileKeys(std::string_view section,
    const std::vector<std::string_view> &keys, const std::filesystem::path &file);

// What an update of a section writes: its "key=value" lines, or nullopt to leave the file alone.
using ProfileUpdate
    = std::function<std::optional<std::vector<std::string>>(const ProfileValues &stored)>;

// Reads the keys and makes the lines the update gives the section's only keys, as Windows does,
// reading the file once and replacing it in one atomic step that keeps the file's other bytes,
// encoding, mode and owner; false means nothing changed.
bool UpdatePrivateProfileSection(std::string_view section,
    const std::vector<std::string_view> &keys, const ProfileUpdate &update,
    const std::filesystem::path &file);
