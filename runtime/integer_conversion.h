#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a decimal integer of the whole 64-bit range after optional leading blanks and one
// optional sign; nullopt otherwise.
std::optional<std::int64_t> TryStrToInt64(std::string_view text);
