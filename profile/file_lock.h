#pragma once

#include <filesystem>

// Why the lock file beside a table cannot be used.
enum class LockFault { None, Link, Folder, NotAFile, Denied, Failed };

// An exclusive lock on a file beside the one it guards, which the system drops when its holder
// ends, however it ends: a leftover lock file holds nothing, whatever bytes it has. A new lock
// file takes the guarded file's mode and group, so every player who may write the one may lock
// the other, whatever their umask.
class FileLock {
public:
    // Give it the resolved path of the guarded file: the lock is never opened through a link.
    explicit FileLock(const std::filesystem::path &file);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Not None when the lock file could not be opened, so no wait would help.
    LockFault fault() const { return m_fault; }
    // Takes the lock when no one holds it, without waiting; true once it is held.
    bool tryLock();
    // Takes the lock, waiting for as long as another holds it; false only when it cannot be had.
    bool lock();

private:
    bool take(bool wait);

#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_handle = -1;
#endif
    LockFault m_fault = LockFault::None;
    bool m_locked = false;
};
