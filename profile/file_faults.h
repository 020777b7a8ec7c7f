#pragma once

#include <functional>

// The steps of replacing a file that the system may refuse: writing the data, syncing it,
// committing it (the rename), and syncing the folder that holds the rename.
enum class FileStep { Write, Sync, Commit, SyncFolder };

// Lets a test make the system refuse a step; an empty function restores the real behaviour.
void installFileFaults(std::function<bool(FileStep)> fails);

// Whether the installed faults refuse this step; always false in the program.
bool fileStepFails(FileStep step);
