/*
 * Lets tests make chosen file steps fail by installing their own function in the seam; otherwise
 * the seam holds a function that refuses no step.
 */
#include "profile/file_faults.h"

#include "runtime/seam.h"

#include <utility>

namespace {

using Faults = std::function<bool(FileStep)>;

const Faults noFaults = [](FileStep) { return false; };
Faults testFaults;
Seam<const Faults> faults(noFaults);

} // namespace

void installFileFaults(std::function<bool(FileStep)> fails)
{
    testFaults = std::move(fails);
    faults.install(testFaults ? &testFaults : nullptr);
}

bool fileStepFails(FileStep step)
{
    return faults.current()(step);
}
