#pragma once

#include "runtime/bounded_array.h"

// Sorts ascending by swapping the first out-of-order neighbours and restarting; returns the swaps.
int restartingExchangeSort(BoundedArray<int, 0, 4> &values);
