/*
 * Builds and recognises temporary names made of the target, then .new-, then six letters or
 * digits; the template and the check share one infix and length.
 */
#include "profile/temporary_names.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t randomLength = 6;
constexpr std::string_view infix = ".new-";

bool isLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

std::string temporaryTemplate(std::string_view target)
{
    return std::string(target) + std::string(infix) + std::string(randomLength, 'X');
}

bool isTemporaryNameOf(std::string_view name, std::string_view target)
{
    const std::size_t stem = target.size() + infix.size();
    // For target a.ini the stem is 5 + 5 = 10, so only a 16-character name beginning a.ini.new-
    // gets past this test.
    if (name.size() != stem + randomLength || !name.starts_with(target)
        || name.substr(target.size(), infix.size()) != infix)
        return false;
    const std::string_view random = name.substr(stem);
    return std::all_of(random.begin(), random.end(), isLetterOrDigit);
}
