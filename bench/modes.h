#pragma once

#include <QStringList>

// Each mode prints its figures on standard output as lines of "name value".

// Spins, banner slides and clicks on the real window, against the bare window, on the platform
// Qt was started with.
int measureInProcess(const QString &workDir);
// Records rising high scores on the real file in the folder, through the real end of a game.
int measureRecording(int count, int firstScore, const QString &configDir);
// Plays one spin, says "settled", then waits in the event loop until it is killed.
int idleBetweenSpins(const QString &configDir);
// Asks for advice by key once at the start of a session and then in many positions.
int measureAdvice(const QString &configDir);
// Works out the table of optimal play, and again with Quintaro's bound twice as high.
int measureTable();
// Runs every measurement, in child processes where it must, and prints the table.
int report(const QStringList &arguments);
