#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How a profile file stores its text; a write always keeps it.
enum class ProfileEncoding {
    Utf8,
    Utf8WithBom,
    Windows1252,
    Utf16LeWithBom,
    Utf16BeWithBom,
    Utf16Le,
    Utf16Be,
};

// A profile's lines without the byte-order mark: the file's own bytes unless it is UTF-16, whose
// text is held as UTF-8.
struct ProfileText {
    ProfileEncoding encoding = ProfileEncoding::Utf8;
    std::string body;
};

// A key and its value, both UTF-8.
using ProfileEntry = std::pair<std::string, std::string>;

// Recognises the file's encoding; a file that is not UTF-16 is kept as its bytes, and one that
// is not all UTF-8 takes new text in Windows-1252. Nullopt for what looks like UTF-16 but cannot
// be read back as it is.
std::optional<ProfileText> decodeProfile(std::string bytes);

// The file's bytes: the body in the profile's own encoding, with its byte-order mark; taken by
// value so a huge UTF-8 body is moved, not copied.
std::string encodeProfile(ProfileText text);

// The UTF-8 value of each key in the section's first occurrence, nullopt where the key is missing.
std::vector<std::optional<std::string>> readProfileKeys(
    const ProfileText &text, std::string_view section, const std::vector<std::string_view> &keys);

// Set; Unencodable: a name or value the file's encoding cannot hold so that it reads back as
// given; Invalid: a name or value no profile line can hold, such as one with a line break.
enum class ProfileSet { Set, Unencodable, Invalid };

// Gives each key its value as one key-by-key write would, all in one pass: only the first line of
// each key in the section changes, every other line stays byte for byte; the text is unchanged
// unless it gives Set.
ProfileSet setProfileKeys(
    ProfileText &text, std::string_view section, const std::vector<ProfileEntry> &entries);
