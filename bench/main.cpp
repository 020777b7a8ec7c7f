/*
 * Picks a benchmark mode from the first argument and runs it. Report mode needs no widgets, so it
 * only starts a QCoreApplication; every other mode makes windows and needs a QApplication. Report
 * then starts this same program in those other modes as child processes.
 */
#include "bench/modes.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

// quintaro_bench report GAME BARE_WINDOW PROBE WORK_DIR prints the table; the other modes are
// the pieces it runs in child processes.
int main(int argc, char *argv[])
{
    // With no mode argument the mode is empty, so no branch matches and the usage line is printed.
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("report")) {
        QCoreApplication application(argc, argv);
        return report(QCoreApplication::arguments().mid(2));
    }
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(2);
    if (mode == QLatin1String("in-process") && arguments.size() == 1)
        return measureInProcess(arguments[0]);
    if (mode == QLatin1String("record") && arguments.size() == 3)
        return measureRecording(arguments[0].toInt(), arguments[1].toInt(), arguments[2]);
    if (mode == QLatin1String("between-spins") && arguments.size() == 1)
        return idleBetweenSpins(arguments[0]);
    if (mode == QLatin1String("advice") && arguments.size() == 1)
        return measureAdvice(arguments[0]);
    if (mode == QLatin1String("table") && arguments.isEmpty())
        return measureTable();
    // Reached on an unknown mode or a known mode with the wrong number of arguments; the exit code
    // 2 separates usage errors from the failure code 1 that report returns.
    std::fprintf(stderr, "usage: quintaro_bench report GAME BARE_WINDOW PROBE WORK_DIR\n");
    return 2;
}
