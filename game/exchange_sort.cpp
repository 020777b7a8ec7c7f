/*
 * Sorts the five values into ascending order and returns the number of swaps.
 */
#include "game/exchange_sort.h"

#include <utility>

int restartingExchangeSort(BoundedArray<int, 0, 4> &values)
{
    int swaps = 0;
    int i = values.low();
    while (i < values.high()) {
        if (values[i] > values[i + 1]) {
            std::swap(values[i], values[i + 1]);
            ++swaps;
            // Each swap restarts the scan from the start, so 3,1,2 takes two swaps.
            i = values.low();
        } else {
            ++i;
        }
    }
    return swaps;
}
