#include "profile/file_lock.h"

#include "profile/windows_directory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    const std::filesystem::path lock = lockPath(file);
    const auto open = [&lock] {
        return ::CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE handle = open();
    DWORD error = handle == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
    // A folder at the lock's name refuses with "access denied": an empty one is taken away, as
    // on other systems, and one with files in it is named.
    const DWORD attributes = ::GetFileAttributesW(lock.c_str());
    if (handle == INVALID_HANDLE_VALUE && attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (!::RemoveDirectoryW(lock.c_str())) {
            m_fault = LockFault::Folder;
            return;
        }
        handle = open();
        error = handle == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
    }
    m_handle = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
    if (!m_handle)
        m_fault = error == ERROR_ACCESS_DENIED ? LockFault::Denied : LockFault::Failed;
}

FileLock::~FileLock()
{
    // Closing the handle releases the lock.
    if (m_handle)
        ::CloseHandle(m_handle);
}

bool FileLock::take(bool wait)
{
    OVERLAPPED whole {};
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    m_locked = m_locked || (m_handle && ::LockFileEx(m_handle, flags, 0, 1, 0, &whole));
    return m_locked;
}

#else

namespace {

// Non-blocking, so a pipe left at the path cannot hang the game; never through a link.
constexpr int lockFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;

// A new lock file gets the table's mode and group, or a new table's mode.
void shareLikeTable(int handle, const std::filesystem::path &file)
{
    struct stat table { };
    if (::lstat(file.c_str(), &table) != 0 || !S_ISREG(table.st_mode)) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        table.st_mode = 0666 & ~mask;
        table.st_gid = gid_t(-1);
    }
    // A group the player is not in is not theirs to give; the mode is still set.
    [[maybe_unused]] const int grouped = ::fchown(handle, uid_t(-1), table.st_gid);
    ::fchmod(handle, table.st_mode & 0666);
}

int openLockFile(const std::filesystem::path &lock, const std::filesystem::path &file)
{
    int handle = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | lockFlags, 0600);
    if (handle >= 0) {
        shareLikeTable(handle, file);
        return handle;
    }
    if (errno != EEXIST)
        return handle;
    handle = ::open(lock.c_str(), O_RDWR | lockFlags);
    // Another player's lock file of a shared table may be read-only to us; a read lock is enough.
    if (handle < 0 && errno == EACCES)
        handle = ::open(lock.c_str(), O_RDONLY | lockFlags);
    return handle;
}

LockFault faultOf(int error)
{
    switch (error) {
    case ELOOP:
        return LockFault::Link;
    case EISDIR:
        return LockFault::Folder;
    case EACCES:
    case EPERM:
    case EROFS:
        return LockFault::Denied;
    default:
        return LockFault::Failed;
    }
}

} // namespace

FileLock::FileLock(const std::filesystem::path &file)
{
    createPrivateDirectories(file.parent_path());
    const std::filesystem::path lock = lockPath(file);
    m_handle = openLockFile(lock, file);
    int error = errno;
    // An empty directory in the lock's place is a leftover, not a player's folder.
    if (m_handle < 0 && error == EISDIR && ::rmdir(lock.c_str()) == 0) {
        m_handle = openLockFile(lock, file);
        error = errno;
    }
    if (m_handle < 0) {
        m_fault = faultOf(error);
        return;
    }
    struct stat info { };
    if (::fstat(m_handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(m_handle);
        m_handle = -1;
        m_fault = LockFault::NotAFile;
    }
}

FileLock::~FileLock()
{
    // Closing the descriptor releases the lock.
    if (m_handle >= 0)
        ::close(m_handle);
}

bool FileLock::take(bool wait)
{
    if (m_locked || m_handle < 0)
        return m_locked;
    int taken = -1;
    do
        taken = ::flock(m_handle, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (taken != 0 && wait && errno == EINTR);
    m_locked = taken == 0;
    // The lock file of earlier versions held its owner's process id; it means nothing now.
    struct stat info { };
    // Only a lock file of the player's own with no other name is emptied: one planted as a hard
    // link to another of the player's files must not empty that file. Bytes that stay are as
    // harmless as the empty file.
    if (m_locked && ::fstat(m_handle, &info) == 0 && info.st_size > 0 && info.st_nlink == 1
        && info.st_uid == ::geteuid()) {
        [[maybe_unused]] const int emptied = ::ftruncate(m_handle, 0);
    }
    return m_locked;
}

#endif

bool FileLock::tryLock()
{
    return take(false);
}

bool FileLock::lock()
{
    return take(true);
}
