#pragma once

class QCoreApplication;

// Answers --help and --version on standard output, and an unknown option or argument on
// standard error with exit code 1; each of those ends the process. Returns only when the game
// should start.
void processCommandLine(const QCoreApplication &application);
