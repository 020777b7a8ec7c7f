#include "runtime/integer_conversion.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ConversionRow {
    std::string_view text;
    std::optional<std::int64_t> expected;
};

} // namespace

// Accepts leading blanks, one sign and decimal digits only, and the whole 64-bit range; anything
// else, including trailing characters and overflow, is rejected rather than truncated.
TEST(TryStrToInt64Conversion, readsWholeDecimalIntegersAndRejectsEverythingElse)
{
    const ConversionRow rows[] = {
        { "163", 163 },
        { "0", 0 },
        { "007", 7 },
        { "  42", 42 },
        { "\t \t-7", -7 },
        { "+5", 5 },
        { "-0", 0 },
        { "2147483648", 2147483648 },
        { "-2147483649", -2147483649 },
        { "9223372036854775807", INT64_MAX },
        { "-9223372036854775808", INT64_MIN },
        { "00000000009223372036854775807", INT64_MAX },
        { "9223372036854775808", std::nullopt },
        { "-9223372036854775809", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "+", std::nullopt },
        { "-", std::nullopt },
        { "+-1", std::nullopt },
        { "- 1", std::nullopt },
        { "12 ", std::nullopt },
        { "1a", std::nullopt },
        { "0x10", std::nullopt },
        { "1.5", std::nullopt },
        { "\n1", std::nullopt },
    };
    for (const ConversionRow &row : rows) {
        SCOPED_TRACE("\"" + std::string(row.text) + "\"");
        EXPECT_EQ(TryStrToInt64(row.text), row.expected);
    }
}

// A string_view that stops before the end of its buffer is read only up to where it stops.
TEST(TryStrToInt64Conversion, readsOnlyTheCharactersInTheView)
{
    const std::string_view text = std::string_view("123 pts").substr(0, 3);
    EXPECT_EQ(TryStrToInt64(text), 123);
}
