#include "runtime/integer_conversion.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ConversionRow {
    std::string_view text;
    std::optional<int> expected;
};

} // namespace

// Accepts leading blanks, one sign and decimal digits only, and the whole of int's range;
// anything else, including trailing characters and overflow, is rejected rather than truncated.
TEST(TryStrToIntConversion, ReadsWholeDecimalIntegersAndRejectsEverythingElse)
{
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    const ConversionRow rows[] = {
        { "163", 163 },
        { "0", 0 },
        { "007", 7 },
        { "  42", 42 },
        { "\t \t-7", -7 },
        { "+5", 5 },
        { "-0", 0 },
        { "2147483647", maxInt },
        { "-2147483648", minInt },
        { "00000000002147483647", maxInt },
        { "2147483648", std::nullopt },
        { "-2147483649", std::nullopt },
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
        EXPECT_EQ(TryStrToInt(row.text), row.expected);
    }
}

// A string_view that stops before the end of its buffer is read only up to where it stops.
TEST(TryStrToIntConversion, ReadsOnlyTheCharactersInTheView)
{
    const std::string_view text = std::string_view("123 pts").substr(0, 3);
    EXPECT_EQ(TryStrToInt(text), 123);
}
