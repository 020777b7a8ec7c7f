#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a decimal int after optional leading blanks and one optional sign; nullopt otherwise.
std::optional<int> TryStrToInt(std::string_view text);

// The same for the whole 64-bit range.
std::optional<std::int64_t> TryStrToInt64(std::string_view text);
