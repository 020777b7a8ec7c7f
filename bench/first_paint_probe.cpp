// Preloaded into the game or the bare window, so start-up is timed without touching either.
#include <QBackingStore>

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Flush = void (*)(QBackingStore *, const QRegion &, QWindow *, const QPoint &);

// Set by the first flush, so every later frame passes straight through.
bool flushedBefore = false;

void noteFirstFlush()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char *path = std::getenv("QUINTARO_PROBE_OUT")) {
        char line[64];
        // Monotonic nanoseconds as one decimal line; the file is truncated so it holds only this
        // run's moment.
        const int length = std::snprintf(line, sizeof line, "%lld\n",
            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            [[maybe_unused]] const auto written = write(fd, line, static_cast<size_t>(length));
            close(fd);
        }
    }
    // _exit ends at once, running no destructors or exit handlers, so a timed run stops at its
    // first paint.
    if (std::getenv("QUINTARO_PROBE_EXIT"))
        _exit(0);
}

} // namespace

// Stands in for QBackingStore::flush when preloaded: the game's calls land here first, and the
// real flush is found further down the load order by its C++ mangled name.
void QBackingStore::flush(const QRegion &region, QWindow *window, const QPoint &offset)
{
    static const auto real = reinterpret_cast<Flush>(
        dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    // Without the real flush nothing could be drawn, so the probe aborts rather than run on.
    if (!real)
        std::abort();
    real(this, region, window, offset);
    if (!flushedBefore) {
        flushedBefore = true;
        noteFirstFlush();
    }
}
