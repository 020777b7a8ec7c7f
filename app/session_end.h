#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class TForm1;

// Leaves the game as the exit question's Yes does when the session ends under it: on SIGTERM,
// SIGHUP or SIGINT, and when the connection to the display breaks. The process ends with 0.
void leaveWithSession(TForm1 &form);

// Holds back what Qt says while it opens the display. When it cannot open one, says so in one
// line and ends the process with exit code 1, where Qt would abort; else hands the words on.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening &) = delete;
    DisplayOpening &operator=(const DisplayOpening &) = delete;
};
