#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How a profile file stores its text; a write keeps it unless a new value cannot be encoded in it.
enum class ProfileEncoding {
    Utf8,
    Utf8WithBom,
    Windows1252,
    Utf16LeWithBom,
    Utf16BeWithBom,
    Utf16Le,
    Utf16Be,
};

// A profile's lines without the byte-order mark: Windows-1252 bytes for that encoding, else UTF-8.
struct ProfileText {
    ProfileEncoding encoding = ProfileEncoding::Utf8;
    std::string body;
};

// A key and its value, both UTF-8.
using ProfileEntry = std::pair<std::string, std::string>;

// Recognises the file's encoding; bytes that are no UTF-8 or UTF-16 are kept as Windows-1252, so
// none are lost. Nullopt for what looks like UTF-16 but cannot be read back as it is.
std::optional<ProfileText> decodeProfile(std::string bytes);

// The file's bytes: the body in the profile's own encoding, with its byte-order mark; taken by
// value so a huge UTF-8 body is moved, not copied.
std::string encodeProfile(ProfileText text);

// The UTF-8 value of each key in the section's first occurrence, nullopt where the key is missing.
std::vector<std::optional<std::string>> readProfileKeys(
    const ProfileText &text, std::string_view section, const std::vector<std::string_view> &keys);

// Gives each key its value as one key-by-key write would, all in one pass: only the first line of
// each key in the section changes, every other line stays byte for byte; false, with the text
// unchanged, when a name or value could not be read back as given.
bool setProfileKeys(
    ProfileText &text, std::string_view section, const std::vector<ProfileEntry> &entries);
