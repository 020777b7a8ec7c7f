/*
 * Small measuring helpers for the benchmark. There are nanosecond readings of the monotonic and
 * process-CPU clocks, and a nearest-rank percentile. There are also readers of per-process
 * counters from Linux /proc status files, used by the report to compare the game with the bare
 * window.
 */
#include "bench/measure.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

long long nanoseconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    // Seconds and nanoseconds are folded into one 64-bit count, which holds about 292 years of
    // nanoseconds.
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The number after "field:" in a /proc status file, or 0 when the field is missing.
long long statusField(const QString &path, const QByteArray &field)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

long long monotonicNs()
{
    return nanoseconds(CLOCK_MONOTONIC);
}

double processCpuMs()
{
    return static_cast<double>(nanoseconds(CLOCK_PROCESS_CPUTIME_ID)) / 1e6;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        throw std::invalid_argument("no values to take a percentile of");
    std::sort(values.begin(), values.end());
    // Nearest rank: with 10 values and fraction 0.9, ceil(9) = 9 picks the 9th smallest; with 15
    // values and 0.5, ceil(7.5) = 8 picks the middle one.
    const auto rank
        = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // The clamp keeps fraction 0 (rank 0) on the smallest value and fractions above 1 on the
    // largest.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

long long voluntarySwitches(pid_t pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    long long total = 0;
    // Each thread has its own status file under task, so the counts are summed over the threads
    // that exist at the moment of the call.
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        total += statusField(
            tasks + QLatin1Char('/') + task + QStringLiteral("/status"), "voluntary_ctxt_switches");
    return total;
}

ResidentMemory residentMemory(pid_t pid)
{
    const QString status = QStringLiteral("/proc/%1/status").arg(pid);
    // /proc reports VmRSS and VmHWM in kB, so dividing by 1024 gives MiB; VmHWM is the highest
    // resident size the process has reached so far.
    return { static_cast<double>(statusField(status, "VmRSS")) / 1024,
        static_cast<double>(statusField(status, "VmHWM")) / 1024 };
}
