#pragma once

#include <optional>
#include <string_view>

// Reads a decimal int after optional leading blanks and one optional sign; nullopt otherwise.
std::optional<int> TryStrToInt(std::string_view text);
