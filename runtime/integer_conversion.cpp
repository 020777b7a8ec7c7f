#include "runtime/integer_conversion.h"

#include <cstddef>
#include <limits>

namespace {

// The value when it lies in [min, max]; the digits are gathered as a magnitude below the sign.
template <typename Integer> std::optional<Integer> tryStrTo(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;

    // The magnitude of the minimum is one more than the maximum, so the bound depends on the sign.
    using Magnitude = std::make_unsigned_t<Integer>;
    const Magnitude limit = Magnitude(std::numeric_limits<Integer>::max()) + (negative ? 1 : 0);
    Magnitude magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = Magnitude(c - '0');
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return Integer(magnitude);
    return magnitude == 0 ? Integer(0) : Integer(-Integer(magnitude - 1) - 1);
}

} // namespace

std::optional<std::int64_t> TryStrToInt64(std::string_view text)
{
    return tryStrTo<std::int64_t>(text);
}
