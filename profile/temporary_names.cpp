#include "profile/temporary_names.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t randomLength = 6;
constexpr std::string_view posixInfix = ".new-";
constexpr std::string_view windowsInfix = ".";

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isLetterOrDigit(char c)
{
    return isLetter(c) || (c >= '0' && c <= '9');
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The table's name is ASCII, so folding ASCII is folding all that a name can differ by.
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

} // namespace

std::string posixTemporaryTemplate(std::string_view target)
{
    return std::string(target) + std::string(posixInfix) + std::string(randomLength, 'X');
}

bool isTemporaryNameOf(std::string_view name, std::string_view target, TemporaryNaming naming)
{
    const bool windows = naming == TemporaryNaming::Windows;
    const std::string_view infix = windows ? windowsInfix : posixInfix;
    const std::size_t stem = target.size() + infix.size();
    if (name.size() != stem + randomLength)
        return false;
    const std::string_view head = name.substr(0, stem);
    const std::string expected = std::string(target) + std::string(infix);
    const bool sameHead = windows ? sameIgnoringCase(head, expected) : head == expected;
    const std::string_view random = name.substr(stem);
    return sameHead
        && std::all_of(random.begin(), random.end(), windows ? isLetter : isLetterOrDigit);
}
