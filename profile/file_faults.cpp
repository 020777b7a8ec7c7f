#include "profile/file_faults.h"

#include <utility>

namespace {

std::function<bool(FileStep)> installedFaults;

} // namespace

void installFileFaults(std::function<bool(FileStep)> fails)
{
    installedFaults = std::move(fails);
}

bool fileStepFails(FileStep step)
{
    return installedFaults && installedFaults(step);
}
