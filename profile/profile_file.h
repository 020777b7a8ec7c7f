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
// itself. Only Missing and Read may be written over.
enum class ProfileRead { Missing, Read, Failed, TooLarge, Undecodable };

// Larger files are refused untouched: reading and rewriting them would stall the game.
constexpr std::uintmax_t maxProfileSize = std::uintmax_t { 64 } << 20;

struct ProfileValues {
    ProfileRead status = ProfileRead::Missing;
    // One per key asked for, nullopt where the file has no such key in the section.
    std::vector<std::optional<std::string>> values;
};

// Reads the file once for all the keys; players hand-edit these files or bring them from Windows,
// so a read forgives rather than fails.
ProfileValues GetPrivateProfileKeys(std::string_view section,
    const std::vector<std::string_view> &keys, const std::filesystem::path &file);

// What an update writes: each key with its new value, or nullopt to leave the file alone.
using ProfileUpdate
    = std::function<std::optional<std::vector<ProfileEntry>>(const ProfileValues &stored)>;

// Why an update left the file as it was; Written also when the update asked for no change.
enum class ProfileWrite { Written, Failed, TooLarge, Undecodable };

// Reads the keys and gives each the value the update makes of them, as key-by-key writes of
// WritePrivateProfileStringA would, reading the file once and replacing it once, atomically and
// durably, with its other bytes, encoding, mode, owner and group kept: a file whose owner or group
// this process may not give is rewritten in place behind a journal.
ProfileWrite UpdatePrivateProfileKeys(std::string_view section,
    const std::vector<std::string_view> &keys, const ProfileUpdate &update,
    const std::filesystem::path &file);

// Puts right what a writer killed mid-way left beside the file: its temporary files go, and a
// journal of a rewrite in place is played to its end. Call it only under the lock that every
// writer of the file holds.
void recoverInterruptedWrites(const std::filesystem::path &file);
