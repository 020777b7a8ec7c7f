#pragma once

#include <filesystem>

// An exclusive lock on a file beside the one it guards, which the system drops when its holder
// ends, however it ends: a leftover lock file holds nothing, whatever bytes it has.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path &file);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // False when the lock file could not be opened, so no wait would help.
    bool isOpen() const;
    // Takes the lock when no one holds it, without waiting; true once it is held.
    bool tryLock();

private:
#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_handle = -1;
#endif
    bool m_locked = false;
};
