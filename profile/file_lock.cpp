#include "profile/file_lock.h"

#include "profile/windows_directory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::filesystem::path lockPath(const std::filesystem::path &file)
{
    std::filesystem::path lock = file;
    lock += ".lock";
    return lock;
}

} // namespace

#ifdef _WIN32

FileLock::FileLock(const std::filesystem::path &file)
{
    createPrivateDirectories(file.parent_path());
    HANDLE handle = ::CreateFileW(lockPath(file).c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    m_handle = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

FileLock::~FileLock()
{
    // Closing the handle releases the lock.
    if (m_handle)
        ::CloseHandle(m_handle);
}

bool FileLock::tryLock()
{
    OVERLAPPED whole {};
    m_locked = m_locked
        || (m_handle
            && ::LockFileEx(
                m_handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole));
    return m_locked;
}

#else

namespace {

int openLockFile(const std::filesystem::path &lock)
{
    // Non-blocking, so a pipe left at the path cannot hang the game.
    constexpr int flags = O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int handle = ::open(lock.c_str(), O_RDWR | flags, 0666);
    // Another player's lock file of a shared table may be read-only to us; a read lock is enough.
    if (handle < 0 && errno == EACCES)
        handle = ::open(lock.c_str(), O_RDONLY | flags, 0666);
    return handle;
}

} // namespace

FileLock::FileLock(const std::filesystem::path &file)
{
    createPrivateDirectories(file.parent_path());
    const std::filesystem::path lock = lockPath(file);
    m_handle = openLockFile(lock);
    // An empty directory in the lock's place is a leftover, not a player's folder.
    if (m_handle < 0 && errno == EISDIR && ::rmdir(lock.c_str()) == 0)
        m_handle = openLockFile(lock);
    struct stat info { };
    if (m_handle >= 0 && (::fstat(m_handle, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(m_handle);
        m_handle = -1;
    }
}

FileLock::~FileLock()
{
    // Closing the descriptor releases the lock.
    if (m_handle >= 0)
        ::close(m_handle);
}

bool FileLock::tryLock()
{
    if (m_locked || m_handle < 0)
        return m_locked;
    m_locked = ::flock(m_handle, LOCK_EX | LOCK_NB) == 0;
    // The lock file of earlier versions held its owner's process id; it means nothing now.
    struct stat info { };
    if (m_locked && ::fstat(m_handle, &info) == 0 && info.st_size > 0) {
        // Bytes that stay are as harmless as the empty file.
        const int emptied = ::ftruncate(m_handle, 0);
        static_cast<void>(emptied);
    }
    return m_locked;
}

#endif

bool FileLock::isOpen() const
{
#ifdef _WIN32
    return m_handle != nullptr;
#else
    return m_handle >= 0;
#endif
}
