#include "game/exchange_sort.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct ExchangeSortRow {
    std::array<int, 5> input;
    std::vector<int> sorted;
    int swaps;
};

std::vector<int> sortedCopy(const std::array<int, 5> &input, int &swaps)
{
    BoundedArray<int, 0, 4> values;
    for (int i = 0; i < 5; ++i)
        values[i] = input[i];
    swaps = restartingExchangeSort(values);
    return { values.begin(), values.end() };
}

} // namespace

// The faces come out ascending, and each swap fixes exactly one out-of-order pair,
// so equal neighbours are never swapped and already sorted faces cost nothing.
TEST(FaceExchangeSort, sortsAscendingWithOneSwapPerOutOfOrderPair)
{
    const ExchangeSortRow rows[] = {
        { { 6, 1, 6, 1, 3 }, { 1, 1, 3, 6, 6 }, 5 },
        { { 4, 4, 4, 4, 4 }, { 4, 4, 4, 4, 4 }, 0 },
        { { 1, 2, 3, 4, 5 }, { 1, 2, 3, 4, 5 }, 0 },
        { { 1, 1, 5, 5, 6 }, { 1, 1, 5, 5, 6 }, 0 },
        { { 5, 4, 3, 2, 1 }, { 1, 2, 3, 4, 5 }, 10 },
        { { 2, 2, 1, 2, 2 }, { 1, 2, 2, 2, 2 }, 2 },
        { { 6, 6, 6, 6, 1 }, { 1, 6, 6, 6, 6 }, 4 },
        { { 3, 1, 2, 6, 5 }, { 1, 2, 3, 5, 6 }, 3 },
    };
    for (const ExchangeSortRow &row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.input));
        int swaps = -1;
        EXPECT_EQ(sortedCopy(row.input, swaps), row.sorted);
        EXPECT_EQ(swaps, row.swaps);
    }
}
