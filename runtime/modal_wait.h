#pragma once

#include <functional>

// Waits without freezing the windows: they keep painting and timers keep firing, but input is
// refused, as under a modal dialog. Asks `done` at each tick of the clock until it says so or
// timeoutMs have passed; gives whether it did.
bool waitModally(const std::function<bool()> &done, int timeoutMs);

// Once the display has gone no event loop can run again: later waits poll by sleeping instead.
void waitWithoutEvents();
