#pragma once

#include <sys/types.h>

#include <vector>

// Wall-clock time on the clock the start-up probe also reads, in nanoseconds.
long long monotonicNs();
// CPU time of every thread of this process so far, in milliseconds.
double processCpuMs();
// The value below which the given fraction of the values lie (nearest rank); 0.5 is the median.
double percentile(std::vector<double> values, double fraction);

// Voluntary context switches of all threads of a process: each is one wake-up from a wait.
long long voluntarySwitches(pid_t pid);

struct ResidentMemory {
    double currentMiB = 0;
    double peakMiB = 0;
};
ResidentMemory residentMemory(pid_t pid);
