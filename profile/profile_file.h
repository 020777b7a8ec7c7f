#pragma once

#include "profile/profile_text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Missing: no file at the path; Failed: something there that cannot be read as a file; TooLarge:
// a file over maxProfileSize; Undecodable: text that looks like UTF-16 but does not read back as
// itself; Link: a link, which it became since its path was resolved. Only Missing and Read may be
// written over.
enum class ProfileRead { Missing, Read, Failed, TooLarge, Undecodable, Link };

// Larger files are refused untouched: reading and rewriting them would stall the game.
constexpr std::uintmax_t maxProfileSize = std::uintmax_t { 64 } << 20;

// The file a profile path names: links followed, but only those the player or root owns, as the
// kernel's protected_symlinks rule does in shared folders. Nullopt when a link someone else owns
// stands in the way, or links lead round in a circle.
std::optional<std::filesystem::path> resolveProfilePath(const std::filesystem::path &file);

struct ProfileValues {
    ProfileRead status = ProfileRead::Missing;
    // One per key asked for, nullopt where the file has no such key in the section.
    std::vector<std::optional<std::string>> values;
};

// Reads the file once for all the keys, never through a link: give it a resolved path. Players
// hand-edit these files or bring them from Windows, so a read forgives rather than fails.
ProfileValues GetPrivateProfileKeys(std::string_view section,
    const std::vector<std::string_view> &keys, const std::filesystem::path &file);

// What an update writes: each key with its new value, or nullopt to leave the file alone.
using ProfileUpdate
    = std::function<std::optional<std::vector<ProfileEntry>>(const ProfileValues &stored)>;

// Why an update left the file as it was; Written also when the update asked for no change.
enum class ProfileWrite {
    Written,
    Failed,
    TooLarge,
    Undecodable,
    // A new value that the file's own encoding cannot hold.
    Unencodable,
    // A new file in the old one's place could not keep what it gave: another user's rights
    // (their file gives the group less than them, or is in a sticky folder), a group the player
    // is not in, or other names.
    NotOwned,
    OtherGroup,
    HardLinked,
    // The folder takes no new file from the player.
    FolderNotWritable,
    // The path became a link between its resolution and the write.
    Link,
};

// Reads the keys and gives each the value the update makes of them, as key-by-key writes of
// WritePrivateProfileStringA would, reading the file once and replacing it once by a new file
// beside it, synced and renamed over it, with its other bytes, encoding, mode and group kept.
// Give it a resolved path, under the lock that every writer of the file holds.
ProfileWrite UpdatePrivateProfileKeys(std::string_view section,
    const std::vector<std::string_view> &keys, const ProfileUpdate &update,
    const std::filesystem::path &file);

// Removes what a writer killed mid-way left beside the file, and the journal of older versions,
// unread. Call it only under the lock that every writer of the file holds.
void removeLeftovers(const std::filesystem::path &file);
